// Reads arbitrary bytes as the block analysis's item file.
#include "formix/analysis/block_analysis_items.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ListColHandName> columns = FixedBlockColumns();
    ParseItemFile(std::string_view(reinterpret_cast<const char*>(data), size), columns);
    ItemFileText(columns);
    return 0;
}
