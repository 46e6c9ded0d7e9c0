/*
 * Turns the period fields of a bar request into a kind and a name, and converts between clock
 * times, trading minutes and bar stamps. BarEndStamp gets its clock minute from
 * ClockMinuteOfCount, settles the date and encodes the result with MinuteStampOf. SecondsSlotOf
 * does the similar work for grids counted in seconds. Both walks go through the market entry's
 * periods in stored order and stop at the first unused one, so used periods have to come first.
 * The functions keep no state of their own.
 */
#include "common/store/indicator_bar_time.h"

#include "common/config/hq_time_man.h"
#include "common/stock/minute_axis.h"
#include "platform/base/win_time.h"

#include <algorithm>

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kOpenLeadMinutes = 2;
constexpr time_t kDaySeconds = 86400;
constexpr time_t kHalfDaySeconds = kDaySeconds / 2;

bool IsUnusedPeriod(const TradingPeriod& period) {
    return period.open == -1 || period.close == -1;
}

time_t MidnightOf(int year, int month, int day) {
    return CTime(year, month, day, 0, 0, 0).GetTime();
}

} // namespace

// The unit picks the family and the count the kind within it. Unlisted counts fall back
// differently: unit 48 gives five minutes, while unit 16 gives the multi-day kind, so a count of 5
// days is kIndicatorMulti with kIndicatorMultiDay. kIndicatorThreeHours is not produced here.
PeriodKind GetPeriodKind(const BarRequestBody& body) {
    const int multiplier = body.periodCount;
    switch (body.periodUnit) {
    case 192:
        if (multiplier >= 2)
            return {kIndicatorMulti, kIndicatorMultiMinute};
        return {kIndicatorOneMinute, kIndicatorNoSub};
    case 48:
        switch (multiplier) {
        case 3:
            return {kIndicatorFifteenMinutes, kIndicatorNoSub};
        case 6:
            return {kIndicatorThirtyMinutes, kIndicatorNoSub};
        case 12:
            return {kIndicatorSixtyMinutes, kIndicatorNoSub};
        default:
            return {kIndicatorFiveMinutes, kIndicatorNoSub};
        }
    case 16:
        switch (multiplier) {
        case 1:
            return {kIndicatorDay, kIndicatorNoSub};
        case 7:
            return {kIndicatorWeek, kIndicatorNoSub};
        case 30:
            return {kIndicatorMonth, kIndicatorNoSub};
        default:
            return {kIndicatorMulti, kIndicatorMultiDay};
        }
    case 224:
        return {kIndicatorMulti, kIndicatorSeconds};
    default:
        return {-1, kIndicatorNoSub};
    }
}

// Day, week, month and multi kinds also get 1, so the result is a real bar length only for kinds
// that IsMinuteGridKind accepts.
int MinutesPerBar(int kind) {
    switch (kind) {
    case kIndicatorFiveMinutes:
        return 5;
    case kIndicatorFifteenMinutes:
        return 15;
    case kIndicatorThirtyMinutes:
        return 30;
    case kIndicatorSixtyMinutes:
        return 60;
    case kIndicatorThreeHours:
        return 180;
    default:
        return 1;
    }
}

// Relies on the enum order: the kinds from one to sixty minutes must stay contiguous and below
// kIndicatorDay. Three hours lies outside that range and is tested by itself.
bool IsMinuteGridKind(int kind) {
    return (kind >= kIndicatorOneMinute && kind < kIndicatorDay) || kind == kIndicatorThreeHours;
}

CString PeriodSuffix(int multiplier, int basePeriod) {
    CString text;
    switch (basePeriod) {
    case 16:
        text.Format(",D%i", multiplier);
        break;
    case 48: {
        // Counts of the five-minute unit become minutes, so 3 gives ",M15" and 24 gives ",M120".
        // Other counts are printed unchanged.
        int minutes = multiplier;
        switch (multiplier) {
        case 1:
            minutes = 5;
            break;
        case 3:
            minutes = 15;
            break;
        case 6:
            minutes = 30;
            break;
        case 12:
            minutes = 60;
            break;
        case 24:
            minutes = 120;
            break;
        default:
            break;
        }
        text.Format(",M%i", minutes);
        break;
    }
    case 192:
        text.Format(",M%i", multiplier);
        break;
    case 224:
        text.Format(",S%i", multiplier);
        break;
    case 0xFFFF:
        text = ",MM";
        break;
    default:
        break;
    }
    return text;
}

// 14 June 2023 10:30 gives 3306141030. That is above the signed 32-bit maximum, so the sum has to
// stay unsigned.
DWORD MinuteStampOf(time_t time) {
    const CTime t(time);
    return static_cast<DWORD>(t.GetYear() - 1990) * 100000000u + static_cast<DWORD>(t.GetMonth()) * 1000000u +
           static_cast<DWORD>(t.GetDay()) * 10000u + static_cast<DWORD>(t.GetHour() * 100 + t.GetMinute());
}

// 14 June 10:30:05 gives 614103005. The year is not included, so stamps from different years
// cannot be ordered by value.
DWORD SecondsStampOf(time_t time) {
    const CTime t(time);
    return static_cast<DWORD>(t.GetMonth()) * 100000000u + static_cast<DWORD>(t.GetDay()) * 1000000u +
           static_cast<DWORD>(t.GetHour() * 10000 + t.GetMinute() * 100 + t.GetSecond());
}

DWORD DayStampOf(time_t time) {
    return static_cast<DWORD>(CHQTimeMan::TimeToLong(time));
}

int ClockMinuteOfCount(int minuteCount, const MarketKindEntry* entry, bool* crossesMidnight) {
    bool crosses = false;
    int clock = 0;
    if (entry) {
        int remaining = minuteCount;
        int largest = -1;
        // A minute below the largest one seen so far means that the walk has passed midnight.
        auto note = [&](int minute) {
            if (minute < largest)
                crosses = true;
            largest = std::max(largest, minute);
        };
        for (const TradingPeriod& period : entry->periods) {
            if (IsUnusedPeriod(period))
                break;
            note(period.open);
            const int length = TradingPeriodMinutes(period);
            // The comparison includes equality, so a count that exactly fills a period ends at its
            // close and not at the next open. With periods 570-690 and 780-900 of 120 minutes
            // each, 120 gives 690 and 121 gives 781.
            if (length >= remaining) {
                clock = period.open + remaining;
                break;
            }
            note(period.close);
            remaining -= length;
            clock = period.close;
        }
    }
    if (crossesMidnight)
        *crossesMidnight = crosses;
    return clock;
}

DWORD BarEndStamp(LONG tradeDate, int minuteCount, const MarketKindEntry* entry, time_t quoteTime) {
    bool crosses = false;
    const int clock = ClockMinuteOfCount(minuteCount, entry, &crosses);
    const int year = tradeDate / 10000;
    const int month = tradeDate / 100 % 100;
    const int day = tradeDate % 100;
    if (quoteTime <= 0) {
        const time_t date = MidnightOf(year, month, day + (crosses ? 1 : 0));
        // The clock may exceed 1440 when the count's own period runs past midnight: an open of
        // 1260 plus 240 is 1500, which the addition turns into 01:00 of the next day without the
        // crossing flag.
        return MinuteStampOf(date + static_cast<time_t>(clock) * 60);
    }
    // The end lies within half a day of the quote that it closes: on the quote's date, or the day
    // before or after it when the clock minute is on the other side of midnight.
    const time_t quoteMidnight = MidnightOf(CTime(quoteTime).GetYear(), CTime(quoteTime).GetMonth(),
                                            CTime(quoteTime).GetDay());
    // For a quote at 00:10 and clock minute 1439, the first guess is 23:59 of the quote's date,
    // more than half a day ahead, so a day is taken off. A quote at 23:59 with clock minute 1
    // gains a day in the same way.
    time_t end = quoteMidnight + static_cast<time_t>(clock % kMinutesPerDay) * 60;
    if (end < quoteTime - kHalfDaySeconds)
        end += kDaySeconds;
    else if (end > quoteTime + kHalfDaySeconds)
        end -= kDaySeconds;
    return MinuteStampOf(end);
}

// The first period that holds the time wins. The output pointers may each be null, and they are
// left untouched when the result is 0.
int SecondsSlotOf(const MarketKindEntry* entry, int length, long* elapsed, time_t* periodOpen, time_t time,
                  time_t* slotEnd) {
    if (!entry || length <= 0)
        return 0;
    const CTime t(time);
    const int minute = t.GetHour() * 60 + t.GetMinute();
    const time_t midnight = MidnightOf(t.GetYear(), t.GetMonth(), t.GetDay());
    for (const TradingPeriod& period : entry->periods) {
        if (IsUnusedPeriod(period))
            break;
        // A time up to two minutes before the open already belongs to the period, and its elapsed
        // seconds are then negative. The whole closing minute belongs to it too.
        if (period.open - kOpenLeadMinutes > minute || period.close < minute)
            continue;
        const time_t open = midnight + static_cast<time_t>(period.open) * 60;
        const time_t close = midnight + static_cast<time_t>(period.close) * 60;
        const long since = static_cast<long>(time - open);
        // With 5-second slots, 7 seconds after the open gives 7 / 5 + 1 = 2, so the slot ends at
        // 10 seconds. A time exactly on a boundary starts the next slot: 10 seconds gives an end
        // of 15.
        const time_t end = open + static_cast<time_t>(length) * (since / length + 1);
        if (elapsed)
            *elapsed = since;
        if (periodOpen)
            *periodOpen = open;
        if (slotEnd)
            *slotEnd = std::min(end, close);
        return 1;
    }
    return 0;
}
