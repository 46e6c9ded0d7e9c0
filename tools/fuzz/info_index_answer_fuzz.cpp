// An information index answer of any bytes, parsed for every page kind into records and groups.
#include <cstddef>
#include <cstdint>

#include "common/config/comm_notify_record.h"
#include "common/config/info_index_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CommNotifyRecord notify{};
    notify.dwSize = kCommNotifyRecordSize;
    notify.dwType = kCommNotifyData;
    notify.dwDataKind = kCommDataWholePacket;
    notify.dwDataLength = static_cast<DWORD>(size);
    notify.pData = data;
    for (int kind : {kInfoPageF10, kInfoPageIntraday, kInfoPageFeatured, kInfoPageAfterClose}) {
        InfoIndexArray records;
        InfoIndexSubArray groups;
        ParseInfoIndexAnswer(kind, &notify, &records, &groups, FALSE);
        DeleteInfoRecords(records);
        for (INT_PTR i = 0; i < groups.GetSize(); ++i)
            delete groups[i];
    }
    return 0;
}
