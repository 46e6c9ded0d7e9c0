#pragma once
// "综合选股": the user picks one condition from a tree (an indicator line compared with values, a
// condition formula, a trading system, a coloured K-line formula, a field of the fundamentals or
// quotes, or a saved combined condition), sets the period and the range, and starts the run. The
// program's selection evaluates it and reports each instrument; the window counts the picked ones,
// writes the result block "条件选股" and asks the program to show it. In the second mode the
// indicator formulas alone are offered and every instrument is ranked.
#include "formix/editor/exp_tab_ctrl.h"
#include "formix/picking/combined_condition_items.h"
#include "formix/picking/condition_editor.h"
#include "formix/picking/picking_settings.h"
#include "formix/picking/union_file.h"

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_progress_ctrl.h"
#include "common/formula/selection_conditions.h"

#include "platform/controls/combo_box.h"

#include <memory>
#include <vector>

class CExpression;
class CExpValue;
struct CTreeGroup;
struct StockUserInfo;

class CDlgCondition : public CZovBaseDialog, public ConditionControlIds {
    DECLARE_DYNAMIC(CDlgCondition)
public:
    static constexpr UINT kTemplate = 175;
    static constexpr BYTE kModePicking = 0;
    static constexpr BYTE kModeRanking = 1;

    static constexpr int kTabs = 1080;
    static constexpr int kTopLabel = 1023;
    static constexpr int kPeriodLabel = 1590;
    static constexpr int kPeriodList = 1194;
    static constexpr int kUnionText = 7030;
    static constexpr int kUnionFrame = 7028;
    static constexpr int kStatusLine = 7117;
    static constexpr int kProgress = 1000;
    static constexpr int kEditFormula = 7025;
    static constexpr int kEditParameters = 7024;
    static constexpr int kNotes = 1393;
    static constexpr int kNewUnion = 1396;
    static constexpr int kChangeUnion = 1395;
    static constexpr int kFindFormula = 7003;
    static constexpr int kSettings = 1156;
    static constexpr int kToBlock = 1811;
    static constexpr int kUpdateData = 1813;

    // host: the window the requests go to; preselected: a formula to select at start-up.
    CDlgCondition(CWnd* pParent, BYTE mode, HWND host, LPCSTR preselected = "");
    ~CDlgCondition() override;

    BOOL OnInitDialog() override;
    // "执行选股&Z", or "中止选股&Z" while a run goes.
    void OnOK() override;
    // Closing while a run goes asks to stop it; the window closes once the run has ended.
    void OnCancel() override;
    void OnBeforeCancel() override;
    void OnAfterDestroy() override;

    const StockPickRequest& Request() const { return m_request; }
    const SingleSelCondition& Condition() const { return m_condition; }
    bool Running() const { return m_running; }
    CZovBaseDialog* FormulaSearch() const { return m_find; }
    CTreeCtrlFormula* Tree() { return m_tabs.GetTree(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnTreeSelection(WPARAM kind, LPARAM data);
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM data);
    afx_msg LRESULT OnDragData(WPARAM code, LPARAM data);
    afx_msg LRESULT OnCommData(WPARAM, LPARAM data);
    afx_msg void OnOperatorChanged();
    afx_msg void OnSettings();
    afx_msg void OnToBlock();
    afx_msg void OnUpdateData();
    afx_msg void OnEditFormula();
    afx_msg void OnNewUnion();
    afx_msg void OnFindFormula();
    afx_msg void OnChangeUnion();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Start-up.
    void PrepareTree();
    void SelectFirstLeaf();
    // Selections.
    void HideConditionControls();
    void ShowControls(std::initializer_list<int> ids, bool show);
    void EnableFormulaButtons(bool enable);
    void ChooseFormula(CExpression* formula);
    void ChooseGroup(const CTreeGroup* group);
    void ChooseCombined(const CTreeGroup* group);
    // The run.
    bool CompleteCondition();
    void StartRun();
    void AskToStop();
    void SetRunning(bool running);
    void OnProgress(const struct SelectProgress* progress);
    void OnRunEnded();

    BYTE m_mode;
    HWND m_host;
    CString m_preselected;
    StockAreaList m_range;
    PickingSettings m_settings;
    CString m_resultName;
    SingleSelCondition m_condition;
    UnionSelCondition m_combined;
    StockPickRequest m_request;
    CArray<StockUserInfo*, StockUserInfo*> m_results;
    WORD m_selectedCount = 0;
    bool m_running = false;
    bool m_stopAsked = false;
    bool m_closeAfterRun = false;
    CombinedConditionItems m_combinedItems;
    // The formula search this window opened, while its window lives.
    CZovBaseDialog* m_find = nullptr;

    CExpTabCtrl m_tabs;
    CComboBox m_periods;
    CComboBox m_lines;
    CComboBox m_operators;
    CComboBox m_firstValues;
    CComboBox m_secondValues;
    ConditionEditor m_editor{&m_periods, m_lines, m_operators, m_firstValues, m_secondValues};
    CZovProgressCtrl m_progress;
};
