#pragma once
// The chart periods a drawing line knows and the two time encodings of its anchors: YYYYMMDD on
// day-class periods, (year - 1990) * 100000000 + month * 1000000 + day * 10000 + hour * 100 +
// minute on minute-class periods. A line's per-period visibility flags are indexed 1 to 14 in order
// of bar length. The date moves here follow the markets whose trading day starts the evening before.
#include "platform/base/win_types.h"

namespace line_periods {

constexpr int kDay = 6;
constexpr int kWeek = 7;
constexpr int kMonth = 8;
constexpr int kQuarter = 13;
constexpr int kYear = 14;
constexpr int kFiveMinutes = 2;
// Visibility flags: entry 0 (every period) and one per period index.
constexpr int kFlagCount = 15;
// A time at or above this (as an unsigned 32-bit value) is minute-encoded.
constexpr double kFirstMinuteKey = 99991231;

// How a market's trading day meets midnight.
enum class NightKind { None, EveningSession, SpecialSession };

// -1 outside the table.
int PeriodIndexToCode(int index);
int PeriodCodeToIndex(int code);
bool IsDayClassPeriod(int code);
// Minutes of one bar of a minute-class period; 0 for other codes.
int PeriodBarMinutes(int code);
bool IsMinuteEncoded(double time);

// A minute key to the day key of its trading day: before or at the open of the first session a
// night market's minute belongs to the previous trading day (Friday for a Monday). Times below
// 100000000 are left as they are.
double MinuteKeyToDayKey(double time, int openMinute, NightKind night);
// A day key to the minute key of its first session's open; years of 10000 or more are left.
double DayKeyToMinuteKey(double time, int openMinute, int secondCloseMinute, NightKind night);
// Minutes since 1970-01-01 00:00 of a day key (dayKey) or a minute key.
long long KeyToMinutes(double time, bool dayKey);
// The minute key of a date and minute of the day.
double MakeMinuteKey(int year, int month, int day, int minuteOfDay);

} // namespace line_periods
