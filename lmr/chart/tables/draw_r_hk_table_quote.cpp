/*
 * Lays out and fills a one-column table of 18 quote rows for a Hong Kong stock or warrant. The
 * labels are set when the cells are built, the board lot can appear as soon as a stock is set, and
 * the other values come with an answer, which the shared dispatcher decodes and passes back to
 * FillQuote. Prices are integers scaled by the code's price unit and are formatted against one
 * reference price. A quote also updates the lot size stored for the code, which other users of
 * that lookup then see.
 */
#include "lmr/chart/tables/draw_r_hk_table_quote.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "common/config/hk_static_table.h"
#include "common/stock/stock_user_info.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kHKPageStyleDense = 0x84;
// The exercise price of a warrant in its static record.
constexpr int kHKExercisePriceAt = 128;

// A null warrantLabel means both kinds share stockLabel; a null colour leaves the row without a
// value colour of its own.
struct HKQuoteRow {
    const char* stockLabel;
    const char* warrantLabel;
    WORD style;
    const char* colour;
};

// The position in this array is the row number that SetStocks and FillQuote write to, so moving an
// entry means changing those numbers too.
const HKQuoteRow kHKQuoteRows[CDrawRHKTableQuote::kRows] = {
    {"开盘价", nullptr, 0x4A00, nullptr},    {"最高价", nullptr, 0x4A00, nullptr},
    {"最低价", nullptr, 0x4A00, nullptr},    {"昨收价", nullptr, 0x4A00, nullptr},
    {"按盘价", nullptr, 0x4A00, nullptr},    {"涨跌", nullptr, 0x6A00, nullptr},
    {"幅度", nullptr, 0x8A00, nullptr},      {"成交股数", nullptr, 0x8A00, nullptr},
    {"成交金额", nullptr, 0x8A00, "成交额"}, {"交易宗数", nullptr, 0x8A00, nullptr},
    {"交易单位", nullptr, 0x8A00, nullptr},  {"平衡价格", nullptr, 0x4A00, nullptr},
    {"平衡成交", nullptr, 0x0A00, nullptr},  {"市盈率", " 溢价 %", 0x8A00, nullptr},
    {"周息率%", "认股价", 0x8A00, nullptr},  {"加权均价", nullptr, 0x8A00, nullptr},
    {"买价差", nullptr, 0x8A00, nullptr},    {"卖价差", nullptr, 0x8A00, nullptr},
};

CString HKTurnoverText(float turnover) {
    CString text;
    // Both limits are exclusive: 1000000 still reads 1000.00K and 1000001 becomes 1.00M.
    if (turnover > 1000000.0f) {
        CUODrawObj::FormatDoubleEx(turnover, 0, 1000000, 2, text, 0);
        text += "M";
    } else if (turnover > 1000.0f) {
        CUODrawObj::FormatDoubleEx(turnover, 0, 1000, 2, text, 0);
        text += "K";
    } else {
        CUODrawObj::FormatDoubleEx(turnover, 0, 1, 0, text, 0);
    }
    return text;
}

// A warrant's exercise price from its static record, 0 without one.
float HKExercisePrice(const CodeInfo& code) {
    const BYTE* record = GetHKStaticRecord(&code);
    float price = 0;
    // The four bytes of the price must lie inside the record, so a static table with records
    // shorter than 132 bytes yields 0.
    if (record != nullptr && GetHKStaticTable()->GetRecordSize() >= kHKExercisePriceAt + 4)
        std::memcpy(&price, record + kHKExercisePriceAt, sizeof(price));
    return price;
}

} // namespace

CDrawRHKTableQuote::CDrawRHKTableQuote(const RECT& rect, int stockRows)
    : CDrawRTable(rect), stockRows(stockRows) {
    // Clearing has to come first, since it would also wipe the styles added below.
    RemoveStyle(0xFFFFFFFF);
    AddStyle(0x10009000);
    if (!GetPublicData()->TestWindowStyle(kHKPageStyleDense))
        AddStyle(kFrameTop);
    SetHelpText("[港股-文本报价]");
}

int CDrawRHKTableQuote::BuildCells(CUOView* view) {
    ColorProperty* fixed = TableColour("固定文本");
    const TableLinePen grid = TableGridPen();
    const TableLine value(0, "", 0x0300, 1, nullptr, nullptr, 0);
    std::vector<TableLine> labels;
    for (const HKQuoteRow& row : kHKQuoteRows) {
        // FillQuote tests the same flag for rows 13 and 14, so label and value agree as long as
        // stockRows keeps its value from the constructor.
        const char* label = !stockRows && row.warrantLabel != nullptr ? row.warrantLabel : row.stockLabel;
        labels.emplace_back(0, label, row.style, 2, fixed,
                            row.colour != nullptr ? TableColour(row.colour) : nullptr, 0);
    }
    itemCount = kRows;
    return Setup(0, 1, kRows, 1, "固定文本", grid, {value}, labels, view);
}

void CDrawRHKTableQuote::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    CDrawRTable::SetStocks(records, count, view);
    if (records == nullptr)
        return;
    // Shows the known lot before any quote arrives; without a positive one row 10 is left alone. A
    // later quote overwrites it.
    const int lot = GetHKHandSize(&records->code);
    if (lot <= 0)
        return;
    CString text;
    text.Format(" %d", lot);
    SetCellText(0, 10, text);
}

BOOL CDrawRHKTableQuote::OnLButtonDown(UINT, int, int, CUOView*) {
    return FALSE;
}

void CDrawRHKTableQuote::OnAnswer(const AnswerView& received, CUOView* view) {
    const auto fill = [this](const HKQuoteRecord& record, const HKTradeValues& trade, int reference) {
        FillQuote(record, trade, reference);
    };
    // A true result asks for a repaint but does not promise new values: a trend answer one byte
    // short, for instance, repaints the old cells.
    if (!DispatchHKAnswer(*this, received, fill))
        return;
    RepaintWhole(view);
}

void CDrawRHKTableQuote::FillQuote(const HKQuoteRecord& r, const HKTradeValues& t, int reference) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    // The dispatcher's reference wins when positive; otherwise the previous close serves. Each
    // price row is measured against p.
    const int p = reference > 0 ? reference : static_cast<int>(stock->prevClose);
    // A lot of 0 is stored as 1.
    SetHKHandSize(&stock->code, r.boardLot != 0 ? r.boardLot : 1);
    CString text;
    const auto price = [&](int row, LONG value) {
        FormatLong(value, p, unit, decimals, text, 0);
        SetCellText(0, row, text);
    };
    price(0, r.open);
    price(1, r.high);
    price(2, r.low);
    // Compared with itself, the previous close gets neither a plus nor a minus.
    price(3, p);
    price(4, r.nominal);
    const HKChangeTexts change = HKNominalChangeTexts(r.nominal, p, unit, decimals);
    SetCellText(0, 5, change.change);
    SetCellText(0, 6, change.percent);
    SetCellText(0, 7, HKShareText(r.volume));
    SetCellText(0, 8, HKTurnoverText(r.turnover));
    // Row 9, the number of trades, is passed over because a quote does not carry it.
    text.Format(" %d", static_cast<int>(r.boardLot));
    SetCellText(0, 10, text);
    price(11, r.iep);
    SetCellText(0, 12, HKShareText(static_cast<DWORD>(r.iev)));
    if (stockRows) {
        // A loss is a negative ratio: formatted signed so that it does not read as about 42949660.
        FormatLong(t.earningsRatio, 0, 100, 2, text, 0);
        SetCellText(0, 13, text);
        // For stocks this field is the yield and goes to row 14; for warrants the same field is
        // the premium and goes to row 13 as a price, with the exercise price from the static file
        // in row 14.
        FormatLong(r.yieldOrPremium, 0, unit, decimals, text, 3);
    } else {
        price(13, r.yieldOrPremium);
        FormatDoubleEx(HKExercisePrice(stock->code), 0, 1, decimals, text, 3);
    }
    SetCellText(0, 14, text);
    // The average price is turnover over shares, scaled to the price unit: 20300 * 1000 / 2000 =
    // 10150, shown as 10.150. The double keeps the product from overflowing an integer, and the
    // clamp bounds the result before it becomes one. Without volume the nominal price stands in,
    // which avoids dividing by zero.
    if (r.volume != 0)
        price(15, ClampToInt(std::trunc(static_cast<double>(r.turnover) * unit / r.volume)));
    else
        price(15, r.nominal);
    FormatUnsigned(t.buySpread, p, unit, decimals, text, 0);
    SetCellText(0, 16, text);
    FormatUnsigned(t.sellSpread, p, unit, decimals, text, 0);
    SetCellText(0, 17, text);
}
