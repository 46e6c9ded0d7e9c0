#include "lmr/account/account_answer_reader.h"

#include "lmr/account/account_packets.h"

#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kRequesterAt = 4;
constexpr size_t kBodyLengthAt = 16;
constexpr size_t kBodyAt = 20;
// Some servers put "2003" and the length of the rest before the frame.
constexpr char kLengthPrefix[] = "2003";
constexpr size_t kLengthPrefixSize = 8;

DWORD FrameLength(const BYTE* frame) {
    return (DWORD{frame[4]} << 24) | (DWORD{frame[5]} << 16) | (DWORD{frame[6]} << 8) | frame[7];
}

std::optional<AccountAnswer> ReadFramedBody(const BYTE* packet, size_t size) {
    AccountAnswer answer;
    size_t bodySize = std::min<size_t>(ReadField<DWORD>(packet, kBodyLengthAt), size - kBodyAt);
    const BYTE* body = packet + kBodyAt;
    if (bodySize >= 4 && std::memcmp(body, kLengthPrefix, 4) == 0) {
        if (bodySize < kLengthPrefixSize)
            return std::nullopt;
        const auto announced = ReadField<DWORD>(body, 4);
        body += kLengthPrefixSize;
        bodySize -= kLengthPrefixSize;
        answer.prefixDisagrees = announced != bodySize;
    }
    // Servers disagree on whether the length word counts the frame head, so it is only required to
    // cover a record head; the record is read as far as the bytes that came.
    if (bodySize < account_packet::kFrameHeadSize + account_packet::kRecordHeadSize ||
        ReadField<DWORD>(body, 12) !=
            AccountHeadChecksum(ReadField<DWORD>(body, 4), ReadField<DWORD>(body, 8)) ||
        FrameLength(body) < account_packet::kRecordHeadSize)
        return std::nullopt;
    answer.record = body + account_packet::kFrameHeadSize;
    answer.size = bodySize - account_packet::kFrameHeadSize;
    return answer;
}

bool IsPacketOfType(const BYTE* packet, size_t size, WORD type) {
    return packet != nullptr && size >= kBodyAt && ReadField<WORD>(packet, 0) == type;
}

} // namespace

std::optional<AccountAnswer> ReadAccountAnswer(const BYTE* packet, size_t size, DWORD requester) {
    if (!IsPacketOfType(packet, size, account_packet::kQuoteChannelType) ||
        ReadField<DWORD>(packet, kRequesterAt) != requester)
        return std::nullopt;
    return ReadFramedBody(packet, size);
}

CString AccountRecordText(const BYTE* record, size_t size, size_t offset) {
    if (record == nullptr || offset >= size)
        return CString();
    const char* text = reinterpret_cast<const char*>(record) + offset;
    return CString(text, static_cast<int>(strnlen(text, size - offset)));
}

std::optional<AccountAnswer> ReadInfoServiceLoginAnswer(const BYTE* packet, size_t size) {
    if (!IsPacketOfType(packet, size, kInfoServiceLoginType))
        return std::nullopt;
    return ReadFramedBody(packet, size);
}
