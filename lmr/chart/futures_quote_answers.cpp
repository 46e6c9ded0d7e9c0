/*
 * Finds one table's stock in an answer packet and hands its quote and trade record to the caller's
 * fill. Pushed quotes (type 0) are searched for the code, other answers are matched by the code in
 * their head, and the type then settles the offsets. The result tells whether the packet was the
 * table's, even where it was too short to fill. Past-day answers also set historyReferencePrice,
 * which outlives the call.
 */
#include "lmr/chart/futures_quote_answers.h"

#include "lmr/chart/ask_records.h"
#include "lmr/chart/draw_bottom_panel.h"
#include "lmr/chart/draw_quote_form.h"
#include "lmr/chart/draw_r_answers.h"
#include "lmr/chart/draw_r_table.h"
#include "lmr/chart/uo_view.h"

#include "common/config/answer_extras.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"

#include <cstring>

namespace {

constexpr WORD kFuturesQuoteAsk = 0x0201;
constexpr WORD kFuturesTrend = 0x0301;
constexpr WORD kFuturesTicks = 0x0305;
constexpr WORD kFuturesPastDay = 0x0304;
constexpr WORD kFuturesPastDay2 = 0x0309;
constexpr int kFuturesQuoteBytes = 96;
// In today's answers the trade record ends where the quote begins: 8 + 24 = 32 in an item, 20 + 24
// = 44 in a trend answer, 16 + 24 = 40 in ticks.
constexpr int kFuturesTradeBytes = 24;
constexpr int kFuturesItemHead = 32;
constexpr int kFuturesListHead = 20;
constexpr int kFuturesPastMinute = 136;

} // namespace

FuturesAnswer DispatchFuturesQuote(CDrawRTable& table, const BYTE* packet, int length, CUOView* view,
                                   const FuturesFill& fill) {
    const StockUserInfo* stock = table.GetStock();
    if (packet == nullptr || stock == nullptr)
        return FuturesAnswer::kRefused;
    const bool pastDay = table.HasStyle(CDrawRTable::kPastDay) != 0;
    if (IsAnswerType(packet, length, 0)) {
        const BYTE* item = nullptr;
        if (pastDay || FindQuoteItem(packet, length, stock->code, &item) < 0 ||
            item + kFuturesItemHead + kFuturesQuoteBytes > packet + length)
            return FuturesAnswer::kRefused;
        fill(item + kFuturesItemHead, item + 8);
        return FuturesAnswer::kTaken;
    }
    const AskDataHead* head = AskHeadOf(packet, length);
    if (head == nullptr || !IsSameCode(&head->code, &stock->code))
        return FuturesAnswer::kRefused;
    const auto fillAt = [&](int tradeAt, int quoteAt) {
        // A short packet still counts as taken but fills nothing: a trend answer needs 44 + 96 =
        // 140 bytes.
        if (quoteAt + kFuturesQuoteBytes <= length)
            fill(packet + quoteAt, packet + tradeAt);
        return FuturesAnswer::kTaken;
    };
    WORD type = head->type;
    if (type == GetAskTypeE06())
        type = kFuturesTrend;
    switch (type) {
    case kFuturesQuoteAsk: {
        if (pastDay || length < kFuturesListHead || ReadField<LONG>(packet, 16) < 1)
            return FuturesAnswer::kRefused;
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
        if (!pastDay || length < kFuturesPastMinute + 4)
            return FuturesAnswer::kRefused;
        CUOView* main = view != nullptr ? view->GetMainView() : nullptr;
        if (auto* trend = dynamic_cast<TrendPaneLink*>(main != nullptr ? main->GetMainPane() : nullptr)) {
            // A shown date of 0 sets no limit; otherwise the packet's date must be the one the
            // main pane shows.
            const DWORD shown = trend->GetShownDate();
            if (shown != 0 && shown != ReadField<DWORD>(packet, 16))
                return FuturesAnswer::kRefused;
        }
        const DWORD minute = ReadField<DWORD>(packet, kFuturesPastMinute);
        // The trade record receives two bytes of the minute, so a larger value would be cut.
        if (minute >= 0x10000)
            return FuturesAnswer::kRefused;
        BYTE trade[kFuturesTradeBytes] = {};
        std::memcpy(trade, &minute, sizeof(WORD));
        // Written after the last refusal and before fill, so a refused packet leaves it alone and
        // a fill that reads it sees this packet's price.
        historyReferencePrice = ReadField<LONG>(packet, 20);
        // The length test above covers this quote, which ends at byte 120 of at least 140.
        fill(packet + 24, trade);
        return FuturesAnswer::kTaken;
    }
    default:
        return FuturesAnswer::kOther;
    }
}
