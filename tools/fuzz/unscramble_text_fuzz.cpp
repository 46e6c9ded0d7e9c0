/*
 * Passes arbitrary bytes to UnscrambleText and drops the result, so only crashes count.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/config/text_scrambler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UnscrambleText(CString(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
