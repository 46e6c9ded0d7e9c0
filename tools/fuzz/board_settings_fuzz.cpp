// Feeds arbitrary text to the floating watch board's readers of its settings values: a chart's
// "market;code;flag;" and a chart's indicator entries.
#include "lmr/grid/board_settings.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CString value(text.c_str());
    MutiObjectInfo chart;
    ParseBoardChart(value, &chart);
    ParseBoardIndicators(value);
    return 0;
}
