// Reads arbitrary bytes as an RSS item's date text and as its description's HTML.
#include "lmr/info/news/flash/rss_detail_info.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    NormalizeRssDate(text.c_str());
    CleanFeedHtml(text.c_str());
    return 0;
}
