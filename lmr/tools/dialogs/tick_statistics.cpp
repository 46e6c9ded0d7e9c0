/*
 * Turns a tick answer from the server into held ticks, and those into the texts, shares and large
 * trades of a range. One pass over the ticks gathers totals by side and size; the field texts and
 * the pie shares are then derived from that result alone and the same input, without going back to
 * the ticks. Prices stay raw integers until they are printed, and volumes are counted in hands
 * from the pass onwards.
 */
#include "lmr/tools/dialogs/tick_statistics.h"

#include "lmr/settings/value_format.h"
#include "lmr/tools/dialogs/quantity_text.h"

#include "common/stock/market_words.h"
#include "common/stock/minute_axis.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr WORD kDayTicks = 0x0601;
constexpr WORD kTrendTicks = 0x0602;
constexpr WORD kTrendTicksToo = 0x0607;
constexpr WORD kHongKongClass = 0x2000;

// Byte offsets from the start of the packet, and the distance from one record to the next, which
// may exceed the part that is kept.
struct TickLayout {
    size_t countAt;
    size_t recordsAt;
    size_t recordSize;
};

// With 2 decimals the format becomes "%.2f", and a raw 10020 at a unit of 1000 prints as 10.02. A
// unit below 1 counts as 1, so the division is defined.
CString PriceText(double raw, const TickStatInput& input) {
    // The decimals come with the market's data: bounded before they shape a format.
    CString format;
    format.Format("%%.%df", std::clamp(input.decimals, 0, kMostValueDecimals));
    return PrintedNumber(format, raw / std::max(input.priceUnit, 1));
}

// The price unit cancels out of the percentage, so raw values serve: 20 over 10000 at a unit of
// 1000 gives "0.02(0.20%)". A base of 0 prints 0.00%.
CString ChangeText(double difference, double base, const TickStatInput& input) {
    return PriceText(difference, input) + PrintedNumber("(%.2f%%)", base != 0 ? difference * 100 / base : 0);
}

CString WithCount(const CString& quantity, int count) {
    CString text;
    text.Format("%s[%d个]", quantity.GetString(), count);
    return text;
}

// The moment of a clock time hhmm on the trade date of day.
CTime AtClock(const CTime& day, int hhmm) {
    return CTime(day.GetYear(), day.GetMonth(), day.GetDay(), hhmm / 100 % 24, hhmm % 100, 0);
}

CString EdgeText(const CTime& day, int clock, bool ranged) {
    CString text;
    text.Format("%02d/%02d %02d:%02d", day.GetMonth(), day.GetDay(), ranged ? clock / 100 : day.GetHour(),
                ranged ? clock % 100 : day.GetMinute());
    return text;
}

BigTick MakeBigTick(bool buy, const AreaTick& tick, long long hands, const CTime& when, int priceUnit) {
    BigTick big{};
    std::strcpy(big.direction, buy ? "主买" : "主卖");
    big.price = tick.ask;
    big.hands = static_cast<LONG>(hands);
    big.priceUnit = priceUnit;
    // Two unsigned digits at most, so "MM/DD" and "HH:MM" with their terminator fill the six bytes
    // exactly.
    const auto two = [](int value) { return static_cast<unsigned>(value) % 100u; };
    std::snprintf(big.date, sizeof big.date, "%02u/%02u", two(when.GetMonth()), two(when.GetDay()));
    std::snprintf(big.time, sizeof big.time, "%02u:%02u", two(when.GetHour()), two(when.GetMinute()));
    return big;
}

} // namespace

// The held ticks are replaced only when the answer is Ticks; with any other result the vector
// stays as it was.
TickAnswer ReadTickAnswer(const BYTE* packet, int length, std::vector<AreaTick>* ticks) {
    if (packet == nullptr || length < 16)
        return TickAnswer::Unusable;
    const size_t size = static_cast<size_t>(length);
    const WORD type = ReadFieldWithin<WORD>(packet, size, 0).value_or(0);
    TickLayout layout{};
    if (type == kDayTicks) {
        layout = {16, 20, sizeof(AreaTick)};
    } else if (type == kTrendTicks || type == kTrendTicksToo) {
        const std::optional<DWORD> marker = ReadFieldWithin<DWORD>(packet, size, 20);
        if (!marker || *marker != 0)
            return TickAnswer::Unusable;
        layout = {24, 28, 96};
    } else {
        return TickAnswer::OtherType;
    }
    const std::optional<LONG> count = ReadFieldWithin<LONG>(packet, size, layout.countAt);
    // The size is compared with the records' offset first, so the unsigned subtraction cannot
    // wrap, and dividing avoids multiplying an unchecked count. A 0x0601 answer of 68 bytes has
    // room for (68 - 20) / 24 = 2 ticks; a count of 3 is refused.
    if (!count || *count <= 0 || size < layout.recordsAt ||
        static_cast<size_t>(*count) > (size - layout.recordsAt) / layout.recordSize)
        return TickAnswer::Unusable;
    ticks->assign(static_cast<size_t>(*count), AreaTick{});
    for (size_t i = 0; i < ticks->size(); ++i)
        std::memcpy(&(*ticks)[i], packet + layout.recordsAt + i * layout.recordSize, sizeof(AreaTick));
    return TickAnswer::Ticks;
}

TickStatResult ComputeTickStatistics(const std::vector<AreaTick>& ticks, const TickStatInput& input) {
    TickStatResult result;
    const bool ranged = input.startClock > 0;
    const CTime from = ranged ? AtClock(input.dayStart, input.startClock) : CTime();
    const CTime to = ranged ? AtClock(input.dayEnd, input.endClock) : CTime();
    const bool hongKong = MarketClassOf(input.market) == kHongKongClass;
    const int hand = std::max(input.hand, 1);
    // No WORD minute equals -1, so the first counted tick opens a minute. Later minutes are
    // counted at each change, which relies on ticks of the same minute lying together.
    int previousMinute = -1;
    for (size_t i = 0; i < ticks.size(); ++i) {
        const AreaTick& tick = ticks[i];
        CTime when;
        const bool timed = MinuteIndexToTime(when, input.market, tick.minute, FALSE) != 0;
        // Both ends of the range are included. A tick without a clock time is left out of a range,
        // but a whole day counts it and dates it with the day's start.
        if (ranged && (!timed || when < from || when > to))
            continue;
        if (!timed)
            when = input.dayStart;
        ++result.ticks;
        if (tick.minute != previousMinute)
            ++result.minutes;
        previousMinute = tick.minute;
        // 0 means not yet set, so the first price that is not 0 is taken.
        if (result.first == 0)
            result.first = tick.price;
        result.last = tick.price;
        result.high = std::max(result.high, tick.price);
        if (tick.price != 0 && (result.low == 0 || tick.price < result.low))
            result.low = tick.price;
        // Other markets send the day's volume so far: a tick's own is the step from the tick before.
        const long long volume = hongKong || i == 0
                                     ? static_cast<long long>(tick.volume)
                                     : static_cast<long long>(tick.volume) - ticks[i - 1].volume;
        // The tick before is the neighbour in the full list, even if the range skipped it. Day
        // volumes of 60000 and then 110000 give 50000, or 500 hands of 100; a remainder below one
        // hand is dropped.
        const long long hands = volume / hand;
        result.total += hands;
        result.priceVolume += static_cast<double>(tick.price) * static_cast<double>(hands);
        // Only a price equal to the ask is a buy; everything else counts as a sell, even between
        // bid and ask. A trade of exactly the threshold is large.
        const bool buy = tick.price == tick.ask;
        const bool large = hands >= input.threshold;
        const int cls = buy ? (large ? kLargeBuy : kSmallBuy) : (large ? kLargeSell : kSmallSell);
        result.sums[static_cast<size_t>(cls)] += hands;
        ++result.counts[static_cast<size_t>(cls)];
        if (large)
            result.bigTicks.push_back(MakeBigTick(buy, tick, hands, when, input.priceUnit));
    }
    return result;
}

std::array<CString, kTickFieldCount> TickFieldTexts(const TickStatResult& result,
                                                    const TickStatInput& input) {
    std::array<CString, kTickFieldCount> texts;
    // Also keeps the division by the number of ticks below from meeting 0.
    if (result.ticks == 0)
        return texts;
    const bool ranged = input.startClock > 0;
    const auto quantity = [](long long value, double* rounded = nullptr) {
        return FormatQuantity(value, 1, QuantityStyle::Volume, rounded);
    };
    texts[0] = EdgeText(input.dayStart, input.startClock, ranged);
    texts[1] = EdgeText(input.dayEnd, input.endClock, ranged);
    // Minutes 0 to 240 are 241, hence the one added for a whole day.
    texts[2].Format("%d个", ranged ? result.minutes : input.tradingMinutes + 1);
    texts[3] = PriceText(result.first, input);
    texts[4] = PriceText(result.high, input);
    texts[5] = PriceText(result.low, input);
    texts[6] = PriceText(result.last, input);
    // The sum was weighted by hands, so dividing by hands gives the average price. Without any
    // hands the first price stands in.
    texts[7] = PriceText(result.priceVolume > 0 && result.total != 0
                             ? result.priceVolume / static_cast<double>(result.total)
                             : result.first,
                         input);
    texts[8].Format("%d", static_cast<int>(result.total / result.ticks));
    texts[9] = ChangeText(result.last - result.first, result.first, input);
    texts[10] = ChangeText(result.high - result.low, result.low, input);
    double buys = 0;
    double sells = 0;
    texts[11] = quantity(result.sums[kLargeBuy] + result.sums[kSmallBuy], &buys);
    texts[12] = quantity(result.sums[kLargeSell] + result.sums[kSmallSell], &sells);
    texts[13].Format("%d", result.ticks);
    // Adds the values FormatQuantity handed back for the two sides, not the exact sums.
    const auto both = static_cast<long long>(buys + sells);
    texts[14] = both > 100000000 ? FormatQuantity(both / 1000, 1000, QuantityStyle::Volume) : quantity(both);
    texts[15] = WithCount(quantity(result.sums[kLargeBuy] + result.sums[kLargeSell]),
                          result.counts[kLargeBuy] + result.counts[kLargeSell]);
    texts[16] = WithCount(quantity(result.sums[kLargeBuy]), result.counts[kLargeBuy]);
    texts[17] = WithCount(quantity(result.sums[kLargeSell]), result.counts[kLargeSell]);
    return texts;
}

std::array<int, kTickClassCount> TickShares(const TickStatResult& result) {
    std::array<int, kTickClassCount> shares{};
    if (result.total <= 0)
        return shares;
    int known = 0;
    for (int i = kLargeBuy; i < kUnknownTrade; ++i) {
        // Integer division truncates: 1100 and 300 of 1400 give 78 and 21, and the missing 1 goes
        // to the unknown share below.
        shares[static_cast<size_t>(i)] =
            static_cast<int>(result.sums[static_cast<size_t>(i)] * 100 / result.total);
        known += shares[static_cast<size_t>(i)];
    }
    shares[kUnknownTrade] = std::max(0, 100 - known);
    return shares;
}
