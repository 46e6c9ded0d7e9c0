/*
 * Finds the quote and trade records in an answer and passes them to the caller's fill function. A
 * quote list that may name many instruments is searched for the table's stock, while any other
 * answer must carry that stock's code in its head before its type decides where the records lie.
 * Tables with the past-day style take only the two past-day types, and the other tables never take
 * those.
 */
#include "lmr/chart/tables/futures_quote_answers.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/chart/tables/past_day_answer.h"

#include "common/config/answer_extras.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <cstring>

namespace {

constexpr WORD kFuturesQuoteAsk = 0x0201;
constexpr WORD kFuturesTrend = 0x0301;
constexpr WORD kFuturesTicks = 0x0305;
constexpr WORD kFuturesPastDay = 0x0304;
constexpr WORD kFuturesPastDay2 = 0x0309;
constexpr int kFuturesQuoteBytes = 96;
constexpr int kFuturesTradeBytes = 24;
// The code fills the first 8 bytes and the 24-byte trade record the rest, so the quote starts at 8
// + 24 = 32.
constexpr int kFuturesItemHead = 32;
constexpr int kFuturesListHead = 20;

} // namespace

FuturesAnswer DispatchFuturesQuote(CDrawRTable& table, const AnswerView& received, CUOView* view,
                                   const FuturesFill& fill) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = table.GetStock();
    if (stock == nullptr)
        return FuturesAnswer::kRefused;
    const bool pastDay = table.HasStyle(CDrawRTable::kPastDay) != 0;
    if (IsAnswerType(packet, length, 0)) {
        const BYTE* item = nullptr;
        if (pastDay || FindQuoteItem(packet, length, stock->code, &item) < 0 || item == nullptr)
            return FuturesAnswer::kRefused;
        // Turned into an offset so that the length check covers the whole quote before any part is
        // taken.
        const auto at = static_cast<size_t>(item - packet);
        if (!received.Holds(at + kFuturesItemHead, 1, kFuturesQuoteBytes))
            return FuturesAnswer::kRefused;
        fill(received.Part(at + kFuturesItemHead, kFuturesQuoteBytes),
             received.Part(at + 8, kFuturesTradeBytes));
        return FuturesAnswer::kTaken;
    }
    if (!IsSameCode(&received.Code(), &stock->code))
        return FuturesAnswer::kRefused;
    // In each use the trade record ends where the quote begins, as in 20 + 24 = 44, so checking
    // the quote's end covers both. A packet too short is still taken, only without a fill.
    const auto fillAt = [&](size_t tradeAt, size_t quoteAt) {
        if (received.Holds(quoteAt, 1, kFuturesQuoteBytes))
            fill(received.Part(quoteAt, kFuturesQuoteBytes), received.Part(tradeAt, kFuturesTradeBytes));
        return FuturesAnswer::kTaken;
    };
    WORD type = received.Type();
    // This type is known only at run time and cannot be a case label, so it is mapped to the trend
    // type first.
    if (type == GetAskTypeE06())
        type = kFuturesTrend;
    switch (type) {
    case kFuturesQuoteAsk: {
        if (pastDay || received.Read<LONG>(16).value_or(0) < 1)
            return FuturesAnswer::kRefused;
        // One whole item needs 20 + 32 + 96 = 148 bytes; the code is copied out only after this
        // check.
        if (kFuturesListHead + kFuturesItemHead + kFuturesQuoteBytes > length)
            return FuturesAnswer::kTaken;
        CodeInfo first{};
        std::memcpy(&first, packet + kFuturesListHead, sizeof first);
        // A list answered to another table of the page may name another instrument first.
        if (GetRealTimeRecordSize(&first, 0) != kFuturesQuoteBytes || !(first == stock->code))
            return FuturesAnswer::kTaken;
        return fillAt(kFuturesListHead + 8, kFuturesListHead + kFuturesItemHead);
    }
    case kFuturesTrend:
        return pastDay ? FuturesAnswer::kRefused : fillAt(20, 44);
    case kFuturesTicks:
        return pastDay ? FuturesAnswer::kRefused : fillAt(16, 40);
    case kFuturesPastDay:
    case kFuturesPastDay2: {
        const std::optional<PastDayRecords> past =
            pastDay ? ReadPastDayRecords(received, view, kFuturesQuoteBytes) : std::nullopt;
        if (!past)
            return FuturesAnswer::kRefused;
        // The trade view is a temporary, so the fill function must not keep it after returning.
        fill(past->quote, BoundedBytes(past->trade.data(), past->trade.size()));
        return FuturesAnswer::kTaken;
    }
    default:
        return FuturesAnswer::kOther;
    }
}
