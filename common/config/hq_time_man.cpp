/*
 * Converts between packed decimal numbers, local time values and texts. Dates are taken apart and
 * put together by dividing by 10000 and 100, and CTime does the calendar work. The class holds no
 * state, but the functions that need today's date ask for the current time on each call, so their
 * results change with the clock.
 */
#include "common/config/hq_time_man.h"

#include "platform/base/win_time.h"

#include <cstdlib>

namespace {

constexpr int kMinutesPerDay = 1440;

int MinuteOfDay(time_t time) {
    const CTime value(time);
    return value.GetHour() * 60 + value.GetMinute();
}

} // namespace

BOOL CHQTimeMan::IsValidYear(int year) {
    return year >= 1971 && year <= 2038;
}

BOOL CHQTimeMan::IsLeapYear(int year) {
    if (year > 9999)
        year /= 10000;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Month indexes count from 0, so 1 is February and 3, 5, 8 and 10 are April, June, September and
// November.
int CHQTimeMan::DaysInMonth(int year, int monthIndex) {
    if (monthIndex == 1)
        return IsLeapYear(year) ? 29 : 28;
    if (monthIndex == 3 || monthIndex == 5 || monthIndex == 8 || monthIndex == 10 || monthIndex > 11)
        return 30;
    return 31;
}

BOOL CHQTimeMan::IsValidDate(LONG date) {
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    // The fields are checked before a CTime is made of them: 20230229 stops here because February
    // 2023 has 28 days.
    if (!IsValidYear(year) || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month - 1))
        return FALSE;
    return CTime(year, month, day, 0, 0, 0) <= CTime::GetCurrentTime();
}

time_t CHQTimeMan::LongDateToTime(LONG date) {
    if (!IsValidDate(date))
        return 0;
    return MidnightOfDate(date);
}

time_t CHQTimeMan::MidnightOfDate(LONG date) {
    return CTime(date / 10000, date / 100 % 100, date % 100, 0, 0, 0).GetTime();
}

LONG CHQTimeMan::TimeToLong(time_t time) {
    const CTime value(time);
    return value.GetYear() * 10000 + value.GetMonth() * 100 + value.GetDay();
}

// Example: 1 February 2024 is a Thursday, day 5 of the week, so (9 - 5) % 7 = 4 days ahead gives
// the 5th, and two weeks more the 19th.
LONG CHQTimeMan::FirstMondayNumber(int year, int monthIndex, int weeks) {
    const CTime first(year, monthIndex + 1, 1, 0, 0, 0);
    // 1 = Sunday, 2 = Monday.
    const int ahead = (9 - first.GetDayOfWeek()) % 7;
    return TimeToLong(CTime(year, monthIndex + 1, 1 + ahead + weeks * 7, 0, 0, 0).GetTime());
}

// Missing parts count as 0 and a text without a colon is all hour, so "9" means 09:00:00.
time_t CHQTimeMan::ParseClockText(const CString& text) {
    const int first = text.Find(':');
    const int second = first < 0 ? -1 : text.Find(':', first + 1);
    const int hour = std::atoi(first < 0 ? text : text.Left(first));
    const int minute =
        first < 0 ? 0 : std::atoi(second < 0 ? text.Mid(first + 1) : text.Mid(first + 1, second - first - 1));
    const int seconds = second < 0 ? 0 : std::atoi(text.Mid(second + 1));
    const CTime now = CTime::GetCurrentTime();
    return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), hour, minute, seconds).GetTime();
}

CString CHQTimeMan::FormatClock(time_t time) {
    return CTime(time).Format("%H:%M:%S");
}

// Only whole minutes are compared, so an end of 11:30 includes 11:30:59. The dates of the three
// values play no part.
BOOL CHQTimeMan::IsTimeInPeriod(time_t time, time_t start, time_t end) {
    const int t = MinuteOfDay(time);
    const int from = MinuteOfDay(start);
    const int to = MinuteOfDay(end);
    if (from < to)
        return from <= t && t <= to;
    return (t >= from && t < kMinutesPerDay) || (t > 0 && t <= to);
}

// Example: 1051330 / 10000 = 105, which added to 20260000 gives 20260105.
LONG CHQTimeMan::DateOfThisYear(LONG packed) {
    return CTime::GetCurrentTime().GetYear() * 10000 + packed / 10000 % 10000;
}

CString CHQTimeMan::FormatDateTimeText(LONG date, LONG time) {
    CString text;
    if (date > 19710101)
        text.Format("%04d年%02d月%02d日", date / 10000, date / 100 % 100, date % 100);
    if (time >= 0) {
        CString clock;
        clock.Format("%02d:%02d:%02d", time / 10000, time / 100 % 100, time % 100);
        text += clock;
    }
    return text;
}
