// The answer to a condition stock request as a server sends it, read for its codes.
#include "lmr/account/condition_stock_records.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadConditionStockCodes(data, size);
    return 0;
}
