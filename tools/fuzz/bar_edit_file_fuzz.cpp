// Reads arbitrary bytes as a bar file the bar editor loads, for each period that has bar files and
// one that has none.
#include "lmr/tools/data/bar_edit_file.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int period : {kEditMinute1, kEditMinute5, kEditDay, kEditWeek}) {
        std::vector<StockDay> bars;
        if (ParseBarFile(data, size, period, &bars) == BarFileCheck::Bars &&
            bars.size() * sizeof(StockDay) != size)
            __builtin_trap();
    }
    return 0;
}
