/*
 * Fills a table of ten static figures, two to a row, from two sources that write separate cells. A
 * quote sets only the day's amplitude in item 0; the statistics record sets items 1 to 9, so
 * neither erases the other's values whichever comes first.
 */
#include "lmr/chart/tables/draw_r_hk_table_static.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <vector>

namespace {

struct HKStaticRow {
    const char* label;
    WORD format;
};

// The position here is the item number used by both fill methods, so entries cannot be reordered
// alone.
const HKStaticRow kHKStaticRows[CDrawRHKTableStatic::kItems] = {
    {"振幅（%）", 0x8A00},  {"历史波幅（%）", 0x8A00}, {"一个月最高", 0x4A00}, {"一个月最低", 0x4A00},
    {"股数/宗数", 0x4A00},  {"  20天均值", 0x4A00},    {"  50天均值", 0x4A00}, {"  52周最高", 0x4A00},
    {"  52周最低", 0x4A00}, {"  金额/宗数", 0x4A00},
};

} // namespace

CDrawRHKTableStatic::CDrawRHKTableStatic(const RECT& rect, int givenValue)
    : CDrawRHKStatisticsTable(rect), value(givenValue) {
    AddStyle(0x10009000);
    SetHelpText("[港股-静态数据页]");
}

int CDrawRHKTableStatic::BuildCells(CUOView* view) {
    ColorProperty* fixed = TableColour("固定文本");
    const TableLinePen grid = TableGridPen();
    std::vector<TableLine> labels;
    for (const HKStaticRow& row : kHKStaticRows)
        labels.emplace_back(0, row.label, row.format, 2, fixed, nullptr, 0);
    const TableLine column(0, "", 0x0300, 1, fixed, nullptr, 0);
    itemCount = kItems;
    // Two items share a row, so the item count has to stay even: integer division would drop the
    // row of a last odd one.
    return Setup(0, 1, kItems / 2, 2, "固定文本", grid, {column}, labels, view);
}

// The rows per trade stay as the statistics answer left them: a quote carries no number of trades.
void CDrawRHKTableStatic::FillQuote(const HKQuoteRecord& r, const HKTradeValues&) {
    CString text;
    // The day's range in percent of the low: 10500 and 10000 give 500 * 100 over 10000, or 5.000.
    // Widening before the subtraction keeps the product from overflowing a LONG.
    FormatLong(ClampToInt((static_cast<long long>(r.high) - r.low) * 100), 0, r.low, 3, text, 0);
    SetCellText(0, 0, text);
}

void CDrawRHKTableStatic::FillStatistics(const BoundedBytes& s) {
    const StockUserInfo* stock = GetStock();
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    // The record brings its own reference price, and the six prices below are compared with it,
    // not with the stock's previous close.
    const LONG reference = s.Field<LONG>(28);
    CString text;
    FormatLong(s.Field<LONG>(76), 0, 1000, 3, text, 0);
    SetCellText(0, 1, text);
    // Pairs each item with its byte offset, because the record's order differs from the screen's:
    // the averages at 52 and 56 precede the month's high and low at 60 and 64.
    const struct {
        int item;
        int offset;
    } prices[] = {{2, 60}, {3, 64}, {5, 52}, {6, 56}, {7, 68}, {8, 72}};
    for (const auto& p : prices) {
        FormatLong(s.Field<LONG>(p.offset), reference, unit, decimals, text, 0);
        SetCellText(0, p.item, text);
    }
    // Per trade: the day's shares and turnover over its number of trades (a divisor of 0 counts as 1).
    const LONG trades = s.Field<LONG>(32);
    // The number of trades is passed as the unit, so the formatter does the division: 2000 shares
    // in 4 trades show as 500.
    FormatUnsigned(s.Field<DWORD>(20), 0, trades, 0, text, 0);
    SetCellText(0, 4, text);
    FormatDoubleEx(s.Field<float>(24), 0, trades, 0, text, 0);
    SetCellText(0, 9, text);
}
