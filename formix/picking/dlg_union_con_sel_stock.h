#pragma once
// "条件组合": one combined condition edited group by group for the condition picking window: its
// name, groups whose conditions must all hold or of which one must hold, and groups limited to a
// window of days. The caller hands the condition in and keeps it; a new one gets its first group.
#include "common/controls/zov_base_dialog.h"
#include "common/formula/selection_conditions.h"

#include "platform/controls/tree_view.h"

// Whether any condition of any group names a formula.
bool HasNamedCondition(const UnionSelCondition& condition);

class CDlgUnionConSelStock : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgUnionConSelStock)
public:
    static constexpr UINT kTemplate = 385;
    static constexpr int kName = 1321;
    static constexpr int kTree = 1802;
    static constexpr int kFromDays = 1019;
    static constexpr int kToDays = 1020;
    static constexpr int kAdvanced = 1156;
    static constexpr int kAddWindow = 1797;
    static constexpr int kResetWindow = 1798;
    static constexpr int kAdvancedFrame = 7014;
    static constexpr int kAllHold = 1301;
    static constexpr int kAnyHolds = 1302;
    static constexpr int kDeleteCondition = 1016;
    static constexpr int kModifyCondition = 1073;
    static constexpr int kAddCondition = 1069;

    explicit CDlgUnionConSelStock(CWnd* pParent);

    // The condition to edit (kept by the caller); a new one gets the first group when the window opens.
    void SetCondition(UnionSelCondition* condition, bool isNew);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelectionChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnAllHold();
    afx_msg void OnAnyHolds();
    afx_msg void OnModifyCondition();
    afx_msg void OnTreeDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnAddCondition();
    afx_msg void OnDeleteCondition();
    afx_msg void OnAddWindow();
    afx_msg void OnResetWindow();
    DECLARE_MESSAGE_MAP()

private:
    void SetJoiner(bool all);
    void Relabel(HTREEITEM item, UnionSelConditionSub& group);
    bool ReadDays(int& from, int& to);

    UnionSelCondition* m_condition = nullptr;
    bool m_isNew = false;
    CTreeCtrl m_tree;
};
