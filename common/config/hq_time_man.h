#pragma once
// Date and time numbers of market data, settings and logs: dates as yyyymmdd, times of day as
// hhmmss, converted to and from local time values (seconds since 1970) and display texts.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <ctime>

class CHQTimeMan {
public:
    CHQTimeMan() = delete;

    // 1971 to 2038.
    static BOOL IsValidYear(int year);
    // A value above 9999 is a date number and is reduced to its year first.
    static BOOL IsLeapYear(int year);
    // Days of month index 0-11; 30 for an index above 11.
    static int DaysInMonth(int year, int monthIndex);
    // A real date of a valid year whose midnight is not later than now.
    static BOOL IsValidDate(LONG date);
    // Midnight of a valid date; 0 otherwise.
    static time_t LongDateToTime(LONG date);
    // Midnight of a date number, checked or not: the caller has a date it trusts.
    static time_t MidnightOfDate(LONG date);
    static LONG TimeToLong(time_t time);
    // The first Monday on or after the first of the month, weeks × 7 days later.
    static LONG FirstMondayNumber(int year, int monthIndex, int weeks);
    // Today at the time of day of "hh:mm:ss".
    static time_t ParseClockText(const CString& text);
    static CString FormatClock(time_t time);
    // Whether the time of day lies in the period; a period whose start is not before its end runs
    // past midnight, and 00:00 itself is outside it.
    static BOOL IsTimeInPeriod(time_t time, time_t start, time_t end);
    // The current year with the month and day of a MMDDhhmm value.
    static LONG DateOfThisYear(LONG packed);
    // "yyyy年mm月dd日" for a date above 19710101, then "hh:mm:ss" for a time of 0 or more.
    static CString FormatDateTimeText(LONG date, LONG time);
};
