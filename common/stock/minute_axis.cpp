/*
 * Converts between minute indexes of a trading day and clock minutes or calendar times. An index
 * counts traded minutes from the first opening, so breaks take no indexes; a clock minute counts
 * from midnight. MinuteIndexToTime chains the steps: MinuteIndexToClock finds the clock minute,
 * MakeClampedTime joins it to the descriptor's trading date, and SessionCalendarTime moves the day
 * where needed. ClockMinuteToIndex and IndexToClockMinute use only the first two periods, while
 * MinuteIndexToClock and ClockTimeToMinuteIndex walk the list.
 */
#include "common/stock/minute_axis.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"

#include <algorithm>

namespace {

constexpr int kMinutesPerDay = 1440;
// CTime counts weekdays from Sunday as 1, which makes Friday 6.
constexpr int kFriday = 6;

// The first list matches with the kind bits masked off, so 0x5901 belongs to it through 0x5900;
// the second needs the whole word, so 0x4404 matches and 0x4405 does not.
bool IsNightGroupA(WORD market) {
    static const WORD groups[] = {0x5900, 0x5DE0, 0x5DA0, 0x5E10, 0x5E20, 0x5D80};
    static const WORD exact[] = {0x5380, 0x53A0, 0x4400, 0x4401, 0x4402, 0x4403, 0x4404, 0x4281,
                                 0x4282, 0x4283, 0x4285, 0x4287, 0x4288, 0x428B, 0x428C};
    const WORD group = market & 0xFFF0;
    return std::find(std::begin(groups), std::end(groups), group) != std::end(groups) ||
           std::find(std::begin(exact), std::end(exact), market) != std::end(exact);
}

bool IsNightGroupB(WORD market) {
    static const WORD groups[] = {0x4180, 0x4380, 0x5D90, 0x5DD0};
    static const WORD exact[] = {0x4284, 0x4286, 0x4289, 0x428A};
    const WORD group = market & 0xFFF0;
    return std::find(std::begin(groups), std::end(groups), group) != std::end(groups) ||
           std::find(std::begin(exact), std::end(exact), market) != std::end(exact);
}

// Days between the trading date and the calendar day of a clock minute of the session.
int NightSessionDays(WORD market, const TradingPeriod* periods, int minute, bool friday) {
    const TradingPeriod& s0 = periods[0];
    const TradingPeriod& s1 = periods[1];
    // With periods 1260 to 1440 and 0 to 150, minute 60 falls on the next day and gives 1, while
    // minute 600 lies past the weekend and gives 3.
    if (friday && IsNightGroupA(market)) {
        if (minute > s1.close && minute < s0.open)
            return 3;
        if (minute > s1.open && minute < s1.close)
            return 1;
        return 0;
    }
    if (friday && IsNightGroupB(market))
        return minute > s1.open && minute < s0.open ? 3 : 0;
    // A minute before the first opening belongs to the day after the trading date: with an opening
    // at 1260, minute 60 gives 1 and minute 1300 gives 0.
    return minute < s0.open ? 1 : 0;
}

} // namespace

// A close below the open means the period crosses midnight: 1260 to 150 is -1110 + 1440 = 330
// minutes.
int TradingPeriodMinutes(const TradingPeriod& period) {
    const int length = period.close - period.open;
    return length < 0 ? length + kMinutesPerDay : length;
}

CTime MakeClampedTime(int year, int month, int day, int hour, int minute, int second) {
    if (day < 1 || day > 31)
        day = 1;
    if (month < 1 || month > 12)
        month = 1;
    if (year < 1970 || year > 2038)
        year = CTime::GetCurrentTime().GetYear();
    hour = hour < 0 ? 0 : hour % 24;
    minute = minute < 0 ? 0 : (minute > 60 ? minute % 60 : minute);
    return CTime(year, month, day, hour, minute, second);
}

int MinuteIndexToClock(WORD market, int index, BOOL clampToEnd) {
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    if (!GetBourseInfo(market) || !kind)
        return -1;
    // Snaps an index in the last nine minutes to the end of the day: of 240 minutes, 231 becomes
    // 240 and 230 stays.
    if (clampToEnd && index > kind->totalMinutes - 10)
        index = kind->totalMinutes;
    int acc = 0;
    for (const TradingPeriod& period : kind->periods) {
        if (period.open < 0)
            continue;
        const int length = TradingPeriodMinutes(period);
        // The shared index at a break goes to the earlier period's close. With 570 to 690 and 780
        // to 900, index 120 gives 690 and 121 gives 781.
        if (index <= acc + length)
            return (period.open + index - acc) % kMinutesPerDay;
        acc += length;
    }
    return -1;
}

int MinuteIndexToTime(CTime& time, WORD market, int index, BOOL clampToEnd) {
    const int clock = MinuteIndexToClock(market, index, clampToEnd);
    if (clock < 0)
        return 0;
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    // The descriptor needs no null test here, since a missing one has already made the clock
    // negative. On that early return time keeps its old value.
    const LONG date = GetBourseInfo(market)->tradeDate;
    const CTime base = MakeClampedTime(date / 10000, date / 100 % 100, date % 100, clock / 60, clock % 60, 0);
    time = SessionCalendarTime(market, kind->periods, base);
    return 1;
}

// Takes the clock time on the trading date and moves it to the real calendar day. An unmoved time
// is returned as it came, seconds included; a moved one has its seconds set to 0.
CTime SessionCalendarTime(WORD market, const TradingPeriod* periods, const CTime& onTradingDate) {
    const int clock = onTradingDate.GetHour() * 60 + onTradingDate.GetMinute();
    const int days = NightSessionDays(market, periods, clock, onTradingDate.GetDayOfWeek() == kFriday);
    return days ? CTime(onTradingDate.GetYear(), onTradingDate.GetMonth(), onTradingDate.GetDay() + days,
                        onTradingDate.GetHour(), onTradingDate.GetMinute(), 0)
                : onTradingDate;
}

int ClockTimeToMinuteIndex(WORD market, int hhmm) {
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    if (!kind)
        return 0;
    const int t = hhmm % 2459;
    const int minute = t / 100 * 60 + t % 100;
    int acc = 0;
    for (int i = 0; i < kTradingPeriodCount; ++i) {
        const TradingPeriod& period = kind->periods[i];
        // Adds the previous period's length before testing this one. With 570 to 690 and 780 to
        // 900, 1301 becomes minute 781 and index 120 + 1 = 121. A time outside the periods gives
        // 0, the same as the opening.
        if (i > 0)
            acc += kind->periods[i - 1].close - kind->periods[i - 1].open;
        if (period.open <= minute && minute <= period.close)
            return acc + minute - period.open;
    }
    return 0;
}

int ClockMinuteToIndex(WORD market, int minute) {
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    if (!kind)
        return 0;
    const TradingPeriod& s0 = kind->periods[0];
    const TradingPeriod& s1 = kind->periods[1];
    if (minute <= s0.open)
        return 0;
    if (minute <= s0.close)
        return minute - s0.open;
    // Minutes in the break stay at the first period's end: with those periods, 700 gives 120 and
    // 781 gives 121.
    if (minute <= s1.open)
        return s0.close - s0.open;
    if (minute > s1.close)
        return kind->totalMinutes;
    return minute - s1.open + s0.close - s0.open;
}

int IndexToClockMinute(WORD market, int index, int* nextDay) {
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    if (!kind)
        return 0;
    const TradingPeriod& s0 = kind->periods[0];
    const TradingPeriod& s1 = kind->periods[1];
    const int r = index + s0.open;
    if (r <= s0.close)
        return r;
    // *nextDay is only ever set to 1, so the caller has to clear it first. With 1260 to 1440 and 0
    // to 150, index 200 gives 1460 - 1440 + 0 = 20 on the next day.
    if (s0.close == kMinutesPerDay && nextDay)
        *nextDay = 1;
    // Indexes past the second period stay at its close.
    return std::min<int>(r - s0.close + s1.open, s1.close);
}
