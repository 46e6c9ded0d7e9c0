// The icon-resource walk of a program file made of the fuzzer's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/config/program_icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string image(reinterpret_cast<const char*>(data), size);
    std::vector<IconResource> groups, icons;
    FindIconResources(image, groups, icons);
    return 0;
}
