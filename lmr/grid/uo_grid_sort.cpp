// Sorting rows by a column's text. Numbers compare "larger first", so an ascending flag of 0 lists
// the largest values on top, as quote lists are read.
#include "common/stock/stock_user_info.h"
#include "lmr/grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// Reads the number at the start of the text and ignores what follows, so "12.5%" gives 12.5. Text
// that starts with no number, or is empty, counts as 0 and ties with a real zero.
double numberIn(const CString& text) {
    return std::strtod(text, nullptr);
}

// Comparing 9 with 1 gives -1, which places 9 before 1.
int compareNumbers(double a, double b) {
    if (a == b)
        return 0;
    return a > b ? -1 : 1;
}

// One set shared by all grids, created on first use. ReloadSelfSelectedSet fills it and
// IsSelfSelected reads it.
std::set<std::string>& selfSelectedCodes() {
    static std::set<std::string> codes;
    return codes;
}

} // namespace

// The mask is that of the column SortByColumn took up last, not of a column passed in, so it must
// be set before any sort. Text compares by byte value with the smaller first, the reverse of
// numbers, so one flag orders the two kinds in opposite directions.
int CUOGridCtrl::CompareItems(const CString& text1, const CString& text2) {
    const DWORD mask = displayParam.sortColumnMask;
    if ((mask & (kColumnCompareAsNumber | kColumnCompareAsNumber2)) == 0)
        return std::strcmp(text1, text2);
    // By size without the sign: -5 ranks as larger than 3. This bit has an effect only together
    // with one of the number bits, since plain text has returned above.
    if (mask & kColumnCompareAbsolute)
        return compareNumbers(std::fabs(numberIn(text1)), std::fabs(numberIn(text2)));
    return compareNumbers(numberIn(text1), numberIn(text2));
}

// Exchanges the row pointers, not the cells' contents, so a cell object keeps its address and
// moves with its row. SortByColumn relies on that to find the focus again. In a cell-less grid
// only the heights change places.
void CUOGridCtrl::SwapRows(int a, int b) {
    if (!IsCellLess()) {
        GRID_ROW* held = rows[a];
        rows[a] = rows[b];
        rows[b] = held;
    }
    const UINT height = rowHeights[a];
    rowHeights[a] = rowHeights[b];
    rowHeights[b] = height;
}

void CUOGridCtrl::QuickSortRows(int col, BOOL flag, int low, int high) {
    // Recurse into the smaller part and loop over the larger, so a sorted list cannot exhaust the stack.
    while (low < high) {
        // The pivot is kept as text because its row may be moved by the swaps below.
        const CString pivot = GetItemText((low + high) / 2, col);
        int left = low;
        int right = high;
        while (left <= right) {
            // Both scans stop at cells equal to the pivot, and the bounds on low and high keep
            // them inside the range.
            if (flag) {
                while (left < high && CompareItems(GetItemText(left, col), pivot) > 0)
                    ++left;
                while (right > low && CompareItems(GetItemText(right, col), pivot) < 0)
                    --right;
            } else {
                while (left < high && CompareItems(GetItemText(left, col), pivot) < 0)
                    ++left;
                while (right > low && CompareItems(GetItemText(right, col), pivot) > 0)
                    --right;
            }
            if (left > right)
                break;
            // Rows with equal keys are not exchanged, but both indexes still step on, so the loop
            // always ends. Equal rows may change their order in the sort as a whole.
            if (left < right && CompareItems(GetItemText(left, col), GetItemText(right, col)) != 0)
                SwapRows(left, right);
            ++left;
            --right;
        }
        // For 5, 3, 9, 1, 7 in rows 1 to 5 with flag 1 the pivot is 9; one swap gives 5, 3, 7, 1,
        // 9 with left at 5 and right at 4. The part from row 5 is done at once and the loop goes
        // on with rows 1 to 4.
        if (right - low < high - left) {
            QuickSortRows(col, flag, low, right);
            low = left;
        } else {
            QuickSortRows(col, flag, left, high);
            high = right;
        }
    }
}

BOOL CUOGridCtrl::SortTextItems(int col, BOOL flag, int low, int high) {
    if (col < 0 || col >= columnCount)
        return FALSE;
    // -1 stands for the last row. With no data rows high ends up below low, and the sort does
    // nothing but still reports success.
    if (high == -1)
        high = rowCount - 1;
    QuickSortRows(col, flag, low, high);
    return TRUE;
}

// Sorts the data rows and, with keepFocus, moves the focus and selection along with the row that
// had them. A hidden or not yet created window is refused before anything changes.
BOOL CUOGridCtrl::SortByColumn(int col, BOOL flag, BOOL keepFocus) {
    const GridColumnDescriptor* column = GetColumnDescriptor(col);
    if (column == nullptr || GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    // Stored before the sort because CompareItems reads the mask from here.
    displayParam.sortColumnMask = column->GetMask();
    if (displayParam.sortColumnMask & kColumnNotSortable)
        return FALSE;
    selectedCells.RemoveAll();
    const CCellID oldFocus = focusCell;
    // The cell object is remembered rather than the row number, which the sort makes stale.
    const CGridCell* focusObject = IsValid(oldFocus) ? GetCell(oldFocus.row, oldFocus.col) : nullptr;
    const int distanceFromTop = oldFocus.row - GetTopleftNonFixedCell().row;
    const BOOL sorted = SortTextItems(col, flag, fixedRowCount, -1);
    const int focusCol = std::max(clickDownCell.col, fixedColumnCount);
    // Here the focus stays at the same row number, raised to the first data row if needed,
    // whichever row the sort has put there.
    if (!IsValid(oldFocus) || !keepFocus || !sorted) {
        focusCell = CCellID(std::max(oldFocus.row, fixedRowCount), focusCol);
        SelectRows(nullptr, focusCell.row, focusCell.row, TRUE, 0);
        return sorted;
    }
    // A paged grid keeps its focus cell and scroll position as they were.
    if (IsPaged())
        return sorted;
    const int row = FindRowOfCell(focusObject, oldFocus.col);
    if (row >= 0) {
        SelectRows(nullptr, oldFocus.row, oldFocus.row, FALSE, 0);
        focusCell = CCellID(row, focusCol);
        previousSelection.RemoveAll();
        SelectRows(nullptr, row, row, TRUE, 0);
        // Keeps the focus row about as far below the top as before. A row that was at the top, or
        // now has no more rows above it than that distance, is not scrolled to.
        if (distanceFromTop >= 1 && distanceFromTop < row)
            ScrollToShowRows(row, distanceFromTop + 1);
        clickDownCell.row = row;
    }
    return sorted;
}

// The sort column is set first because OnFixedRowClick keeps it when given a direction; with 0 or
// 1 the cell passed is never read.
BOOL CUOGridCtrl::SortByColumnId(WORD columnId, BOOL direction) {
    const int col = GetColumnIndexById(columnId);
    if (col == -1)
        return FALSE;
    displayParam.sortColumn = static_cast<short>(col);
    sortAscending = static_cast<BYTE>(direction);
    return OnFixedRowClick(CCellID(0, 0), direction);
}

BOOL CUOGridCtrl::OnFixedRowClick(CCellID cell, int direction) {
    if (!HasStyle(kGridListMode) || !HasStyle(kGridHeaderSort))
        return FALSE;
    // A given direction keeps the sort column; a click toggles it or starts a new one ascending.
    if (direction != -1) {
        sortAscending = static_cast<BYTE>(direction);
    } else if (cell.col == displayParam.sortColumn) {
        // Two clicks on the same header give 1, then 0.
        sortAscending = !sortAscending;
    } else {
        sortAscending = 1;
        displayParam.sortColumn = static_cast<short>(cell.col);
    }
    const BOOL sorted = SortByColumn(displayParam.sortColumn, sortAscending, TRUE);
    // Runs, like the repaint, even when the rows could not be sorted; the return value tells which
    // it was.
    OnSortDone();
    InvalidateGrid();
    return sorted;
}

BOOL CUOGridCtrl::NeedsResort() {
    if (displayParam.sortColumn < 0)
        return FALSE;
    const GridColumnDescriptor* column = GetColumnDescriptor(displayParam.sortColumn);
    // Compares column ids, not indexes, so the answer does not depend on where the column stands.
    return column != nullptr && sortState.LastColumnId() != column->GetColumnId();
}

// Drops the sort column and state but leaves the rows in their present order. FALSE means there
// was no sort to clear.
BOOL CUOGridCtrl::ClearSort() {
    if (displayParam.sortColumn == -1)
        return FALSE;
    displayParam.sortColumn = -1;
    sortState.Reset();
    InvalidateGrid();
    return TRUE;
}

// Matches by address, not by text, so rows with equal contents are told apart. Returns -1 when no
// data row holds the cell.
int CUOGridCtrl::FindRowOfCell(const CGridCell* cell, int col) {
    if (col < 0 || col >= columnCount)
        col = 0;
    for (int row = fixedRowCount; row < rowCount; ++row)
        if (GetCell(row, col) == cell)
            return row;
    return -1;
}

void CUOGridCtrl::ScrollToShowRows(int row, int rowsAbove) {
    if (row < fixedRowCount || row > rowCount || rowsAbove >= row)
        return;
    int position = GetFixedRowsHeight();
    // Adds up the rows that should lie above the view: for row 10 with 4 rows above and one fixed
    // row, rows 1 to 5.
    for (int i = fixedRowCount; i < row - rowsAbove; ++i)
        position += GetRowHeight(i);
    SetScrollPos32(SB_VERT, position, TRUE);
}

void CUOGridCtrl::ReloadSelfSelectedSet() {
    std::set<std::string>& codes = selfSelectedCodes();
    // Emptied first, so codes that have left the block do not linger.
    codes.clear();
    CPublicData* settings = GetPublicData();
    CString block = settings->GetSelfBlockName();
    if (block.IsEmpty())
        block = CPublicData::kSelfBlock;
    StockInfoArray stocks;
    settings->ReadBlockStocks(&stocks, block, 0, nullptr, nullptr, nullptr);
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i)
        if (stocks[i] != nullptr)
            codes.insert(std::string(CodeInfoToText(&stocks[i]->code)));
}

// Answers from the last reload; before the first one no code is found.
BOOL CUOGridCtrl::IsSelfSelected(const CString& code) {
    return selfSelectedCodes().count(std::string(code)) != 0;
}
