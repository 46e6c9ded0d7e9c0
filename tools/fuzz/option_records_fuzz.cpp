// Reads arbitrary bytes as a buffer of Hong Kong option records: the months must cover every whole
// record once, in order, each starting where the contract key over a hundred changes.
#include "lmr/tools/dialogs/option_records.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<UOQQStockRealTime> records;
    std::vector<tagUOQQsrtDateInfo> months;
    const bool read = ReadOptionRecords(data, size, records, months);
    if (records.size() != size / sizeof(UOQQStockRealTime) || read != !records.empty())
        __builtin_trap();
    int next = 0;
    for (const tagUOQQsrtDateInfo& month : months) {
        if (month.first != next || month.last < month.first ||
            month.key != records[static_cast<size_t>(next)].key)
            __builtin_trap();
        for (int i = month.first + 1; i <= month.last; ++i) {
            if (records[static_cast<size_t>(i)].key / 100 != records[static_cast<size_t>(i - 1)].key / 100)
                __builtin_trap();
        }
        next = month.last + 1;
    }
    if (next != static_cast<int>(records.size()))
        __builtin_trap();
    return 0;
}
