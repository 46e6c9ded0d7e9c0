// Feeds an arbitrary title or pushed text to what the news tables make of outside texts: titles cut
// to a width, the headline of a pushed item, and list times.
#include "lmr/info/news/tables/news_table_texts.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text(bytes.c_str());
    for (int maximum : {-1, 0, 1, 2, 3, 14, 200})
        TruncateTextBytes(text, maximum);
    FlashHeadline(text);
    ListTimeSeconds(text);
    ListTimeWithoutYear(text);
    ColumnListHas(text, "10451");
    return 0;
}
