// The row and column counts and the insertion and deletion of rows and columns. Rows cut off by a
// shrink live on for two seconds, because a table may still be painting or reading them from a
// notification that started before the shrink.
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

// Frees the rows held back by the last shrink. The list is a copy of the whole row array as it
// stood before that shrink, but just the range from..to belongs to it: after a cut from 10 rows to
// 6 it deletes entries 6 to 9 and leaves 0 to 5, which the grid took over. Resetting the record
// afterwards makes a second call harmless.
void CUOGridCtrl::ReleasePendingRows() {
    for (int i = pendingRowRelease.from; i < pendingRowRelease.to; ++i)
        if (i < static_cast<int>(pendingRowRelease.rows.size()))
            delete pendingRowRelease.rows[i];
    pendingRowRelease = PendingRowRelease{};
}

// Sets the total row count, fixed rows included, and keeps rows, rowHeights and rowCount in step.
// A grid without cells keeps rows empty and tracks heights alone. A count below fixedRowCount
// pulls fixedRowCount down with it, so the fixed rows can't outnumber the rows.
BOOL CUOGridCtrl::SetRowCount(int count) {
    if (count < 0)
        return FALSE;
    if (count == rowCount)
        return TRUE;
    if (count < fixedRowCount)
        fixedRowCount = count;
    if (focusCell.row >= count)
        focusCell = CCellID();
    const int oldCount = rowCount;
    if (count < oldCount && !IsCellLess()) {
        // The record holds one shrink at a time, so rows still waiting from an earlier one must be
        // freed before it is overwritten, or they would leak.
        ReleasePendingRows();
        // The pointers are copied before SetSize below drops them from the array. Without a window
        // no timer starts, and the rows wait for the next shrink or for DeleteAllItems.
        pendingRowRelease.rows.assign(rows.GetData(), rows.GetData() + rows.GetSize());
        pendingRowRelease.from = count;
        pendingRowRelease.to = oldCount;
        if (GetSafeHwnd() != nullptr) {
            if (rowReleaseTimerId != 0)
                KillTimer(rowReleaseTimerId);
            rowReleaseTimerId = SetTimer(kGridRowReleaseTimer, kGridRowReleaseDelayMs, nullptr);
        }
    }
    rows.SetSize(IsCellLess() ? 0 : count);
    rowHeights.SetSize(count);
    rowCount = count;
    // Runs for growth alone, since after a shrink oldCount already exceeds count.
    for (int row = oldCount; row < count; ++row) {
        rowHeights[row] = static_cast<UINT>(row < fixedRowCount ? GetFixedRowHeight(row) : defaultRowHeight);
        if (!IsCellLess())
            rows[row] = new GRID_ROW(columnCount);
    }
    if (GetSafeHwnd() != nullptr && HasStyle(kGridRedraw))
        ResetScrollBars();
    return TRUE;
}

// Sets the column count in every row. Cells cut off are emptied and deleted before the row's array
// shrinks, because after SetSize nothing would point at them.
BOOL CUOGridCtrl::SetColumnCount(int count) {
    if (count < 0)
        return FALSE;
    if (count == columnCount)
        return TRUE;
    if (count < fixedColumnCount)
        fixedColumnCount = count;
    if (focusCell.col >= count)
        focusCell = CCellID();
    const int oldCount = columnCount;
    if (!IsCellLess())
        for (int row = 0; row < rows.GetSize(); ++row) {
            GRID_ROW* cells = rows[row];
            // A row may hold fewer cells than the old count, so its own size bounds the loop as
            // well.
            for (int col = count; col < oldCount && col < cells->GetSize(); ++col) {
                EmptyCell(cells->GetAt(col), row, col);
                delete cells->GetAt(col);
            }
            cells->SetSize(count);
        }
    columnCount = count;
    columnWidths.SetSize(count);
    for (int col = oldCount; col < count; ++col) {
        columnWidths[col] = static_cast<UINT>(GetDefaultColumnWidth(col));
        // SetSize above has already made the slots in each row, so the new cells are set into
        // place, not inserted.
        if (!IsCellLess())
            for (int row = 0; row < rows.GetSize(); ++row)
                rows[row]->SetAt(col, CreateCell(row, col));
    }
    if (GetSafeHwnd() != nullptr && HasStyle(kGridRedraw)) {
        ResetScrollBars();
        InvalidateGrid();
    }
    return TRUE;
}

// Raises the total first when it is too small: with 0 rows, asking for 1 fixed row creates that
// row. A focus that would fall inside the fixed rows is dropped.
BOOL CUOGridCtrl::SetFixedRowCount(int count) {
    if (count > rowCount && !SetRowCount(count))
        return FALSE;
    if (focusCell.row < count)
        focusCell = CCellID();
    fixedRowCount = count;
    if (GetSafeHwnd() != nullptr && HasStyle(kGridRedraw))
        InvalidateGrid();
    return TRUE;
}

BOOL CUOGridCtrl::SetFixedColumnCount(int count) {
    if (count > columnCount && !SetColumnCount(count))
        return FALSE;
    if (focusCell.col < count)
        focusCell = CCellID();
    fixedColumnCount = count;
    if (GetSafeHwnd() != nullptr && HasStyle(kGridRedraw))
        InvalidateGrid();
    return TRUE;
}

// Inserts a row before the given one; a negative position appends. A position equal to rowCount is
// refused with -1, so it can't be used to append.
int CUOGridCtrl::InsertRow(const CString& text, int before) {
    if (before >= rowCount)
        return -1;
    // The text goes into column 0, so a grid without columns gets one first.
    if (columnCount == 0)
        SetColumnCount(1);
    const int row = before < 0 ? rowCount : before;
    rowHeights.InsertAt(row, static_cast<UINT>(defaultRowHeight));
    if (!IsCellLess()) {
        auto* cells = new GRID_ROW;
        for (int col = 0; col < columnCount; ++col)
            cells->Add(CreateCell(row, col));
        rows.InsertAt(row, cells);
    }
    ++rowCount;
    SetItemText(row, 0, text, 0);
    ResetScrollBars();
    return row;
}

// Shared core of the column insertions: it puts one new cell into each row, then adds the width
// and raises columnCount. The callers check the position, where a negative one appends, and
// refresh the scroll bars.
int CUOGridCtrl::InsertColumnCells(int before, UINT width,
                                   const std::function<CGridCell*(int row, int col)>& makeCell) {
    ResetSelectedRange();
    if (rowCount == 0)
        SetRowCount(1);
    const int col = before < 0 ? columnCount : before;
    if (!IsCellLess())
        for (int row = 0; row < rows.GetSize(); ++row)
            rows[row]->InsertAt(col, makeCell(row, col));
    columnWidths.InsertAt(col, width);
    ++columnCount;
    return col;
}

// Returns the new index, -1 for a position past the last column, or -2 when the id is already
// present.
int CUOGridCtrl::InsertColumnById(WORD columnId, int before, BOOL resetScroll) {
    if (before >= columnCount)
        return -1;
    if (FindColumnById(columnId) != nullptr)
        return -2;
    const UINT width = static_cast<UINT>(ColumnWidthForId(columnId));
    const int col = InsertColumnCells(before, width, [this](int row, int at) { return CreateCell(row, at); });
    OnColumnInserted(columnId, col);
    if (resetScroll)
        ResetScrollBars();
    return col;
}

int CUOGridCtrl::InsertColumnCopy(int source, int before, BOOL resetScroll) {
    if (before >= columnCount || source < 0 || source >= columnCount)
        return -1;
    const UINT width = static_cast<UINT>(GetColumnWidth(source));
    const int col = InsertColumnCells(before, width, [this, source](int row, int at) {
        const CGridCell* original = rows[row]->GetAt(source);
        CGridCell* copy = CreateCell(row, at);
        copy->CopyFrom(*original);
        return copy;
    });
    // The insertion moves a source at or right of the new column by one: copying column 3 to
    // position 1 leaves the source at 4, while copying 1 to 3 leaves it at 1.
    OnColumnCopied(source < col ? source : source + 1, col);
    if (resetScroll)
        ResetScrollBars();
    return col;
}

int CUOGridCtrl::InsertColumnWithText(const CString& text, UINT format, int before) {
    if (before >= columnCount)
        return -1;
    // The width starts at 0 and is measured from the text once the cells exist.
    const int col = InsertColumnCells(before, 0u, [this](int row, int at) { return CreateCell(row, at); });
    SetItemText(0, col, text, 0);
    for (int row = 0; row < rowCount; ++row)
        SetItemFormat(row, col, StaticIntRef(format));
    columnWidths[col] = static_cast<UINT>(GetTextSize(text, TRUE).cx);
    // Keeps the focus on the same cell: with the focus in column 3, an insertion at 2 moves it to
    // 4.
    if (focusCell.col >= col)
        ++focusCell.col;
    ResetScrollBars();
    return col;
}

int CUOGridCtrl::DeleteColumn(int col, BOOL resetScroll) {
    if (col < 0 || col >= columnCount)
        return 0;
    ResetSelectedRange();
    if (!IsCellLess())
        for (int row = 0; row < rows.GetSize(); ++row) {
            CGridCell* cell = rows[row]->GetAt(col);
            EmptyCell(cell, row, col);
            delete cell;
            rows[row]->RemoveAt(col);
        }
    columnWidths.RemoveAt(col);
    --columnCount;
    if (col < fixedColumnCount)
        --fixedColumnCount;
    if (focusCell.col >= columnCount)
        focusCell = CCellID();
    OnColumnDeleted(col);
    if (resetScroll)
        ResetScrollBars();
    return 0;
}

BOOL CUOGridCtrl::DeleteRow(int row) {
    if (row < 0 || row >= rowCount || (!IsCellLess() && GetRow(row) == nullptr))
        return FALSE;
    ResetSelectedRange();
    if (!IsCellLess()) {
        // Deleted at once, without the delay of SetRowCount. A row still in the array is never in
        // the pending range, so it can't be freed twice.
        delete rows[row];
        rows.RemoveAt(row);
    }
    rowHeights.RemoveAt(row);
    --rowCount;
    if (row < fixedRowCount)
        --fixedRowCount;
    ResetScrollBars();
    return TRUE;
}

BOOL CUOGridCtrl::DeleteNonFixedRows() {
    // Goes from the bottom up, so a deletion doesn't shift the rows still to be visited.
    for (int row = rowCount - 1; row >= fixedRowCount; --row)
        DeleteRow(row);
    displayParam.sortColumn = -1;
    return TRUE;
}

// Frees the row objects but leaves rowCount and rowHeights alone; the caller has to bring them in
// line, as DeleteAllItems does.
void CUOGridCtrl::DeleteRowObjects() {
    for (INT_PTR row = 0; row < rows.GetSize(); ++row)
        delete rows[row];
    rows.RemoveAll();
}

BOOL CUOGridCtrl::DeleteAllItems(BOOL reset) {
    DeletePages();
    if (reset)
        ResetSelectedRange();
    columnWidths.RemoveAll();
    rowHeights.RemoveAll();
    // Rows a shrink kept alive go with the rest; the release timer then finds nothing to free.
    ReleasePendingRows();
    DeleteRowObjects();
    focusCell = CCellID();
    rowCount = fixedRowCount = columnCount = fixedColumnCount = 0;
    if (reset)
        ResetScrollBars();
    return TRUE;
}
