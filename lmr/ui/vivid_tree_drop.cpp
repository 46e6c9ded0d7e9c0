// Drops on the quote tree: one row or a group moved onto a row or a group header, or a selection
// of rows of one group moved together. A move never puts a second row of the same instrument into
// another group, and the groups it touched have their block files rewritten, each in one write.
#include "lmr/ui/vivid_tree.h"

#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/tree_display_files.h"
#include "platform/window/message_box.h"

#include <vector>

namespace {

// A row whose item data is zero yields an empty string, so RemoveDuplicateRows can call this
// without first testing for a record.
CString InstrumentName(const CTreeCtrl& tree, HTREEITEM row) {
    const auto* record = reinterpret_cast<const stTreeQuotedata*>(tree.GetItemData(row));
    return record != nullptr ? record->stock.GetName() : CString();
}

} // namespace

HTREEITEM VividTree::InsertRow(HTREEITEM group, HTREEITEM after, LPARAM record) {
    return InsertInstrumentRow(*this, group, after, record);
}

// Moves the item in m_dragItem by inserting a copy at the target and then deleting the original.
// Every path ends in EndDrag, so the caller has no drag state left to clear, whatever the result.
bool VividTree::DropRow(HTREEITEM target) {
    const HTREEITEM dragged = m_dragItem;
    if (target == nullptr || dragged == nullptr ||
        (IsInstrumentRow(dragged) && ValidRecord(dragged) == nullptr)) {
        EndDrag();
        return false;
    }
    const bool draggedRow = IsInstrumentRow(dragged);
    const LPARAM record = static_cast<LPARAM>(GetItemData(dragged));
    HTREEITEM inserted = nullptr;
    if (!IsInstrumentRow(target)) {
        if (!draggedRow) {
            if (GetItemText(dragged) != GetItemText(target))
                MoveGroup(dragged, target);
            EndDrag();
            return true;
        }
        inserted = InsertRow(target, TVI_FIRST, record);
    } else if (target != dragged && draggedRow) {
        if (!CanMoveRow(dragged, target)) {
            EndDrag();
            return false;
        }
        inserted = InsertRow(GetParentItem(target), target, record);
    }
    if (inserted != nullptr) {
        // The old parent has to be read before DeleteItem, because a deleted handle can no longer
        // be asked for it.
        const HTREEITEM oldGroup = GetParentItem(dragged);
        DeleteItem(dragged);
        SaveMovedGroups(inserted, oldGroup);
        SelectItem(inserted);
    }
    EndDrag();
    return true;
}

// Rows are matched by instrument name, not by handle or record. A move within one group is
// accepted before the search, which would otherwise find the moved row itself and refuse a plain
// reorder.
bool VividTree::CanMoveRow(HTREEITEM moved, HTREEITEM target) {
    const HTREEITEM group = GetParentItem(target);
    if (GetParentItem(moved) == group)
        return true;
    const CString name = InstrumentName(*this, moved);
    for (HTREEITEM row = GetChildItem(group); row != nullptr; row = GetNextSiblingItem(row)) {
        if (GetItemData(row) != 0 && InstrumentName(*this, row) == name) {
            MessageBox(kAlreadyInGroup, "提示", MB_OK);
            m_dragItem = nullptr;
            return false;
        }
    }
    return true;
}

// Rebuilds the group behind the given header: a new root item, its rows re-added in order with the
// same item data, then the old root deleted. Handles into the old group, m_dragItem among them,
// are dead from then on.
void VividTree::MoveGroup(HTREEITEM group, HTREEITEM after) {
    const CString name = GetItemText(group);
    TVINSERTSTRUCT insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    insert.item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(name));
    // Gives the header its expand button even when the group has no rows.
    insert.item.cChildren = 1;
    const HTREEITEM moved = InsertItem(&insert);
    for (HTREEITEM row = GetChildItem(group); row != nullptr; row = GetNextSiblingItem(row))
        InsertRow(moved, TVI_LAST, static_cast<LPARAM>(GetItemData(row)));
    DeleteItem(group);
    RestoreGroupExpansion();
}

// Expansion is remembered by group name, not by handle, so a group that MoveGroup has just
// recreated gets its state back, as do the groups collapsed during the drag. It also has the
// display save the group order.
void VividTree::RestoreGroupExpansion() {
    for (HTREEITEM root = GetRootItem(); root != nullptr; root = GetNextSiblingItem(root))
        Expand(root, IsGroupRememberedExpanded(GetItemText(root)) ? TVE_EXPAND : TVE_COLLAPSE);
    if (CGridTableTreeDisplay* owner = Owner())
        owner->SaveGroupOrder();
}

// Both callers run this after the original rows are deleted. A move inside one group writes that
// group once.
void VividTree::SaveMovedGroups(HTREEITEM moved, HTREEITEM oldGroup) {
    CGridTableTreeDisplay* owner = Owner();
    const HTREEITEM group = GetParentItem(moved);
    if (owner == nullptr || group == nullptr)
        return;
    owner->SaveGroupBlock(group);
    if (oldGroup != nullptr && oldGroup != group)
        owner->SaveGroupBlock(oldGroup);
}

// Deletes at most one row of the group for each selected row. The group must not be the one
// holding the selection, or the loop would delete the very rows being moved.
void VividTree::RemoveDuplicateRows(HTREEITEM group, HTREEITEM* target) {
    for (int i = 0; HTREEITEM selected = GetSelectedAt(i); ++i) {
        const CString name = InstrumentName(*this, selected);
        for (HTREEITEM row = GetChildItem(group); row != nullptr; row = GetNextSiblingItem(row)) {
            if (InstrumentName(*this, row) != name)
                continue;
            // The caller's insertion point is about to be deleted; null tells it to choose
            // another.
            if (target != nullptr && *target == row)
                *target = nullptr;
            DeleteItem(row);
            // Leaving here also keeps the loop from asking a deleted row for its sibling.
            break;
        }
    }
}

void VividTree::DropSelection(HTREEITEM target) {
    if (target == nullptr || IsSelectedRow(target)) {
        EndDrag();
        return;
    }
    // The item data is gathered first, in selection order, because the old rows are deleted only
    // after the new ones are in.
    std::vector<LPARAM> records;
    for (int i = 0; HTREEITEM selected = GetSelectedAt(i); ++i)
        records.push_back(static_cast<LPARAM>(GetItemData(selected)));
    const HTREEITEM sourceGroup = GetParentItem(GetSelectedAt(0));
    const bool otherGroup = !CheckSelectionGroup(target, false);
    HTREEITEM anchor = target;
    HTREEITEM first = nullptr;
    if (!IsInstrumentRow(target)) {
        if (otherGroup)
            RemoveDuplicateRows(target, nullptr);
        // Each row goes in at the top, so walking backwards keeps the order: for A, B, C the
        // inserts are C, B, A and the group reads A, B, C. The last one inserted is the topmost,
        // which is what first must hold.
        for (auto record = records.rbegin(); record != records.rend(); ++record)
            first = InsertRow(target, TVI_FIRST, *record);
    } else {
        const HTREEITEM group = GetParentItem(target);
        if (group == nullptr) {
            EndDrag();
            return;
        }
        HTREEITEM after = target;
        if (otherGroup)
            RemoveDuplicateRows(group, &after);
        if (after == nullptr) {
            // The target itself went: the rows go to the end of the group.
            HTREEITEM last = GetChildItem(group);
            while (last != nullptr && GetNextSiblingItem(last) != nullptr)
                last = GetNextSiblingItem(last);
            anchor = last != nullptr ? last : group;
            after = TVI_LAST;
        }
        // Each new row becomes the insertion point for the next. TVI_LAST serves only the first
        // insert, after which the real handle takes over.
        for (LPARAM record : records) {
            after = InsertRow(group, after, record);
            if (first == nullptr)
                first = after;
        }
    }
    // The anchor is never a selected row, so it survives this deletion and SelectFollowing can
    // count the new rows from it.
    DeleteSelectedItems();
    SelectFollowing(anchor, static_cast<int>(records.size()));
    SaveMovedGroups(first, sourceGroup);
    EndDrag();
}
