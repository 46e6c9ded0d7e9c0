/*
 * Shows a futures contract's day figures in two blocks of seven rows and refreshes them from quote
 * answers. BuildCells lays out the labels, and OnAnswer hands an accepted packet to the shared
 * futures dispatcher with FillValues as callback, then repaints. The open interest of the last
 * quote is the one value carried from answer to answer. SetStocks clears it, so an increase is
 * measured within one contract.
 */
#include "lmr/chart/tables/draw_r_futures_total_table.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/futures_quote_answers.h"
#include "lmr/chart/tables/hk_quote_record.h"

#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <vector>

namespace {

// A row's place in the array is its item number, and FillValues writes by those numbers. Moving a
// row here means moving its write there as well.
struct TotalRow {
    const char* label;
    // Item 2 differs from the rest because its price starts with a space instead of a sign, and
    // 0x8A00 keeps that space when drawn.
    WORD format;
};

// The left block, then the right block.
const TotalRow kTotalRows[CDrawRFuturesTotalTable::kItems] = {
    {"总量", 0xA00},     {"持仓", 0xA00},      {"现结", 0x8A00},     {"今开仓", 0xA00}, {"多头开仓", 0xA00},
    {"空头开仓", 0xA00}, {"外盘", 0xA00},      {" 现手", 0xA00},     {" 增仓", 0xA00},  {" 持仓差", 0xA00},
    {" 今平仓", 0xA00},  {" 多头平仓", 0xA00}, {" 空头平仓", 0xA00}, {" 内盘", 0xA00},
};

} // namespace

CDrawRFuturesTotalTable::CDrawRFuturesTotalTable(const RECT& rect) : CDrawRTable(rect) {
    AddStyle(0x10009F00);
    RemoveStyle(kFrameLeft | kFrameRight | kFrameBottom | kFrameTop);
    SetHelpText("[期货-右小图基本信息]");
}

int CDrawRFuturesTotalTable::BuildCells(CUOView* view) {
    ColorProperty* fixed = TableColour("固定文本");
    const TableLinePen grid = TableGridPen();
    std::vector<TableLine> labels;
    for (int i = 0; i < kItems; ++i) {
        labels.emplace_back(0, kTotalRows[i].label, kTotalRows[i].format, 2, fixed, nullptr, 0);
        // Items 6 and 13 end the left and the right block, so these two carry the grid line.
        if (i == kItems / 2 - 1 || i == kItems - 1)
            labels.back().linePen = grid;
    }
    const TableLine value(0, "12345", 0x0300, 1, nullptr, nullptr, 0);
    itemCount = kItems;
    return Setup(0, 1, kItems / 2, 2, "固定文本", grid, {value}, labels, view);
}

void CDrawRFuturesTotalTable::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    // Without this reset the first quote of a new contract would show the gap between the
    // interests of two different contracts as an increase.
    lastInterest = 0;
    CDrawRTable::SetStocks(records, count, view);
}

void CDrawRFuturesTotalTable::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const auto fill = [this](const BoundedBytes& quote, const BoundedBytes& trade) {
        FillValues(quote, trade);
    };
    // Any result but kTaken ends here without a repaint.
    if (DispatchFuturesQuote(*this, received, view, fill) != FuturesAnswer::kTaken)
        return;
    RepaintWhole(view);
}

void CDrawRFuturesTotalTable::FillValues(const BoundedBytes& q, const BoundedBytes& t) {
    const StockUserInfo* stock = GetStock();
    // Leaving here also leaves lastInterest untouched, so the next quote is still compared with
    // the last one that was filled in.
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    LONG settlement = q.Field<LONG>(44);
    if (settlement == 0)
        settlement = ListedPreviousClose(*stock);
    int unit = GetVolumeUnitOfCode(&stock->code, static_cast<WORD>(q.Field<LONG>(68)));
    // The unit becomes a divisor below, so zero or a negative value is replaced by 1.
    if (unit <= 0)
        unit = 1;
    const LONG interest = q.Field<LONG>(20);
    // The difference is taken in 64 bits and clamped, since two LONGs can differ by more than a
    // LONG holds. The old interest must be read before the next line replaces it.
    const LONG increase = lastInterest > 0 ? ClampToInt(static_cast<long long>(interest) - lastInterest) : 0;
    lastInterest = interest;
    CString text;
    // Volumes stay unsigned, so one above 2147483647 doesn't turn negative; count below keeps the
    // sign that a change in positions needs.
    const auto volume = [&](int item, DWORD value) {
        FormatUnsigned(value, 0, unit, 0, text, 0);
        SetCellText(0, item, text);
    };
    const auto count = [&](int item, LONG value, int divisor) {
        FormatLong(value, 0, divisor, 0, text, 0);
        SetCellText(0, item, text);
    };
    volume(0, q.Field<DWORD>(16));
    count(1, interest, unit);
    // Passing the settlement as its own reference marks it neither up nor down: 1005 reads "
    // 100.5".
    FormatLong(settlement, settlement, GetCodePriceUnit(&stock->code), GetCodeDecimals(&stock->code), text,
               0);
    SetCellText(0, 2, text);
    // The quote carries no openings of the day: the row stays empty.
    SetCellText(0, 3, CString());
    count(4, q.Field<LONG>(76), unit);
    count(5, q.Field<LONG>(84), unit);
    volume(6, t.Field<DWORD>(8));
    volume(7, t.Field<DWORD>(4));
    count(8, increase, unit);
    count(9, ClampToInt(static_cast<long long>(interest) - q.Field<LONG>(72)), 1);
    volume(10, t.Field<DWORD>(20));
    count(11, q.Field<LONG>(80), unit);
    count(12, q.Field<LONG>(88), unit);
    volume(13, t.Field<DWORD>(12));
}
