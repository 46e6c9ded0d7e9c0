// A local page's head, as the web view reads it for the charset to decode the page in; the name
// found must come from the head and be a lower-case name.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/page_charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const std::string charset = platform::PageCharset(page);
    for (char c : charset)
        if (std::isupper(static_cast<unsigned char>(c)))
            std::abort();
    if (charset.size() > platform::kPageCharsetScan)
        std::abort();
    return 0;
}
