#pragma once
// The block analysis: a tab per block group, a row per block, the block's stock count and the
// statistics of each item column over the block's stocks. The program lends the groups and
// calculates the items; this window aggregates, sorts, saves and keeps the item columns.
#include "formix/analysis/block_analysis_table.h"

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_tab_ctrl.h"
#include "formix/editor/base_list_ctrl.h"
#include "formix/tree/header_ctrl_ex.h"

struct NMHDR;

using BlockTypeList = CArray<BlockTypeInfo*, BlockTypeInfo*>;

class CDlgBlockAnalysis : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgBlockAnalysis)
public:
    static constexpr UINT kTemplate = 7008;
    static constexpr int kStartButton = 7036;
    static constexpr int kAddButton = 7037;
    static constexpr int kTabs = 1080;
    static constexpr int kList = 1104;
    static constexpr int kSaveButton = 7055;
    static constexpr int kHint = 7056;
    static constexpr int kCloseButton = 7057;
    // "Compile Data" codes the program sends.
    static constexpr WPARAM kGroupsArrive = 0;
    static constexpr WPARAM kResultsReady = 1;
    static constexpr WPARAM kBlocksArrive = 2;
    static constexpr WPARAM kCalculationEnded = 3;

    // Made at once, modeless, as a child of the parent.
    explicit CDlgBlockAnalysis(CWnd* parent);
    ~CDlgBlockAnalysis() override;

    const std::vector<ListColHandName>& Columns() const { return m_columns; }
    CListCtrl& List() { return m_list; }
    CTabCtrl& Tabs() { return m_tabs; }
    const CStringArray& FormulaNames() const { return m_formulaNames; }
    void EnableControls(BOOL enable);

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM argument);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnStart();
    afx_msg void OnAddItem();
    afx_msg void OnEditItem();
    afx_msg void OnDeleteItem();
    afx_msg void OnSave();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void LayOut();
    void GroupsArrive(BlockTypeList* groups);
    void BlocksArrive(int tab);
    void CalcTab(int tab);
    void BuildColumns();
    void FillRows(int tab);
    void UpdateFormulaNames();
    // After the item columns changed: every tab shows names and counts until calculated again.
    void ItemsChanged();
    void OpenDistribution(const CString& blockName, int column);
    BOOL RunItemDialog(ListColHandName& column, LPCSTR caption);
    int CurrentTab() const;
    ListDrowData* Table(int tab) const;

    std::vector<ListColHandName> m_columns;
    BlockTypeList* m_groups = nullptr;
    std::vector<std::unique_ptr<ListDrowData>> m_tables;
    std::vector<int> m_requested;
    std::vector<TabStockSortData> m_codeTables;
    int m_clickedColumn = -1;
    CString m_itemPath;
    CStringArray m_formulaNames;
    CZovTabCtrl m_tabs;
    CBaseListCtrl m_list;
    CHeaderCtrlEx m_header{CHeaderCtrlEx::kColumnEditingMenu};
};
