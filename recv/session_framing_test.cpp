#include "recv/session_test_fixture.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "recv/packet_codec.h"
#include "tools/peers/quote_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::testing::InProgramFolder;

std::string frameHead(LONG length) {
    std::string bytes = "0419" + std::string(4, '\0');
    std::memcpy(bytes.data() + 4, &length, 4);
    return bytes;
}

// Sessions reported up at once, so packets travel framed from the start.
class FramingTest : public RecvSessionTest {
protected:
    void up(uint16_t port, DWORD flagsLow = 0) {
        connect(port, kConnectReportUpAtOnce | flagsLow, 0);
        ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    }
    void send(const std::string& bytes) {
        SendDescriptor descriptor;
        InitSendRecord(descriptor);
        descriptor.pData = bytes.data();
        descriptor.dwLength = static_cast<DWORD>(bytes.size());
        ZovSendData(handle, &descriptor, 0);
    }
    // The data states of one notification type, in order.
    std::vector<DWORD> states(DWORD type) {
        std::vector<DWORD> out;
        for (const Seen& seen : g_seen)
            if (seen.type == type)
                out.push_back(seen.dataKind);
        return out;
    }
    bool packetsArrive(const peers::QuoteServer& peer, size_t count) {
        return pumpUntil([&] { return peer.Packets().size() >= count; });
    }
};

// Pieces sent this far apart arrive in reads of their own even on a machine busy with a parallel
// build and test run; shorter pauses let them merge into one read there.
constexpr int kReadApart = 1500;

TEST_F(FramingTest, APacketOverThreeReadsIsStartedContinuedAndWhole) {
    peers::QuoteServer peer(peers::QuoteScript()
                                .ReplyRaw("noise" + frameHead(5) + "h")
                                .Delay(kReadApart)
                                .ReplyRaw("el")
                                .Delay(kReadApart)
                                .ReplyRaw("lo")
                                .Silence());
    up(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return states(kCommNotifyData).size() >= 4; }));
    EXPECT_EQ(states(kCommNotifyData), (std::vector<DWORD>{kCommDataStarted, kCommDataPartial,
                                                           kCommDataPartial, kCommDataWholePacket}));
    EXPECT_EQ(g_seen.back().data, "hello");
}

TEST_F(FramingTest, OutgoingBodiesAreCompressedOnlyAbove148BytesAndWhenAllowed) {
    struct Case {
        size_t length;
        DWORD flags;
        bool compressed;
    };
    const Case cases[] = {{148, 0, false}, {149, 0, true}, {149, kConnectNeverCompress, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        peers::QuoteServer peer;
        up(peer.Port(), c.flags);
        const std::string body(c.length, 'a');
        send(body);
        ASSERT_TRUE(packetsArrive(peer, 1));
        const std::string onWire = peer.Packets()[0].body;
        EXPECT_EQ(onWire.substr(0, 2) == "\x01\x80", c.compressed);
        const auto plain = ExpandPacketBody(reinterpret_cast<const BYTE*>(onWire.data()), onWire.size());
        EXPECT_EQ(plain.has_value(), c.compressed);
        if (!c.compressed) {
            EXPECT_EQ(onWire, body);
        }
        endSessions();
    }
}

TEST_F(FramingTest, CompressedPacketsAreExpandedOnlyWhenAsked) {
    const std::string plain(400, 'z');
    const auto packed = CompressPacketBody(reinterpret_cast<const BYTE*>(plain.data()), plain.size());
    const std::string packedText(packed->begin(), packed->end());
    for (DWORD flags : {DWORD{0}, kConnectExpandPackets}) {
        SCOPED_TRACE(flags);
        peers::QuoteServer peer(peers::QuoteScript().Reply(packedText).Silence());
        up(peer.Port(), flags);
        ASSERT_TRUE(pumpUntil([&] { return states(kCommNotifyData).size() >= 2; }));
        EXPECT_EQ(g_seen.back().data, flags ? plain : packedText);
        endSessions();
    }
}

TEST_F(FramingTest, LargeSendsAreReportedQueuedPartlyWrittenAndWritten) {
    peers::QuoteServer peer;
    up(peer.Port(), kConnectNeverCompress);
    send(std::string(100000, 'b'));
    ASSERT_TRUE(packetsArrive(peer, 1));
    ASSERT_TRUE(pumpUntil([&] {
        return !states(kCommNotifySent).empty() && states(kCommNotifySent).back() == kCommDataWholePacket;
    }));
    const std::vector<DWORD> sent = states(kCommNotifySent);
    EXPECT_EQ(sent.front(), kCommDataStarted);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kCommDataPartial), 3)
        << "four writes of at most 30720 bytes";
    // With checked keep-alives off, the keep-alive is four zero bytes.
    ZovSendData(handle, nullptr, -1);
    ASSERT_TRUE(packetsArrive(peer, 2));
    EXPECT_EQ(peer.Packets()[1].body, std::string(4, '\0'));
}

TEST_F(FramingTest, ASendBlockedForMoreThan20SecondsClosesTheSession) {
    platform::testing::FakeClock clock;
    peers::ScriptedTcpPeer peer({peers::TcpStep::Mute()});
    up(peer.Port(), kConnectNeverCompress);
    // More than the connection can hold while the peer reads nothing.
    send(std::string(32 * 1024 * 1024, 'x'));
    // Writes go on until the connection is full; then nothing more happens.
    for (size_t quiet = 0, last = 0; quiet < 5;) {
        platform::testing::RunUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        quiet = states(kCommNotifySent).size() == last ? quiet + 1 : 0;
        last = states(kCommNotifySent).size();
    }
    const size_t queuedBefore = states(kCommNotifySent).size();
    // While data is queued, a keep-alive adds nothing.
    ZovSendData(handle, nullptr, -1);
    EXPECT_EQ(states(kCommNotifySent).size(), queuedBefore);
    EXPECT_EQ(ZovIsConnect(handle), 1);

    // The system may still move queued bytes towards the peer and take more; each time it does,
    // the stall starts over. Once it cannot, a send more than 20 seconds later finds it stalled.
    for (int i = 0; i < 100 && ZovIsConnect(handle); ++i) {
        clock.Advance(21000);
        send("more");
        platform::testing::RunUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(types(host).back(), kCommNotifyClosed);
    EXPECT_EQ(ZovIsConnect(handle), 0);
    SendDescriptor descriptor;
    InitSendRecord(descriptor);
    descriptor.pData = "x";
    descriptor.dwLength = 1;
    EXPECT_EQ(ZovSendData(handle, &descriptor, 0), 0);
}

TEST_F(FramingTest, APacketCutByAHostThatPumpsMessagesIsDroppedAndLogged) {
    peers::QuoteServer peer(peers::QuoteScript()
                                .ReplyRaw(frameHead(6) + "ab")
                                .Delay(kReadApart)
                                .ReplyRaw("cdef")
                                .Reply("next")
                                .Silence());
    bool pumped = false;
    g_onNotify = [&](const CommNotifyRecord& r) {
        if (r.dwType == kCommNotifyData && r.dwDataKind == 1 && !pumped) {
            pumped = true;
            // A host that runs a loop of its own while it handles the start of a packet: the rest
            // of that packet and the next one arrive inside it.
            pumpUntil([&] { return g_seen.back().data == "next"; });
        }
        return LRESULT{0};
    };
    up(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return !g_seen.empty() && g_seen.back().data == "next"; }));
    const std::string text = platform::testing::ReadTestFile(InProgramFolder("Setting/ReceiveLog.txt"));
    EXPECT_NE(text.find("未处理的包清空"), std::string::npos);
}

} // namespace
