#include "lmr/account/condition_stock_records.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/views/page_frame_base.h"

#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kSerialAt = 2;
constexpr size_t kRequesterAt = 4;
constexpr size_t kLengthAt = 16;
constexpr size_t kNameAt = 24;
constexpr size_t kNameWidth = 32;
// The block's own 4-byte field before its codes.
constexpr size_t kBlockFieldSize = 4;
constexpr size_t kCodesAt = kBlockDataOffset + kBlockFieldSize;
// The request's options and channel: sent to the quotes channel and answered from the store too.
constexpr DWORD kRequestOptions = 1;
constexpr int kRequestChannel = 1;
} // namespace

std::array<BYTE, kConditionStockRequestSize> BuildConditionStockRequest(const CString& strName, BYTE serial,
                                                                        DWORD requester) {
    std::array<BYTE, kConditionStockRequestSize> request{};
    WriteField<WORD>(request.data(), 0, kBlockFileAnswer);
    request[kSerialAt] = serial;
    WriteField<DWORD>(request.data(), kRequesterAt, requester);
    WriteField<WORD>(request.data(), kLengthAt, static_cast<WORD>(kConditionStockRequestSize));
    std::memcpy(request.data() + kNameAt, static_cast<LPCSTR>(strName),
                std::min<size_t>(static_cast<size_t>(strName.GetLength()), kNameWidth));
    return request;
}

std::vector<CodeInfo> ReadConditionStockCodes(const BYTE* packet, size_t size) {
    std::vector<CodeInfo> codes;
    if (packet == nullptr || size < kBlockDataOffset)
        return codes;
    const BoundedBytes bytes(packet, size);
    const LONG count = bytes.Field<LONG>(kBlockLengthOffset);
    if (count < static_cast<LONG>(kBlockFieldSize))
        return codes;
    const size_t announced = (static_cast<size_t>(count) - kBlockFieldSize) / sizeof(CodeInfo);
    const size_t present = size > kCodesAt ? (size - kCodesAt) / sizeof(CodeInfo) : 0;
    for (size_t i = 0; i < std::min(announced, present); ++i)
        codes.push_back(bytes.Field<CodeInfo>(kCodesAt + i * sizeof(CodeInfo)));
    return codes;
}

void RequestConditionStocks(const CString& strName, DWORD requester) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    const BYTE serial = NextAskSerial(1);
    const auto request = BuildConditionStockRequest(strName, serial, requester);
    // The answer names the requester, so its serial is checked against the one sent for it.
    NoteAskSerialSent(requester, serial);
    frame->SendPacket(request.data(), static_cast<int>(request.size()), kRequestOptions, kRequestChannel);
}
