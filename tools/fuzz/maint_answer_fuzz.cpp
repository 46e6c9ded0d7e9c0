// Reads arbitrary bytes as a data-download answer, its market list and a prompt answer.
#include "lmr/tools/data/maint_records.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto answer = ParseMaintAnswer(data, size))
        (void)answer->data.size();
    ParseMaintMarketList(data, size);
    ParseMaintPrompt(data, size);
    return 0;
}
