// An information index answer of any bytes, parsed for every page kind into records and groups,
// and read as the page frame reads its own: the path fields, the records kept for the answer's
// instrument, and a text block made the report-information table.
#include <cstddef>
#include <cstdint>

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_index_records.h"
#include "common/config/report_info_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CommNotifyRecord notify = WholePacketRecord(data, size);
    for (int kind : {kInfoPageF10, kInfoPageIntraday, kInfoPageFeatured, kInfoPageAfterClose}) {
        InfoIndexArray records;
        InfoIndexSubArray groups;
        ParseInfoIndexAnswer(kind, &notify, &records, &groups, FALSE);
        DeleteInfoRecords(records);
        for (INT_PTR i = 0; i < groups.GetSize(); ++i)
            delete groups[i];
    }
    InfoIndexAnswer answer;
    if (ReadInfoIndexAnswer(data, size, &answer)) {
        InfoIndexArray entries;
        for (int i = 0; i < answer.count; ++i)
            entries.Add(new InfoIndex(answer.records[i]));
        KeepEntriesNamingStock(answer.code, entries);
        DeleteInfoRecords(entries);
        ReplaceReportInfoTable(reinterpret_cast<const char*>(answer.data), static_cast<int>(answer.dataLength));
    }
    return 0;
}
