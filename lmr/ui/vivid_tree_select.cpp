// The quote tree's own multi-selection. The control's caret and each item's selected bit are held
// apart: several instrument rows of one group can be selected while one of them is the caret, and
// every change of a selected bit is announced to the parent, which may refuse it.
#include "lmr/ui/vivid_tree.h"

#include "lmr/grid/grid_table_tree_display.h"

#include <vector>

namespace {

constexpr UINT kCaret = TVIS_FOCUSED;
constexpr UINT kSelected = TVIS_SELECTED;

} // namespace

bool VividTree::IsSelectedRow(HTREEITEM item) {
    return item != nullptr && (GetItemState(item, kSelected) & kSelected) != 0;
}

// A tree without the focus and without TVS_SHOWSELALWAYS counts as having no selected rows, here
// and in GetSelectedCount, GetSelectedAt and what builds on them; IsSelectedRow reads the bit
// regardless.
bool VividTree::IsShownSelected(HTREEITEM item) const {
    const bool shown = ::GetFocus() == GetSafeHwnd() || (GetStyle() & TVS_SHOWSELALWAYS) != 0;
    return shown && (GetItemState(item, kSelected) & kSelected) != 0;
}

int VividTree::GetSelectedCount() {
    int count = 0;
    for (HTREEITEM root = GetRootItem(); root != nullptr; root = GetNextSiblingItem(root))
        for (HTREEITEM child = GetChildItem(root); child != nullptr; child = GetNextSiblingItem(child))
            count += IsShownSelected(child) ? 1 : 0;
    return count;
}

HTREEITEM VividTree::GetSelectedAt(int index) {
    // index drops only at selected rows, so it counts those alone, in tree order and without
    // headers. Past the last one the result is null, which ends the callers' loops.
    for (HTREEITEM root = GetRootItem(); root != nullptr; root = GetNextSiblingItem(root))
        for (HTREEITEM child = GetChildItem(root); child != nullptr; child = GetNextSiblingItem(child))
            if (IsShownSelected(child) && index-- == 0)
                return child;
    return nullptr;
}

void VividTree::DeleteSelectedItems() {
    // Collected first, because a deletion shifts the indices: with three rows selected, deleting
    // index 0 turns the old index 1 into 0, and a running index would skip it.
    std::vector<HTREEITEM> selected;
    for (int i = 0; HTREEITEM item = GetSelectedAt(i); ++i)
        selected.push_back(item);
    for (HTREEITEM item : selected)
        DeleteItem(item);
}

void VividTree::SelectFirstChildren(HTREEITEM group, int count) {
    SelectFollowing(group, count);
}

void VividTree::SelectFollowing(HTREEITEM item, int count) {
    SetAllSelected(FALSE, nullptr);
    // From a group header the group's first rows follow; from a row its next siblings.
    HTREEITEM next = GetParentItem(item) == nullptr ? GetChildItem(item) : GetNextSiblingItem(item);
    for (; next != nullptr && count-- > 0; next = GetNextSiblingItem(next))
        if (!IsSelectedRow(next))
            SelectItemEx(next, kCaret | kSelected, kCaret | kSelected);
}

UINT VividTree::GetItemStateEx(HTREEITEM item, UINT mask) {
    UINT state = GetItemState(item, mask) & ~kCaret;
    if ((mask & kCaret) && item != nullptr && item == GetSelectedItem())
        state |= kCaret;
    return state;
}

// A non-zero reply to TVN_SELCHANGING refuses the change; without a parent nothing refuses. The
// row travels in itemNew when it gains the bit and in itemOld when it loses it.
LRESULT VividTree::NotifySelection(UINT code, HTREEITEM item, bool selecting) {
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return 0;
    NMTREEVIEW notice{};
    notice.hdr.hwndFrom = GetSafeHwnd();
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notice.hdr.code = code;
    TVITEM& part = selecting ? notice.itemNew : notice.itemOld;
    part.mask = TVIF_HANDLE | TVIF_PARAM;
    part.hItem = item;
    part.lParam = static_cast<LPARAM>(GetItemData(item));
    return parent->SendMessage(WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

// The caret part of the request is carried out first through SelectItem, which also changes
// selected bits; workState and workMask hold what is then left to set and to announce.
BOOL VividTree::SelectItemEx(HTREEITEM item, UINT state, UINT mask) {
    if (item == nullptr)
        return FALSE;
    const HTREEITEM caret = GetSelectedItem();
    const bool isCaret = item == caret;
    const bool caretSelected = IsSelectedRow(caret);
    const bool wasSelected = IsSelectedRow(item);
    UINT workState = state & ~kCaret;
    UINT workMask = mask & ~kCaret;
    if ((mask & kCaret) && (state & kCaret)) {
        // Moving the caret must not take the selection away from the rows already selected.
        if (!isCaret && caretSelected) {
            // SelectItem clears the bit of the row that loses the caret. Dropping the caret first
            // and setting the bit again keeps the old row selected when the caret moves on.
            SelectItem(nullptr);
            SetItemState(caret, kSelected, kSelected);
            UpdateWindow();
        }
        if (!SelectItem(item))
            return FALSE;
        if (mask & kSelected) {
            // SelectItem has just selected and announced the new caret. A row that already was the
            // caret but unselected gets nothing from it, so the bit stays in the work below.
            if ((state & kSelected) && (!isCaret || caretSelected)) {
                workState &= ~kSelected;
                workMask &= ~kSelected;
            }
        } else if (!wasSelected) {
            // Only the caret was asked for, so the bit SelectItem set is taken off again.
            workMask |= kSelected;
            workState &= ~kSelected;
        }
    } else if ((mask & kCaret) && isCaret) {
        SelectItem(nullptr);
        if (wasSelected && (!(mask & kSelected) || (state & kSelected)))
            SetItemState(item, kSelected, kSelected);
        if ((mask & kSelected) && (state & kSelected)) {
            workState &= ~kSelected;
            workMask &= ~kSelected;
        }
    }
    if (workMask == 0)
        return TRUE;
    if (workMask & kSelected) {
        const bool selecting = (workState & kSelected) != 0;
        if (NotifySelection(TVN_SELCHANGING, item, selecting) != 0)
            return FALSE;
        SetItemState(item, workState, workMask);
        NotifySelection(TVN_SELCHANGED, item, selecting);
        workState &= ~kSelected;
        workMask &= ~kSelected;
    }
    return workMask == 0 ? TRUE : SetItemState(item, workState, workMask);
}

void VividTree::SetAllSelected(BOOL select, HTREEITEM except) {
    for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item))
        if (item != except && IsSelectedRow(item) != (select != FALSE))
            SelectItemEx(item, select ? kSelected : 0, kSelected);
}

// True when the selected rows all belong to item's group, or none is selected. With rows of A
// selected, a row of B gives false; a header stands for its own group, but is refused with ctrl.
bool VividTree::CheckSelectionGroup(HTREEITEM item, bool ctrl) {
    HTREEITEM group = GetParentItem(item);
    if (group == nullptr) {
        if (ctrl)
            return false;
        group = item;
    }
    for (int i = 0; HTREEITEM selected = GetSelectedAt(i); ++i)
        if (GetParentItem(selected) != group)
            return false;
    return true;
}
