#include "common/config/block_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseBlockFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
