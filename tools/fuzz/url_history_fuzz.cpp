// Reads arbitrary bytes as the browser history file of the favourites window.
#include "lmr/info/web/url_history.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto history = ParseUrlHistory(text);
    SortHistoryNewestFirst(&history);
    return 0;
}
