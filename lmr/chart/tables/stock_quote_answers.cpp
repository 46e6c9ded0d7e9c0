/*
 * Decides whether a received packet carries a quote for the table's stock and, if so, hands the
 * quote and trade bytes to the caller's fill function. Pushed lists are searched for the stock
 * first; the other answers must name it in their head and are then read at offsets fixed by their
 * type. Past-day tables accept just the two past-day types, and other tables refuse those. The
 * fill function runs only when an answer is accepted, so a refusal leaves the caller's data as it
 * was.
 */
#include "lmr/chart/tables/stock_quote_answers.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/chart/tables/past_day_answer.h"

#include "common/config/answer_extras.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

namespace {

constexpr WORD kStockQuoteAsk = 0x0201;
constexpr WORD kStockTrend = 0x0301;
constexpr WORD kStockTicks = 0x0305;
constexpr WORD kStockPastDay = 0x0304;
constexpr WORD kStockPastDay2 = 0x0309;
constexpr int kStockQuoteBytes = 112;
constexpr int kStockTradeBytes = 24;
constexpr int kStockListHead = 20;

} // namespace

StockAnswer DispatchStockQuote(CDrawRTable& table, const AnswerView& received, CUOView* view,
                               const StockFill& fill) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = table.GetStock();
    if (stock == nullptr)
        return StockAnswer::kRefused;
    const bool pastDay = table.HasStyle(CDrawRTable::kPastDay) != 0;
    // The quote and its trade record, each cut where the packet ends; the quote must have come whole.
    const auto fillAt = [&](size_t tradeAt, size_t quoteAt, int reference) {
        // Only the quote is checked. In the trend and tick layouts the 24-byte trade record ends
        // where the quote begins (20 + 24 = 44, 16 + 24 = 40), so a whole quote implies a whole
        // trade record.
        if (!received.Holds(quoteAt, 1, kStockQuoteBytes))
            return false;
        fill(received.Part(quoteAt, kStockQuoteBytes), received.Part(tradeAt, kStockTradeBytes), reference);
        return true;
    };
    // A pushed list covers many instruments, so it is handled before the head's code is compared
    // with the stock.
    if (IsAnswerType(packet, length, 0)) {
        const BYTE* item = nullptr;
        if (pastDay || FindQuoteItem(packet, length, stock->code, &item) < 0 || item == nullptr)
            return StockAnswer::kRefused;
        const auto at = static_cast<size_t>(item - packet);
        return fillAt(at + sizeof(CodeInfo), at + kQuoteEntryHeadSize, 0) ? StockAnswer::kListFilled
                                                                          : StockAnswer::kRefused;
    }
    if (!IsSameCode(&received.Code(), &stock->code))
        return StockAnswer::kRefused;
    // The type from GetAskTypeE06 is read with the trend layout, so it is mapped to that type
    // before the switch.
    WORD type = received.Type();
    if (type == GetAskTypeE06())
        type = kStockTrend;
    switch (type) {
    case kStockQuoteAsk: {
        // A packet too short to hold the entry count reads as 0 entries and is refused.
        if (pastDay || received.Read<LONG>(16).value_or(0) < 1)
            return StockAnswer::kRefused;
        // A list answered to another table of the page may name another instrument first.
        if (!(received.Read<CodeInfo>(kStockListHead) == stock->code))
            return StockAnswer::kRefused;
        return fillAt(kStockListHead + sizeof(CodeInfo), kStockListHead + kQuoteEntryHeadSize, 0)
                   ? StockAnswer::kFilled
                   : StockAnswer::kRefused;
    }
    case kStockTrend:
        return !pastDay && fillAt(20, 44, 0) ? StockAnswer::kFilled : StockAnswer::kRefused;
    case kStockTicks:
        return !pastDay && fillAt(16, 40, 0) ? StockAnswer::kFilled : StockAnswer::kRefused;
    // Both past-day types share one reader, which is not called for other tables. This is the one
    // branch that passes a reference other than 0.
    case kStockPastDay:
    case kStockPastDay2: {
        const std::optional<PastDayRecords> past =
            pastDay ? ReadPastDayRecords(received, view, kStockQuoteBytes) : std::nullopt;
        if (!past)
            return StockAnswer::kRefused;
        fill(past->quote, BoundedBytes(past->trade.data(), past->trade.size()), historyReferencePrice);
        return StockAnswer::kFilled;
    }
    default:
        return StockAnswer::kRefused;
    }
}
