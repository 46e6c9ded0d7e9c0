// Reads arbitrary bytes as the price-alarm file, and writes back what was read: a second read of the
// written bytes must give the same records, whole.
#include "lmr/tools/alarms/alarm_stocks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const AlarmFileContent content =
        ReadAlarmFile(std::string_view(reinterpret_cast<const char*>(data), size));
    AlarmStockList list;
    for (const HqAlarmStockPriData& record : content.records)
        list.push_back(std::make_unique<HqAlarmStockPriData>(record));
    const AlarmFileContent again = ReadAlarmFile(WriteAlarmFile(list));
    if (!again.whole || again.records.size() != content.records.size())
        std::abort();
    return 0;
}
