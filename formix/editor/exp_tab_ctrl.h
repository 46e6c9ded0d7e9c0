#pragma once
// The formula picker of the tools' dialogs: a tab control carrying one formula tree that its four tabs
// show in four views of the manager's kind trees ("公式组", "所有", "常用", "自编"). The tree tells the
// dialog of its selections.
#include "formix/tree/tree_ctrl_formula.h"

#include "common/controls/zov_tab_ctrl.h"

// The items a dialog keeps below the tree's "组合条件" root, each holding a saved combined condition.
// A tab change empties the tree: the dialog lets go of them first, and they are loaded again below
// the root the new view puts back.
class ICombinedConditionItems {
public:
    virtual void Free() = 0;
    virtual void Load(CTreeCtrlFormula* tree) = 0;

protected:
    ~ICombinedConditionItems() = default;
};

class CExpTabCtrl : public CZovTabCtrl {
    DECLARE_DYNAMIC(CExpTabCtrl)
public:
    static constexpr UINT kTreeId = 1001;
    static constexpr int kTabCount = 4;

    CExpTabCtrl();
    ~CExpTabCtrl() override;

    // The tree when its window exists.
    CTreeCtrlFormula* GetTree();
    // The copy options of a tab's view.
    static int CopyOptionsOf(int tab);
    // Fills the tree again in the view of the tab.
    void ShowView(int tab);
    // The dialog's saved combined conditions below the tree's "组合条件" root; none by default.
    void SetCombinedItems(ICombinedConditionItems* items) { m_combinedItems = items; }

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void PreSubclassWindow() override;

protected:
    afx_msg void OnSelectionChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnQuietNotice(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The tabs and the tree; the tree is placed when the control took over a dialog's control.
    void MakeTabsAndTree(bool placeTree);
    void PlaceTree();

    CTreeCtrlFormula m_tree;
    ICombinedConditionItems* m_combinedItems = nullptr;
};
