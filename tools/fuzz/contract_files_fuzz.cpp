// Reads arbitrary bytes as a contract file of the simulated-trading side: whole records or none,
// every text inside its field.
#include "lmr/tools/trading/contract_tables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto records = ReadContractRecords(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.size() * ContractFeeRecord::kSize != (records.empty() ? 0 : size))
        __builtin_trap();
    for (const ContractFeeRecord& record : records)
        if (record.keyCode.GetLength() > 40 || record.name.GetLength() > 21 ||
            record.tradingCode.GetLength() > 87)
            __builtin_trap();
    return 0;
}
