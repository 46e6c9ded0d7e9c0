/*
 * Lays a text and a 32-bit value out as one zero-filled buffer, sized before anything is written
 * so that the fields and the text go straight to fixed offsets.
 */
#include "lmr/frame/file_request.h"

#include "platform/base/byte_fields.h"

#include <cstring>

namespace {
constexpr size_t kFileRequestHead = 20;
constexpr size_t kFileRequestTextAt = 28;
constexpr size_t kFileRequestUnit = 8;
} // namespace

std::vector<BYTE> BuildFileRequest(const char* text, BYTE headByte, DWORD value) {
    const DWORD length = text != nullptr ? static_cast<DWORD>(std::strlen(text)) : 0;
    // The 9 is the 8 bytes of value and length plus one more, so 7 characters take 2 units and 8
    // take 3.
    const size_t units = (length + 9 + kFileRequestUnit - 1) / kFileRequestUnit;
    std::vector<BYTE> request(units * kFileRequestUnit + kFileRequestHead, 0);
    const WORD count = static_cast<WORD>(units);
    WriteField(request.data(), 0, kFileRequestType);
    request[2] = headByte;
    WriteField(request.data(), 16, count);
    WriteField(request.data(), 20, value);
    WriteField(request.data(), 24, length);
    if (length > 0)
        std::memcpy(request.data() + kFileRequestTextAt, text, length);
    return request;
}
