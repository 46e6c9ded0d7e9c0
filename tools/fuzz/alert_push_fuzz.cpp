// Feeds arbitrary bytes as pushed price alerts and as a pushed information record's title.
#include "lmr/tools/prompt/info_push_record.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::unique_ptr<AlartTextData>> texts;
    BuildAlertTexts(data, size, texts);
    InfoPushRecord record;
    memcpy(&record, data, size < sizeof(record) ? size : sizeof(record));
    SplitPushHeading(record.Title(), false, "");
    return 0;
}
