// Reads arbitrary bytes as an instrument's order-line file: either every byte is read as whole
// records or nothing is.
#include "lmr/tools/trading/order_line_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<OrderLineRecord> records;
    const bool whole = ParseOrderLines(std::string_view(reinterpret_cast<const char*>(data), size), &records);
    if (whole != (size % sizeof(OrderLineRecord) == 0) ||
        records.size() * sizeof(OrderLineRecord) != (whole ? size : 0))
        std::abort();
    return 0;
}
