/*
 * Drives CDataDownloadTempl through hidden windows and checks its request bytes, status texts,
 * timers, send queue and reconnect limit. Some tests pass hand-made notification records straight
 * to the worker's message handler; others let it log in to a scripted quote server on loopback and
 * then read back the packets that server received. Where a timer matters, a FakeClock stands in
 * for waiting, and the test moves it forward itself. The fixture starts with an empty server list,
 * so a test that needs a real connection writes its server's port before it creates the worker.
 */
#include "lmr/tools/data/data_download_templ.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "lmr/tools/data/login_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/quote_server.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::Ipv4Route kRouteEverywhere{0, 0, 0x0100007F, 1, 0};
constexpr char kSendSucceeded[] = " CDataDownloadTempl::SendAll 请求成功  ";
constexpr char kSendFailed[] = " CDataDownloadTempl::SendAll 请求失败  ";

// Takes int values so that bytes from 0x80 up can be listed without a narrowing error. Appending
// char by char keeps zero bytes, which a C string literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// Counts matches that don't overlap, because the search resumes after the whole match: "aa" is
// found twice in "aaaa". The part must not be empty, or the position would stop advancing and the
// loop would not end.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class DataDownloadTemplTest : public MarketDataCommTest {
protected:
    void SetUp() override {
        MarketDataCommTest::SetUp();
        network.SetRoutes({kRouteEverywhere});
        WriteQuoteServers({}, "demo", "any");
    }

    // Fills a record by position and delivers it as the message with wParam 0. SendMessage returns
    // only after the handler has run, so the record and the data it points to may live on this
    // stack frame. Empty data goes as a null pointer with length 0. The return value is the
    // handler's own answer, which some tests check.
    static LRESULT Notify(CDataDownloadTempl& worker, DWORD type, DWORD dataKind = 0,
                          const std::string& data = {}) {
        CommNotifyRecord record{kCommNotifyRecordSize,
                                7,
                                type,
                                257,
                                dataKind,
                                0,
                                static_cast<DWORD>(data.size()),
                                0,
                                data.empty() ? nullptr : data.data()};
        return worker.SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
    }
    static CString EditText(CDataDownloadTempl& worker) {
        CString text;
        worker.GetDlgItemText(CDataDownloadTempl::kStatusEdit, text);
        return text;
    }

    peers::FakeNetwork network;
};

TEST_F(DataDownloadTemplTest, TheInitialisationRequestOfEachServerKind) {
    // The channel byte holds its number shifted left by two, so 5 << 2 gives 20 and the two low
    // bits stay clear.
    const struct {
        int kind;
        WORD marketClass;
        BYTE channel;
    } cases[] = {{257, 0x0101, 0},      {258, 0x1000, 1 << 2}, {263, 0x2000, 5 << 2},
                 {264, 0x4000, 2 << 2}, {265, 0x8000, 4 << 2}, {266, 0x5000, 6 << 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const AskPacket packet = CDataDownloadTempl::BuildInitRequest(c.kind, 0x2A, 0x11223344);
        // Multi-byte numbers are expected low byte first: 0x11223344 becomes 44 33 22 11, and
        // class 0x1000 becomes 00 10. The pieces add up to 8 + 8 + 6 + 2 + 12 = 36 bytes, the same
        // 36 that the queue test adds to the container head.
        std::string expected = Bytes({0x01, 0x01, 0x2A, c.channel, 0x44, 0x33, 0x22, 0x11});
        expected += std::string(8, '\0') + Bytes({2, 0, 0, 0, 0, 0});
        expected += Bytes({c.marketClass & 0xFF, c.marketClass >> 8}) + std::string(12, '\0');
        EXPECT_EQ(expected, std::string(packet.begin(), packet.end()));
    }
}

TEST_F(DataDownloadTemplTest, ConnectedArmsTheInitialisationTimeoutOf180Seconds) {
    platform::testing::FakeClock clock;
    CDataDownloadTempl worker(nullptr, 0, 1, 0);
    ASSERT_TRUE(worker.CreateHidden());
    EXPECT_EQ(1, Notify(worker, kCommNotifyConnected));
    EXPECT_EQ(CString("服务器连接成功"), worker.GetStatusText());
    EXPECT_TRUE(worker.IsConnected());
    EXPECT_EQ(0u, worker.PendingCount()) << "the request was tried at once and dropped";
    EXPECT_EQ(1u, Count(InitLog(), kSendFailed)) << "no connection to send it on";
    // Stops one millisecond short of 180000, so the next single step shows that the timeout falls
    // exactly on the limit and not earlier.
    platform::testing::AdvanceClock(clock, 179999);
    EXPECT_EQ(CString("服务器连接成功"), worker.GetStatusText());
    platform::testing::AdvanceClock(clock, 1);
    EXPECT_EQ(CString("初始化数据失败"), worker.GetStatusText());
    // Type 1 moves the worker back to connecting: the failure text is replaced and the connected
    // state is cleared. The handler answers 0 here, where the connected notification got 1.
    EXPECT_EQ(0, Notify(worker, 1));
    EXPECT_EQ(CString("正在连接服务器.."), worker.GetStatusText());
    EXPECT_FALSE(worker.IsConnected());
}

TEST_F(DataDownloadTemplTest, TheWatchdogDeclaresTheLineDeadAfterTwoSilentMinutes) {
    const std::string heartbeat = Bytes({0x05, 0x19, 0, 0});
    const struct {
        int interval;
        const char* after;
    } cases[] = {{5000, "网络已断！"}, {0, ""}};
    // A new clock and worker for each case make the silence count from zero. The case with
    // interval 0 shows that no watchdog text appears then, however long the line is silent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        platform::testing::FakeClock clock;
        CDataDownloadTempl worker(nullptr, 0, 1, c.interval);
        ASSERT_TRUE(worker.CreateHidden());
        Notify(worker, kCommNotifyData, kCommDataWholePacket, heartbeat);
        // Steps from 5 to 115 advance 23 times, 115 seconds in all, which is still under the
        // limit. The two steps of the later loop bring the silence to 125 seconds. Moving in steps
        // of 5000 ms gives the interval timer a turn each time.
        for (int seconds = 5; seconds < 120; seconds += 5)
            platform::testing::AdvanceClock(clock, 5000);
        EXPECT_EQ(CString(), EditText(worker)) << "under two minutes";
        for (int seconds = 0; seconds < 10; seconds += 5)
            platform::testing::AdvanceClock(clock, 5000);
        EXPECT_EQ(CString(c.after), EditText(worker));
    }
}

TEST_F(DataDownloadTemplTest, OnlyAWholePacketIsExaminedAndTheStoreTakesTheAnswer) {
    CDataDownloadTempl worker(nullptr, 0, 1, 0);
    ASSERT_TRUE(worker.CreateHidden());
    const std::string names = "000002,万科A;";
    const std::string packet = BuildInitPacket(DemoExchangeInitEntries(), &names);
    // No connected notification comes first, so the data notification by itself has to leave the
    // worker connected. The same bytes are sent twice and only the kind differs, which pins the
    // missing market entry on the partial kind and not on the content.
    Notify(worker, kCommNotifyData, kCommDataPartial, packet);
    EXPECT_TRUE(worker.IsConnected());
    EXPECT_EQ(nullptr, FindBourseInfo(0x1100));
    Notify(worker, kCommNotifyData, kCommDataWholePacket, packet);
    EXPECT_NE(nullptr, FindBourseInfo(0x1100));
    EXPECT_EQ(CString("初始化板块数据.."), worker.GetStatusText());
    EXPECT_TRUE(::IsWindow(worker.m_hWnd)) << "without a splash nothing is closed";
}

TEST_F(DataDownloadTemplTest, TheReconnectCounterIsSharedByEveryInstance) {
    CDataDownloadTempl first(nullptr, 0, 1, 0);
    CDataDownloadTempl second(nullptr, 0, 1, 0);
    ASSERT_TRUE(first.CreateHidden());
    ASSERT_TRUE(second.CreateHidden());
    // Failures of the first reconnect until the counter passes 2; then no one reconnects.
    for (int i = 0; i < 4; ++i)
        Notify(first, kCommNotifyClosed);
    // Reads the counter instead of expecting a fixed number; any value from 3 up means the limit
    // is passed. The second worker has seen no failure of its own, yet its first closed
    // notification must leave the counter alone and report failure at once.
    const int spent = CDataDownloadTempl::GetReconnectCount();
    ASSERT_GE(spent, 3);
    Notify(second, kCommNotifyClosed);
    EXPECT_EQ(spent, CDataDownloadTempl::GetReconnectCount());
    EXPECT_EQ(CString("服务器连接失败"), second.GetStatusText());
}

TEST_F(DataDownloadTemplTest, PendingRequestsGoOutInOrderOnceConnected) {
    const std::string early(24, '\x5A');
    // Size of the initialisation request once wrapped: the container head, two more bytes and the
    // 36-byte request.
    constexpr size_t kContainer = kAskContainerHeadSize + 2 + 36;
    peers::QuoteServer server(peers::QuoteScript()
                                  .Expect(220)
                                  .Reply(Bytes({0x02, 0x01}) + std::string(118, '\0'))
                                  .Expect(24)
                                  .Expect(kContainer)
                                  .Silence());
    WriteQuoteServers({{"行情主站一", "127.0.0.1", server.Port()}}, "demo", "any");
    platform::testing::FakeClock clock;
    CDataDownloadTempl worker(nullptr, 0, 1, 0);
    ASSERT_TRUE(worker.CreateHidden());
    TemplRequestParam param;
    DWORD length = static_cast<DWORD>(early.size());
    param.pData = const_cast<char*>(early.data());
    param.pLength = &length;
    // The wParam kQueuePacket marks this as a packet to queue, where Notify uses 0. It is sent
    // before the login is done, so it must wait in the queue, ahead of the initialisation request.
    worker.SendMessage(messages::CommDataMessage(), CDataDownloadTempl::kQueuePacket,
                       reinterpret_cast<LPARAM>(&param));
    EXPECT_EQ(1u, worker.PendingCount());
    ASSERT_TRUE(platform::PumpUntil([&worker] { return worker.IsConnected(); }, 10000)) << "logged in";
    // The queue goes out on the send timer's next turn.
    platform::testing::AdvanceClock(clock, 3000);
    ASSERT_TRUE(server.WaitForPackets(3, 10000));
    const std::vector<peers::QuoteFrame> packets = server.Packets();
    // Packet 0 is the 220-byte login, so the queued packet is number 1 and the initialisation
    // follows as number 2. Both count as successful sends in the log.
    EXPECT_EQ(early, packets[1].body);
    EXPECT_EQ(kContainer, packets[2].body.size());
    EXPECT_EQ(2u, Count(InitLog(), kSendSucceeded));
    EXPECT_EQ(0u, worker.PendingCount());
}

TEST_F(DataDownloadTemplTest, TheSendTimerLeavesAConnectionWithNothingToSendAlone) {
    peers::QuoteServer server(
        peers::QuoteScript().Expect(220).Reply(Bytes({0x02, 0x01}) + std::string(118, '\0')).Silence());
    WriteQuoteServers({{"行情主站一", "127.0.0.1", server.Port()}}, "demo", "any");
    platform::testing::FakeClock clock;
    CDataDownloadTempl worker(nullptr, 0, 1, 0);
    ASSERT_TRUE(worker.CreateHidden());
    ASSERT_TRUE(platform::PumpUntil([&worker] { return worker.IsConnected(); }, 10000)) << "logged in";
    EXPECT_EQ(0u, worker.PendingCount());
    // The answer is slow: the send timer passes while the initialisation is still awaited.
    platform::testing::AdvanceClock(clock, 3000);
    // Connection 1 must still be up and the server must have seen a single connection. A worker
    // that took the empty queue for a failure and connected again would raise that count to 2.
    CCommConnection* connection = worker.Manager().GetConnection(1);
    ASSERT_NE(nullptr, connection);
    EXPECT_TRUE(connection->IsConnected());
    EXPECT_EQ(1, server.Connections());
}

TEST_F(DataDownloadTemplTest, TheChannelTargetComesFromTheCurrentServer) {
    // Preset values show that a failed read leaves the target as it was. The fixture's server list
    // is empty at this point, so there is no current server to copy from.
    LoginServerEntry target{};
    std::strcpy(target.szAddress, "kept");
    target.nPort = 9;
    EXPECT_FALSE(ReadChannelConnectTarget(target, 1));
    EXPECT_STREQ("kept", target.szAddress);
    EXPECT_EQ(9, target.nPort);

    WriteQuoteServers({{"行情主站一", "127.0.0.5", 7709}}, "acct", "pw");
    EXPECT_TRUE(ReadChannelConnectTarget(target, 1));
    EXPECT_STREQ("127.0.0.5", target.szAddress);
    EXPECT_EQ(7709, target.nPort);
    EXPECT_STREQ("acct", target.szUser);
}

} // namespace
