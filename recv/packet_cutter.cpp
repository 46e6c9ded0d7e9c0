/*
 * Turns reads of any size into whole packets with a two-state loop: between packets it looks for a
 * header, inside one it moves bytes into m_body. A body in progress stays in m_body from one Feed
 * to the next, while an unfinished header or verification reply waits in m_headerBytes and is
 * scanned again in front of the next read. Handlers run inside Feed, in stream order.
 */
#include "recv/packet_cutter.h"

#include "platform/base/byte_fields.h"
#include "recv/packet_codec.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kHeaderLength = 8;
// A reply's head: its type (2 bytes) and the length of what follows it (4 bytes).
constexpr size_t kVerifyHead = 6;
constexpr size_t kVerifyLengthOffset = 2;
constexpr size_t kVerifyTextOffset = 30;
// The part of the length before the text.
constexpr size_t kVerifyFieldsBeforeText = kVerifyTextOffset - kVerifyHead;
constexpr size_t kHeaderLengthOffset = 4;
constexpr WORD kVerifyType = 0x1DBB;
// Replies are short texts; a longer announcement is not a reply.
constexpr LONG kLongestVerifyReply = 30720;
} // namespace

size_t PacketCutter::takeVerificationReply(const std::string& stream, size_t at, Events& events) {
    const std::optional<WORD> type = ReadFieldWithin<WORD>(stream.data(), stream.size(), at);
    const std::optional<LONG> length =
        ReadFieldWithin<LONG>(stream.data(), stream.size(), at + kVerifyLengthOffset);
    // With fewer than six bytes left the answer is to wait, whatever they hold.
    if (!type || !length)
        return 0;
    // The lower bound keeps the text length below from wrapping: a length of 32 means 8 bytes of
    // text and 38 bytes used.
    if (*type != kVerifyType || *length < static_cast<LONG>(kVerifyFieldsBeforeText) ||
        *length > kLongestVerifyReply)
        return std::string::npos;
    if (stream.size() - at < kVerifyHead + static_cast<size_t>(*length))
        return 0;
    events.VerificationReply(
        stream.substr(at + kVerifyTextOffset, static_cast<size_t>(*length) - kVerifyFieldsBeforeText));
    return kVerifyHead + static_cast<size_t>(*length);
}

int PacketCutter::tagAt(const std::string& stream, size_t at) const {
    // Near the end of the stream a prefix has to do: with the tag "0419", a final "04" gives -1
    // and a final "05" gives 0.
    const size_t available = std::min<size_t>(4, stream.size() - at);
    if (std::memcmp(stream.data() + at, m_tag.text, available) != 0)
        return 0;
    return available == 4 ? 1 : -1;
}

bool PacketCutter::Feed(const BYTE* data, size_t length, Events& events) {
    std::string stream = std::move(m_headerBytes);
    m_headerBytes.clear();
    stream.append(reinterpret_cast<const char*>(data), length);
    size_t i = 0;
    while (i < stream.size()) {
        // A packet already begun is finished before verification mode takes effect.
        if (m_verification && !m_inPacket) {
            const size_t used = takeVerificationReply(stream, i, events);
            if (used == 0) {
                m_headerBytes = stream.substr(i);
                return true;
            }
            i += used == std::string::npos ? 1 : used;
            continue;
        }
        if (!m_inPacket) {
            const int tag = tagAt(stream, i);
            if (tag == 0) {
                ++i;
                continue;
            }
            const std::optional<LONG> bodyLength =
                tag > 0 ? ReadFieldWithin<LONG>(stream.data(), stream.size(), i + kHeaderLengthOffset)
                        : std::nullopt;
            // Either the tag or the length is cut off, so at most seven bytes are kept.
            if (!bodyLength) {
                m_headerBytes = stream.substr(i);
                return true;
            }
            if (*bodyLength < 0 || *bodyLength >= kPacketLengthLimit) {
                // Not a header after all: look again from the second byte of the length.
                i += 5;
                continue;
            }
            i += kHeaderLength;
            m_inPacket = true;
            m_bodyLength = static_cast<size_t>(*bodyLength);
            m_body.clear();
            m_body.reserve(m_bodyLength);
            events.PacketStarted(*bodyLength);
        } else {
            const size_t take = std::min(m_bodyLength - m_body.size(), stream.size() - i);
            m_body.insert(m_body.end(), stream.begin() + static_cast<std::ptrdiff_t>(i),
                          stream.begin() + static_cast<std::ptrdiff_t>(i + take));
            i += take;
        }
        // Tested after the header branch too, so an empty packet completes without waiting for
        // another byte.
        if (m_inPacket && m_body.size() == m_bodyLength) {
            // The state is cleared before the handler runs, so the next Feed starts between
            // packets even if the handler stops this one; the rest of this read is then dropped.
            m_inPacket = false;
            std::vector<BYTE> body = std::move(m_body);
            m_body.clear();
            if (!events.PacketComplete(body))
                return false;
        }
    }
    if (m_inPacket)
        events.PacketPartial(static_cast<LONG>(m_bodyLength), static_cast<LONG>(m_body.size()));
    return true;
}

// Verification mode stays as it was set.
void PacketCutter::Reset() {
    m_headerBytes.clear();
    m_inPacket = false;
    m_body.clear();
    m_bodyLength = 0;
}
