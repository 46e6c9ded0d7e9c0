// A stand-in for the outside news library: "GetOutData" notes what each call was handed, and the
// test, which keeps the library loaded, reads the notes back.
#include "lmr/views/testdata/news_call.h"

#include "common/config/out_data_buffer.h"
#include "common/stock/code_info.h"

#include <cstring>

extern "C" {
namespace {
constexpr int kMaxCalls = 16;
NewsCall g_calls[kMaxCalls];
int g_count = 0;
} // namespace

__attribute__((visibility("default"))) int GetOutData(COutDataBuffer* buffer, DWORD second, DWORD third) {
    if (g_count >= kMaxCalls || buffer == nullptr)
        return 0;
    NewsCall& call = g_calls[g_count++];
    call = NewsCall{};
    call.size = buffer->m_nSize;
    call.hasData = buffer->m_pData != nullptr;
    if (buffer->m_pData != nullptr) {
        CodeInfo code;
        std::memcpy(&code, buffer->m_pData, sizeof code);
        call.market = code.market;
        std::memcpy(call.code, code.code, sizeof call.code);
    }
    call.ownsData = buffer->m_bOwnsData;
    call.hasAllocator = buffer->m_pfnAlloc != nullptr;
    call.second = second;
    call.third = third;
    return 1;
}

// Copies up to max notes and forgets them; the number copied.
__attribute__((visibility("default"))) int TakeNewsCalls(NewsCall* out, int max) {
    const int count = g_count < max ? g_count : max;
    std::memcpy(out, g_calls, sizeof(NewsCall) * static_cast<size_t>(count));
    g_count = 0;
    return count;
}
}
