#include "lmr/tools/dialogs/option_records.h"

#include <cstring>

bool ReadOptionRecords(const BYTE* bytes, size_t length, std::vector<UOQQStockRealTime>& records,
                       std::vector<tagUOQQsrtDateInfo>& months) {
    records.clear();
    months.clear();
    const size_t count = bytes != nullptr ? length / sizeof(UOQQStockRealTime) : 0;
    if (count == 0)
        return false;
    records.resize(count);
    std::memcpy(records.data(), bytes, count * sizeof(UOQQStockRealTime));
    tagUOQQsrtDateInfo month{records[0].key, 0, 0};
    for (size_t i = 1; i < count; ++i) {
        if (records[i - 1].key / 100 != records[i].key / 100) {
            month.last = static_cast<int>(i) - 1;
            months.push_back(month);
            month = {records[i].key, static_cast<int>(i), 0};
        }
    }
    month.last = static_cast<int>(count) - 1;
    months.push_back(month);
    return true;
}
