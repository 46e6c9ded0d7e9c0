#pragma once
// A tree with check boxes whose check state flows down: checking or unchecking an item, by its box
// or with the space key, gives every item below it the same state.
#include "platform/controls/tree_view.h"

class CGbqTreeCtrl : public CTreeCtrl {
public:
    // Sets the item's state and that of everything below it.
    void CheckWithDescendants(HTREEITEM item, BOOL checked);

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    UINT m_pressFlags = 0;
};
