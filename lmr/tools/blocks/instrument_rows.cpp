/*
 * Turns instruments into report rows and rows back into instruments. AppendInstrumentRow keeps the
 * instrument's pointer as the row's data, and RowInstruments reads that pointer instead of looking
 * up the code shown, so an instrument must outlive its row.
 */
#include "lmr/tools/blocks/instrument_rows.h"

#include "common/controls/gbk_text_cut.h"
#include "common/stock/stock_user_info.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_view.h"

#include <cstring>

namespace {

constexpr size_t kShortNameBytes = 8;
// The image of a ticked row of a check list.
constexpr int kTickedImage = 1;

} // namespace

CString ShortStockName(const StockUserInfo& stock) {
    const CString name = stock.GetName();
    // The limit counts bytes: four two-byte characters fit, while one ASCII letter followed by
    // four of them makes 9 bytes and is cut to 7.
    return CutGbkText(std::string_view(name, static_cast<size_t>(name.GetLength())), kShortNameBytes).c_str();
}

CString StockCodeText(const StockUserInfo& stock) {
    // A code that fills its field has no terminator, so the field size bounds the length.
    return CString(stock.code.code, static_cast<int>(strnlen(stock.code.code, sizeof stock.code.code)));
}

void AppendInstrumentRow(CListCtrl& list, StockUserInfo* stock, int image) {
    const int row = list.InsertItem(list.GetItemCount(), StockCodeText(*stock), image);
    list.SetItemText(row, 1, ShortStockName(*stock));
    list.SetItemData(row, reinterpret_cast<DWORD_PTR>(stock));
}

StockInfoArray RowInstruments(CListCtrl& list, bool tickedOnly) {
    StockInfoArray stocks;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        LVITEM item{};
        item.mask = LVIF_IMAGE | LVIF_PARAM;
        item.iItem = row;
        // With tickedOnly, rows with the images 1, 0, 1 give the first and the third instrument.
        if (!list.GetItem(&item) || (tickedOnly && item.iImage != kTickedImage))
            continue;
        if (auto* stock = reinterpret_cast<StockUserInfo*>(item.lParam))
            stocks.Add(stock);
    }
    return stocks;
}
