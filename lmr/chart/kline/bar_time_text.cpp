/*
 * Turns packed bar times into display text and finds the trading session and bar end around a
 * clock time. DecodeBarClock checks and splits the packed value for both text functions, which
 * return an empty string when it refuses. BarSpanText then counts in trading minutes from the
 * market's entry to find where the bar began. The two session functions work on time_t and leave
 * their outputs untouched when they return FALSE.
 */
#include "lmr/chart/kline/bar_time_text.h"

#include "lmr/chart/drawing/figures/kline_time_keys.h"

namespace {

struct BarClock {
    std::tm local{};
    time_t time = -1;
    bool minuteForm = false;
};

// Decodes and checks a packed time; false for anything that is not a valid time.
bool DecodeBarClock(DWORD packed, BarClock& out) {
    // A plain date has its year in front: 20240315 gives 2024 and is the day form, while a head
    // above 2100 is the minute form.
    const DWORD head = packed / 10000u;
    if (packed == 0 || head <= 1900 || head == 2100)
        return false;
    out.minuteForm = head > 2100;
    out.time = PackedBarTime(packed);
    if (out.time == -1)
        return false;
    localtime_r(&out.time, &out.local);
    return true;
}

// The weekday names by tm_wday (0 = Sunday); Sunday's own name only where the bar's own day is named.
const char* WeekdayName(int wday, bool nameSunday) {
    static const char* const kNames[] = {"日", "一", "二", "三", "四", "五", "六"};
    if (wday == 0 && !nameSunday)
        return "";
    return wday >= 0 && wday <= 6 ? kNames[wday] : "";
}

CString DateText(const std::tm& t) {
    CString text;
    text.Format("%d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

CString ClockText(int hour, int minute) {
    CString text;
    text.Format("%02d:%02d", hour, minute);
    return text;
}

std::tm LocalOf(time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// Reads the hour of a key whose last four digits are HHMM: 0935 gives 9 here and 35 in KeyMinute.
int KeyHour(DWORD key) {
    return static_cast<int>(key / 100 % 100);
}

int KeyMinute(DWORD key) {
    return static_cast<int>(key % 100);
}

} // namespace

int MinutesPerBarOfPeriod(int period, int customMinutes) {
    switch (period) {
    case 1:
        return 1;
    case 2:
        return 5;
    case 3:
        return 15;
    case 4:
        return 30;
    case 5:
        return 60;
    case 11:
        return 120;
    case 12:
        return 240;
    case 15:
        return 3;
    case 16:
        return 10;
    case 9:
        return customMinutes;
    default:
        // Codes not listed count as their own number of minutes.
        return period;
    }
}

CString BarSpanText(DWORD time, int minutesPerBar, const MarketKindEntry* entry, WORD market) {
    BarClock v;
    if (!DecodeBarClock(time, v))
        return CString();
    const std::tm& now = v.local;
    if (!v.minuteForm)
        return DateText(now) + " 星期" + WeekdayName(now.tm_wday, true);
    if (entry == nullptr || minutesPerBar <= 0)
        return CString();
    const int p = minutesPerBar;
    const int f = SessionOffsetOf(now.tm_hour * 60 + now.tm_min, entry);
    const int k = f / p > 0 ? f / p : 0;
    const DWORD date =
        static_cast<DWORD>((now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday);
    const std::tm previous = LocalOf(v.time - 86400);
    std::tm previousDate = previous;
    const bool monday = now.tm_wday == 1 && (f == -1 || k == 0) && (market & 0xFFF0) == 0x5700;
    const std::tm mondayStart = LocalOf(v.time - p * 60);
    const int total = entry->totalMinutes;
    // A stamp at offset 15 with 5-minute bars gives k 3 and a start at offset 10, so the span
    // covers 10 to 15.
    int startOffset = (k - 1) * p;
    // A stamp at the opening closes the last bar of the day before: with 240 minutes in bars of 5
    // it starts at offset 235.
    if (k == 0)
        startOffset = total % p != 0 ? total % p : total - p;
    const DWORD s = TradingOffsetToTime(date, startOffset, entry);
    const int sOffset = SessionOffsetOf(KeyHour(s) * 60 + KeyMinute(s), entry);
    int startHour = KeyHour(s);
    int startMinute = KeyMinute(s);
    // A 24-hour day that the bars do not divide evenly ends in a short bar: with 50 minutes 1440 %
    // 50 leaves 40, so the start lies 40 minutes before the stamp.
    if (total == 1440 && k == 0 && 1440 % p != 0) {
        const std::tm shifted = LocalOf(v.time - (1440 % p) * 60);
        startHour = shifted.tm_hour;
        startMinute = shifted.tm_min;
    }
    const DWORD b = TradingOffsetToTime(date, k * p, entry);
    int fromHour = KeyHour(b);
    int fromMinute = KeyMinute(b);
    if (monday) {
        // The first bar of a week on these markets starts one bar before the stamp.
        previousDate = mondayStart;
        startHour = fromHour = mondayStart.tm_hour;
        startMinute = fromMinute = mondayStart.tm_min;
    }
    const auto spanText = [&](int fromH, int fromM, int refHour) {
        // A start hour later than the end hour means the bar crossed midnight, as 23:55 to 00:00
        // does, so it takes the earlier day's date.
        const bool dayBefore = refHour > now.tm_hour;
        const CString weekday =
            dayBefore ? WeekdayName(previous.tm_wday, false) : WeekdayName(now.tm_wday, true);
        return DateText(dayBefore ? previousDate : now) + " " + ClockText(fromH, fromM) + "～" +
               ClockText(now.tm_hour, now.tm_min) + " " + weekday;
    };
    // A stamp off the bar grid closes a short bar, which starts at the last full step: offset 12
    // with 5-minute bars gives k 2 and a start at 10, because 12 - 5 is more than 5.
    if (f - sOffset > p || (k == 0 && f != 0))
        return spanText(fromHour, fromMinute, KeyHour(b));
    return spanText(startHour, startMinute, KeyHour(s));
}

CString FormatDateTimeText(DWORD time) {
    BarClock v;
    if (!DecodeBarClock(time, v))
        return CString();
    const char* weekday = WeekdayName(v.local.tm_wday, false);
    if (!v.minuteForm)
        return DateText(v.local) + " 星期" + weekday;
    return DateText(v.local) + " " + ClockText(v.local.tm_hour, v.local.tm_min) + " " + weekday;
}

BOOL FindSessionAround(const MarketKindEntry* entry, time_t t, time_t* start, time_t* end) {
    if (entry == nullptr)
        return FALSE;
    const std::tm local = LocalOf(t);
    const int c = local.tm_hour * 60 + local.tm_min;
    for (const TradingPeriod& period : entry->periods) {
        if (period.open == -1 || period.close == -1)
            break;
        // A session reaches from two minutes before its opening through its closing minute: an
        // opening at 570 (09:30) takes in 09:28.
        if (period.open - 2 <= c && c <= period.close) {
            std::tm at = local;
            at.tm_sec = 0;
            at.tm_hour = period.open / 60;
            at.tm_min = period.open % 60;
            *start = std::mktime(&at);
            at = local;
            at.tm_sec = 0;
            at.tm_hour = period.close / 60;
            at.tm_min = period.close % 60;
            *end = std::mktime(&at);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetSessionBarEnd(const MarketKindEntry* entry, int n, long* elapsed, time_t* sessionStart, time_t t,
                      time_t* barEnd) {
    time_t start = 0, end = 0;
    if (n <= 0 || !FindSessionAround(entry, t, &start, &end))
        return FALSE;
    *sessionStart = start;
    *elapsed = static_cast<long>(t - start);
    // n is in seconds: with 300, an elapsed 620 gives 300 × 3 = 900, and exactly 600 gives 900
    // too, so a boundary belongs to the bar after it. The session's end caps the result.
    const time_t candidate = start + static_cast<time_t>(n) * (*elapsed / n + 1);
    *barEnd = candidate > end ? end : candidate;
    return TRUE;
}
