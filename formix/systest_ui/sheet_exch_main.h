#pragma once
// "系统测试平台": the wizard in which the user sets up, runs and stops a trading-system test. Five
// pages edit the test's settings records; a strip of numbered tabs jumps between them. The sheet
// owns the test driver, follows its notifications (progress, start, failure, results) and shows
// the results in the result window or, after an optimisation, on a sixth page listing every
// combination. Closing, stopping and destroying the sheet wait for the test's worker to end.
#include "common/controls/zov_new_wiz_dialog.h"
#include "formix/systest_ui/tab_ctrl_exch.h"
#include "platform/controls/progress.h"

#include <memory>

class CDlgSingleExchCalcResult;
class CExchCalcMain;
class CExpression;
class CWizPageExchBase;
class ExchHost;

class CSheetExchMain : public CZovNewWizDialog {
public:
    static constexpr UINT kTemplate = 392;
    static constexpr int kPageFrame = 10040;
    static constexpr int kCloseButton = 7047;
    static constexpr int kProgress = 40000;
    static constexpr int kTabStrip = 40001;
    static constexpr UINT kMethodPage = 134;
    static constexpr UINT kBuyPage = 135;
    static constexpr UINT kSellPage = 136;
    static constexpr UINT kModelPage = 137;
    static constexpr UINT kSettingsPage = 138;
    static constexpr UINT kResultsPage = 7121;

    // The driver reads and writes the settings file at settingsPath and asks host for the data.
    CSheetExchMain(CWnd* parent, ExchHost& host, LPCSTR settingsPath);
    ~CSheetExchMain() override;

    CExchCalcMain& Driver() { return *m_driver; }
    ExchHost& Host() { return m_host; }
    CTabCtrlExch& TabStrip() { return m_tabs; }
    CProgressCtrl& ProgressBar() { return m_progress; }
    CDlgSingleExchCalcResult* ResultWindow() const { return m_resultWindow; }
    CWizPageExchBase* ExchPage(UINT templateId) const;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter: the next page, or the run on the last one.
    void OnOK() override;
    void OnCancel() override;
    void OnWizardBack() override;
    void OnWizardNext() override;
    // The run button: run, stop, or the details of the chosen combination.
    void OnWizardFinish() override;

    // The result window shows the result with that id; made on first use.
    void ShowResultWindow(int resultId);
    // Starts the driver; 0 started.
    int StartTest();

protected:
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM value);
    afx_msg LRESULT OnCompileDragData(WPARAM code, LPARAM value);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCloseButton();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static int OnTabClicked(void* sheet, int index, UINT pageId);
    // 0 when page index became active.
    int SwitchToTab(int index);
    void SelectTabOfActivePage();
    void RemoveResultsPage();
    void EnterRunning();
    void EnterIdle();
    // false when the results page could not list the results.
    bool ShowResults();
    void ResetBuyForFormula(CExpression* formula);
    void PlaceStripAndProgress();
    void StopAndCloseResultWindow();

    ExchHost& m_host;
    std::unique_ptr<CExchCalcMain> m_driver;
    CProgressCtrl m_progress;
    CTabCtrlExch m_tabs;
    CDlgSingleExchCalcResult* m_resultWindow = nullptr;
    bool m_closing = false;
};
