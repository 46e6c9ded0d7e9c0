#pragma once
// The packed bar times of the K-line series and the calendar and trading-session arithmetic around
// them. A bar time is a date key YYYYMMDD, a minute key (year - 1990) * 100000000 + MMDDhhmm (unsigned:
// keys from 2012 on pass the signed range) or a second key MMDDhhmmss. Sessions are the market kind's
// trading periods in minutes of the day; a close below its open runs past midnight.
#include "common/stock/bar_records.h"
#include "common/stock/bourse_info.h"
#include "platform/base/win_time.h"

#include <ctime>

// The minute key of the fields; a year of 0 gives 0. Years outside 1990..2089 wrap as the stored keys
// always did: before 2000 the year's last digit, from 2000 on its last two digits plus 10.
DWORD MakeMinuteKey(int year, int month, int day, int hour, int minute);
// The minute key of a local time; 0 for a null time.
DWORD MakeMinuteKeyOfTime(time_t time);
// MMDDhhmmss of a local time; 0 for a null time.
DWORD MakeSecondKey(time_t time);
DWORD MinuteKeyToDate(DWORD key);

// 0 = Monday .. 6 = Sunday.
int DayOfWeek(int year, int month, int day);
int DaysInMonth(int year, int month);
// Only the month moves; the day is not clamped.
void AddMonths(SYSTEMTIME& record, int months);
// Days forward; a Saturday or Sunday reached moves on to the Monday.
void AddDays(SYSTEMTIME& record, int days);
// The time of the next bar of a minute period 1..5 on the exchange day of 09:30-11:30 and 13:00-15:00.
void NextMinuteBarTime(SYSTEMTIME& record, int period);

// The position of a minute of the day inside the trading day counted over the sessions; a close
// ending in 9 counts one minute more. -1 outside every session, -2 without an entry.
int SessionOffsetOf(int minuteOfDay, const MarketKindEntry* entry);
// The minute key of the clock time offset trading minutes into the day of date (YYYYMMDD); 0 without
// an entry.
DWORD TradingOffsetToTime(DWORD date, int offset, const MarketKindEntry* entry);
// The minute of the day offset trading minutes into the sessions; the last close when they run out.
int TradingMinuteAt(int count, int offset, const MarketKindEntry* entry);
// A bar without time or with a zero price is not a bar to keep.
bool IsBarIncomplete(const StockDay& bar);

// The local time of a packed bar time (date key at midnight, or minute key); -1 when it is not valid.
time_t PackedBarTime(DWORD packed);
