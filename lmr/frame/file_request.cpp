#include "lmr/frame/file_request.h"

#include <cstring>

namespace {
constexpr size_t kFileRequestHead = 20;
constexpr size_t kFileRequestTextAt = 28;
constexpr size_t kFileRequestUnit = 8;
} // namespace

std::vector<BYTE> BuildFileRequest(const char* text, BYTE headByte, DWORD value) {
    const DWORD length = text != nullptr ? static_cast<DWORD>(std::strlen(text)) : 0;
    const size_t units = (length + 9 + kFileRequestUnit - 1) / kFileRequestUnit;
    std::vector<BYTE> request(units * kFileRequestUnit + kFileRequestHead, 0);
    const WORD count = static_cast<WORD>(units);
    std::memcpy(request.data(), &kFileRequestType, sizeof kFileRequestType);
    request[2] = headByte;
    std::memcpy(request.data() + 16, &count, sizeof count);
    std::memcpy(request.data() + 20, &value, sizeof value);
    std::memcpy(request.data() + 24, &length, sizeof length);
    if (length > 0)
        std::memcpy(request.data() + kFileRequestTextAt, text, length);
    return request;
}
