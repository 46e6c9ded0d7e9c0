// Takes arbitrary bytes as the block report's quote answer (0x0202) into a quote cache; the answer's
// text lines go nowhere.
#include "lmr/analysis/block_report_cache.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BlockReportCache cache;
    cache.CopyNowData(data, size, "/dev/null");
    for (const auto& [code, quote] : cache.quotes)
        FindBlockQuote(cache.quotes, quote->code);
    return 0;
}
