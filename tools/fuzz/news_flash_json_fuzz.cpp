// Reads arbitrary bytes as the news flash's JSON texts: a pushed news item, a pushed economic-data
// release and a page of the news-catch service.
#include "lmr/info/news/flash/flash_news_json.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FlashNewsRecord record;
    ReadFlashNewsFrame(text, &record);
    ReadEconomicDataFrame(text);
    std::vector<FlashNewsRecord> records;
    ReadCatchAnswer(text.c_str(), "2026-03-02 09:30:00", records);
    return 0;
}
