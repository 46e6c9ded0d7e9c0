// Cell access through the grid: texts, states, data, formats and colours, and item transfers. A
// cell-less grid has no cells at all: its texts come from the table deriving from it.
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/value_format.h"

namespace {

// The text (into both texts), data and state an item's mask names.
void copyItemToCell(const GridItem& item, CGridCell& cell) {
    // Only the parts named in the mask are written and the cell keeps the rest. The foreground is
    // copied too, but bits for format and background have no effect here.
    const UINT mask = item.GetMask();
    if (mask & kItemText) {
        cell.text = item.text;
        cell.text2 = item.text;
    }
    if (mask & kItemData)
        cell.data = item.data;
    if (mask & kItemState)
        cell.state = item.state;
    if (mask & kItemForeground)
        cell.foreground = item.GetForeground();
}

} // namespace

// Null for a cell-less grid, an index out of range, a missing row or a row shorter than the column
// asked for, so callers need to test only this one result. The pointer is to the grid's own cell,
// and writing through it redraws nothing.
CGridCell* CUOGridCtrl::GetCell(int row, int col) const {
    if (IsCellLess() || !IsValid(row, col))
        return nullptr;
    GRID_ROW* cells = GetRow(row);
    return cells != nullptr && col < cells->GetSize() ? cells->GetAt(col) : nullptr;
}

// The bound is the size of the row array, not rowCount, so a row that is counted but not stored
// gives null.
GRID_ROW* CUOGridCtrl::GetRow(int row) const {
    return row >= 0 && row < rows.GetSize() ? rows[row] : nullptr;
}

// Stores the pointer without deleting the one it replaces, which stays the caller's concern.
BOOL CUOGridCtrl::SetCell(int row, int col, CGridCell* cell) {
    GRID_ROW* cells = IsCellLess() || !IsValid(row, col) ? nullptr : GetRow(row);
    if (cells == nullptr || col >= cells->GetSize())
        return FALSE;
    cells->SetAt(col, cell);
    return TRUE;
}

// Column descriptors hang on row 0 as item data, so whatever is stored there must be a descriptor
// or null; the cast cannot tell. Null comes back when that cell is absent or holds no data.
GridColumnDescriptor* CUOGridCtrl::GetColumnDescriptor(int col) {
    return static_cast<GridColumnDescriptor*>(GetItemData(0, col));
}

// In a header row the descriptor's text wins over whatever the cell holds; the cell's own text
// serves data rows and headers without a descriptor.
CString CUOGridCtrl::GetItemText(int row, int col) {
    if (!IsValid(row, col))
        return CString();
    if (row < fixedRowCount)
        if (const GridColumnDescriptor* column = GetColumnDescriptor(col))
            return column->text;
    const CGridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->text : CString();
}

CString CUOGridCtrl::GetItemText2(int row, int col) {
    if (!IsValid(row, col))
        return CString();
    if (row < fixedRowCount)
        if (const GridColumnDescriptor* column = GetColumnDescriptor(col))
            return column->GetCaption2();
    const CGridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->text2 : CString();
}

void* CUOGridCtrl::GetItemData(int row, int col) {
    const CGridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->data : nullptr;
}

// The value 4 in the flags asks for a redraw now or, while redraws are held, for one queued with
// its colours; without it a changed cell is only noted. FALSE means there is no such cell, not
// that the text was the same.
BOOL CUOGridCtrl::SetItemText(int row, int col, const CString& text, int flags, GridItem* item) {
    CGridCell* cell = GetCell(row, col);
    if (cell == nullptr)
        return FALSE;
    // A text written without colours is painted by its sign again.
    const COLORREF foreground = item != nullptr ? item->GetForeground() : kNoItemColour;
    // Compared before the writes below, which would make both sides equal. Writing "5" over "5" in
    // the same colour is no change; "5" in a new colour is one.
    const bool changed = cell->text != text || cell->text2 != text || cell->foreground != foreground;
    cell->text = text;
    cell->text2 = text;
    cell->foreground = foreground;
    // Redrawn at once, so a pushed change shows on the colours it came with.
    if (!(flags & 4)) {
        if (changed)
            NoteChangedCell(row, col);
    } else if (holdingRedraws) {
        // The colours are taken out of the item now, since it belongs to the caller and may be
        // gone when the held redraws are worked off.
        heldRedraws.push_back({row, col, item != nullptr, changed,
                               item != nullptr ? item->GetBackground() : kNoItemColour,
                               item != nullptr ? item->GetForeground() : kNoItemColour});
    } else {
        RedrawChangedCell(row, col, nullptr, item, changed);
    }
    return TRUE;
}

UINT CUOGridCtrl::GetItemState(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->state : 0;
}

BOOL CUOGridCtrl::SetItemState(int row, int col, UINT state) {
    CGridCell* cell = GetCell(row, col);
    if (cell == nullptr)
        return FALSE;
    cell->state = state;
    return TRUE;
}

// Points into the cell itself, so it must not be kept beyond the cell's life.
UINT* CUOGridCtrl::GetItemStateAddress(int row, int col) {
    CGridCell* cell = GetCell(row, col);
    return cell != nullptr ? &cell->state : nullptr;
}

// Formats belong to the column, one for its header and one for its data rows, so the pointer is
// shared by the column's cells of that kind. Columns without one get the default format.
UINT* CUOGridCtrl::GetItemFormat(int row, int col) {
    GridColumnDescriptor* column = GetColumnDescriptor(col);
    if (column != nullptr && row >= fixedRowCount && column->GetDataFormatRef() != nullptr)
        return column->GetDataFormatRef();
    if (column != nullptr && row < fixedRowCount && column->format != nullptr)
        return column->format;
    return StaticIntRef(kDefaultItemFormat);
}

// Copies the value into the format the column already points to, so the change shows in the whole
// column, not in one cell. The row only chooses between the header's format and the data rows'. A
// column lacking that format is left alone and the result is still TRUE.
BOOL CUOGridCtrl::SetItemFormat(int row, int col, UINT* format) {
    GridColumnDescriptor* column = IsCellLess() ? nullptr : GetColumnDescriptor(col);
    if (column == nullptr || format == nullptr)
        return FALSE;
    if (row >= fixedRowCount) {
        if (UINT* dataFormat = column->GetDataFormatRef())
            *dataFormat = *format;
    } else if (column->format != nullptr) {
        *column->format = *format;
    }
    return TRUE;
}

// Only header rows and fixed columns take the column's colour. With one fixed row and one fixed
// column, cell (3, 0) gets column 0's background and cell (3, 1) gets NoColourRef.
COLORREF* CUOGridCtrl::GetItemBkColour(int row, int col) {
    GridColumnDescriptor* column = GetColumnDescriptor(col);
    if (column != nullptr && (row < fixedRowCount || col < fixedColumnCount) && column->background != nullptr)
        return column->background;
    return NoColourRef();
}

COLORREF* CUOGridCtrl::GetItemFgColour(int row, int col) {
    GridColumnDescriptor* column = GetColumnDescriptor(col);
    if (column != nullptr && (row < fixedRowCount || col < fixedColumnCount) && column->foreground != nullptr)
        return column->foreground;
    return NoColourRef();
}

BOOL CUOGridCtrl::SetItem(const GridItem* item) {
    return item != nullptr && SetItemAt(item->row, item->col, item);
}

// The row and column passed in decide the cell, not those inside the item. Nothing is redrawn or
// noted as changed.
BOOL CUOGridCtrl::SetItemAt(int row, int col, const GridItem* item) {
    CGridCell* cell = GetCell(row, col);
    if (cell == nullptr || item == nullptr)
        return FALSE;
    copyItemToCell(*item, *cell);
    return TRUE;
}

// Fills only the fields the mask names. Format and colours are pointers to shared values, not
// copies. The foreground is the column's; GetDrawItem is what puts a cell's own colour first.
BOOL CUOGridCtrl::GetItem(GridItem* item) {
    if (item == nullptr || !IsValid(item->row, item->col))
        return FALSE;
    const UINT mask = item->GetMask();
    if (mask & kItemText)
        item->text = GetItemText(item->row, item->col);
    if (mask & kItemData)
        item->data = GetItemData(item->row, item->col);
    if (mask & kItemState)
        item->state = GetItemState(item->row, item->col);
    if (mask & kItemFormat)
        item->format = GetItemFormat(item->row, item->col);
    if (mask & kItemBackground)
        item->background = GetItemBkColour(item->row, item->col);
    if (mask & kItemForeground)
        item->foreground = GetItemFgColour(item->row, item->col);
    return TRUE;
}

BOOL CUOGridCtrl::GetDrawItem(GridItem* item, GridColumnDescriptor* column, UINT* dataFormat) {
    if (item == nullptr || !IsValid(item->row, item->col))
        return FALSE;
    const bool header = item->row < fixedRowCount;
    const bool fixed = header || item->col < fixedColumnCount;
    const CGridCell* cell = GetCell(item->row, item->col);
    const UINT mask = item->GetMask();
    if (mask & kItemText) {
        // Emptied first, so an item reused from cell to cell does not keep the last text when
        // neither branch applies.
        item->text.Empty();
        if (!header && cell != nullptr) {
            item->text = cell->text;
        } else if (header && column != nullptr) {
            // A caption kept in headerCaptions for the column's id wins over the descriptor's
            // text. GetItemText does not look there, so the painted header and the text it returns
            // can differ.
            const auto caption = headerCaptions.find(column->GetColumnId());
            item->text = caption != headerCaptions.end() ? caption->second : column->text;
        }
    }
    if (mask & kItemData)
        item->data = cell != nullptr ? cell->data : nullptr;
    if (mask & kItemState)
        item->state = cell != nullptr ? cell->state : 0;
    // The default stands in for a missing column or header format; for a data row the caller's
    // dataFormat is passed on as it is, null included.
    if (mask & kItemFormat) {
        if (column == nullptr)
            item->format = StaticIntRef(kDefaultItemFormat);
        else if (header)
            item->format = column->format != nullptr ? column->format : StaticIntRef(kDefaultItemFormat);
        else
            item->format = dataFormat;
    }
    if (mask & kItemBackground)
        item->background =
            fixed && column != nullptr && column->background ? column->background : NoColourRef();
    if (mask & kItemForeground) {
        // The cell's own colour comes first in a data row, then the column's in a header or fixed
        // column, then none. The pointer reaches into the cell, so the item must be used before
        // that cell is changed or deleted.
        if (!header && cell != nullptr && cell->foreground != kNoItemColour)
            item->foreground = const_cast<COLORREF*>(&cell->foreground);
        else
            item->foreground =
                fixed && column != nullptr && column->foreground ? column->foreground : NoColourRef();
    }
    return TRUE;
}

CGridCell* CUOGridCtrl::CreateCell(int /*row*/, int /*col*/) {
    return new CGridCell;
}

// The caller owns the new cell until it is put into a row. A null item leaves it with its default
// values.
CGridCell* CUOGridCtrl::CreateCellFrom(int row, int col, const GridItem* item) {
    CGridCell* cell = CreateCell(row, col);
    if (item != nullptr)
        copyItemToCell(*item, *cell);
    return cell;
}

// The cell stays in its row and keeps its data pointer. Zeroing the state also drops flags such as
// kCellSelected and kCellReadOnly.
void CUOGridCtrl::EmptyCell(CGridCell* cell, int /*row*/, int /*col*/) {
    if (cell == nullptr)
        return;
    cell->state = 0;
    cell->text.Empty();
    cell->foreground = kNoItemColour;
}

void CUOGridCtrl::ClearCellTexts() {
    for (int row = fixedRowCount; row < rowCount; ++row)
        for (int col = fixedColumnCount; col < columnCount; ++col)
            if (CGridCell* cell = GetCell(row, col))
                cell->text.Empty();
}

// Empty here means showing the zero-value placeholder. When no row does, the result's row is
// rowCount, one past the last: 8 in a grid of 8 rows, so callers must check it before use.
CCellID CUOGridCtrl::FindFirstEmptyRow(int col) {
    const CString placeholder = GetZeroValueText();
    for (int row = fixedRowCount; row < rowCount; ++row)
        if (GetItemText(row, col) == placeholder)
            return CCellID(row, col);
    return CCellID(rowCount, col);
}

// TRUE takes the mark away and FALSE sets it; the other state bits are kept either way.
void CUOGridCtrl::SetCellMark(int row, int col, BOOL clear) {
    CGridCell* cell = GetCell(row, col);
    if (cell == nullptr)
        return;
    if (clear)
        cell->state &= ~kCellMarked;
    else
        cell->state |= kCellMarked;
    InvalidateCellRect(CCellID(row, col));
}
