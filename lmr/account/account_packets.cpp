#include "lmr/account/account_packets.h"

#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <string>

namespace {

// Requests may be framed from more than one thread; each frame takes its own number.
std::atomic<DWORD> g_frameSequence{0};
const platform::RestingState kFrameSequenceState(
    "account frame sequence",
    [] { return g_frameSequence == 0 ? std::string() : std::to_string(g_frameSequence.load()); },
    [] { g_frameSequence = 0; });

constexpr size_t kRecordLeadAt = 0;
constexpr size_t kRecordKindAt = 2;
constexpr size_t kRecordFunctionAt = 4;
constexpr size_t kRecordRequesterAt = 6;
constexpr size_t kRecordLengthAt = 11;
constexpr size_t kWrapperRequesterAt = 4;
constexpr size_t kWrapperSizeAt = 16;
constexpr size_t kWrapperLengthAt = 20;
constexpr size_t kTextMarkAt = 24;
constexpr size_t kTextLengthAt = 26;
// The text wrapper's mark and length before its text.
constexpr int kTextInnerHead = 6;

// The quote-channel head of a wrapper whose payload (what follows the 24-byte head) is that long.
void WriteQuoteChannelHead(BYTE* head, DWORD requester, int payloadLength) {
    WriteField<WORD>(head, 0, account_packet::kQuoteChannelType);
    WriteField<DWORD>(head, kWrapperRequesterAt, requester);
    WriteField<WORD>(
        head, kWrapperSizeAt,
        static_cast<WORD>(account_packet::kQuoteChannelHeadSize + static_cast<size_t>(payloadLength)));
    WriteField<DWORD>(head, kWrapperLengthAt, static_cast<DWORD>(payloadLength));
}

// The word in network order, as it lies in memory.
DWORD NetworkOrder(DWORD word) {
    return std::endian::native == std::endian::little ? __builtin_bswap32(word) : word;
}

} // namespace

void SetFrameHeader(BYTE* header, DWORD mark, DWORD totalLength, DWORD sequence, bool inNetworkOrder) {
    const auto stored = [inNetworkOrder](DWORD word) { return inNetworkOrder ? word : NetworkOrder(word); };
    WriteField<DWORD>(header, 0, stored(mark));
    WriteField<DWORD>(header, 4, stored(totalLength));
    WriteField<DWORD>(header, 8, stored(sequence));
    // The checksum is over the words as they lie in the header.
    WriteField<DWORD>(header, 12, AccountHeadChecksum(stored(totalLength), stored(sequence)));
}

int BuildAccountRecord(const CString& text, short functionNo, DWORD requester, PacketBuffer& buffer) {
    if (text.IsEmpty())
        return 0;
    const int size = static_cast<int>(account_packet::kRecordHeadSize) + text.GetLength();
    buffer.Alloc(size);
    buffer.data[kRecordLeadAt] = 1;
    WriteField<WORD>(buffer.data, kRecordKindAt, 1);
    WriteField<short>(buffer.data, kRecordFunctionAt, functionNo);
    WriteField<DWORD>(buffer.data, kRecordRequesterAt, requester);
    WriteField<LONG>(buffer.data, kRecordLengthAt, text.GetLength());
    std::memcpy(buffer.data + account_packet::kRecordHeadSize, text, static_cast<size_t>(text.GetLength()));
    return size;
}

int BuildFramedPacket(const BYTE* payload, int length, PacketBuffer& buffer) {
    if (payload == nullptr || length <= 0)
        return 0;
    const int size = static_cast<int>(account_packet::kFrameHeadSize) + length;
    buffer.Alloc(size);
    SetFrameHeader(buffer.data, account_packet::kFrameMark, static_cast<DWORD>(size), g_frameSequence++,
                   false);
    std::memcpy(buffer.data + account_packet::kFrameHeadSize, payload, static_cast<size_t>(length));
    return size;
}

int BuildQuoteChannelPacket(const BYTE* payload, int length, PacketBuffer& buffer, DWORD requester) {
    if (payload == nullptr || length <= 0)
        return 0;
    const int size = static_cast<int>(account_packet::kQuoteChannelHeadSize) + length;
    buffer.Alloc(size);
    WriteQuoteChannelHead(buffer.data, requester, length);
    std::memcpy(buffer.data + account_packet::kQuoteChannelHeadSize, payload, static_cast<size_t>(length));
    return size;
}

int BuildQuoteChannelText(const CString& text, PacketBuffer& buffer, DWORD requester) {
    if (text.IsEmpty())
        return 0;
    const int size = static_cast<int>(account_packet::kQuoteChannelTextHeadSize) + text.GetLength();
    buffer.Alloc(size);
    WriteQuoteChannelHead(buffer.data, requester, text.GetLength() + kTextInnerHead);
    WriteField<WORD>(buffer.data, kTextMarkAt, account_packet::kTextWrapperMark);
    WriteField<LONG>(buffer.data, kTextLengthAt, text.GetLength());
    std::memcpy(buffer.data + account_packet::kQuoteChannelTextHeadSize, text,
                static_cast<size_t>(text.GetLength()));
    return size;
}
