/*
 * Sorts news events under the K-line bars they belong to. Each event is filtered by instrument
 * code and period tag, its time text is parsed, and the time is turned into a bar key with the
 * opening minute the caller's function supplies. Events with equal keys that follow one another
 * share a group, their texts shortened on the way in.
 */
#include "lmr/chart/kline/news_event_marks.h"

#include "lmr/chart/drawing/figures/kline_time_keys.h"

#include "common/config/whole_characters.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr int kDayPeriod = 6;
constexpr int kSixtyMinutePeriod = 5;
constexpr int kFourHourPeriod = 12;
// The sizes of the texts an event mark keeps, with their terminators.
constexpr int kThemeSize = 64;
constexpr int kTitleSize = 1024;
constexpr int kIdSize = 65;
constexpr int kTimeSize = 65;

// Cut where a character ends: these are the server's GBK texts.
CString Cut(const CString& text, int size) {
    // One byte of the size is left for the terminator, so a title keeps at most 1023 bytes.
    return LeftWholeCharacters(text, size - 1);
}

const char* PeriodTag(int period) {
    switch (period) {
    case kDayPeriod:
        return "D";
    case kSixtyMinutePeriod:
        return "60";
    case kFourHourPeriod:
        return "240";
    default:
        return nullptr;
    }
}

// The day a number of days back, as a date key.
DWORD DaysBack(const EventTime& time, int days) {
    std::tm day{};
    day.tm_year = time.year - 1900;
    day.tm_mon = time.month - 1;
    // May be zero or negative; timegm carries it into the month before, so one day back from
    // 2024-03-01 gives 20240229.
    day.tm_mday = time.day - days;
    day.tm_hour = 12;
    const time_t moved = timegm(&day);
    std::tm shown{};
    gmtime_r(&moved, &shown);
    return static_cast<DWORD>((shown.tm_year + 1900) * 10000 + (shown.tm_mon + 1) * 100 + shown.tm_mday);
}

} // namespace

bool ReadEventTime(const CString& text, EventTime* out) {
    EventTime time;
    char rest = 0;
    const int read = std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &time.year, &time.month, &time.day,
                                 &time.hour, &time.minute, &time.second, &rest);
    // Exactly six fields must be read: a seventh means that something follows the seconds, fewer
    // that the text broke off or has other separators. *out is written only on success.
    if (read != 6 || time.year < 1990 || time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31 ||
        time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59)
        return false;
    *out = time;
    return true;
}

DWORD EventBarKey(int period, const EventTime& time, int openMinute) {
    const DWORD date = static_cast<DWORD>(time.year * 10000 + time.month * 100 + time.day);
    if (openMinute < 0)
        return date;
    const int t = time.hour * 60 + time.minute;
    if (period == kSixtyMinutePeriod || period == kFourHourPeriod) {
        const int step = period == kSixtyMinutePeriod ? 60 : 240;
        // Bars are counted in steps from the opening, and the division drops the minutes of the
        // bar's end. With opening 570 (9:30) and step 60, 10:45 is 645: one full step has passed,
        // the bar ends at 690 (11:30) and the hour is 11. Before the opening the steps are counted
        // backwards.
        const int hour = t < openMinute ? (openMinute - ((openMinute - t) / step + 1) * step) / 60
                                        : (((t - openMinute) / step + 1) * step + openMinute) / 60;
        return MakeMinuteKey(time.year, time.month, time.day, hour, 0);
    }
    if (t >= openMinute)
        return date;
    // Before the day's trading: the bar of the weekday before.
    const int weekday = DayOfWeek(time.year, time.month, time.day);
    // DayOfWeek counts from Monday as 0: Sunday (6) goes back two days and Monday (0) three, both
    // to Friday; other days go back one.
    return DaysBack(time, weekday == 6 ? 2 : weekday == 0 ? 3 : 1);
}

std::vector<NewsEventGroup> GroupNewsEvents(const std::vector<NewsEventInfo>& events, const CString& code,
                                            int period, const OpenMinuteOf& openMinuteOf) {
    std::vector<NewsEventGroup> groups;
    const char* tag = PeriodTag(period);
    if (tag == nullptr)
        return groups;
    for (const NewsEventInfo& event : events) {
        EventTime time;
        if (event.code.CompareNoCase(code) != 0 || event.period.Find(tag) < 0 ||
            !ReadEventTime(event.time, &time))
            continue;
        if (period == kDayPeriod)
            time.minute = 0;
        const DWORD key = EventBarKey(period, time, openMinuteOf(time));
        // Only the last group is compared, so events of one bar must follow one another among the
        // kept ones to share a group.
        if (groups.empty() || groups.back().key != key)
            groups.push_back(NewsEventGroup{key, {}});
        groups.back().entries.push_back(
            NewsEventEntry{Cut(event.theme, kThemeSize), Cut(event.title, kTitleSize),
                           Cut(event.newsId, kIdSize), Cut(event.time, kTimeSize)});
    }
    return groups;
}
