// Sorting rows by a column's text. Numbers compare "larger first", so an ascending flag of 0 lists
// the largest values on top, as quote lists are read.
#include "common/stock/stock_user_info.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// A cell text as a sort reads it: a number (text that is none, or is not a number at all, reads as 0)
// for the numeric columns, else the text itself.
struct SortKey {
    double number = 0;
    CString text;
};

// The number at the start of a text as strtod reads it, by the faster reader where it can tell the same.
double readNumber(const CString& text) {
    const char* first = text;
    const char* last = first + text.GetLength();
    while (std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    if (*first == '+' && (std::isdigit(static_cast<unsigned char>(first[1])) || first[1] == '.'))
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc() && *end != 'x' && *end != 'X')
        return value;
    return std::strtod(text, nullptr);
}

SortKey sortKeyOf(const CString& text, DWORD mask) {
    SortKey key;
    if ((mask & (kColumnCompareAsNumber | kColumnCompareAsNumber2)) == 0) {
        key.text = text;
        return key;
    }
    const double number = readNumber(text);
    key.number = std::isnan(number) ? 0 : (mask & kColumnCompareAbsolute) ? std::fabs(number) : number;
    return key;
}

// Numbers compare "larger first".
int compareSortKeys(const SortKey& a, const SortKey& b, DWORD mask) {
    if ((mask & (kColumnCompareAsNumber | kColumnCompareAsNumber2)) == 0)
        return std::strcmp(a.text, b.text);
    if (a.number == b.number)
        return 0;
    return a.number > b.number ? -1 : 1;
}

std::set<std::string>& selfSelectedCodes() {
    static std::set<std::string> codes;
    return codes;
}

} // namespace

int CUOGridCtrl::CompareItems(const CString& text1, const CString& text2) {
    const DWORD mask = displayParam.sortColumnMask;
    return compareSortKeys(sortKeyOf(text1, mask), sortKeyOf(text2, mask), mask);
}

// A row's cells lie apart on the heap, three pointers deep: while row is read, the row object of
// row + 24, the cell slot of row + 16 and the cell of row + 8 are fetched, so a sort over thousands of
// rows does not wait on memory at every row.
void CUOGridCtrl::PrefetchCellAhead(int row, int col, int last) const {
    if (IsCellLess())
        return;
    if (row + 24 <= last)
        __builtin_prefetch(rows[row + 24]);
    if (const GRID_ROW* cells = row + 16 <= last ? rows[row + 16] : nullptr;
        cells != nullptr && col < cells->GetSize())
        __builtin_prefetch(cells->GetData() + col);
    if (const GRID_ROW* cells = row + 8 <= last ? rows[row + 8] : nullptr;
        cells != nullptr && col < cells->GetSize())
        __builtin_prefetch(cells->GetData()[col]);
}

// Each row's text is read and parsed once and the rows are put in the order of CompareItems' rule;
// a grid that orders its texts by another rule overrides this operation along with CompareItems.
BOOL CUOGridCtrl::SortTextItems(int col, BOOL flag, int low, int high) {
    if (col < 0 || col >= columnCount)
        return FALSE;
    if (high == -1)
        high = rowCount - 1;
    low = std::max(low, 0);
    high = std::min(high, rowCount - 1);
    if (low >= high)
        return TRUE;
    const DWORD mask = displayParam.sortColumnMask;
    const size_t count = static_cast<size_t>(high - low + 1);
    // Keys sit next to their row numbers, so the sort runs over one contiguous array.
    std::vector<int> order;
    order.reserve(count);
    if ((mask & (kColumnCompareAsNumber | kColumnCompareAsNumber2)) != 0) {
        std::vector<std::pair<double, int>> keyed;
        keyed.reserve(count);
        for (int row = low; row <= high; ++row) {
            PrefetchCellAhead(row, col, high);
            keyed.emplace_back(sortKeyOf(GetItemText(row, col), mask).number, row);
        }
        // Larger numbers compare first. The direction picks the comparison once, not at every step.
        if (flag)
            std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        else
            std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& entry : keyed)
            order.push_back(entry.second);
    } else {
        std::vector<std::pair<CString, int>> keyed;
        keyed.reserve(count);
        for (int row = low; row <= high; ++row) {
            PrefetchCellAhead(row, col, high);
            keyed.emplace_back(GetItemText(row, col), row);
        }
        if (flag)
            std::sort(keyed.begin(), keyed.end(),
                      [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) > 0; });
        else
            std::sort(keyed.begin(), keyed.end(),
                      [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
        for (const auto& entry : keyed)
            order.push_back(entry.second);
    }
    std::vector<GRID_ROW*> sortedRows(count);
    std::vector<UINT> sortedHeights(count);
    for (size_t i = 0; i < count; ++i) {
        const int from = order[i];
        if (!IsCellLess())
            sortedRows[i] = rows[from];
        sortedHeights[i] = rowHeights[from];
    }
    for (size_t i = 0; i < count; ++i) {
        const int to = low + static_cast<int>(i);
        if (!IsCellLess())
            rows[to] = sortedRows[i];
        rowHeights[to] = sortedHeights[i];
    }
    return TRUE;
}

BOOL CUOGridCtrl::SortByColumn(int col, BOOL flag, BOOL keepFocus) {
    const GridColumnDescriptor* column = GetColumnDescriptor(col);
    if (column == nullptr || GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    displayParam.sortColumnMask = column->GetMask();
    if (displayParam.sortColumnMask & kColumnNotSortable)
        return FALSE;
    selectedCells.RemoveAll();
    const CCellID oldFocus = focusCell;
    const CGridCell* focusObject = IsValid(oldFocus) ? GetCell(oldFocus.row, oldFocus.col) : nullptr;
    const int distanceFromTop = oldFocus.row - GetTopleftNonFixedCell().row;
    const BOOL sorted = SortTextItems(col, flag, fixedRowCount, -1);
    const int focusCol = std::max(clickDownCell.col, fixedColumnCount);
    if (!IsValid(oldFocus) || !keepFocus || !sorted) {
        focusCell = CCellID(std::max(oldFocus.row, fixedRowCount), focusCol);
        SelectRows(nullptr, focusCell.row, focusCell.row, TRUE, 0);
        return sorted;
    }
    if (IsPaged())
        return sorted;
    const int row = FindRowOfCell(focusObject, oldFocus.col);
    if (row >= 0) {
        SelectRows(nullptr, oldFocus.row, oldFocus.row, FALSE, 0);
        focusCell = CCellID(row, focusCol);
        previousSelection.RemoveAll();
        SelectRows(nullptr, row, row, TRUE, 0);
        if (distanceFromTop >= 1 && distanceFromTop < row)
            ScrollToShowRows(row, distanceFromTop + 1);
        clickDownCell.row = row;
    }
    return sorted;
}

BOOL CUOGridCtrl::SortByColumnId(WORD columnId, BOOL direction) {
    const int col = GetColumnIndexById(columnId);
    if (col == -1)
        return FALSE;
    displayParam.sortColumn = static_cast<short>(col);
    sortAscending = static_cast<BYTE>(direction);
    return OnFixedRowClick(CCellID(0, 0), direction);
}

void CUOGridCtrl::TakeSortClick(int col, int direction) {
    if (direction != -1) {
        sortAscending = static_cast<BYTE>(direction);
    } else if (col == displayParam.sortColumn) {
        sortAscending = !sortAscending;
    } else {
        sortAscending = 1;
        displayParam.sortColumn = static_cast<short>(col);
    }
}

BOOL CUOGridCtrl::OnFixedRowClick(CCellID cell, int direction) {
    if (!HasStyle(kGridListMode) || !HasStyle(kGridHeaderSort))
        return FALSE;
    // A long list takes a moment to sort.
    BeginWaitCursor();
    TakeSortClick(cell.col, direction);
    const BOOL sorted = SortByColumn(displayParam.sortColumn, sortAscending, TRUE);
    OnSortDone();
    InvalidateGrid();
    EndWaitCursor();
    return sorted;
}

BOOL CUOGridCtrl::NeedsResort() {
    if (displayParam.sortColumn < 0)
        return FALSE;
    const GridColumnDescriptor* column = GetColumnDescriptor(displayParam.sortColumn);
    return column != nullptr && sortState.LastColumnId() != column->GetColumnId();
}

BOOL CUOGridCtrl::ClearSort() {
    if (displayParam.sortColumn == -1)
        return FALSE;
    displayParam.sortColumn = -1;
    sortState.Reset();
    InvalidateGrid();
    return TRUE;
}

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
    for (int i = fixedRowCount; i < row - rowsAbove; ++i)
        position += GetRowHeight(i);
    SetScrollPos32(SB_VERT, position, TRUE);
}

void CUOGridCtrl::ReloadSelfSelectedSet() {
    std::set<std::string>& codes = selfSelectedCodes();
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

BOOL CUOGridCtrl::IsSelfSelected(const CString& code) {
    return selfSelectedCodes().count(std::string(code)) != 0;
}
