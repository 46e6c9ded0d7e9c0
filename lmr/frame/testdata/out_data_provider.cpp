// A stand-in data-provider library for the tests of the configured entries: "GetOutData" answers the
// number it was given for the request text "查询" (GBK) and -1 for any other text.
#include "common/config/out_data_buffer.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) int GetOutData(COutDataBuffer* buffer, DWORD, DWORD third) {
    static const char kAsked[] = "\xb2\xe9\xd1\xaf";
    if (buffer == nullptr || buffer->m_pData == nullptr ||
        std::strcmp(reinterpret_cast<const char*>(buffer->m_pData), kAsked) != 0)
        return -1;
    return static_cast<int>(third);
}
