// Decodes arbitrary bytes as masked quote records, the masks taken from the input's first bytes.
#include "common/config/period_info.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 10)
        return 0;
    DWORD firstMask = 0;
    DWORD secondMask = 0;
    std::memcpy(&firstMask, data, 4);
    std::memcpy(&secondMask, data + 4, 4);
    const CodeInfo code{static_cast<WORD>(data[8] << 8 | data[9]), {}};
    LONG first[28];
    LONG second[6];
    LONG third[20];
    CodeInfo decoded;
    DecodeMaskedQuote(data + 10, size - 10, firstMask, secondMask, first, second, &decoded);
    DecodeMaskedQuoteEx(data + 10, size - 10, first, second, code, third, firstMask, secondMask);
    return 0;
}
