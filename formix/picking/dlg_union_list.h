#pragma once
// The combined-condition panel of the indicator picking window: a two-level tree of groups and their
// single conditions, built from the window's current condition, saved under a name in the list of
// saved combined conditions, which goes back to "Union.exp" when the panel goes.
#include "formix/picking/union_file.h"

#include "common/controls/zov_base_dialog.h"
#include "common/formula/selection_conditions.h"

#include "platform/controls/tree_view.h"

#include <memory>

// The message the panel sends its parent (wParam kAskCurrentCondition, lParam the panel) so that
// the parent hands it the current condition with SetCurCondition.
constexpr UINT kUnionPanelAsks = WM_USER + 104;
constexpr WPARAM kAskCurrentCondition = 153;

// Whether any group holds a condition.
bool HoldsAnyCondition(const UnionSelCondition& condition);
// The formula names of all conditions, group by group, joined by "_".
CString MakeDefaultUnionName(const UnionSelCondition& condition);

class CDlgUnionList : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgUnionList)
public:
    static constexpr UINT kTemplate = 7077;
    static constexpr int kTree = 1802;
    static constexpr int kAdd = 1069;
    static constexpr int kModify = 1073;
    static constexpr int kDelete = 1016;
    static constexpr int kAllHold = 1301;
    static constexpr int kAnyHolds = 1302;
    static constexpr int kSave = 1017;
    static constexpr int kLoad = 1018;

    explicit CDlgUnionList(CWnd* pParent, CString path = DefaultUnionFilePath());
    // Writes the saved list back.
    ~CDlgUnionList() override;

    BOOL OnInitDialog() override;

    UnionSelCondition* GetCurUnion() { return m_current.get(); }
    // The edited condition becomes a copy of the source (name and groups).
    void SetCurUnion(const UnionSelCondition* source);
    // Appends a row per group with a row per condition below it, expanded; each group row is selected
    // in turn.
    void FillConditionTree(CTreeCtrl& tree, UnionSelCondition* condition);
    CTreeCtrl& Tree() { return m_tree; }
    void SetCurCondition(SingleSelCondition* condition) { m_condition = condition; }
    // 0 add, 1 modify, 2 delete.
    void EnableConditionButton(int kind, BOOL enable);
    UnionConditionList& SavedList() { return m_saved.List(); }
    // The saved list was changed from outside (an entry deleted): it is written when the panel goes.
    void MarkSavedListChanged() { m_saved.MarkChanged(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelectionChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnTreeKey(NMHDR* header, LRESULT* result);
    afx_msg void OnAdd();
    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnAllHold();
    afx_msg void OnAnyHolds();
    afx_msg void OnSave();
    afx_msg void OnLoad();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void SetJoiner(bool all);

    SingleSelCondition* m_condition = nullptr;
    std::unique_ptr<UnionSelCondition> m_current;
    UnionConditionStore m_saved;
    CTreeCtrl m_tree;
};
