// A table's rows from its code list: the first rows at once and the rest a second later, a page of
// a paged list with the kept cells of its instruments, and the instruments of the rows back.
#include "common/stock/stock_user_info.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include <algorithm>

namespace {

// Fixed rows count towards this number, since a row number doubles as an index into m_codeList,
// where the header row has a place.
constexpr int kFirstFillRows = 30;
constexpr UINT kDeferredFillMs = 1000;
constexpr UINT kFocusRowState = kCellSelected | kCellInFocusRow;
constexpr int kRowsWhenNoneVisible = 25;

bool SameCode(const StockUserInfo* stock, const CodeInfo& code) {
    return stock != nullptr && stock->code.market == code.market &&
           std::equal(std::begin(code.code), std::end(code.code), stock->code.code);
}

} // namespace

// Paged tables go through Paginate, the all-at-once flag fills in one call, and other tables fill
// in two steps. A list of 32 entries gets 30 rows now and 2 more from OnTimer; a list of 12 gets
// its 12 rows and starts no timer.
int CUOGridTable::ApplyRowsFromCodes(int flags) {
    currentPage = 0;
    const int listSize = static_cast<int>(m_codeList.GetSize());
    if (IsPaged()) {
        Paginate(listSize, -1, 0);
        return 1;
    }
    if (flags & kTableUpdateAllRowsAtOnce) {
        SetRowsFromCodes(listSize, TRUE);
        return 1;
    }
    // Holds the whole target count, not the rows still missing, because SetRowsFromCodes continues
    // from rowCount up to it. Zero means nothing is left to do.
    m_deferredFillRows = listSize;
    int firstFill = kFirstFillRows;
    if (m_deferredFillRows < kFirstFillRows) {
        firstFill = m_deferredFillRows;
        m_deferredFillRows = 0;
    }
    SetRowsFromCodes(firstFill, TRUE);
    if (m_deferredFillRows != 0 && GetSafeHwnd() != nullptr)
        m_deferredFillTimer = SetTimer(kDeferredFillTimer, kDeferredFillMs, nullptr);
    return 1;
}

void CUOGridTable::SetRowsFromCodes(int count, BOOL fromStart) {
    // rowCount has to be read before SetRowCount changes it: going from 30 rows to 41, a
    // continuing fill starts at row 30.
    const int firstRow = fromStart ? 0 : rowCount;
    if (IsMultiSection())
        count *= displayParam.sectionCount;
    if (!SetRowCount(count))
        return;
    CellRange visible = GetVisibleNonFixedCellRange();
    // Without a window or a visible range, 25 body rows stand in for the visible ones: 1 to 25
    // under one header row.
    if (visible.maxRow < visible.minRow || GetSafeHwnd() == nullptr) {
        visible.minRow = fixedRowCount;
        visible.maxRow = fixedRowCount + kRowsWhenNoneVisible - 1;
    }
    const int listSize = static_cast<int>(m_codeList.GetSize());
    int redrawMode = 1;
    for (int row = firstRow; row < count && row < listSize; ++row) {
        StockUserInfo* stock = m_codeList[row];
        if (stock == nullptr)
            continue;
        for (int col = 0; col < fixedColumnCount; ++col)
            FillCell(row, col, GetCell(row, col), stock, -1, redrawMode, nullptr, nullptr);
        redrawMode = 2;
        if (row < visible.minRow || row > visible.maxRow)
            continue;
        for (int col = fixedColumnCount; col < columnCount; ++col)
            EmptyCell(GetCell(row, col), row, col);
        if (row == focusCell.row)
            for (int col = 0; col < columnCount; ++col)
                SetItemState(row, col, kFocusRowState);
    }
}

// Both page ends are inclusive indexes into the code list, so 3 to 7 under one header row needs 7
// - 3 + 1 + 1 = 6 rows. Kept cells are looked up by instrument, which lets values follow it to
// whatever row the page gives it.
void CUOGridTable::LoadPage(PAGEINFO* page) {
    if (page == nullptr)
        return;
    if (!SetRowCount(page->last - page->first + fixedRowCount + 1))
        return;
    // Chosen before the loop, so the first body row is marked as the focus row in the same pass.
    if (focusCell.row == -1)
        focusCell = CCellID(fixedRowCount, fixedColumnCount);
    CZovGridSaveData& cache = CellCache();
    // A paged grid fills the rows its sections show; a plain one the page's rows.
    const int lastRow =
        rowsPerSection > 0 ? std::min(rowCount - 1, displayParam.sectionCount * rowsPerSection) : rowCount - 1;
    int listIndex = page->first;
    int redrawMode = 0;
    for (int row = fixedRowCount; row <= lastRow; ++row, ++listIndex) {
        StockUserInfo* stock = GetCodeListEntry(listIndex);
        CZovGridSaveData::StockCells* kept = cache.Find(stock);
        for (int col = 0; col < columnCount; ++col)
            FillCell(row, col, GetCell(row, col), stock, listIndex, redrawMode, nullptr, kept);
        redrawMode = 2;
        if (row == focusCell.row)
            for (int col = 0; col < columnCount; ++col)
                SetItemState(row, col, kFocusRowState);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

CZovGridSaveData& CUOGridTable::CellCache() {
    if (!m_cellCache)
        m_cellCache = std::make_unique<CZovGridSaveData>();
    return *m_cellCache;
}

// Cells are kept under stock and column id rather than row and column numbers, so LoadPage still
// finds them when the instrument lands on another row.
void CUOGridTable::SaveRowCells(StockUserInfo* stock, int row) {
    CZovGridSaveData& cache = CellCache();
    for (int col = 0; col < columnCount; ++col) {
        const auto* column = static_cast<hxTableColume*>(GetColumn(col));
        const CGridCell* cell = GetCell(row, col);
        if (column != nullptr && cell != nullptr)
            cache.Save(stock, column->GetColumnId(), *cell);
    }
}

// Searches the rows on show, not the whole list: an instrument scrolled out of view gives nullptr.
// *row is written on a hit alone.
StockUserInfo* CUOGridTable::FindRowByCode(const CodeInfo& code, int* row) {
    const CellRange visible = GetVisibleNonFixedCellRange();
    const int sections = std::max<int>(1, displayParam.sectionCount);
    // The visible range is stretched over the sections: rows 1 to 10 in two sections end at 1 + 10
    // * 2 - 1 = 20, cut to the last row.
    const int last = std::min(rowCount - 1, visible.minRow + (visible.maxRow - visible.minRow + 1) * sections - 1);
    for (int r = std::max(visible.minRow, fixedRowCount); r <= last; ++r) {
        StockUserInfo* stock = GetStockByRow(r);
        if (SameCode(stock, code)) {
            if (row != nullptr)
                *row = r;
            return stock;
        }
    }
    return nullptr;
}

int CUOGridTable::FindRowOfStock(const StockUserInfo* stock, int* row) {
    return stock != nullptr && FindRowByCode(stock->code, row) != nullptr;
}

// Returns the number of places added, which can include empty ones: copying m_codeList brings the
// header's place along, so 40 instruments give 41. Walking the rows instead follows the displayed
// order and leaves the header out.
int CUOGridTable::CollectAllStocks(CodeList& list) {
    const int sortColumn = GetSortColumn();
    const auto* sorted = static_cast<hxTableColume*>(GetColumn(sortColumn));
    const int before = static_cast<int>(list.GetSize());
    if (sortColumn < 0 || sorted == nullptr || sorted->GetColumnId() == GetSortState().LastColumnId() ||
        m_listReplacedByAnswer) {
        list.Append(m_codeList);
    } else {
        for (int row = fixedRowCount; row < rowCount; ++row)
            list.Add(GetStockByRow(row));
    }
    return static_cast<int>(list.GetSize()) - before;
}

// Mode 1 takes the whole list, mode 2 the rows on screen and the one above, and other values the
// selected rows. Of those, mode 5 leaves the selection standing and the rest clear it once it is
// read.
int CUOGridTable::CollectStocks(CodeList* list, int mode) {
    if (list == nullptr)
        return 0;
    if (mode == 1)
        return CollectAllStocks(*list);
    const int before = static_cast<int>(list->GetSize());
    if (mode == 2) {
        const int start = GetTopleftNonFixedCell().row - 1;
        const int listSize = static_cast<int>(m_codeList.GetSize());
        int count = GetRowsBelowTop();
        if (start == 0 && count <= 3)
            count = std::min(kFirstFillRows, listSize);
        m_visibleFirst = start;
        m_visibleEnd = std::min(start + count, listSize);
        // Both ends are included, so count + 1 rows are visited, as m_requestedRowCount records.
        // Rows without a stock, such as the header, are counted there but not added.
        for (int row = start; row <= start + count; ++row)
            if (StockUserInfo* stock = GetStockByRow(row))
                list->Add(stock);
        m_requestedRowCount = count + 1;
        return static_cast<int>(list->GetSize()) - before;
    }
    for (int row = fixedRowCount; row < rowCount; ++row)
        if (GetItemState(row, fixedColumnCount) & kCellSelected)
            if (StockUserInfo* stock = GetStockByRow(row))
                list->Add(stock);
    if (mode != 5) {
        ResetSelectedRange();
        if (GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
    }
    return static_cast<int>(list->GetSize()) - before;
}

void CUOGridTable::OnTimer(UINT_PTR id) {
    if (id == kDeferredFillTimer) {
        // A window timer repeats until killed, so it is stopped first and the fill happens once.
        KillTimer(id);
        m_deferredFillTimer = 0;
        const int rows = m_deferredFillRows;
        m_deferredFillRows = 0;
        SetRowsFromCodes(rows, FALSE);
        Invalidate(FALSE);
        return;
    }
    if (id == kPageTurnTimer) {
        TurnPageByTimer();
        return;
    }
    if (OnRequestTimer(id))
        return;
    CUOGridCtrl::OnTimer(id);
}

void CUOGridTable::OnDestroy() {
    CUOGridCtrl::OnDestroy();
    // The loop goes over pointers so that the fields themselves are zeroed. The window handle is
    // still valid during WM_DESTROY, so the timers can be killed here.
    for (UINT_PTR* timer : {&m_redrawTimer, &m_deferredFillTimer, &m_delayedRequestTimer}) {
        if (*timer != 0)
            KillTimer(*timer);
        *timer = 0;
    }
    SetAutoPageTurn(-1);
}
