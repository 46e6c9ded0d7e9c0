// Arbitrary bytes as the news-event service's answer for an instrument, read and grouped by the bars
// of each period that shows events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lmr/chart/kline/news_event_marks.h"
#include "lmr/frame/news_event_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<NewsEventInfo> events;
    if (!ReadNewsEventList(std::string(reinterpret_cast<const char*>(data), size), &events))
        return 0;
    for (int period : {5, 6, 12})
        for (int open : {-1, 0, 570, 1439})
            GroupNewsEvents(events, "600000", period, [open](const EventTime&) { return open; });
    return 0;
}
