/*
 * Decides whether an answer packet belongs to a quote table and, if it does, hands its quote and
 * trade blocks to the caller's fill function. The packet is first tried as a quote list, searched
 * for the table's code, and then as a single answer whose head must carry that code; the answer
 * type then settles the block offsets. Tables with the past-day style take just the past-day
 * types, other tables just the live ones. A refused packet never reaches the fill function.
 */
#include "lmr/chart/stock_quote_answers.h"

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

constexpr WORD kStockQuoteAsk = 0x0201;
constexpr WORD kStockTrend = 0x0301;
constexpr WORD kStockTicks = 0x0305;
constexpr WORD kStockPastDay = 0x0304;
constexpr WORD kStockPastDay2 = 0x0309;
constexpr int kStockQuoteBytes = 112;
constexpr int kStockTradeBytes = 24;
constexpr int kStockListHead = 20;
constexpr int kStockPastMinute = 136;

} // namespace

StockAnswer DispatchStockQuote(CDrawRTable& table, const BYTE* packet, int length, CUOView* view,
                               const StockFill& fill) {
    const StockUserInfo* stock = table.GetStock();
    if (packet == nullptr || stock == nullptr)
        return StockAnswer::kRefused;
    const bool pastDay = table.HasStyle(CDrawRTable::kPastDay) != 0;
    if (IsAnswerType(packet, length, 0)) {
        const BYTE* item = nullptr;
        if (pastDay || FindQuoteItem(packet, length, stock->code, &item) < 0 ||
            item + kQuoteEntryHeadSize + kStockQuoteBytes > packet + length)
            return StockAnswer::kRefused;
        fill(item + kQuoteEntryHeadSize, item + sizeof(CodeInfo), 0);
        return StockAnswer::kListFilled;
    }
    const AskDataHead* head = AskHeadOf(packet, length);
    if (head == nullptr || !IsSameCode(&head->code, &stock->code))
        return StockAnswer::kRefused;
    WORD type = head->type;
    // The type this call yields is handled like a trend answer, with the same offsets and length
    // check.
    if (type == GetAskTypeE06())
        type = kStockTrend;
    switch (type) {
    case kStockQuoteAsk: {
        // The length is tested before the count at byte 16 is read; a count below 1 means there is
        // no first entry to take.
        if (pastDay || length < kStockListHead + kQuoteEntryHeadSize + kStockQuoteBytes ||
            ReadField<LONG>(packet, 16) < 1)
            return StockAnswer::kRefused;
        // A list answered to another table of the page may name another instrument first.
        CodeInfo first{};
        std::memcpy(&first, packet + kStockListHead, sizeof first);
        if (!(first == stock->code))
            return StockAnswer::kRefused;
        fill(packet + kStockListHead + kQuoteEntryHeadSize, packet + kStockListHead + sizeof(CodeInfo), 0);
        return StockAnswer::kFilled;
    }
    case kStockTrend:
        // The 24-byte trade block at 20 ends where the 112-byte quote begins at 44, so 156 bytes
        // are the least that will do.
        if (pastDay || length < 44 + kStockQuoteBytes)
            return StockAnswer::kRefused;
        fill(packet + 44, packet + 20, 0);
        return StockAnswer::kFilled;
    case kStockTicks:
        if (pastDay || length < 40 + kStockQuoteBytes)
            return StockAnswer::kRefused;
        fill(packet + 40, packet + 16, 0);
        return StockAnswer::kFilled;
    case kStockPastDay:
    case kStockPastDay2: {
        if (!pastDay || length < kStockPastMinute + 4)
            return StockAnswer::kRefused;
        CUOView* main = view != nullptr ? view->GetMainView() : nullptr;
        // If the main pane shows a trend for some date, an answer for another date is refused.
        // Without such a pane, or with a shown date of 0, the date is not checked.
        if (auto* trend = dynamic_cast<TrendPaneLink*>(main != nullptr ? main->GetMainPane() : nullptr)) {
            const DWORD shown = trend->GetShownDate();
            if (shown != 0 && shown != ReadField<DWORD>(packet, 16))
                return StockAnswer::kRefused;
        }
        // The quote at byte 24 ends at 24 + 112 = 136, where the minute follows. It must fit in a
        // WORD, as just two bytes of it go into the otherwise zero trade block.
        const DWORD minute = ReadField<DWORD>(packet, kStockPastMinute);
        if (minute >= 0x10000)
            return StockAnswer::kRefused;
        BYTE trade[kStockTradeBytes] = {};
        std::memcpy(trade, &minute, sizeof(WORD));
        historyReferencePrice = ReadField<LONG>(packet, 20);
        fill(packet + 24, trade, historyReferencePrice);
        return StockAnswer::kFilled;
    }
    default:
        return StockAnswer::kRefused;
    }
}
