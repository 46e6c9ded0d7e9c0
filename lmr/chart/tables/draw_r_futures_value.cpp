/*
 * Requests and shows seven long-range price figures of a futures contract. MakeAsk turns the base
 * table's request into a statistics request, and OnAnswer reads the matching answer through
 * FillValues. Ordinary futures quotes are also accepted, but they lead to a repaint and no new
 * text. Wheel and key input goes to the shared scrolling helpers.
 */
#include "lmr/chart/tables/draw_r_futures_value.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/futures_quote_answers.h"
#include "lmr/chart/tables/table_scroll_keys.h"
#include "lmr/settings/public_data.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"

#include <cstring>
#include <vector>

namespace {

// Serves both ways: MakeAsk writes it into the request and OnAnswer recognises the reply by it.
constexpr WORD kFuturesStatisticsAnswer = 0x060A;
constexpr int kFuturesValuePageStyle = 0x10;
// The order is that of the values in the answer, since FillValues uses one index for both.
const char* const kFuturesValueLabels[CDrawRFuturesValue::kItems] = {
    "10天均价", "20天均价", "50天均价", "月最高", "月最低", "52周最高", "52周最低"};

} // namespace

CDrawRFuturesValue::CDrawRFuturesValue(const RECT& rect) : CDrawRTable(rect) {
    AddStyle(0x10000F00);
    RemoveStyle(kFrameLeft | kFrameRight | kFrameBottom | kFrameTop);
}

int CDrawRFuturesValue::BuildCells(CUOView* view) {
    // The window style is read when the cells are built, so a change of it shows after the next
    // BuildCells.
    const bool twoBlocks = GetPublicData()->TestWindowStyle(kFuturesValuePageStyle) != 0;
    ColorProperty* fixed = TableColour("固定文本");
    const TableLinePen grid = TableGridPen();
    std::vector<TableLine> labels;
    for (const char* label : kFuturesValueLabels)
        labels.emplace_back(0, (twoBlocks ? CString("  ") + label : CString(label)).GetString(), 0xA00, 2,
                            fixed, nullptr, 0);
    const TableLine value(0, "", 0x0300, 2, nullptr, nullptr, 0);
    const int blocks = twoBlocks ? 2 : 1;
    itemCount = kItems;
    // The row count is rounded up so that an odd number of items fits: two blocks give (7 + 1) / 2
    // = 4 rows, one block gives 7.
    return Setup(0, 1, (kItems + blocks - 1) / blocks, blocks, "固定文本", grid, {value}, labels, view);
}

BYTE* CDrawRFuturesValue::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int askId,
                                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                  std::vector<int>* lengths) {
    BYTE* ask = CDrawRTable::MakeAsk(stockOut, serial, outLength, askId, stocks, packets, lengths);
    if (ask == nullptr)
        return nullptr;
    // The type is the first two bytes of the packet; the rest stays as the base class built it. If
    // the base returns null, the contract isn't added to the stock list either.
    std::memcpy(ask, &kFuturesStatisticsAnswer, sizeof kFuturesStatisticsAnswer);
    if (stocks != nullptr)
        stocks->push_back(GetStock());
    return ask;
}

void CDrawRFuturesValue::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const int length = received.Length();
    if (received.Type() == kFuturesStatisticsAnswer) {
        // Statistics for another contract, or arriving while the table shows a past day, are
        // dropped without a repaint.
        if (HasStyle(kPastDay) || !IsSameCode(&received.Code(), &GetStock()->code))
            return;
        // The last value starts at 52 + 6 * 4 = 76 and ends at byte 80, the least length accepted.
        // A shorter answer leaves the old texts but still reaches the repaint below.
        if (length >= kAnswerSize)
            FillValues(received);
    } else if (DispatchFuturesQuote(*this, received, view, [](const BoundedBytes&, const BoundedBytes&) {}) !=
               FuturesAnswer::kTaken) {
        return;
    }
    RepaintWhole(view);
}

void CDrawRFuturesValue::FillValues(const AnswerView& received) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    // The reference decides the sign of the seven texts: against 1000, 1020 reads +102.0 and 950
    // reads -95.0 at a price unit of 10.
    const LONG reference = received.Read<LONG>(28).value_or(0);
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    CString text;
    for (int i = 0; i < kItems; ++i) {
        FormatLong(received.Read<LONG>(52 + 4 * static_cast<size_t>(i)).value_or(0), reference, unit,
                   decimals, text, 0);
        SetCellText(0, i, text);
    }
}

// A wheel message brings no view, so the table's own m_view is used, while OnKeyDown passes on the
// view it is given.
BOOL CDrawRFuturesValue::OnMouseWheel(UINT, short delta, int x, int y) {
    return ScrollTableByWheel(*this, delta, x, y, m_view);
}

BOOL CDrawRFuturesValue::OnKeyDown(UINT key, UINT, UINT, CUOView* view) {
    return ScrollTableByKey(*this, key, view);
}
