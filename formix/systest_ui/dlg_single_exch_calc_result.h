#pragma once
// "评测结果": the modeless window that shows one result of a trading-system test in five pages chosen
// by tabs (summary, details, deals, settings, caution) over a list of the per-instrument figures,
// and saves the result file. It is hidden, not destroyed, when the user closes it; its owner's
// pointer to it is cleared when the window goes.
#include "formix/systest_ui/rich_edit_ctrl_result.h"

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_tab_ctrl.h"
#include "platform/controls/list_view.h"

class CExchCalcMain;

class CDlgSingleExchCalcResult : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 7120;
    static constexpr int kTabs = 7038;
    static constexpr int kDealList = 7088;
    static constexpr int kInstrumentList = 7089;
    static constexpr int kCloseButton = 7087;
    static constexpr int kSaveButton = 7056;
    static constexpr int kReport = 50004;

    // Created modeless at once; *ownerSlot is cleared when the window is destroyed.
    CDlgSingleExchCalcResult(CWnd* parent, CDlgSingleExchCalcResult** ownerSlot);

    // 1, or -1 without a calculation: the window shows the test its owner gives it, or with none the
    // process's current test.
    int SetCalculation(CExchCalcMain* calc, int resultId);
    // Shows the result with that id; an unknown id changes nothing.
    void ShowResult(int resultId);
    // resultId -1: the current one.
    void ShowPage(int resultId);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void PostNcDestroy() override;

    CRichEditCtrlResult& Report() { return m_report; }
    CListCtrl& DealList() { return m_deals; }
    CListCtrl& InstrumentList() { return m_instruments; }
    CZovTabCtrl& Tabs() { return m_tabs; }
    int ResultId() const { return m_resultId; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSave();
    afx_msg void OnTabChange(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnInstrumentClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    CString CurrentTabText() const;

    CZovTabCtrl m_tabs;
    CListCtrl m_deals;
    CListCtrl m_instruments;
    CRichEditCtrlResult m_report;
    CExchCalcMain* m_calc = nullptr;
    int m_resultId = 0;
    CDlgSingleExchCalcResult** m_ownerSlot;
};
