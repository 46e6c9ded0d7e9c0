// The shape check of a chosen icon file against the program's icon, both made of the fuzzer's bytes:
// the first two bytes give the reference's length, the rest is split there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/config/program_icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const size_t split =
        std::min<size_t>(size - 2, static_cast<size_t>(data[0]) | (static_cast<size_t>(data[1]) << 8));
    const std::string reference(reinterpret_cast<const char*>(data) + 2, split);
    const std::string icon(reinterpret_cast<const char*>(data) + 2 + split, size - 2 - split);
    CompareIconShapeBytes(reference, icon);
    return 0;
}
