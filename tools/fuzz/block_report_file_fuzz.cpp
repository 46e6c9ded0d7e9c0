// Reads arbitrary bytes as the block report's saved results ("BlockReport.dat"), with no report to
// fill: every count and string length is checked against the bytes left.
#include "lmr/analysis/block_report_store.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BlockReportStore store;
    if (store.LoadBytes(data, size) == 1)
        store.IsFresh();
    return 0;
}
