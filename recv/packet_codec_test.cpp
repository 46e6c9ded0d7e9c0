#include "recv/packet_codec.h"
#include "recv/packet_cutter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> text(const std::string& s) {
    return {s.begin(), s.end()};
}

std::vector<BYTE> frame(const std::string& body, const char* tag = "0419") {
    PacketTag packetTag;
    packetTag.SetTag(tag);
    return FramePacket(packetTag, reinterpret_cast<const BYTE*>(body.data()), body.size());
}

std::vector<BYTE> header(LONG length) {
    std::vector<BYTE> bytes = text("0419");
    bytes.resize(8);
    std::memcpy(bytes.data() + 4, &length, 4);
    return bytes;
}

std::vector<BYTE> joined(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Records what the cutter reports, as "S<length>", "P<received>/<length>" and the bodies.
struct Recorder : PacketCutter::Events {
    void PacketStarted(LONG length) override { log.push_back("S" + std::to_string(length)); }
    bool PacketComplete(std::vector<BYTE>& body) override {
        log.push_back("[" + std::string(body.begin(), body.end()) + "]");
        return --allowed != 0;
    }
    void PacketPartial(LONG length, LONG received) override {
        log.push_back("P" + std::to_string(received) + "/" + std::to_string(length));
    }
    void VerificationReply(const std::string& text) override { log.push_back("V" + text); }
    std::vector<std::string> log;
    int allowed = -1;
};

std::vector<std::string> cutPackets(const std::vector<std::vector<BYTE>>& reads) {
    PacketTag tag;
    PacketCutter cutter(tag);
    Recorder recorder;
    for (const auto& read : reads)
        cutter.Feed(read.data(), read.size(), recorder);
    return recorder.log;
}

using Log = std::vector<std::string>;

TEST(PacketCutter, HeadersAndBodiesAcrossReads) {
    const auto packet = frame("hello");
    // The header ends exactly at the end of a read.
    EXPECT_EQ(cutPackets({header(5), text("hello")}), (Log{"S5", "P0/5", "[hello]"}));
    // Two packets in one read.
    EXPECT_EQ(cutPackets({joined({frame("ab"), frame("cde")})}), (Log{"S2", "[ab]", "S3", "[cde]"}));
    // One packet over three reads: started, partial, partial, whole.
    EXPECT_EQ(cutPackets({joined({header(5), text("h")}), text("el"), text("lo")}),
              (Log{"S5", "P1/5", "P3/5", "[hello]"}));
    // A header cut inside the tag and inside the length.
    EXPECT_EQ(cutPackets({{packet.begin(), packet.begin() + 2}, {packet.begin() + 2, packet.begin() + 6},
                   {packet.begin() + 6, packet.end()}}),
              (Log{"S5", "[hello]"}));
}

TEST(PacketCutter, NoiseBadLengthsAndEmptyPackets) {
    // Noise before a tag is skipped; "0419" inside a body is body.
    EXPECT_EQ(cutPackets({joined({text("xx04"), frame("a0419b"), frame("c")})}), (Log{"S6", "[a0419b]", "S1", "[c]"}));
    // A negative length and one of the limit: the scan resumes at the second byte of the length,
    // which here starts a real packet.
    for (LONG bad : {LONG{-1}, kPacketLengthLimit}) {
        std::vector<BYTE> stream = header(bad);
        std::vector<BYTE> inner = frame("ok");
        stream.resize(5);
        stream.insert(stream.end(), inner.begin(), inner.end());
        EXPECT_EQ(cutPackets({stream}), (Log{"S2", "[ok]"})) << bad;
    }
    // A zero-length packet is whole at once and leaves the next one alone.
    EXPECT_EQ(cutPackets({joined({frame(""), frame("next")})}), (Log{"S0", "[]", "S4", "[next]"}));
}

TEST(PacketCutter, AHandlerStopsTheCut) {
    PacketTag tag;
    PacketCutter cutter(tag);
    Recorder recorder;
    recorder.allowed = 1;
    const auto stream = joined({frame("a"), frame("b")});
    EXPECT_FALSE(cutter.Feed(stream.data(), stream.size(), recorder));
    EXPECT_EQ(recorder.log, (Log{"S1", "[a]"}));
}

TEST(PacketCutter, VerificationModeTakesOnlyRepliesAcrossReads) {
    PacketTag tag;
    PacketCutter cutter(tag);
    cutter.SetVerificationMode(true);
    Recorder recorder;
    // 0x1DBB, the length after the 6-byte head, 24 bytes up to the text, the text.
    const std::string replyText = "errno=0\n";
    std::vector<BYTE> reply = {0xBB, 0x1D};
    const LONG length = static_cast<LONG>(24 + replyText.size());
    reply.resize(6 + length);
    std::memcpy(reply.data() + 2, &length, 4);
    std::memcpy(reply.data() + 30, replyText.data(), replyText.size());
    const auto stream = joined({text("zz"), reply, frame("not in this mode")});
    cutter.Feed(stream.data(), 10, recorder);
    cutter.Feed(stream.data() + 10, stream.size() - 10, recorder);
    EXPECT_EQ(recorder.log, (Log{"Verrno=0\n"}));
}

TEST(PacketCodec, CompressionOnlyWhereItPays) {
    const std::vector<BYTE> repetitive(149, 'a');
    auto packed = CompressPacketBody(repetitive.data(), repetitive.size());
    ASSERT_TRUE(packed);
    LONG packedLength, plainLength;
    std::memcpy(&packedLength, packed->data() + 4, 4);
    std::memcpy(&plainLength, packed->data() + 8, 4);
    EXPECT_EQ((*packed)[0], 0x01);
    EXPECT_EQ((*packed)[1], 0x80);
    EXPECT_EQ(plainLength, 149);
    EXPECT_EQ(packed->size(), static_cast<size_t>(packedLength) + 13);
    EXPECT_EQ(packed->back(), 0);
    EXPECT_EQ(ExpandPacketBody(packed->data(), packed->size()), repetitive);

    // Bytes that do not shrink stay as they are.
    std::vector<BYTE> noise(149);
    unsigned seed = 7;
    for (BYTE& b : noise)
        b = static_cast<BYTE>((seed = seed * 1103515245 + 12345) >> 16);
    EXPECT_FALSE(CompressPacketBody(noise.data(), noise.size()));
    EXPECT_FALSE(CompressPacketBody(repetitive.data(), 49));
}

TEST(PacketCodec, ExpansionRefusesWhatDoesNotMatch) {
    const std::vector<BYTE> plain(300, 'q');
    std::vector<BYTE> packed = *CompressPacketBody(plain.data(), plain.size());
    struct Case {
        const char* what;
        size_t offset;
        LONG value;
    };
    const Case cases[] = {{"plain length differs", 8, 299},
                          {"plain length beyond a packet", 8, kPacketLengthLimit},
                          {"packed length beyond the body", 4, 100000},
                          {"negative packed length", 4, -1}};
    for (const Case& c : cases) {
        std::vector<BYTE> damaged = packed;
        std::memcpy(damaged.data() + c.offset, &c.value, 4);
        EXPECT_FALSE(ExpandPacketBody(damaged.data(), damaged.size())) << c.what;
    }
    EXPECT_FALSE(ExpandPacketBody(plain.data(), plain.size())) << "no marker";
}

} // namespace
