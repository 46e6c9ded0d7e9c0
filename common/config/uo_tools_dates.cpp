#include "common/config/hq_time_man.h"
#include "common/config/uo_tools.h"
#include "platform/base/win_time.h"

namespace {

int ClampedDatePart(int value, int low, int high, int fallback) {
    return value < low || value > high ? fallback : value;
}

} // namespace

time_t CUOTools::LongToTime(DWORD packed, DWORD) {
    if (packed == 0)
        return 0;
    const DWORD whole = packed;
    const DWORD v = packed % 100000000;
    const int c = static_cast<int>(v / 10000);
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = static_cast<int>(v % 10000 / 100);
    int minute = static_cast<int>(v % 100);
    if (c < 1970) {
        month = c / 100;
        day = c % 100;
        year = static_cast<int>(whole / 100000000) + 1990;
    } else if (c <= 2037) {
        year = c;
        month = hour;
        day = minute;
        hour = 0;
        minute = 0;
    } else {
        year = 2037;
    }
    day = ClampedDatePart(day, 1, 31, 1);
    month = ClampedDatePart(month, 1, 12, 1);
    hour = ClampedDatePart(hour, 0, 24, 0);
    minute = ClampedDatePart(minute, 0, 60, 0);
    const time_t time = CTime(year, month, day, hour, minute, 0).GetTime();
    return time < 0 ? 0 : time;
}

CString CUOTools::FormatChineseDate(LONG date, LONG time) {
    int year = date / 10000;
    int month = 0;
    int day = 0;
    if (year < 1900) {
        month = year / 100;
        day = year % 100;
        year = CTime::GetCurrentTime().GetYear();
    } else if (year <= 2037) {
        month = date / 100 % 100;
        day = date % 100;
    } else {
        year = 2037;
    }
    CString text;
    text.Format("%d年%d月%d日", year, ClampedDatePart(month, 1, 12, 1), ClampedDatePart(day, 1, 31, 1));
    if (time != 0) {
        CString clock;
        clock.Format("%d时%d分%d秒", time / 10000, time / 100 % 100, time % 100);
        text += clock;
    }
    return text;
}

LONG CUOTools::CurrentTimeNumber() {
    const CTime now = CTime::GetCurrentTime();
    return now.GetHour() * 10000 + now.GetMinute() * 100 + now.GetSecond();
}

LONG CUOTools::TodayNumber() {
    return CHQTimeMan::TimeToLong(CTime::GetCurrentTime().GetTime());
}

LONG CUOTools::PreviousWorkday(LONG date) {
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    if (year < 1900 || month > 12 || day < 1 || day > 31)
        return -1;
    const CTime midnight(year, month, day, 0, 0, 0);
    // 1 = Sunday, 2 = Monday.
    const int weekday = midnight.GetDayOfWeek();
    const int back = weekday == 1 ? 2 : weekday == 2 ? 3 : 1;
    return CHQTimeMan::TimeToLong(
        CTime(midnight.GetYear(), midnight.GetMonth(), midnight.GetDay() - back, 0, 0, 0).GetTime());
}
