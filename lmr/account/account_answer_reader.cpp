/*
 * Finds the account record inside a received packet and reads texts from it. Both readers first
 * check the packet type, then share the steps that strip an optional prefix and test the frame
 * head. An empty optional means the packet is not the awaited answer or is malformed. The answer
 * points at the record and does not copy it, so keep the packet while using it.
 */
#include "lmr/account/account_answer_reader.h"

#include "lmr/account/account_packets.h"

#include "platform/base/bounded_bytes.h"

#include <cstring>

namespace {

constexpr size_t kRequesterAt = 4;
constexpr size_t kBodyLengthAt = 16;
constexpr size_t kBodyAt = 20;
// Some servers put "2003" and the length of the rest before the frame.
constexpr char kLengthPrefix[] = "2003";
constexpr size_t kLengthPrefixSize = 8;

// High byte first: 00 00 01 10 is 272. Needs eight bytes, which the caller's size test ensures by
// coming earlier in the condition.
DWORD FrameLength(const BYTE* frame) {
    return (DWORD{frame[4]} << 24) | (DWORD{frame[5]} << 16) | (DWORD{frame[6]} << 8) | frame[7];
}

std::optional<AccountAnswer> ReadFramedBody(const BoundedBytes& packet) {
    AccountAnswer answer;
    BoundedBytes body = packet.Part(kBodyAt, packet.Field<DWORD>(kBodyLengthAt));
    if (body.Size() >= 4 && std::memcmp(body.Data(), kLengthPrefix, 4) == 0) {
        if (body.Size() < kLengthPrefixSize)
            return std::nullopt;
        // A wrong length is noted in the answer but does not reject it.
        const auto announced = body.Field<DWORD>(4);
        body = body.Part(kLengthPrefixSize, body.Size() - kLengthPrefixSize);
        answer.prefixDisagrees = announced != body.Size();
    }
    // Servers disagree on whether the length word counts the frame head, so it is only required to
    // cover a record head; the record is read as far as the bytes that came.
    if (body.Size() < account_packet::kFrameHeadSize + account_packet::kRecordHeadSize ||
        body.Field<DWORD>(12) != AccountHeadChecksum(body.Field<DWORD>(4), body.Field<DWORD>(8)) ||
        FrameLength(body.Data()) < account_packet::kRecordHeadSize)
        return std::nullopt;
    answer.record = body.Data() + account_packet::kFrameHeadSize;
    answer.size = body.Size() - account_packet::kFrameHeadSize;
    return answer;
}

bool IsPacketOfType(const BoundedBytes& packet, WORD type) {
    // 20 bytes cover the requester at 4 and the body length at 16, so both can be read after this
    // check.
    return packet.Size() >= kBodyAt && packet.Field<WORD>(0) == type;
}

} // namespace

std::optional<AccountAnswer> ReadAccountAnswer(const BYTE* packet, size_t size, DWORD requester) {
    const BoundedBytes bytes(packet, size);
    if (!IsPacketOfType(bytes, account_packet::kQuoteChannelType) ||
        bytes.Field<DWORD>(kRequesterAt) != requester)
        return std::nullopt;
    return ReadFramedBody(bytes);
}

CString AccountRecordText(const BYTE* record, size_t size, size_t offset) {
    // Also keeps size - offset below from wrapping round.
    if (record == nullptr || offset >= size)
        return CString();
    const char* text = reinterpret_cast<const char*>(record) + offset;
    // The text ends at the first zero byte or, without one, at the end of the record.
    return CString(text, static_cast<int>(strnlen(text, size - offset)));
}

// Unlike the reader above, this one compares no requester.
std::optional<AccountAnswer> ReadInfoServiceLoginAnswer(const BYTE* packet, size_t size) {
    const BoundedBytes bytes(packet, size);
    if (!IsPacketOfType(bytes, kInfoServiceLoginType))
        return std::nullopt;
    return ReadFramedBody(bytes);
}
