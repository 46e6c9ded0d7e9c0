// Columns inserted, copied, removed and moved in the grid keep the table's descriptors in step, so
// that column index i is always headed by descriptor i.
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"

// The caller must already have inserted the cells of the new column, because the heading is
// written here into row 0 of it. The list takes the descriptor itself, not a copy. The id map is
// rebuilt last, since every descriptor from index on has moved one place up.
void CUOGridTable::PlaceColumn(hxTableColume* column, int index) {
    m_columns.InsertAt(index, column);
    column->row = 0;
    column->col = index;
    SetItem(column);
    BuildColumnIndexMap();
}

int CUOGridTable::OnColumnInserted(WORD columnId, int index) {
    PlaceColumn(new hxTableColume(columnId), index);
    return index;
}

int CUOGridTable::OnColumnCopied(int source, int index) {
    const auto* from = static_cast<hxTableColume*>(GetColumn(source));
    if (from == nullptr)
        return 0;
    // The copy gets a descriptor of its own with the same id, so that deleting one of the two
    // columns leaves the other's heading alive.
    auto* column = new hxTableColume(from->GetColumnId());
    if (from->format != nullptr)
        column->SetFormat(*from->format, false);
    PlaceColumn(column, index);
    return index;
}

int CUOGridTable::OnColumnDeleted(int index) {
    return RemoveColumnAt(index);
}

void CUOGridTable::OnColumnMoved(int from, int to) {
    // Here to may not equal the size: after RemoveAt the list is one shorter. With four columns,
    // moving 0 to 3 inserts at the end of the remaining three.
    if (from < 0 || to < 0 || from >= m_columns.GetSize() || to >= m_columns.GetSize())
        return;
    hxTableColume* column = m_columns[from];
    m_columns.RemoveAt(from);
    m_columns.InsertAt(to, column);
    BuildColumnIndexMap();
}

void CUOGridTable::ReplaceColumn(int at, WORD columnId) {
    if (GetColProperty(columnId) == nullptr || at < 0 || at > m_columns.GetSize())
        return;
    int existing = -1;
    if (GetColumnById(columnId, &existing) != nullptr) {
        delete m_columns[existing];
        m_columns.RemoveAt(existing);
        // Removing a descriptor on the left shifts the target. In A B C D with B moved to 3, at
        // becomes 2 and the result is A C B D, still in front of D.
        if (existing < at)
            --at;
    }
    m_columns.InsertAt(at, new hxTableColume(columnId));
    BuildColumnIndexMap();
}

int CUOGridTable::InsertColumn(hxTableColume* column, int at, BOOL redraw, const GridItem* factory) {
    // A negative at appends. A refused descriptor stays with the caller, who may pass it again.
    if (column == nullptr || (at >= 0 && at >= columnCount))
        return -1;
    if (rowCount == 0)
        SetRowCount(1);
    const int heading = GetColumnIndexOf(column);
    GridItem plain;
    UINT copied = kItemText | kItemData | kItemState;
    const int col = InsertColumnCells(at, static_cast<UINT>(GetDefaultColumnWidth(at)), [&](int row, int index) {
        if (factory != nullptr)
            return CreateCellFrom(row, index, factory);
        if (heading >= 0) {
            // The column already shown lends its cells of the same rows.
            GridItem item;
            item.mask = &copied;
            item.row = row;
            item.col = heading;
            GetItem(&item);
            return CreateCellFrom(row, index, &item);
        }
        return CreateCellFrom(row, index, row == 0 ? column : &plain);
    });
    // The list already holds the descriptor passed in, and ReplaceColumn deletes entries, so the
    // same pointer must not stand in it twice.
    if (heading >= 0)
        column = new hxTableColume(column->GetColumnId());
    PlaceColumn(column, col);
    // The focus stays on the column it was on; an appended column never moves it.
    if (at >= 0 && focusCell.col >= at)
        ++focusCell.col;
    if (redraw)
        ResetScrollBars();
    else if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    if (heading >= 0)
        RequestPageData(0, 0);
    return col;
}
