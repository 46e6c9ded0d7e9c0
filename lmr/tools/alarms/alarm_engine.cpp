/*
 * Tests pushed quotes against a record's break prices and percentages. EvaluateAlarmPacket hands
 * each item to EvaluateAlarmItem, which skips other codes, refreshes the change text, tests the
 * thresholds and, on a hit, fills the message and disarms the record's copy. The text must be
 * refreshed before the test, because the rise and fall percentages are read back from it.
 * Conditions pair with the stock list by index, so SyncArmedFlags relies on both lists still
 * having the order RebuildConditions gave them.
 */
#include "lmr/tools/alarms/alarm_engine.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/settings/value_format.h"

#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPacketHeadSize = 20;
constexpr size_t kItemCountAt = 16;
// The item head: the code, then the words that stay zero until the first trade.
constexpr size_t kTradeWordAt = 8;
constexpr size_t kTradeVolumeAt = 12;
constexpr size_t kTradeSecondAt = 16;
constexpr size_t kTradeThirdAt = 20;
// The quote part after the head.
constexpr size_t kLastPriceAt = 12;
constexpr size_t kTotalVolumeAt = 16;
constexpr size_t kReferencePriceAt = 40;
constexpr size_t kSecondReferenceAt = 92;
constexpr size_t kHandSizeAt = 68;
constexpr WORD kFuturesClass = 0x4000;
constexpr WORD kForeignExchangeClass = 0x8000;
constexpr int kDefaultHand = 100;

enum class Crossed { None, Up, Down, Rise, Fall };

// An item of the packet: its head and the market's quote part of body bytes.
BoundedBytes ItemBytes(const BYTE* item, int body) {
    // Converted to size_t, a negative body would become a huge length; as 0 it leaves just the
    // head readable.
    return BoundedBytes(item, kQuoteEntryHeadSize + static_cast<size_t>(std::max(body, 0)));
}

CodeInfo ItemCode(const BYTE* item, int body) {
    return ItemBytes(item, body).Field<CodeInfo>(0);
}

// A field of the quote part; 0 when the market's quote is too short to hold it.
LONG QuoteField(const BYTE* item, int body, size_t offset) {
    return ReadFieldWithin<LONG>(item + kQuoteEntryHeadSize, static_cast<size_t>(body), offset).value_or(0);
}

double LastPrice(const BYTE* item, int body) {
    const CodeInfo code = ItemCode(item, body);
    // Dividing by the market's unit brings the price to the scale of the break prices: 10500 with
    // a unit of 1000 is 10.5.
    return static_cast<double>(QuoteField(item, body, kLastPriceAt)) / AlarmPriceUnit(code.market);
}

bool MeasuredAgainstQuote(WORD market) {
    // The top four bits of the market hold its class, so 0x4100 counts as 0x4000.
    return (market & 0xF000) == kFuturesClass || IsSettlementReferenceMarket(market);
}

Crossed TestBreakPrices(const HqAlarmStockPriData& stock, double price) {
    // A limit of 0 means not set; without this check any positive price would cross an unset upper
    // limit.
    if (stock.firstLimit != 0 && price > stock.firstLimit)
        return Crossed::Up;
    if (stock.secondLimit != 0 && price < stock.secondLimit)
        return Crossed::Down;
    return Crossed::None;
}

// The percentage comes without its sign, so a fall of 3.20% is tested as 3.2 > rate. A rate of 0
// turns the test off.
bool TestRiseFall(double rate, double percent) {
    return rate != 0 && percent > rate;
}

// The number after the change text's sign, read up to its "%".
double ChangeAfterSign(const CString& text) {
    // Callers look for a sign first, so there is a character to skip.
    return std::atof(static_cast<LPCSTR>(text) + 1);
}

LPCSTR CrossedLabel(Crossed crossed) {
    switch (crossed) {
    case Crossed::Up:
        return "冲破上破价预警";
    case Crossed::Down:
        return "冲破下破价预警";
    case Crossed::Rise:
        return "涨幅预警";
    case Crossed::Fall:
        return "跌幅预警";
    case Crossed::None:
        break;
    }
    return "";
}

} // namespace

void RebuildConditions(AlarmConditionList& conditions, const AlarmStockList& stocks) {
    conditions.clear();
    for (const auto& stock : stocks) {
        auto condition = std::make_unique<CHQAlarmSysCon>();
        // A deep copy: disarming it leaves the stock list alone until SyncArmedFlags runs.
        condition->stock = std::make_unique<HqAlarmStockPriData>(*stock);
        conditions.push_back(std::move(condition));
    }
}

void SyncArmedFlags(const AlarmConditionList& conditions, AlarmStockList& stocks) {
    // The shorter list ends the loop, so stocks without a condition keep their flag.
    for (size_t i = 0; i < stocks.size() && i < conditions.size(); ++i)
        if (conditions[i]->stock != nullptr)
            stocks[i]->active = conditions[i]->stock->active;
}

int EvaluateAlarmPacket(CHQAlarmSysCon& record, const BYTE* packet, int length, int now,
                        AlarmMessageList& messages, const std::function<void()>& fired) {
    // The count occupies bytes 16 to 19, so the whole head must be present before it is read.
    if (packet == nullptr || length < kPacketHeadSize)
        return 0;
    const auto count =
        static_cast<long long>(BoundedBytes(packet, static_cast<size_t>(length)).Field<DWORD>(kItemCountAt));
    bool any = false;
    WalkRealTimeRecords(packet, length, kPacketHeadSize, count, 0, nullptr,
                        [&](int, const BYTE* item, int body) {
                            HqAlarmData message;
                            if (EvaluateAlarmItem(record, item, body, now, &message)) {
                                messages.push_back(std::make_unique<HqAlarmData>(message));
                                any = true;
                                // The callback may be empty, and calling an empty std::function
                                // throws. By this point the record is disarmed and its message
                                // stored.
                                if (fired)
                                    fired();
                            }
                            return true;
                        });
    // A flag, not a count: two hits also give 1, with two messages.
    return any ? 1 : 0;
}

bool EvaluateAlarmItem(CHQAlarmSysCon& record, const BYTE* item, int body, int now, HqAlarmData* message) {
    // Returning here leaves the change text and the last volume untouched by other instruments'
    // quotes.
    if (record.stock == nullptr || !IsSameAlarmCode(ItemCode(item, body), record.stock->code))
        return false;
    UpdateChangeText(record, item, body);
    CString reason;
    const bool fired = TestAlarmThresholds(record, item, body, &reason);
    if (fired) {
        message->reason = reason;
        message->code = ItemCode(item, body);
        message->price = LastPrice(item, body);
        message->volume = GetItemHands(item, body);
        message->time = now;
        // The armed byte is cleared but not consulted in this function, so a later matching item
        // can fire again.
        record.stock->active = 0;
    }
    record.stock->firstSpare = static_cast<int>(QuoteField(item, body, kTotalVolumeAt));
    return fired;
}

// Picks the price the change is measured from. Markets measured against the quote take its field
// at 40, then the one at 92 if that is 0; other markets, or a quote with neither, use the stock's
// previous close. An instrument that is not found keeps its old text.
void UpdateChangeText(CHQAlarmSysCon& record, const BYTE* item, int body) {
    const CodeInfo code = ItemCode(item, body);
    const StockUserInfo* stock = GetStockByCodeInfo(&code, TRUE);
    if (stock == nullptr)
        return;
    double reference = 0;
    if (MeasuredAgainstQuote(code.market)) {
        reference = QuoteField(item, body, kReferencePriceAt);
        if (reference == 0)
            reference = QuoteField(item, body, kSecondReferenceAt);
    }
    if (reference == 0)
        reference = stock->prevClose;
    // Both prices stay in the market's raw unit, which cancels out: (10123 - 10000) * 100 / 10000
    // is 1.23.
    const double last = QuoteField(item, body, kLastPriceAt);
    const double change = reference != 0 ? (last - reference) * 100 / reference : 0;
    char text[kFormattedValueSize] = {};
    FormatValueText(change, 0, 1, 2, text, kFormatPercent);
    record.changeText = text;
}

bool TestAlarmThresholds(const CHQAlarmSysCon& record, const BYTE* item, int body, CString* reason) {
    if (record.stock == nullptr)
        return false;
    const BoundedBytes bytes = ItemBytes(item, body);
    // An instrument not yet traded may carry a price of 0, which would otherwise lie below any
    // lower limit set.
    if (bytes.Field<WORD>(kTradeWordAt) == 0 && bytes.Field<DWORD>(kTradeVolumeAt) == 0 &&
        bytes.Field<DWORD>(kTradeSecondAt) == 0 && bytes.Field<DWORD>(kTradeThirdAt) == 0)
        return false;
    const HqAlarmStockPriData& stock = *record.stock;
    Crossed crossed = TestBreakPrices(stock, LastPrice(item, body));
    // A break price takes precedence, so an item that also exceeds its rise rate reports one
    // reason.
    if (crossed == Crossed::None) {
        // The sign selects the rate to test, and a text with neither sign tests none. The value
        // compared has the text's two decimals, so a rise of 5.004% counts as 5.00 and does not
        // exceed 5.
        if (record.changeText.Find('+') >= 0) {
            if (TestRiseFall(stock.riseRate, ChangeAfterSign(record.changeText)))
                crossed = Crossed::Rise;
        } else if (record.changeText.Find('-') >= 0) {
            if (TestRiseFall(stock.fallRate, ChangeAfterSign(record.changeText)))
                crossed = Crossed::Fall;
        }
    }
    if (crossed == Crossed::None)
        return false;
    if (!reason->IsEmpty())
        *reason += "|";
    *reason += CrossedLabel(crossed);
    return true;
}

int AlarmHandSize(const BYTE* item, int body) {
    const CodeInfo code = ItemCode(item, body);
    const LONG hand = QuoteField(item, body, kHandSizeAt);
    // Falling back to 100 for a hand of 0 or less also keeps GetItemHands from dividing by zero.
    return (code.market & 0xF000) == kForeignExchangeClass || hand <= 0 ? kDefaultHand
                                                                        : static_cast<int>(hand);
}

int GetItemHands(const BYTE* item, int body) {
    // Whole hands only: 1250 shares at 200 a hand are 6.
    return static_cast<int>(ItemBytes(item, body).Field<DWORD>(kTradeVolumeAt) /
                            static_cast<DWORD>(AlarmHandSize(item, body)));
}
