#pragma once
// Cuts the received byte stream back into packets: skips noise until the session's tag, takes
// the length, collects the body, and reports each step. A header cut by the end of a read waits
// for the next read, so packets come out the same however the network splits the stream.
#include "platform/base/win_types.h"
#include "recv/packet_tag.h"

#include <string>
#include <vector>

class PacketCutter {
public:
    class Events {
    public:
        virtual ~Events() = default;
        // A header was accepted; the body of that length follows.
        virtual void PacketStarted(LONG length) = 0;
        // A whole packet. False stops the cut at once (the session is closing).
        virtual bool PacketComplete(std::vector<BYTE>& body) = 0;
        // The read ended inside a packet.
        virtual void PacketPartial(LONG length, LONG received) = 0;
        // The text of a verification reply (verification mode only).
        virtual void VerificationReply(const std::string& text) = 0;
    };

    // The tag is read on every header, so a tag set after construction counts.
    explicit PacketCutter(const PacketTag& tag) : m_tag(tag) {}

    // False when a handler stopped the cut.
    bool Feed(const BYTE* data, size_t length, Events& events);
    // Drops a packet in progress and any header bytes kept from the last read.
    void Reset();
    bool InPacket() const { return m_inPacket; }
    // In verification mode the stream carries replies framed as 0x1DBB, a 32-bit length and the
    // reply; anything else is skipped.
    void SetVerificationMode(bool on) { m_verification = on; }

private:
    // What the four bytes at `at` (as many as there are) say: 1 a tag, 0 not a tag, -1 too few
    // bytes to tell.
    int tagAt(const std::string& stream, size_t at) const;
    // Takes a verification reply at `at`: the bytes used, 0 when more must come first, or
    // npos when no reply starts there.
    size_t takeVerificationReply(const std::string& stream, size_t at, Events& events);

    const PacketTag& m_tag;
    std::string m_headerBytes; // the start of a header that the last read cut off
    bool m_inPacket = false;
    bool m_verification = false;
    std::vector<BYTE> m_body;
    size_t m_bodyLength = 0;
};
