// Arbitrary bytes as the news-event service's events of an instrument: six texts per event,
// separated by zero bytes, grouped by the bars of each period that shows events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lmr/chart/news_event_marks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<CString> texts;
    std::string piece;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            texts.emplace_back(piece.c_str());
            piece.clear();
        } else {
            piece.push_back(static_cast<char>(data[i]));
        }
    }
    texts.emplace_back(piece.c_str());
    std::vector<NewsEventInfo> events;
    for (size_t i = 0; i + 6 <= texts.size(); i += 6)
        events.push_back({texts[i], texts[i + 1], texts[i + 2], texts[i + 3], texts[i + 4], texts[i + 5]});
    for (int period : {5, 6, 12})
        for (int open : {-1, 0, 570, 1439})
            GroupNewsEvents(events, "600000", period, [open](const EventTime&) { return open; });
    return 0;
}
