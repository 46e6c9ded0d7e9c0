#include "recv/dlg_comm_status.h"
#include "recv/ex_session.h"
#include "recv/proxy_kind.h"
#include "recv/session_test_fixture.h"
#include "tools/peers/quote_server.h"
#include "tools/peers/tcp_peer.h"

#include "platform/base/byte_fields.h"
#include "platform/base/gbk.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace dlg_comm_status_test {

struct Line {
    std::string text;
    COLORREF colour;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << line.text << " @" << std::hex << line.colour;
}

constexpr COLORREF kBlack = 0;
constexpr COLORREF kSendStart = 0x5050F0;
constexpr COLORREF kSendDone = 0x0000F0;
constexpr COLORREF kReceiveStart = 0xFF5353;
constexpr COLORREF kReceiveDone = 0xD50000;

std::string packetOf(WORD type, size_t length) {
    std::string body(length, '\0');
    WriteField<WORD>(body.data(), 0, type);
    return body;
}

class CommStatusTest : public RecvSessionTest {
protected:
    void TearDown() override {
        CloseCommStatusWindow();
        RecvSessionTest::TearDown();
    }
    HWND open() {
        arguments.RemoveAll();
        arguments.Add(nullptr);
        arguments.Add(&testSwitch);
        EXPECT_EQ(ZovSetCommOptions(nullptr, nullptr, reinterpret_cast<HWND>(&arguments), 5, nullptr), 1);
        return GetCommStatusWindow();
    }
    CDlgCommStatus* window() { return static_cast<CDlgCommStatus*>(CWnd::FromHandle(GetCommStatusWindow())); }
    std::string item(UINT id) {
        return platform::testing::DialogItemText(GetCommStatusWindow(), static_cast<int>(id));
    }
    void click(UINT id) {
        HWND box = GetDlgItem(GetCommStatusWindow(), static_cast<int>(id));
        SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
        SendMessage(GetCommStatusWindow(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(box));
    }
    std::string logText() {
        char buffer[8192] = {};
        GetWindowText(GetDlgItem(GetCommStatusWindow(), CDlgCommStatus::kLog), buffer, sizeof buffer);
        return buffer;
    }
    // The log's lines without their time of day, each with the colour of its first character.
    std::vector<Line> lines() {
        HWND log = GetDlgItem(GetCommStatusWindow(), CDlgCommStatus::kLog);
        const std::string text = logText();
        std::vector<Line> out;
        LONG characters = 0;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find("\r\n", at);
            end = end == std::string::npos ? text.size() : end + 2;
            CHARRANGE range{characters, characters + 1};
            SendMessage(log, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
            CHARFORMAT cf{};
            cf.cbSize = sizeof cf;
            SendMessage(log, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
            // "hh:mm:ss " comes first.
            out.push_back({text.substr(at + 9, end - at - 9), cf.crTextColor});
            for (size_t i = at; i < end; i += platform::GbkCharLength(text, i))
                ++characters;
            at = end;
        }
        return out;
    }
    void send(const std::string& body) {
        SendDescriptor descriptor;
        InitSendRecord(descriptor);
        descriptor.pData = body.data();
        descriptor.dwLength = static_cast<DWORD>(body.size());
        ZovSendData(handle, &descriptor, 0);
    }
    void connectUp(UINT port) { connect(port, kConnectReportUpAtOnce | kConnectNeverCompress, 0); }

    platform::testing::FakeClock clock{2026, 3, 2, 9, 30, 0};
    CPtrArray arguments;
    DWORD testSwitch = 1;
};

TEST_F(CommStatusTest, OpensOnceShowsAgainAndFollowsTheTraceLevels) {
    CPtrArray tooShort;
    tooShort.Add(nullptr);
    EXPECT_EQ(ZovSetCommOptions(nullptr, nullptr, reinterpret_cast<HWND>(&tooShort), 5, nullptr), 1);
    EXPECT_EQ(GetCommStatusWindow(), nullptr);

    HWND first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_EQ(item(CDlgCommStatus::kMonitoredServer), "所有服务器");
    EXPECT_EQ(IsDlgButtonChecked(first, CDlgCommStatus::kTestPacket), BST_CHECKED);
    ShowWindow(first, SW_HIDE);
    EXPECT_EQ(open(), first);
    EXPECT_TRUE(IsWindowVisible(first));

    peers::QuoteServer peer(peers::QuoteScript().Silence());
    connectUp(peer.Port());
    const auto session = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    EXPECT_EQ(ZovSetCommOptions(nullptr, nullptr, session, 0, nullptr), 1);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(GetCommStatusWindow(), nullptr);

    // Level 5 reaches a session only from inside the library: the export's 5 names the window's
    // argument list.
    GetThreadCommunication()->SessionOf(handle)->SocketSession()->SetTraceLevel(5);
    HWND reopened = GetCommStatusWindow();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(platform::testing::WindowCaption(reopened), "127.0.0.1 : " + std::to_string(peer.Port()));
}

TEST_F(CommStatusTest, LogsEventsAndPacketsInOrderWithTheirColoursAndCounts) {
    peers::QuoteServer peer(peers::QuoteScript()
                                .Expect(28)
                                .Reply(packetOf(0x0301, 20))
                                .Reply(packetOf(0x0A02, 30))
                                .Reply(packetOf(0x0A07, 30))
                                .Reply(packetOf(0x0B01, 30))
                                .Reply(packetOf(0x7777, 12))
                                .Close());
    open();
    connectUp(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    send(packetOf(0x0201, 28));
    ASSERT_TRUE(pumpUntilClosed());
    const std::string server = "127.0.0.1 : " + std::to_string(peer.Port());
    const std::vector<Line> expected = {
        {"开始连接(股票) " + server + "\r\n", kBlack},
        {"连接成功(股票 " + server + ")\r\n", kBlack},
        {"发送开始\t(0)(0x201) \"行情报价表:1-6经典操作键\"\r\n", kSendStart},
        {"发送完成\t36\t36。\r\n", kSendDone},
        {"接收开始\t20\t20\r\n", kReceiveStart},
        {"接收完成\t(0)(0x301) \"分时走势\"\r\n", kReceiveDone},
        {"接收开始\t12\t12\r\n", kReceiveStart},
        {"接收完成\t(0)(0x7777) \"未知\"\r\n", kReceiveDone},
        {"连接断开(" + server + "):服务器端主动\r\n", kBlack},
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(item(CDlgCommStatus::kPacketsSent), "1");
    EXPECT_EQ(item(CDlgCommStatus::kPacketsReceived), "2");
    EXPECT_EQ(item(CDlgCommStatus::kBytesSent), "36 B");
    EXPECT_EQ(item(CDlgCommStatus::kBytesReceived), "32 B");
    EXPECT_EQ(item(CDlgCommStatus::kTransferState), "接收:12/12");
}

// An answer of a forwarding proxy: the packet header and the payload as the response body.
std::string forwardedAnswer(const std::string& payload) {
    std::string body = "0419" + std::string(4, '\0') + payload;
    WriteField<LONG>(body.data(), 4, static_cast<LONG>(payload.size()));
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Through a forwarding proxy the log follows an answer as it comes in: a read that goes on with a
// response whose head came before counts all that is collected against the payload's length.
TEST_F(CommStatusTest, AForwardedAnswerIsFollowedAgainstItsPayloadLength) {
    std::string loginAnswer(120, '\0');
    WriteField<WORD>(loginAnswer.data(), 0, 0x0102);
    const std::string answer = forwardedAnswer(packetOf(0x0301, 300));
    const size_t cut = answer.find("\r\n\r\n") + 4 + 100;
    using peers::TcpStep;
    peers::ScriptedTcpPeer peer({TcpStep::Expect(1), TcpStep::Write(forwardedAnswer(loginAnswer)),
                                 TcpStep::Expect(1), TcpStep::Write(answer.substr(0, cut)),
                                 TcpStep::Expect(1), TcpStep::Write(answer.substr(cut))});
    open();
    connectThroughProxy(kProxyHttpGet, peer.Port(), kConnectNeverCompress);
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    send(packetOf(0x0201, 28));
    const std::string head = "HTTP<Get>接收:" + std::to_string(cut) + "/" + std::to_string(cut) + "\r\n";
    ASSERT_TRUE(pumpUntil([&] { return logText().find(head) != std::string::npos; })) << logText();
    send(packetOf(0x0201, 28));
    const std::string rest = "HTTP<Get>接收:" + std::to_string(answer.size()) + "/300\r\n";
    EXPECT_TRUE(pumpUntil([&] { return logText().find(rest) != std::string::npos; })) << logText();
}

TEST_F(CommStatusTest, FailuresAndTheClientsOwnDisconnect) {
    open();
    record.wPort = peers::RefusingPort();
    record.wFlags = kConnectReportUpAtOnce;
    ZovConnect(&record);
    ASSERT_TRUE(pumpUntil([&] { return lines().size() >= 2; }));
    const std::string refused = "127.0.0.1 : " + std::to_string(record.wPort);
    EXPECT_EQ(lines()[1].text, "连接失败(" + refused + "):连接站点失败\r\n");

    // A failure record without a text, as the host would see it from a session that says nothing.
    CommNotifyRecord bare{};
    bare.dwSize = 24;
    bare.dwHandle = 99999;
    bare.dwType = 2;
    SendMessage(GetCommStatusWindow(), messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&bare));
    EXPECT_EQ(lines().back().text, "连接失败()\r\n");

    peers::QuoteServer peer(peers::QuoteScript().Silence());
    connectUp(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    ZovDisconnect(handle);
    EXPECT_EQ(lines().back(),
              (Line{"连接断开(127.0.0.1 : " + std::to_string(peer.Port()) + "):客户端主动\r\n", kBlack}));
}

TEST_F(CommStatusTest, StopReceivingFreezesLogAndCounters) {
    peers::QuoteServer peer(peers::QuoteScript().Expect(28).Reply(packetOf(0x0301, 20)).Close());
    open();
    click(CDlgCommStatus::kStopReceiving);
    connectUp(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    send(packetOf(0x0201, 28));
    ASSERT_TRUE(pumpUntilClosed());
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(item(CDlgCommStatus::kPacketsSent), "0");
    EXPECT_EQ(item(CDlgCommStatus::kBytesReceived), "0 B");
}

TEST_F(CommStatusTest, PushesResetTheirAgesWhichCountUpEachSecond) {
    peers::QuoteServer peer(peers::QuoteScript()
                                .Reply(packetOf(0x0A01, 30))
                                .Reply(packetOf(0x0A03, 30))
                                .Reply(packetOf(0x0A05, 30))
                                .Reply(packetOf(0x0A06, 30))
                                .Reply(packetOf(0x0A02, 30))
                                .Silence());
    open();
    for (int second = 0; second < 3; ++second) {
        clock.Advance(1000);
        ASSERT_TRUE(
            pumpUntil([&] { return item(CDlgCommStatus::kTickAge) == std::to_string(second) + " s"; }));
    }
    EXPECT_EQ(item(CDlgCommStatus::kTickAge), "2 s");
    connectUp(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return types(host).size() >= 7; }));
    clock.Advance(1000);
    ASSERT_TRUE(pumpUntil([&] { return item(CDlgCommStatus::kTickAge) == "0 s"; }));
    for (UINT age : {CDlgCommStatus::kIndexBarAge, CDlgCommStatus::kRealTimeAge, CDlgCommStatus::kAlertAge,
                     CDlgCommStatus::kBrokerAge})
        EXPECT_EQ(item(age), "0 s");
    EXPECT_EQ(item(CDlgCommStatus::kPacketsReceived), "0");
    EXPECT_EQ(lines().size(), 2u); // connect and connected only
}

TEST_F(CommStatusTest, FilterIgnoresOtherSessionsPacketsButNotTheirEvents) {
    peers::QuoteServer first(peers::QuoteScript().Silence());
    peers::QuoteServer second(peers::QuoteScript().Expect(28).Reply(packetOf(0x0301, 20)).Silence());
    open();
    connectUp(first.Port());
    const DWORD firstHandle = handle;
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(firstHandle) == 1; }));
    window()->ChooseFilter(firstHandle, CollectAllSessions());
    EXPECT_EQ(item(CDlgCommStatus::kMonitoredServer), "127.0.0.1:" + std::to_string(first.Port()));
    connectUp(second.Port());
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    send(packetOf(0x0201, 28));
    ASSERT_TRUE(pumpUntil([&] {
        return std::count_if(g_seen.begin(), g_seen.end(),
                             [](const Seen& s) { return s.type == kCommNotifyData; }) > 0;
    }));
    const std::vector<Line> log = lines();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2].text, "开始连接(股票) 127.0.0.1 : " + std::to_string(second.Port()) + "\r\n");
    EXPECT_EQ(item(CDlgCommStatus::kPacketsSent), "0");
    window()->ChooseFilter(CDlgCommStatus::kAllServersCommand, CollectAllSessions());
    EXPECT_EQ(item(CDlgCommStatus::kMonitoredServer), "所有服务器");
}

TEST_F(CommStatusTest, SessionMenuListsConnectedSessionsOfEveryThread) {
    peers::QuoteServer here(peers::QuoteScript().Silence());
    peers::QuoteServer there(peers::QuoteScript().Silence());
    open();
    connectUp(here.Port());
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(handle) == 1; }));
    DWORD otherHandle = 0;
    std::atomic<bool> otherUp{false};
    // The other thread's notifications are copied to the status window of this one, which must
    // keep its messages flowing meanwhile.
    std::thread other([&] {
        HWND otherHost = newWindow();
        ConnectRecord otherRecord = record;
        otherRecord.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(otherHost));
        otherRecord.dwHandleAddress = platform::PointerToken(&otherHandle);
        otherRecord.wPort = there.Port();
        if (ZovConnect(&otherRecord) == 1)
            platform::PumpUntil([&] { return ZovIsConnect(otherHandle) == 1; });
        platform::ReleasePointerToken(otherRecord.dwHandleAddress);
        otherUp = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return otherUp.load(); }));
    other.join();
    CMenu menu;
    window()->BuildFilterMenu(menu, CollectAllSessions());
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "所有服务器");
    EXPECT_EQ(menu.GetMenuState(CDlgCommStatus::kAllServersCommand, MF_BYCOMMAND) & MF_CHECKED,
              UINT{MF_CHECKED});
    std::vector<std::string> listed;
    for (UINT i = 1; i < 3; ++i) {
        menu.GetMenuString(i, text, MF_BYPOSITION);
        listed.push_back(text.GetString());
    }
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = {"127.0.0.1:" + std::to_string(here.Port()),
                                         "127.0.0.1:" + std::to_string(there.Port())};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_NE(menu.GetMenuState(otherHandle, MF_BYCOMMAND), UINT(-1));
}

} // namespace dlg_comm_status_test
