#include "recv/session_test_fixture.h"

#include "common/config/uo_config_base.h"
#include "platform/testing/test_environment.h"
#include "recv/packet_codec.h"
#include "recv/proxy_kind.h"
#include "tools/peers/tcp_peer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using peers::TcpStep;
using platform::testing::InProgramFolder;

// An answer of the tunnel: the packet header and the payload as the response body.
std::string response(const std::string& payload) {
    std::string body = "0419" + std::string(4, '\0') + payload;
    const LONG length = static_cast<LONG>(payload.size());
    std::memcpy(body.data() + 4, &length, 4);
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string loginAnswer() {
    std::string answer(120, '\0');
    answer[0] = 0x02;
    answer[1] = 0x01;
    return answer;
}

// The bytes of a letter form: two letters per byte, low nibble first, as signed values.
std::string fromLetters(const std::string& letters) {
    std::string bytes;
    for (size_t i = 0; i + 1 < letters.size(); i += 2)
        bytes += static_cast<char>((letters[i] - 'A') + 16 * (letters[i + 1] - 'A'));
    return bytes;
}

class TunnelTest : public AccountSessionTest {
protected:
    std::vector<std::string> wholePackets() {
        std::vector<std::string> out;
        for (const Seen& seen : g_seen)
            if (seen.type == kCommNotifyData && seen.dataKind == kCommDataWholePacket)
                out.push_back(seen.data);
        return out;
    }
};

TEST_F(TunnelTest, ForwardingProxyCarriesTheLoginAsALetteredGetAndCutsTheAnswers) {
    peers::ScriptedTcpPeer peer({TcpStep::Expect(1), TcpStep::Wait(100),
                                 TcpStep::Write(response(loginAnswer())),
                                 TcpStep::Write(response("quote-one") + response("quote-two"))});
    connectThroughProxy(kProxyHttpGet, peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return wholePackets().size() >= 2; }));
    EXPECT_EQ(wholePackets(), (std::vector<std::string>{"quote-one", "quote-two"}));
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), 3);

    const std::string request = peer.Received();
    const std::string start = "GET http://hq.example:8001/pelmo.dll?";
    ASSERT_EQ(request.compare(0, start.size(), start), 0);
    const size_t space = request.find(' ', start.size());
    const std::string payload = request.substr(start.size() + 8, space - start.size() - 8);
    // The login record is long enough to travel compressed.
    const std::string packed = fromLetters(payload);
    const auto plain = ExpandPacketBody(reinterpret_cast<const BYTE*>(packed.data()), packed.size());
    ASSERT_TRUE(plain);
    const std::string login(plain->begin(), plain->end());
    ASSERT_EQ(login.size(), 220u);
    EXPECT_EQ(login.substr(0, 2), "\x12\x01");
    EXPECT_EQ(std::string(login.c_str() + 20), "zhang");
    EXPECT_EQ(request.substr(space),
              " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(peer.Port()) +
                  "\r\nProxy-Connection: Keep-Alive\r\nProxy-Authorization: Basic bGk6c2VjcmV0\r\n\r\n");
}

TEST_F(TunnelTest, AnAnswerBeyondTheLimitsClosesTheConnectionWithALoggedError) {
    const std::string hugeLength = "HTTP/1.1 200 OK\r\nContent-Length: 2147483656\r\n\r\n0419";
    const std::string endlessHead = "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'x');
    for (const std::string& answer : {hugeLength, endlessHead}) {
        SCOPED_TRACE(answer.substr(0, 40));
        std::filesystem::remove(InProgramFolder("Setting/ReceiveLog.txt"));
        peers::ScriptedTcpPeer peer({TcpStep::Expect(1), TcpStep::Write(response(loginAnswer())),
                                     TcpStep::Write(answer), TcpStep::Mute()});
        connectThroughProxy(kProxyHttpGet, peer.Port());
        ASSERT_TRUE(pumpUntil([&] { return !g_seen.empty() && g_seen.back().type == kCommNotifyClosed; }));
        EXPECT_TRUE(wholePackets().empty());
        EXPECT_EQ(ZovGetConnectStatus(handle, 0), 0);
        EXPECT_NE(platform::testing::ReadTestFile(InProgramFolder("Setting/ReceiveLog.txt"))
                      .find("beyond its limits"),
                  std::string::npos);
        endSessions();
    }
}

TEST_F(TunnelTest, PlainForwardingSendsTheBodyUpToItsFirstZero) {
    peers::ScriptedTcpPeer peer;
    connectThroughProxy(kProxyHttpGetPlain, peer.Port());
    // The request goes out while the connection is taken.
    ASSERT_TRUE(pumpUntil([&] { return ZovGetConnectStatus(handle, 0) == 1; }));
    ASSERT_TRUE(peer.WaitForReceived(60));
    // The compressed login record's marker is all there is before its first zero byte.
    const std::string start = "GET http://hq.example:8001/pelmo.dll?\x01\x80 HTTP/1.1\r\nHost: ";
    EXPECT_EQ(peer.Received().substr(0, start.size()), start);
}

TEST_F(TunnelTest, TextModeThroughAForwardingProxyIsUpAtOnce) {
    peers::ScriptedTcpPeer peer({TcpStep::Mute()});
    connectThroughProxy(kProxyHttpGet, peer.Port(), kConnectTextMode);
    ASSERT_TRUE(pumpUntil([&] { return ZovGetConnectStatus(handle, 0) == 3; }));
    EXPECT_EQ(types(host), (std::vector<DWORD>{1, kBareMessage}));
}

TEST_F(TunnelTest, TextModeReportsFailuresAndTheCloseWithBareMessages) {
    connectThroughProxy(kProxyHttpGet, peers::RefusingPort(), kConnectTextMode);
    ASSERT_TRUE(pumpUntil([&] { return !g_seen.empty() && g_seen.back().type == kCommNotifyClosed; }));
    const std::string text = "无法连接SOCKS代理服务器。";
    EXPECT_EQ(types(host), (std::vector<DWORD>{1, kBareMessage + 2, 2, kBareMessage + 3, kCommNotifyClosed}));
    EXPECT_EQ(g_seen[1].dataKind, text.size());
}

TEST_F(TunnelTest, PostTunnelLogsInOnConnectAndBecomesReadyOnTheAnswer) {
    const std::string data = response("tunnelled");
    peers::ScriptedTcpPeer peer({TcpStep::Expect(1), TcpStep::Wait(100),
                                 TcpStep::Write(response(loginAnswer())), TcpStep::Write(data.substr(0, 20)),
                                 TcpStep::Wait(100), TcpStep::Write(data.substr(20))});
    connectThroughProxy(kProxyHttpTunnel, peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return !wholePackets().empty(); }));
    EXPECT_EQ(wholePackets(), (std::vector<std::string>{"tunnelled"}));
    const std::string head = "POST / HTTP/1.0\r\nLoginType:ver=5\r\nContent-Length: 228\r\n\r\n0419";
    ASSERT_EQ(peer.Received().compare(0, head.size(), head), 0);
    EXPECT_EQ(peer.Received().size(), head.size() + 4 + 220);
    EXPECT_EQ(peer.Received().substr(head.size() + 4, 2), "\x12\x01");
}

} // namespace
