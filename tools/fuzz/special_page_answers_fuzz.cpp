// Feeds arbitrary bytes as the financial chart page's answer to its reader and keeps the year ends.
#include "lmr/views/graphic_finance_view.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<FinanceChartRecord> records = ReadFinanceAnswer(data, size);
    KeepYearEnds(records);
    return 0;
}
