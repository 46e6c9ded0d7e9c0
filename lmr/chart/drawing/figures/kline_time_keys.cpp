/*
 * Packs calendar times into integer keys, unpacks them, and steps them along the calendar and the
 * trading sessions. The key builders and the calendar helpers stand alone; NextMinuteBarTime adds
 * a fixed exchange timetable to them, while the session functions walk the periods of a market
 * entry. TradingOffsetToTime joins the two sides, turning a count of trading minutes into a clock
 * time and then a key. Nothing is kept between calls, and conversions to and from time_t use the
 * process's local time zone.
 */
#include "lmr/chart/drawing/figures/kline_time_keys.h"

#include "common/stock/minute_axis.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMinutesPerDay = 1440;

// The sessions of an entry in order, up to the first unused pair.
template <typename Visit> void ForEachSession(const MarketKindEntry* entry, Visit visit) {
    // The visitor returns true to go on to the next session and false to stop.
    for (const TradingPeriod& period : entry->periods) {
        if (period.open == -1 || period.close == -1)
            return;
        if (!visit(period))
            return;
    }
}

int SessionLength(const TradingPeriod& period) {
    // A close below the open means the session runs past midnight: 1260 to 150 gives -1110 + 1440
    // = 330 minutes.
    const int length = period.close - period.open;
    return length < 0 ? length + kMinutesPerDay : length;
}

// One row of the timetable that NextMinuteBarTime looks up with period - 1.
struct ExchangeDay {
    int step;
    int first;
    // The stamp after which the time jumps to the afternoon point. With 5-minute bars 11:25 is
    // followed by 13:00, so 11:30 does not occur as a stamp.
    int lastMorning;
    int afternoon;
    int close;
};

// Minutes of the day of the first bar, the last morning bar, the afternoon point and the close.
constexpr ExchangeDay kMinuteBarSchedule[] = {{1, 571, 689, 780, 899},
                                              {5, 575, 685, 780, 900},
                                              {15, 585, 675, 780, 900},
                                              {30, 600, 660, 780, 900},
                                              {60, 630, 630, 780, 900}};

} // namespace

DWORD MakeMinuteKey(int year, int month, int day, int hour, int minute) {
    if (year == 0)
        return 0;
    // 2024 gives 24 + 10 = 34 and 1995 gives 95 % 10 = 5, both the distance from 1990.
    const int yearCode = year / 100 < 20 ? (year % 100) % 10 : year % 100 + 10;
    char text[32];
    std::snprintf(text, sizeof(text), "%02d%02d%02d%02d%02d", yearCode, month, day, hour, minute);
    // Parsed as 64 bits because keys from 2012 on exceed 2147483647. The explicit base 10 matters
    // for the 1990s, whose text starts with a zero, as in 0506301400.
    return static_cast<DWORD>(std::strtoll(text, nullptr, 10));
}

DWORD MakeMinuteKeyOfTime(time_t time) {
    if (time <= 0)
        return 0;
    std::tm local{};
    localtime_r(&time, &local);
    return MakeMinuteKey(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

// The key holds no year, so the same moment of two different years gives equal keys.
DWORD MakeSecondKey(time_t time) {
    if (time <= 0)
        return 0;
    std::tm local{};
    localtime_r(&time, &local);
    return static_cast<DWORD>(local.tm_mon + 1) * 100000000u + static_cast<DWORD>(local.tm_mday) * 1000000u +
           static_cast<DWORD>(local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec);
}

// Takes minute keys only. 2512151030 / 10000 is 251215, and adding 19900000 gives 20151215.
DWORD MinuteKeyToDate(DWORD key) {
    return 19900000u + key / 10000u;
}

int DayOfWeek(int year, int month, int day) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. 1 January 2024 becomes month 13 of 2023; the sum is 2548, a
    // multiple of 7, hence Monday.
    if (month < 3) {
        month += 12;
        --year;
    }
    return (day + 2 * month + 3 * (month + 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

void AddMonths(SYSTEMTIME& record, int months) {
    // Counting months from 0 lets the division carry the year: November plus 3 is 13, one year on
    // and month 2.
    const int m = record.wMonth + months - 1;
    record.wYear = static_cast<WORD>(record.wYear + m / 12);
    record.wMonth = static_cast<WORD>(m % 12 + 1);
}

namespace {

void StepDays(SYSTEMTIME& record, int days) {
    int day = record.wDay + days;
    while (day > DaysInMonth(record.wYear, record.wMonth)) {
        // The length of the current month must be taken off before AddMonths moves the record. 28
        // February 2024 plus 2 is day 30, less 29 leaves 1 March.
        day -= DaysInMonth(record.wYear, record.wMonth);
        AddMonths(record, 1);
    }
    record.wDay = static_cast<WORD>(day);
}

} // namespace

void AddDays(SYSTEMTIME& record, int days) {
    StepDays(record, days);
    // Stepped keys land on trading days: a weekend moves on to its Monday.
    const int weekday = DayOfWeek(record.wYear, record.wMonth, record.wDay);
    // Saturday (5) moves 2 days and Sunday (6) one. Only the day reached is tested; weekends
    // crossed on the way count as ordinary days.
    if (weekday >= 5)
        StepDays(record, 7 - weekday);
}

void NextMinuteBarTime(SYSTEMTIME& record, int period) {
    if (period < 1 || period > 5)
        return;
    const ExchangeDay& row = kMinuteBarSchedule[period - 1];
    int minute = record.wHour * 60 + record.wMinute;
    // The special stamps are matched exactly, so the record must already stand on the period's
    // timetable; any other minute simply gains the step.
    if (minute == row.close) {
        AddDays(record, 1);
        minute = row.first;
    } else if (minute == row.lastMorning) {
        minute = row.afternoon;
    } else {
        minute += row.step;
    }
    record.wHour = static_cast<WORD>(minute / 60);
    record.wMinute = static_cast<WORD>(minute % 60);
}

int SessionOffsetOf(int minuteOfDay, const MarketKindEntry* entry) {
    if (entry == nullptr)
        return -2;
    int before = 0;
    int found = -1;
    ForEachSession(entry, [&](const TradingPeriod& period) {
        // Makes 570-689 and 570-690 both count as 120 minutes, so the next session starts at the
        // same offset either way.
        const int close = period.close % 10 == 9 ? period.close + 1 : period.close;
        if (period.open <= minuteOfDay && minuteOfDay <= close) {
            found = before + minuteOfDay - period.open;
            return false;
        }
        before += close - period.open;
        return true;
    });
    return found;
}

DWORD TradingOffsetToTime(DWORD date, int offset, const MarketKindEntry* entry) {
    if (entry == nullptr)
        return 0;
    if (offset > entry->totalMinutes)
        offset = entry->totalMinutes;
    int before = 0;
    int minuteOfDay = -1;
    ForEachSession(entry, [&](const TradingPeriod& period) {
        if (period.open < 0)
            return true;
        const int length = SessionLength(period);
        // An offset on a boundary belongs to the earlier session: 120 minutes into 570-690 and
        // 780-900 is 11:30, not 13:00.
        if (offset <= before + length) {
            // Wraps past midnight: 200 minutes after 21:00 is 1460, which becomes 20, or 00:20.
            minuteOfDay = (period.open + offset - before) % kMinutesPerDay;
            return false;
        }
        before += length;
        return true;
    });
    if (minuteOfDay < 0)
        return 0;
    const int year = static_cast<int>(date / 10000);
    const int month = static_cast<int>(date / 100 % 100);
    const int day = static_cast<int>(date % 100);
    const CTime onDate(year, month, day, minuteOfDay / 60, minuteOfDay % 60, 0);
    // A night session's minutes lie on another calendar day than the trading date.
    const CTime moved = SessionCalendarTime(entry->market, entry->periods, onDate);
    if (moved == onDate)
        return MakeMinuteKey(year, month, day, minuteOfDay / 60, minuteOfDay % 60);
    return MakeMinuteKeyOfTime(moved.GetTime());
}

int TradingMinuteAt(int count, int offset, const MarketKindEntry* entry) {
    if (entry == nullptr || count <= 0)
        return 0;
    int lastEnd = 0;
    int found = -1;
    ForEachSession(entry, [&](const TradingPeriod& period) {
        const int length = SessionLength(period);
        // Here offset is what remains after the sessions already passed, and the minute found is
        // not wrapped at midnight.
        if (offset >= 0 && length >= offset) {
            found = period.open + offset;
            return false;
        }
        lastEnd = period.close;
        offset -= length;
        return true;
    });
    return found >= 0 ? found : lastEnd;
}

bool IsBarIncomplete(const StockDay& bar) {
    return bar.date == 0 || bar.open == 0 || bar.high == 0 || bar.low == 0 || bar.close == 0;
}

time_t PackedBarTime(DWORD packed) {
    // Tells the two forms apart: 20240305 gives the year 2024, whereas 3403050935 gives 340305.
    const DWORD head = packed / 10000u;
    std::tm local{};
    local.tm_isdst = -1;
    if (head >= 1901 && head <= 2099) {
        local.tm_year = static_cast<int>(head) - 1900;
        local.tm_mon = static_cast<int>(packed / 100 % 100) - 1;
        local.tm_mday = static_cast<int>(packed % 100);
    } else if (head > 2100) {
        // Keys count years from 1990 and std::tm from 1900, hence the 90.
        local.tm_year = static_cast<int>(packed / 100000000u) + 90;
        local.tm_mon = static_cast<int>(packed / 1000000u % 100) - 1;
        local.tm_mday = static_cast<int>(packed / 10000u % 100);
        local.tm_hour = static_cast<int>(packed / 100u % 100);
        local.tm_min = static_cast<int>(packed % 100);
    } else {
        return -1;
    }
    // Checked before mktime, which would carry an hour of 24 into the next day instead of
    // rejecting it.
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 ||
        local.tm_hour > 23 || local.tm_min > 59)
        return -1;
    return std::mktime(&local);
}
