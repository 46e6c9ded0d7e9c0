/*
 * Handles the press on a check box and the space key itself, giving the toggled state to the whole
 * subtree, and then keeps the tree's own toggle from running as well. The flags of the last press
 * link the two halves: the press stores them and the later click notification reads them.
 */
#include "common/controls/gbq_tree_ctrl.h"

#include "platform/controls/commctrl.h"
#include "platform/window/message_api.h"

void CGbqTreeCtrl::CheckWithDescendants(HTREEITEM item, BOOL checked) {
    SetCheck(item, checked);
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        CheckWithDescendants(child, checked);
}

BOOL CGbqTreeCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_LBUTTONDOWN) {
        const CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // Cleared on each press, so the click is judged by its own press only.
        m_pressFlags = 0;
        const HTREEITEM item = HitTest(at, &m_pressFlags);
        if (item != nullptr && (m_pressFlags & TVHT_ONITEMSTATEICON)) {
            SelectItem(item);
            CheckWithDescendants(item, !GetCheck(item));
        }
    } else if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        if (const HTREEITEM item = GetSelectedItem())
            CheckWithDescendants(item, !GetCheck(item));
        // Not passed on, or the tree would toggle the selected item a second time.
        return TRUE;
    } else if (message == WM_CHAR && wParam == ' ') {
        return TRUE;
    }
    return CTreeCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

// The press already set the boxes: the tree's own toggle on the click would undo it.
BOOL CGbqTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(NM_CLICK)) {
        if (pResult)
            *pResult = (m_pressFlags & TVHT_ONITEMSTATEICON) ? 1 : 0;
        return TRUE;
    }
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}
