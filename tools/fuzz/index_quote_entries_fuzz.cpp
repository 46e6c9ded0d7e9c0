// A short real-time push as a quote server sends it, read for its entries.
#include "common/stock/index_quote_entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadIndexQuoteEntries(data, static_cast<int>(size));
    return 0;
}
