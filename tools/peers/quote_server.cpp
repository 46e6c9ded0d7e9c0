/*
 * Translates between quote packets and the raw byte steps of a ScriptedTcpPeer. QuoteScript
 * methods append TcpSteps that the server plays on each connection, while the receiving side
 * decodes the peer's whole byte record anew at each look, so no decoding state is kept.
 */
#include "tools/peers/quote_server.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace peers {

namespace {
constexpr size_t kHeaderSize = 8;
constexpr int kPieceGapMs = 5;
} // namespace

std::string EncodeQuoteFrame(const std::string& body, const std::string& tag) {
    // Pads or cuts the tag to four characters: "7" becomes "7000" and "04195" becomes "0419".
    std::string frame = (tag + "0000").substr(0, 4);
    const uint32_t length = static_cast<uint32_t>(body.size());
    // Lowest byte first: a body of 300 bytes gives 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        frame += static_cast<char>((length >> (8 * i)) & 0xFF);
    return frame + body;
}

std::vector<QuoteFrame> DecodeQuoteFrames(const std::string& stream) {
    std::vector<QuoteFrame> frames;
    size_t at = 0;
    // at never passes the end of the stream, so the unsigned subtraction cannot wrap.
    while (stream.size() - at >= kHeaderSize) {
        uint32_t length = 0;
        for (int i = 3; i >= 0; --i)
            length = (length << 8) | static_cast<unsigned char>(stream[at + 4 + i]);
        if (stream.size() - at - kHeaderSize < length)
            break;
        frames.push_back({stream.substr(at, 4), stream.substr(at + kHeaderSize, length)});
        at += kHeaderSize + length;
    }
    return frames;
}

QuoteScript& QuoteScript::Expect(size_t bodyLength) {
    // The step counts raw bytes, header included: a body of 20 waits for 28.
    steps.push_back(TcpStep::Expect(static_cast<int>(kHeaderSize + bodyLength)));
    return *this;
}

QuoteScript& QuoteScript::Reply(const std::string& body, size_t pieceSize, const std::string& tag) {
    const std::string frame = EncodeQuoteFrame(body, tag);
    // Handled apart because the loop below would not advance with a piece size of 0.
    if (pieceSize == 0)
        return ReplyRaw(frame);
    for (size_t at = 0; at < frame.size(); at += pieceSize) {
        if (at > 0)
            Delay(kPieceGapMs);
        ReplyRaw(frame.substr(at, pieceSize));
    }
    return *this;
}

QuoteScript& QuoteScript::ReplyRaw(const std::string& bytes) {
    steps.push_back(TcpStep::Write(bytes));
    return *this;
}

QuoteScript& QuoteScript::Delay(int ms) {
    steps.push_back(TcpStep::Wait(ms));
    return *this;
}

QuoteScript& QuoteScript::Close() {
    steps.push_back(TcpStep::Hangup());
    return *this;
}

QuoteScript& QuoteScript::Silence() {
    steps.push_back(TcpStep::Mute());
    return *this;
}

QuoteServer::QuoteServer(QuoteScript script)
    : peer_(std::make_unique<ScriptedTcpPeer>(std::move(script.steps))) {}

bool QuoteServer::WaitForPackets(size_t count, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The count is tested before the deadline, so a time-out of 0 still gets one look.
    while (Packets().size() < count) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace peers
