#pragma once
// "指标选股": the user picks stocks with one formula condition from the tree (an indicator line compared
// with a value or another line, a condition formula, ...) or with a combined condition built in the
// panel or saved below "组合条件", over a range and optionally a history period. The window hands the
// run to the program and closes; the run, with copies of everything it reads, stays with the
// library's run service until the program reports its end.
#include "formix/editor/exp_tab_ctrl.h"
#include "formix/picking/combined_condition_items.h"
#include "formix/picking/condition_editor.h"
#include "formix/picking/picking_settings.h"

#include "common/controls/zov_base_dialog.h"
#include "common/formula/selection_conditions.h"

#include <memory>

class CDlgUnionList;
class CExpression;

class CDlgIndicatorSelStock : public CZovBaseDialog, public ConditionControlIds {
    DECLARE_DYNAMIC(CDlgIndicatorSelStock)
public:
    static constexpr UINT kTemplate = 7081;
    static constexpr int kTabs = 1080;
    static constexpr int kPanelPlace = 7068;
    static constexpr int kRangeText = 1364;
    static constexpr int kStockCount = 7069;
    static constexpr int kPickedCount = 7032;
    static constexpr int kExactRights = 7106;
    static constexpr int kRange = 1156;
    static constexpr int kToBlock = 1811;
    static constexpr int kFind = 7003;

    // host: the program's window the run goes to.
    CDlgIndicatorSelStock(CWnd* pParent, HWND host);
    ~CDlgIndicatorSelStock() override;

    BOOL OnInitDialog() override;
    // "执行": the run goes to the program and the window closes.
    void OnOK() override;
    void OnBeforeCancel() override;
    void OnAfterDestroy() override;

    CTreeCtrlFormula* Tree() { return m_tabs.GetTree(); }
    CDlgUnionList& Panel() { return *m_panel; }
    const SingleSelCondition& Condition() const { return m_condition; }
    CZovBaseDialog* FormulaSearch() const { return m_find; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnTreeSelection(WPARAM kind, LPARAM data);
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM data);
    afx_msg LRESULT OnDragData(WPARAM code, LPARAM data);
    afx_msg void OnCompareChanged();
    afx_msg void OnRange();
    afx_msg void OnToBlock();
    afx_msg void OnFind();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    void ShowEditor(bool show);
    void Show(std::initializer_list<int> ids, bool show);
    void ChooseFormula(CExpression* formula);
    void ReadEditor();
    void ShowRangeText();
    void Run();

    HWND m_host;
    std::unique_ptr<CDlgUnionList> m_panel;
    StockAreaList m_range;
    CString m_runName;
    SingleSelCondition m_condition;
    UnionSelCondition m_combined;
    StockPickRequest m_request;
    CombinedConditionItems m_combinedItems;
    CExpTabCtrl m_tabs;
    CComboBox m_lines;
    CComboBox m_compares;
    CComboBox m_firstValues;
    CComboBox m_secondValues;
    ConditionEditor m_editor{nullptr, m_lines, m_compares, m_firstValues, m_secondValues};
    // The formula search this window opened, while its window lives.
    CZovBaseDialog* m_find = nullptr;
};
