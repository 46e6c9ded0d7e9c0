/*
 * Translates period codes to bar-length indexes and bar minutes, and converts anchor times between
 * day keys and minute keys. Two constant tables answer the period lookups and nothing is stored
 * between calls, so they may come in any order. Both key conversions unpack a date, turn it into a
 * day count with DaysFromCivil, step that count for night markets and rebuild the date with
 * CivilFromDays, so month and year ends carry by themselves.
 */
#include "lmr/chart/drawing/figures/line_periods.h"

#include "platform/base/civil_days.h"

#include <cmath>
#include <cstdint>

namespace line_periods {

namespace {

struct PeriodEntry {
    int code;
    int barMinutes;
};

// By period index 1..14.
constexpr PeriodEntry kPeriods[] = {{1, 1},   {15, 3}, {2, 5},      {16, 10},     {3, 15},    {4, 30},   {5, 60},
                                    {11, 120}, {12, 240}, {kDay, 0}, {kWeek, 0}, {kMonth, 0}, {kQuarter, 0}, {kYear, 0}};
// Minute-class codes without an index of their own.
constexpr PeriodEntry kUnindexedPeriods[] = {{9, 5}, {10, 180}};

// The second remainder keeps dates before 1970 in 0..6, since % gives a negative result for a
// negative count. Day 4, 1970-01-05, is the first Monday counted.
bool IsMonday(int64_t days) {
    // 1970-01-01 was a Thursday.
    return ((days % 7) + 7) % 7 == 4;
}

} // namespace

int PeriodIndexToCode(int index) {
    return index >= 1 && index <= 14 ? kPeriods[index - 1].code : -1;
}

int PeriodCodeToIndex(int code) {
    for (int i = 0; i < 14; ++i)
        if (kPeriods[i].code == code)
            return i + 1;
    return -1;
}

bool IsDayClassPeriod(int code) {
    return code == kDay || code == kWeek || code == kMonth || code == kQuarter || code == kYear;
}

// Codes 9 and 10 have a bar length but no index, so they are found only in the second table. A
// day-class code and an unknown code both give 0.
int PeriodBarMinutes(int code) {
    for (const PeriodEntry& entry : kPeriods)
        if (entry.code == code)
            return entry.barMinutes;
    for (const PeriodEntry& entry : kUnindexedPeriods)
        if (entry.code == code)
            return entry.barMinutes;
    return 0;
}

bool IsMinuteEncoded(double time) {
    return static_cast<uint32_t>(static_cast<int64_t>(time)) >= static_cast<uint32_t>(kFirstMinuteKey);
}

long long KeyToMinutes(double time, bool dayKey) {
    const int64_t t = static_cast<int64_t>(std::llround(time));
    if (dayKey)
        return DaysFromCivil(t / 10000, static_cast<int>(t % 10000 / 100), static_cast<int>(t % 100)) * 1440;
    const int64_t days = DaysFromCivil(t / 100000000 + 1990, static_cast<int>(t % 100000000 / 1000000),
                                       static_cast<int>(t % 1000000 / 10000));
    return days * 1440 + t % 10000 / 100 * 60 + t % 100;
}

// The factors are doubles because a 32-bit int would overflow from 2012 on (22 * 100000000).
// Minute 570 becomes 9 * 100 + 30, so the key ends in 0930.
double MakeMinuteKey(int year, int month, int day, int minuteOfDay) {
    return (year - 1990) * 100000000.0 + month * 1000000.0 + day * 10000.0 + (minuteOfDay / 60) * 100.0 +
           minuteOfDay % 60;
}

double MinuteKeyToDayKey(double time, int openMinute, NightKind night) {
    const int64_t t = static_cast<int64_t>(time);
    if (t < 100000000)
        return time;
    const int year = static_cast<int>(t / 100000000 + 1990);
    const int month = static_cast<int>(t % 100000000 / 1000000);
    const int day = static_cast<int>(t % 1000000 / 10000);
    const int minute = static_cast<int>(t % 10000 / 100 * 60 + t % 100);
    int64_t days = DaysFromCivil(year, month, day);
    // The open minute itself still counts as the previous day. With an open of 480, Tuesday
    // 2024-01-02 00:30 gives 20240101, and Monday 2024-01-01 00:30 gives 20231229.
    if (minute <= openMinute && night != NightKind::None)
        days -= IsMonday(days) ? 3 : 1;
    const CivilDate date = CivilFromDays(days);
    return static_cast<double>(date.year) * 10000.0 + date.month * 100.0 + date.day;
}

double DayKeyToMinuteKey(double time, int openMinute, int secondCloseMinute, NightKind night) {
    const int64_t t = static_cast<int64_t>(time);
    const int year = static_cast<int>(t / 10000);
    // A minute key from 1991 on lands here: 3401021000 / 10000 is 340102, so a time already
    // converted passes through.
    if (year >= 10000)
        return time;
    int64_t days = DaysFromCivil(year, static_cast<int>(t % 10000 / 100), static_cast<int>(t % 100));
    // The key names a day; its time of day is midnight.
    constexpr int m = 0;
    const bool monday = IsMonday(days);
    if (night == NightKind::EveningSession) {
        if (monday) {
            if (m < openMinute) {
                if (m <= secondCloseMinute)
                    days -= 2;
            } else {
                days -= 3;
            }
        } else if (openMinute <= m) {
            days -= 1;
        }
    } else if (night == NightKind::SpecialSession && openMinute <= m) {
        days -= monday ? 3 : 1;
    }
    const int64_t minutes = days * 1440 + openMinute;
    // Rounds down rather than toward zero, to agree with the wrapped minute of day below: -1 gives
    // day -1 and minute 1439, the last minute of 1969.
    const CivilDate date = CivilFromDays(minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440);
    const int minuteOfDay = static_cast<int>(((minutes % 1440) + 1440) % 1440);
    return MakeMinuteKey(static_cast<int>(date.year), date.month, date.day, minuteOfDay);
}

} // namespace line_periods
