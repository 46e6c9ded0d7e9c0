// Small operations of a report table that pages and menus call: the keys it swallows, presetting and
// cancelling a server sort, and the quote under a point.
#include "common/controls/gbk_text_cut.h"
#include "common/stock/stock_user_info.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr WORD kCodeColumnId = 10058;
constexpr WORD kPriceColumnId = 10049;

// The columns that show a price: the quote under the point is their own cell's.
constexpr WORD kPriceColumnIds[] = {10048, 10049, 10053, 10054, 10055, 10056, 10059, 10061, 10063, 10069,
                                    10102, 10104, 10106, 10108, 10110, 10112, 10114, 10116, 10118, 10120};

bool ShowsPrice(WORD columnId) {
    return std::find(std::begin(kPriceColumnIds), std::end(kPriceColumnIds), columnId) != std::end(kPriceColumnIds);
}

// A name field of the quote record: as many whole characters as fit, the rest zero, so a reader that
// takes all 16 bytes never meets half a character.
template <size_t N> void CopyWholeCharacters(char (&to)[N], const char* from, size_t fromSize) {
    const std::string text = CutGbkText(std::string_view(from, strnlen(from, fromSize)), N);
    std::memset(to, 0, N);
    std::memcpy(to, text.data(), text.size());
}

} // namespace

BOOL CUOGridTable::PreTranslateMessage(MSG* message) {
    // Ctrl+F1 and Ctrl+F6 would reach the frame's accelerators; in a table they mean nothing.
    return message->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
           (message->wParam == VK_F1 || message->wParam == VK_F6);
}

int CUOGridTable::RefreshTable(const StockLinkParam* /*param*/, int /*extra*/) {
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return 1;
}

bool CUOGridTable::CancelSort() {
    if (GetSortColumn() == -1)
        return false;
    displayParam.sortColumn = -1;
    sortState.Reset();
    if (m_quickSortField != -1) {
        m_quickSortField = -1;
        ResetColumnIndexMap(m_columnSetName);
        for (int col = fixedColumnCount; col < static_cast<int>(m_columns.GetSize()); ++col)
            AutoSizeColumnByChars(m_columns[col]->GetColumnId());
    }
    // A changed code makes the derived tables take the parameter as new and load the list afresh.
    StockLinkParam param = m_tableParam;
    ++param.code.code[0];
    RefreshTable(&param, 0);
    sortAscending = 1;
    displayParam.sortColumn = static_cast<short>(FindColumnIndex(kCodeColumnId));
    Rerequest(TRUE);
    displayParam.sortColumn = -1;
    return true;
}

int CUOGridTable::QuickSort(WORD columnId) {
    SetQuickSortField(columnId, 0);
    ResetColumnIndexMap(m_columnSetName);
    AutoSizeColumnByChars(columnId);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    Rerequest(TRUE);
    return 1;
}

void CUOGridTable::SetQuickSortField(WORD columnId, BYTE direction) {
    sortAscending = direction;
    displayParam.sortColumn = static_cast<short>(fixedColumnCount);
    m_quickSortField = columnId;
}

int CUOGridTable::GetCellQuote(int /*unused*/, int x, int y, CellQuote* out) {
    if (out == nullptr)
        return 0;
    const CCellID cell = GetCellFromPt(x, y, TRUE);
    const auto* column = static_cast<hxTableColume*>(GetColumn(cell.col));
    const int priceCol =
        column != nullptr && ShowsPrice(column->GetColumnId()) ? cell.col : FindColumnIndex(kPriceColumnId);
    if (cell.row < 0 || priceCol < 0)
        return 0;
    const CString text = GetItemText(cell.row, priceCol);
    if (text.IsEmpty())
        return 0;
    out->price = static_cast<float>(std::atof(text));
    const StockUserInfo* stock = GetStockByRow(cell.row);
    if (stock == nullptr)
        return 0;
    out->kind = 0;
    out->code = stock->code;
    CopyWholeCharacters(out->name, stock->name, sizeof(stock->name));
    CopyWholeCharacters(out->shortName, stock->abbreviation, sizeof(stock->abbreviation));
    out->previousClose = stock->prevClose;
    out->afterPreviousClose = static_cast<int>(stock->avgVolume5);
    return 1;
}
