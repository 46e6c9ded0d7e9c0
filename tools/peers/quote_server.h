#pragma once
// A loopback quote server for the communication library's tests. It speaks the packet frame with a
// codec of its own (a four-character tag, a 32-bit little-endian body length, the body), plays a
// script on every connection and decodes what it received into packets.
#include "tools/peers/tcp_peer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace peers {

struct QuoteFrame {
    std::string tag;
    std::string body;
};

std::string EncodeQuoteFrame(const std::string& body, const std::string& tag = "0419");
// The whole frames at the start of the stream; an incomplete tail is left out.
std::vector<QuoteFrame> DecodeQuoteFrames(const std::string& stream);

class QuoteScript {
public:
    // Waits for one packet with a body of that length.
    QuoteScript& Expect(size_t bodyLength);
    // Writes one packet; a piece size above 0 cuts the write into pieces of that many bytes.
    QuoteScript& Reply(const std::string& body, size_t pieceSize = 0, const std::string& tag = "0419");
    // Writes bytes as they stand, for broken or foreign frames.
    QuoteScript& ReplyRaw(const std::string& bytes);
    QuoteScript& Delay(int ms);
    QuoteScript& Close();
    QuoteScript& Silence();

    std::vector<TcpStep> steps;
};

class QuoteServer {
public:
    explicit QuoteServer(QuoteScript script = {});

    uint16_t Port() const { return peer_->Port(); }
    int Connections() const { return peer_->Connections(); }
    // The packets received so far, in order.
    std::vector<QuoteFrame> Packets() const { return DecodeQuoteFrames(peer_->Received()); }
    // The bytes of the script's replies written so far (see ScriptedTcpPeer::Sent).
    size_t Sent() const { return peer_->Sent(); }
    // Waits until that many whole packets have arrived; false on time-out.
    bool WaitForPackets(size_t count, int timeoutMs = 5000) const;

private:
    std::unique_ptr<ScriptedTcpPeer> peer_;
};

} // namespace peers
