// Loads arbitrary bytes as both alarm files: the definitions with their conditions, then the hits.
#include "common/config/archive_file.h"
#include "common/formula/alarm_records.h"
#include "common/stock/stock_user_info.h"
#include "formix/alarm/alarm_files.h"
#include "platform/base/archive.h"

#include <cstddef>
#include <cstdint>

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static StockUserInfo known;
    AlarmList alarms;
    LONG period = 5;
    LoadArchiveBytes(data, size, [&](CArchive& ar) {
        ReadAlarmConditions(ar, alarms, period, [](const CodeInfo& code) -> StockUserInfo* {
            return code.market & 1 ? &known : nullptr;
        });
    });
    AlarmHitList hits;
    WORD options = 0;
    LoadArchiveBytes(data, size, [&](CArchive& ar) { ReadAlarmHits(ar, options, hits); });
    return 0;
}
