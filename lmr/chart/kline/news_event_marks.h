#pragma once
// The important news events of an instrument, as the news-event service lists them, grouped by the
// bar they fall on: day bars, and 60- and 240-minute bars whose key is the hour the bar ends in.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <vector>

struct NewsEventInfo {
    CString code;
    CString newsId;
    CString title;
    // "YYYY-MM-DD hh:mm:ss".
    CString time;
    // The periods the event is shown in: "D", "60" and/or "240".
    CString period;
    CString theme;
};

// One event kept for a bar, its texts cut to the sizes the marks keep.
struct NewsEventEntry {
    CString theme;
    CString title;
    CString newsId;
    CString time;
};

struct NewsEventGroup {
    DWORD key = 0;
    std::vector<NewsEventEntry> entries;
};

struct EventTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// False for a text not of the service's form.
bool ReadEventTime(const CString& text, EventTime* out);

// The bar key of an event of the period (6 day, 5 sixty minutes, 12 two hundred forty minutes) in a
// market whose first session opens at openMinute (-1: no trading hours known).
DWORD EventBarKey(int period, const EventTime& time, int openMinute);

// The minute the first session opens on the event's day (-1: no trading hours known): a market's
// hours can change with the season.
using OpenMinuteOf = std::function<int(const EventTime&)>;

// The events of the instrument's code shown in the period, one group per bar key in list order; none
// for a period other than day, 60 or 240 minutes. Events whose time is not readable are passed over.
std::vector<NewsEventGroup> GroupNewsEvents(const std::vector<NewsEventInfo>& events, const CString& code,
                                            int period, const OpenMinuteOf& openMinuteOf);
