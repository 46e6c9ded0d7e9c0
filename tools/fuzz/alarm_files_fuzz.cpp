// Loads arbitrary bytes as both alarm files: the definitions with their conditions, then the hits.
#include "common/formula/alarm_records.h"
#include "common/stock/stock_user_info.h"
#include "formix/alarm/alarm_files.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

template <class Read> void ReadAll(std::vector<BYTE>& bytes, Read read) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    static StockUserInfo known;
    AlarmList alarms;
    LONG period = 5;
    ReadAll(bytes, [&](CArchive& ar) {
        ReadAlarmConditions(ar, alarms, period, [](const CodeInfo& code) -> StockUserInfo* {
            return code.market & 1 ? &known : nullptr;
        });
    });
    AlarmHitList hits;
    WORD options = 0;
    ReadAll(bytes, [&](CArchive& ar) { ReadAlarmHits(ar, options, hits); });
    return 0;
}
