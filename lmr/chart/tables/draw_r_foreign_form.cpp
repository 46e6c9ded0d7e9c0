/*
 * Lays out the seven rows of a foreign-exchange form and fills them from a quote record.
 * BuildCells has to run first, because FillValues writes to cells 0 to 6 by number. FillValues
 * reads six prices, settles on one reference price, and formats first the header texts and then
 * the cells with it. If a needed price is missing it stops before writing, so the form keeps what
 * it showed.
 */
#include "lmr/chart/tables/draw_r_foreign_form.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/value_format.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"

#include <vector>

namespace {

constexpr WORD kForeignQuotelessGroup = 0x8800;

// Rows of the left block, then of the right block.
const char* const kForeignLabels[CDrawRForeignForm::kItems] = {"最高", "最低", "卖出", "振幅", " 开盘", " 昨收", " 买入"};

} // namespace

CDrawRForeignForm::CDrawRForeignForm(const RECT& rect) : CDrawRStockForm(rect, kForeign) {
    AddStyle(0xF00);
    FollowPageFrames();
    // The foreign form draws no top frame, even on a page with frames.
    RemoveStyle(kFrameTop);
    SetQuoteBar(TRUE);
}

int CDrawRForeignForm::BuildCells(CUOView* view, int value) {
    arrangement = static_cast<SHORT>(value);
    const TableLinePen grid = TableGridPen();
    ColorProperty* fixed = TableColour("固定文本");
    std::vector<TableLine> labels;
    for (const char* label : kForeignLabels)
        labels.emplace_back(0, label, 0x0A00, 2, fixed, nullptr, 0);
    const TableLine column(0, "12345", 0x0300, 2, nullptr, nullptr, 0);
    itemCount = kItems;
    return Setup(0, 1, 4, 2, "固定文本", grid, {column}, labels, view);
}

void CDrawRForeignForm::FillValues(const BoundedBytes& quote, const QuoteSupplement* supplement, CDC*,
                                   int reference) {
    const StockUserInfo* stock = GetStock();
    if (quote.Data() == nullptr || stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    const LONG open = quote.Field<LONG>(0);
    const LONG high = quote.Field<LONG>(4);
    const LONG low = quote.Field<LONG>(8);
    const LONG last = quote.Field<LONG>(12);
    const LONG bid = quote.Field<LONG>(16);
    const LONG ask = quote.Field<LONG>(20);
    // The last price is not tested here: when it is zero the cells are still filled, and change
    // and percentage get the zero text.
    if (open <= 0 || high <= 0 || low <= 0 || bid <= 0 || ask <= 0)
        return;
    // The caller's reference comes first, then the one sent with the trade record, then the listed
    // previous close; each is tried only if the one before is not positive.
    int r = reference;
    if (r <= 0 && supplement != nullptr)
        r = static_cast<int>(supplement->reserved2);
    if (r <= 0)
        r = ListedPreviousClose(*stock);
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    const CString zero = GetZeroValueText();
    CString price;
    CString change;
    CString percent;
    FormatLong(last, r, unit, decimals, price, 0);
    if (last > 0)
        FormatLong(last - r, 0, unit, decimals, change, kFormatAbsolute);
    else
        FormatLong(0, 0, 0, 0, change, 0);
    // For example, 10850 against 10800 gives 50 x 100 / 10800 = 0.46%. Testing r avoids dividing
    // by zero.
    if (last > 0 && r > 0)
        FormatDoubleEx((static_cast<double>(last) - r) * 100, 1, r, 2, percent, kFormatPercent);
    else
        FormatLong(0, 0, 0, 0, percent, 0);
    // A price exactly at the reference would otherwise show the same text as a missing price.
    if (last != 0 && change == zero)
        change = " 0.00";
    if (last != 0 && percent == zero)
        percent = " 0.00%";
    SetQuoteTexts(price, change, percent);
    // Only the high byte is compared, so 0x8800 to 0x88FF all match.
    const bool quoteless = (stock->code.market & 0xFF00) == kForeignQuotelessGroup;
    CString text;
    const auto put = [&](int item, LONG value) {
        FormatLong(value, r, unit, decimals, text, 0);
        SetCellText(0, item, text);
    };
    // A market without bid and ask quotes shows them as zero.
    const auto putQuote = [&](int item, LONG value) {
        if (quoteless)
            SetCellText(0, item, zero);
        else
            put(item, value);
    };
    put(0, high);
    put(1, low);
    putQuote(2, ask);
    FormatDoubleEx((static_cast<double>(high) - low) * 100, 0, r, 2, text, kFormatZeroPercent);
    SetCellText(0, 3, text);
    put(4, open);
    put(5, r);
    putQuote(6, bid);
}
