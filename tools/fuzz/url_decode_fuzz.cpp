/*
 * Passes arbitrary bytes to UrlDecode and drops the result, so only crashes count.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/config/url_coding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UrlDecode(CString(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
