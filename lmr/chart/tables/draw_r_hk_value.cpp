/*
 * Lays out 21 labelled figures for one instrument and fills them from two overlapping sources.
 * FillStatistics writes every cell, while FillQuote refreshes only those a quote can supply, so
 * whichever arrives last decides the cells both write. BuildCells stores whether stock or warrant
 * labels are in use, and FillStatistics reads that choice to decide where cell 5 comes from, so
 * the table has to be built before an answer is filled in. Cells are addressed by their position
 * in the label table.
 */
#include "lmr/chart/tables/draw_r_hk_value.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/table_scroll_keys.h"
#include "lmr/settings/public_data.h"

#include "common/config/hk_static_table.h"
#include "common/config/period_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kHKValueDenseStyle = 0x84;
// Byte offset of a 4-byte float in the static record, so a record must be at least 136 bytes long
// to hold it.
constexpr int kHKVolatilityAt = 132;

// A null warrantLabel means both kinds share the stock label; the two formats are given separately
// even then.
struct HKValueRow {
    const char* stockLabel;
    const char* warrantLabel;
    WORD stockFormat;
    WORD warrantFormat;
};

// The position in this array is the cell number the two fill methods write, so a row moved here
// must be moved there too. Only rows 5 to 7 read differently for a warrant.
const HKValueRow kHKValueRows[CDrawRHKValue::kItems] = {
    {"交易单位", nullptr, 0x4A00, 0x4A00},      {"交易币种", nullptr, 0x8A00, 0x8A00},
    {"买卖差价", nullptr, 0x4A00, 0x4A00},      {"振幅(%)", nullptr, 0x8A00, 0x8A00},
    {"历史波幅(%)", nullptr, 0x8A00, 0x8A00},   {"预期市盈率", "引申波幅(%)", 0x4A00, 0x8A00},
    {"预期周息率", "控股比率", 0x4A00, 0x4A00}, {"股价拆让率", "有效控股比率", 0x4A00, 0x4A00},
    {"成交金额", nullptr, 0x0A00, 0x0A00},      {"交易宗数", nullptr, 0x0A00, 0x0A00},
    {"分钟均量", nullptr, 0x0A00, 0x0A00},      {"分钟均额", nullptr, 0x4A00, 0x4A00},
    {"股数/宗数", nullptr, 0x4A00, 0x4A00},     {"金额/宗数", nullptr, 0x4A00, 0x4A00},
    {"10天均价", nullptr, 0x4A00, 0x4A00},      {"20天均价", nullptr, 0x4A00, 0x4A00},
    {"50天均价", nullptr, 0x4A00, 0x4A00},      {"月最高", nullptr, 0x4A00, 0x4A00},
    {"月最低", nullptr, 0x4A00, 0x4A00},        {"52周最高", nullptr, 0x4A00, 0x4A00},
    {"52周最低", nullptr, 0x4A00, 0x4A00},
};

CString HKStepsText(double first, double second) {
    CString text;
    text.Format(" %.3f/%.3f", first, second);
    return text;
}

} // namespace

CDrawRHKValue::CDrawRHKValue(const RECT& rect) : CDrawRHKStatisticsTable(rect) {
    AddStyle(0x10000000);
}

int CDrawRHKValue::BuildCells(CUOView* view, int rows) {
    // Kept past this call because FillStatistics has to pick the matching value for row 5.
    stockRows = rows;
    ColorProperty* fixed = TableColour("固定文本");
    const TableLinePen grid = TableGridPen();
    std::vector<TableLine> labels;
    for (const HKValueRow& row : kHKValueRows) {
        // With stockRows 0, row 5 turns into 引申波幅(%), while row 8 has no warrant label and keeps
        // 成交金额.
        const bool warrant = !stockRows && row.warrantLabel != nullptr;
        labels.emplace_back(0, warrant ? row.warrantLabel : row.stockLabel,
                            stockRows ? row.stockFormat : row.warrantFormat, 2, fixed, nullptr, 0);
    }
    labels[8].valueColour = TableColour("成交额");
    const TableLine column(0, "", 0x0300, 2, nullptr, nullptr, 0);
    itemCount = kItems;
    if (GetPublicData()->TestWindowStyle(kHKValueDenseStyle))
        return Setup(0, 1, 10, 2, "固定文本", grid, {column}, labels, view);
    return Setup(0, 1, kItems, 1, "固定文本", grid, {column}, labels, view);
}

// The rows counting trades stay as the statistics answer left them: a quote carries no number of
// trades.
void CDrawRHKValue::FillQuote(const HKQuoteRecord& r, const HKTradeValues& t) {
    const StockUserInfo* stock = GetStock();
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    const WORD market = stock->code.market;
    // A lot of 0 is stored as 1, while the cell below prints the field as received. FillStatistics
    // reads the size back for its own row 0.
    SetHKHandSize(&stock->code, r.boardLot != 0 ? r.boardLot : 1);
    CString text;
    text.Format(" %d", static_cast<int>(r.boardLot));
    SetCellText(0, 0, text);
    // The step depends on the price, so bid and ask are looked up separately and may differ when a
    // step boundary lies between them.
    SetCellText(0, 2,
                HKStepsText(GetPriceStep(static_cast<float>(r.bestBid) / unit, market),
                            GetPriceStep(static_cast<float>(r.bestAsk) / unit, market)));
    // Amplitude is taken against the low: high 10500 and low 10000 give 500 * 100 / 10000 = 5.00.
    // The price unit cancels out, so raw prices are enough.
    FormatDoubleEx((static_cast<double>(r.high) - r.low) * 100, 0, r.low, 2, text, 0);
    SetCellText(0, 3, text);
    FormatDoubleEx(r.turnover, 0, unit, decimals, text, 0);
    SetCellText(0, 8, text);
    FormatUnsigned(r.volume, 0, t.minuteIndex, 0, text, 0);
    SetCellText(0, 10, text);
    FormatDoubleEx(r.turnover, 0, t.minuteIndex * unit, decimals, text, 0);
    SetCellText(0, 11, text);
}

void CDrawRHKValue::FillStatistics(const BoundedBytes& s) {
    const StockUserInfo* stock = GetStock();
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    const WORD market = stock->code.market;
    const LONG reference = s.Field<LONG>(28);
    const LONG minutes = s.Field<LONG>(16);
    const LONG trades = s.Field<LONG>(32);
    const DWORD volume = s.Field<DWORD>(20);
    const float turnover = s.Field<float>(24);
    CString text;
    text.Format(" %d", GetHKHandSize(&stock->code));
    SetCellText(0, 0, text);
    SetCellText(0, 1, " HKD()");
    // Only one reference price is read here, so both halves show the same step until a quote
    // replaces them.
    const double step = GetPriceStep(static_cast<float>(reference) / unit, market);
    SetCellText(0, 2, HKStepsText(step, step));
    // Amplitude is computed only in FillQuote, so the cell is blank from here until the next
    // quote.
    SetCellText(0, 3, CString());
    const auto thousandths = [&](int item, LONG value) {
        FormatLong(value, 0, 1000, 3, text, 0);
        SetCellText(0, item, text);
    };
    thousandths(4, s.Field<LONG>(76));
    if (stockRows) {
        thousandths(5, s.Field<LONG>(36));
    } else {
        const BYTE* record = GetHKStaticRecord(&stock->code);
        // Stays 0, and is formatted as 0, when the code has no static record or the record is too
        // short. The copy avoids reading a float at an address that may not be aligned.
        float volatility = 0;
        if (record != nullptr && GetHKStaticTable()->GetRecordSize() >= kHKVolatilityAt + 4)
            std::memcpy(&volatility, record + kHKVolatilityAt, sizeof volatility);
        FormatDoubleEx(volatility, 0, 1000, 3, text, 0);
        SetCellText(0, 5, text);
    }
    thousandths(6, s.Field<LONG>(40));
    thousandths(7, s.Field<LONG>(44));
    FormatDoubleEx(turnover, 0, unit, decimals, text, 0);
    SetCellText(0, 8, text);
    FormatLong(trades, 0, 1, 0, text, 0);
    SetCellText(0, 9, text);
    FormatUnsigned(volume, 0, minutes, 0, text, 0);
    SetCellText(0, 10, text);
    // Minutes times unit is computed in 64 bits and clamped to an int before it serves as the
    // divisor: 330 minutes at a unit of 1000 give 330000.
    FormatDoubleEx(turnover, 0, ClampToInt(static_cast<long long>(minutes) * unit), 0, text, 0);
    SetCellText(0, 11, text);
    FormatUnsigned(volume, 0, trades, 0, text, 0);
    SetCellText(0, 12, text);
    FormatDoubleEx(turnover, 0, trades, 0, text, 0);
    SetCellText(0, 13, text);
    // Field i goes to row 14 + i: 48 is the 10-day average in row 14, 60 the month high in row 17
    // and 72 the 52-week low in row 20. Each is compared with the reference price, not with 0.
    const int offsets[] = {48, 52, 56, 60, 64, 68, 72};
    for (int i = 0; i < 7; ++i) {
        FormatLong(s.Field<LONG>(offsets[i]), reference, unit, decimals, text, 0);
        SetCellText(0, 14 + i, text);
    }
}

// The wheel message brings no view, so the table's own m_view is used.
BOOL CDrawRHKValue::OnMouseWheel(UINT, short delta, int x, int y) {
    return ScrollTableByWheel(*this, delta, x, y, m_view);
}

BOOL CDrawRHKValue::OnKeyDown(UINT key, UINT, UINT, CUOView* view) {
    return ScrollTableByKey(*this, key, view);
}
