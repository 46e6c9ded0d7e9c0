#include "recv/connect_record_test_support.h"
#include "recv/host_window_test_support.h"
#include "recv/session_test_fixture.h"
#include "recv/status_window_link.h"
#include "recv/uo_communication.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/quote_server.h"
#include "tools/peers/tcp_peer.h"

#include "common/config/comm_notify_record.h"
#include "platform/base/pointer_token.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/message_api.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZovExportsTest = RecvSessionTest;

TEST_F(ZovExportsTest, ConnectRefusesMissingServerAndKeepsTheHandleVariable) {
    struct Case {
        const char* address;
        WORD port;
        bool nullRecord;
    };
    const Case cases[] = {{"127.0.0.1", 80, true}, {"", 80, false}, {"127.0.0.1", 0, false}};
    for (const Case& c : cases) {
        std::strcpy(record.szAddress, c.address);
        record.wPort = c.port;
        EXPECT_EQ(ZovConnect(c.nullRecord ? nullptr : &record), 0) << c.address << ":" << c.port;
        EXPECT_EQ(handle, 0xABCDu);
    }
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(ZovExportsTest, UnknownHandlesAndFixedAnswers) {
    SendDescriptor send;
    InitSendRecord(send);
    EXPECT_EQ(ZovIsConnect(12345), 0);
    EXPECT_EQ(ZovGetConnectStatus(12345, 0), -1);
    EXPECT_EQ(ZovDisconnect(12345), 0);
    EXPECT_EQ(ZovSendData(12345, &send, 0), 0);
    EXPECT_EQ(ZovSendFile(12345, 7), 0);
    EXPECT_EQ(ZovGetLastError(0, 0), 1);
    EXPECT_EQ(ZovGetLastError(-5, 99), 1);
}

TEST_F(ZovExportsTest, DirectSessionReportsSendsReceivesAndClosesOnThePeer) {
    peers::QuoteServer peer(peers::QuoteScript().Expect(5).Reply("world").Expect(1000).Close());
    connect(peer.Port(), kConnectReportUpAtOnce, 0);
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), 3);

    SendDescriptor send;
    InitSendRecord(send);
    send.pData = "hello";
    send.dwLength = 5;
    send.dwSize = 16;
    EXPECT_EQ(ZovSendData(handle, &send, 0), 0); // a descriptor of another size sends nothing
    send.dwSize = kSendDescriptorSize;
    // A session reported up at once sends through its outer session, which answers 0.
    EXPECT_EQ(ZovSendData(handle, &send, 0), 0);
    ASSERT_TRUE(peer.WaitForPackets(1));
    ASSERT_EQ(peer.Packets().size(), 1u);
    EXPECT_EQ(peer.Packets()[0].tag, "0419");
    EXPECT_EQ(peer.Packets()[0].body, "hello");

    // Connecting, up, the send queued and written, the answer's header and the whole answer.
    ASSERT_TRUE(pumpUntil([&] { return types(host).size() >= 6; }));
    ASSERT_EQ(types(host), (std::vector<DWORD>{1, kCommNotifyConnected, 64, 64, kCommNotifyData, kCommNotifyData}));
    for (const Seen& seen : g_seen) {
        EXPECT_EQ(seen.handle, handle);
        EXPECT_EQ(seen.wParam, 0u);
        EXPECT_EQ(seen.kind, 0x0102u); // bits 4 to 7 of the kind cleared
    }
    EXPECT_EQ(g_seen[0].size, 16u);
    EXPECT_EQ(g_seen[1].size, 40u);
    EXPECT_EQ(g_seen[2].dataKind, 1u);
    EXPECT_EQ(g_seen[3].dataKind, 4u);
    EXPECT_EQ(g_seen[4].dataKind, 1u);
    EXPECT_EQ(g_seen[5].data, "world");
    EXPECT_EQ(g_seen[5].dataKind, kCommDataWholePacket);

    EXPECT_EQ(ZovDisconnect(handle), 0);
    EXPECT_EQ(types(host).size(), 6u); // posted, not yet delivered
    EXPECT_EQ(ZovIsConnect(handle), 0);
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), -1);
    // The disconnect record is posted and outlives the session that was destroyed.
    ASSERT_TRUE(pumpUntil([&] { return types(host).size() == 7; }));
    EXPECT_EQ(g_seen[6].type, kCommNotifyClosed);
    EXPECT_EQ(g_seen[6].size, 20u);
    EXPECT_EQ(g_seen[6].dataKind, 0u);
    EXPECT_EQ(g_seen[6].handle, handle);
}

TEST_F(ZovExportsTest, RawReceiveModeSendsAndHandsOverBytesAsTheyAre) {
    peers::ScriptedTcpPeer peer({peers::TcpStep::Expect(5), peers::TcpStep::Write("world")});
    connect(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    SendDescriptor send;
    InitSendRecord(send);
    send.pData = "hello";
    send.dwLength = 5;
    EXPECT_EQ(ZovSendData(handle, &send, 0), 1);
    ASSERT_TRUE(peer.WaitForReceived(5));
    EXPECT_EQ(peer.Received(), "hello");
    ASSERT_TRUE(pumpUntil([&] { return types(host).size() >= 5; }));
    ASSERT_EQ(types(host), (std::vector<DWORD>{1, kCommNotifyConnected, 64, 64, kCommNotifyData}));
    // Raw mode reports the kind as composed.
    EXPECT_EQ(g_seen[1].kind, 0x0112u);
    EXPECT_EQ(g_seen[4].kind, 0x0112u);
    EXPECT_EQ(g_seen[4].data, "world");
}

TEST_F(ZovExportsTest, TagNumberNamesThePacketsOnTheWire) {
    struct Case {
        LONG number;
        DWORD flagsAll;
        const char* tag;
    };
    const Case cases[] = {{12345, kConnectTagNumber, "1234"},
                          {7, kConnectTagNumber, "0007"},
                          {0, kConnectTagNumber, "0419"},
                          {7, 0, "0419"}};
    for (const Case& c : cases) {
        peers::QuoteServer peer(peers::QuoteScript().Expect(2).Silence());
        SetConnectTagNumber(record, c.number);
        connect(peer.Port(), kConnectReportUpAtOnce, c.flagsAll);
        ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
        SendDescriptor send;
        InitSendRecord(send);
        send.pData = "ab";
        send.dwLength = 2;
        ZovSendData(handle, &send, 0);
        ASSERT_TRUE(peer.WaitForPackets(1));
        EXPECT_EQ(peer.Packets()[0].tag, c.tag) << c.number;
        EXPECT_EQ(ZovDisconnect(handle), 0);
    }
}

TEST_F(ZovExportsTest, PeerCloseIsReportedAsClosedByServer) {
    peers::QuoteServer peer(peers::QuoteScript().Close());
    connect(peer.Port());
    ASSERT_TRUE(pumpUntilClosed());
    EXPECT_EQ(g_seen.back().dataKind, 1u);
    // Still listed after the close, until the host releases it.
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), 0);
    EXPECT_EQ(ZovSendFile(handle, 0), 0);
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), -1);
}

TEST_F(ZovExportsTest, AsynchronousConnectFailureIsReportedThenClosed) {
    UINT port;
    {
        peers::QuoteServer closed;
        port = closed.Port();
    }
    connect(port);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<DWORD> seen = types(host);
        return std::find(seen.begin(), seen.end(), 2u) != seen.end() && seen.back() == kCommNotifyClosed;
    }));
    const auto failed = std::find_if(g_seen.begin(), g_seen.end(), [](const Seen& s) { return s.type == 2; });
    EXPECT_EQ(failed->size, 24u);
    EXPECT_EQ(failed->dataKind, 0u);
    EXPECT_EQ(failed->data, "连接站点失败");
}

TEST_F(ZovExportsTest, HandleBelongsToItsThread) {
    peers::QuoteServer peer(peers::QuoteScript().Silence());
    connect(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    int isConnect = -2, status = -2, disconnect = -2, release = -2;
    std::thread([&] {
        isConnect = ZovIsConnect(handle);
        status = ZovGetConnectStatus(handle, 0);
        disconnect = ZovDisconnect(handle);
        release = ZovSendFile(handle, 0);
    }).join();
    EXPECT_EQ(isConnect, 0);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(disconnect, 0);
    EXPECT_EQ(release, 0);
    EXPECT_EQ(ZovIsConnect(handle), 1); // nothing was destroyed
}

TEST_F(ZovExportsTest, CommOptionsAnswerForListedSessionsOnly) {
    peers::QuoteServer peer(peers::QuoteScript().Silence());
    connect(peer.Port());
    const auto listed = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    EXPECT_EQ(ZovSetCommOptions(nullptr, nullptr, listed, 3, nullptr), 1);
    EXPECT_EQ(ZovSetCommOptions(nullptr, nullptr, reinterpret_cast<HWND>(uintptr_t{99999}), 3, nullptr), 0);
    EXPECT_EQ(ZovSetCommOptions(nullptr, nullptr, nullptr, 3, nullptr), 0);
    EXPECT_EQ(ZovSetCommOptions(nullptr, nullptr, listed, 0x201, nullptr), 0); // the verification branch
    // A record selects the dialogs: the settings sheet, cancelled here.
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::PropertySheet, IDCANCEL);
    EXPECT_EQ(ZovSetCommOptions(nullptr, &record, listed, 0x2, nullptr), 0);
    int other = -1;
    std::thread([&] { other = ZovSetCommOptions(nullptr, nullptr, listed, 3, nullptr); }).join();
    EXPECT_EQ(other, 0);
}

TEST_F(ZovExportsTest, StatusWindowGetsItsCopyFirstAndFlag4SilencesTheHost) {
    peers::QuoteServer peer(peers::QuoteScript().Silence());
    HWND status = newWindow();
    SetCommStatusWindow(status);
    connect(peer.Port(), kConnectNoHostNotify);
    ASSERT_TRUE(pumpUntil([&] { return types(status).size() == 2; }));
    EXPECT_TRUE(types(host).empty());
    for (const Seen& seen : g_seen)
        EXPECT_EQ(seen.wParam, reinterpret_cast<WPARAM>(host));
}

TEST_F(ZovExportsTest, StatusWindowCopyComesBeforeTheHosts) {
    peers::QuoteServer peer(peers::QuoteScript().Silence());
    HWND status = newWindow();
    SetCommStatusWindow(status);
    connect(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return types(host).size() == 2; }));
    ASSERT_EQ(g_seen.size(), 4u);
    const DWORD expected[] = {1, 1, kCommNotifyConnected, kCommNotifyConnected};
    for (size_t i = 0; i < g_seen.size(); ++i) {
        const bool statusCopy = i % 2 == 0;
        EXPECT_EQ(g_seen[i].window, statusCopy ? status : host) << i;
        EXPECT_EQ(g_seen[i].wParam, statusCopy ? reinterpret_cast<WPARAM>(host) : 0u) << i;
        EXPECT_EQ(g_seen[i].type, expected[i]) << i;
        EXPECT_EQ(g_seen[i].handle, handle) << i;
    }
}

// An address that cannot be reached at all fails the open itself: the failure is reported with
// the new session's handle, and then the session is gone and the caller's variable holds 0.
TEST_F(ZovExportsTest, FailedStartReportsAndLeavesTheHandleVariableAtZero) {
    peers::FakeNetwork network; // no name resolves
    std::strcpy(record.szAddress, "hq.example");
    record.wPort = 8001;
    EXPECT_EQ(ZovConnect(&record), 0);
    EXPECT_EQ(handle, 0u);
    ASSERT_EQ(types(host), (std::vector<DWORD>{2}));
    EXPECT_EQ(g_seen[0].dataKind, 0u);
    EXPECT_EQ(g_seen[0].data, "服务器连接失败");
    EXPECT_NE(g_seen[0].handle, 0u);
    EXPECT_EQ(ZovGetConnectStatus(g_seen[0].handle, 0), -1);
}

TEST_F(ZovExportsTest, TargetThatIsNotAWindowStillFeedsTheStatusWindow) {
    peers::QuoteServer peer(peers::QuoteScript().Silence());
    HWND status = newWindow();
    SetCommStatusWindow(status);
    DestroyWindow(host);
    connect(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return types(status).size() == 2; }));
    EXPECT_EQ(types(status), (std::vector<DWORD>{1, kCommNotifyConnected}));
    EXPECT_EQ(g_seen.size(), 2u);
}

TEST_F(ZovExportsTest, DisconnectInsideANotificationCompletesAfterItReturns) {
    peers::QuoteServer peer(peers::QuoteScript().Silence());
    int inner = -1, stateInside = -1;
    g_onNotify = [&](const CommNotifyRecord& r) -> LRESULT {
        if (r.dwType == kCommNotifyConnected) {
            inner = ZovDisconnect(r.dwHandle);
            stateInside = ZovGetConnectStatus(r.dwHandle, 0);
        }
        return 0;
    };
    connect(peer.Port());
    ASSERT_TRUE(pumpUntilClosed());
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(stateInside, 3); // the rest of the close waits for the notification to return
    EXPECT_EQ(g_seen.back().dataKind, 0u);
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), 0);
    EXPECT_EQ(ZovSendFile(handle, 0), 0);
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), -1);
}

// Closed inside a notification, the socket object stays without a handle until the notification
// returns; asked for its state meanwhile, the session notes the lost handle in the run log and
// counts the close as the server's.
TEST_F(ZovExportsTest, LostSocketHandleIsLoggedAndEndsTheSession) {
    peers::QuoteServer peer(peers::QuoteScript().Silence());
    int connectedInside = -1;
    g_onNotify = [&](const CommNotifyRecord& r) -> LRESULT {
        if (r.dwType == kCommNotifyConnected) {
            EXPECT_EQ(ZovDisconnect(r.dwHandle), 1);
            connectedInside = ZovIsConnect(r.dwHandle);
        }
        return 0;
    };
    connect(peer.Port());
    ASSERT_TRUE(pumpUntilClosed());
    EXPECT_EQ(connectedInside, 0);
    EXPECT_EQ(g_seen.back().dataKind, 1u);
    const std::string log =
        platform::testing::ReadTestFile(platform::testing::InProgramFolder("Setting/runlog.dat"));
    EXPECT_NE(log.find("\tBOOL CExSession::IsConnect()\r\n"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
}

TEST_F(ZovExportsTest, ReleaseInsideANotificationWaitsForItThenDestroysTheSession) {
    struct Case {
        DWORD releaseOn;
        bool disconnectFirst;
    };
    // The connecting notification comes while ZovConnect is still opening, the others from socket
    // events; the last case also leaves a close pending beside the release.
    const Case cases[] = {
        {1, false}, {kCommNotifyConnected, false}, {kCommNotifyData, false}, {kCommNotifyData, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "release on " << c.releaseOn << " disconnect " << c.disconnectFirst);
        g_seen.clear();
        peers::QuoteServer peer(peers::QuoteScript().ReplyRaw("world").Silence());
        int released = -1, statusInside = -1;
        g_onNotify = [&](const CommNotifyRecord& r) -> LRESULT {
            if (r.dwType == c.releaseOn) {
                if (c.disconnectFirst)
                    ZovDisconnect(r.dwHandle);
                released = ZovSendFile(r.dwHandle, 0);
                statusInside = ZovGetConnectStatus(r.dwHandle, 0);
            }
            return 0;
        };
        connect(peer.Port());
        ASSERT_TRUE(pumpUntilClosed());
        EXPECT_EQ(released, 0);
        EXPECT_NE(statusInside, -1); // still listed while its notification runs
        EXPECT_EQ(ZovIsConnect(handle), 0);
        EXPECT_EQ(ZovGetConnectStatus(handle, 0), -1);
        // Nothing but the one disconnect record follows the notification that released it.
        std::vector<DWORD> seen = types(host);
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[seen.size() - 2], c.releaseOn);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), kCommNotifyClosed), 1);
        g_onNotify = nullptr;
    }
}

} // namespace
