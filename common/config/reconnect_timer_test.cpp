#include "common/config/comm_thread_data.h"

#include "common/config/channel_routing.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_data_notify.h"
#include "common/config/fake_comm_library.h"
#include "common/config/login_server_entry.h"
#include "common/config/uo_config_base.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/fake_network.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr platform::Ipv4Route kDefaultRoute{0, 0, 0x0100007F, 1, 0};
constexpr platform::Ipv4Route kLocalRoute{0x0000000A, 0x000000FF, 0, 1, 0};

struct Server {
    const char* name;
    WORD port;
};
// In file order; the information server in between must never be chosen for channel 1.
const Server kServers[] = {
    {"行情主站一", 7001}, {"资讯主站", 7101}, {"行情主站二", 7002}, {"行情主站三", 7003}, {"港股主站", 7501},
};

// The stand-in library never dials; a server outside the machine makes the route checks count.
constexpr char kServerAddress[] = "10.1.2.3";

std::string ConnectLine(WORD port) {
    return std::string("ZovConnect ") + kServerAddress + ":" + std::to_string(port) + " \n";
}
std::string StatusLine(DWORD handle) {
    return "ZovGetConnectStatus " + std::to_string(handle) + " 0\n";
}
std::string IsConnectLine(DWORD handle) {
    return "ZovIsConnect " + std::to_string(handle) + "\n";
}
// A reconnect attempt of a channel without a handle.
std::string AttemptLine(WORD port) {
    return StatusLine(0) + ConnectLine(port);
}
std::string ProbeLine(DWORD handle) {
    return StatusLine(handle) + IsConnectLine(handle) + "ZovSendData " + std::to_string(handle) + " probe\n";
}

// A channel of the main manager, its window, the stand-in library, the clock and the network, with
// the quote channel's servers in the communication settings file.
class ReconnectTimerTest : public platform::testing::WindowTest {
protected:
    void TearDown() override { platform::BringStatesToRest(); }
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(library.Loaded());
        network.SetRoutes({kLocalRoute, kDefaultRoute});
        window = platform::testing::CreateTestWindow();
        CUOConfigBase config;
        for (const Server& server : kServers) {
            ServerRecord record;
            ClearServerRecord(record);
            strcpy(record.szName, server.name);
            strcpy(record.szAddress, kServerAddress);
            record.wPort = server.port;
            ASSERT_TRUE(config.WriteServerRecord(server.name, record, GetCommIniPath()));
        }
        WriteSite("行情主站一", 1, 0);
    }

    // The site record in the file and the process-wide copy the application keeps of it.
    void WriteSite(const char* current, BYTE reReadFirst, BYTE random) {
        SiteRecord site;
        ClearSiteRecord(site);
        strcpy(site.szCurServer[0], current);
        strcpy(site.szCurServer[4], "港股主站");
        site.bReReadOnFirstRetry = reReadFirst;
        site.bRandomServer[0] = random;
        CUOConfigBase config;
        ASSERT_TRUE(config.WriteSitePublicInfo(site, GetCommIniPath()));
        GetSharedSiteRecord() = site;
    }

    CString FileCurrentServer() {
        SiteRecord site;
        ClearSiteRecord(site);
        CUOConfigBase config;
        config.ReadSitePublicInfo(site, GetCommIniPath());
        return CString(site.szCurServer[0], static_cast<int>(strnlen(site.szCurServer[0], 128)));
    }

    std::unique_ptr<CommThreadData> NewChannel(int nChannel = 1, int nKind = 258,
                                               const LoginServerEntry* pEntry = nullptr) {
        auto channel = std::make_unique<CommThreadData>(nChannel, window, nKind, -1, pEntry, &manager, 0);
        library.TakeCalls();
        return channel;
    }

    // One second on: every due timer ticks once. The library calls of that tick.
    std::string Tick() {
        platform::testing::AdvanceClock(clock, 1000);
        return library.TakeCalls();
    }
    void QuietTicks(int n) {
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(Tick(), "") << "quiet tick " << i + 1;
    }

    // Attempts of a channel whose servers all refuse: one every fourth tick, at these ports in order.
    void Attempts(const std::vector<WORD>& ports) {
        for (WORD port : ports) {
            SCOPED_TRACE(port);
            EXPECT_EQ(Tick(), AttemptLine(port));
            QuietTicks(3);
        }
    }

    // A new quote channel taken through the start: the network wait, the first attempt and its
    // quiet ticks. It then holds the first handle of the library.
    std::unique_ptr<CommThreadData> ConnectedChannel() {
        auto channel = NewChannel();
        QuietTicks(2);
        EXPECT_EQ(Tick(), AttemptLine(7001));
        EXPECT_EQ(channel->m_pConnection->GetHandle(), kFirstHandle);
        QuietTicks(3);
        return channel;
    }

    static constexpr DWORD kFirstHandle = 0x101;

    platform::testing::FakeClock clock;
    peers::FakeNetwork network;
    FakeCommLibrary library;
    CCommDataManager& manager = GetCommDataManager();
    HWND window = nullptr;
};

TEST_F(ReconnectTimerTest, StartWaitsForTheNetworkOnceThenConnectsAndProbes) {
    auto quotes = NewChannel();
    EXPECT_EQ(Tick(), ""); // the network is seen: this channel waits
    auto hongKong = NewChannel(5, 263);
    // The second tick of the first channel is still waiting; the other channel goes on at once.
    EXPECT_EQ(Tick(), AttemptLine(7501));
    EXPECT_EQ(Tick(), AttemptLine(7001)); // the other channel counts down its quiet ticks
    DWORD quoteHandle = quotes->m_pConnection->GetHandle();
    EXPECT_EQ(quoteHandle, kFirstHandle + 1);
    QuietTicks(2);
    EXPECT_EQ(Tick(), ProbeLine(kFirstHandle));
    EXPECT_EQ(IsChannelConnected(5), 1);
    EXPECT_EQ(IsChannelConnected(1), 0);
    EXPECT_EQ(Tick(), ProbeLine(quoteHandle));
    EXPECT_EQ(IsChannelConnected(1), 1);
    EXPECT_EQ(quotes->m_bInitial, 1); // the first attempt is not a rotation
}

TEST_F(ReconnectTimerTest, PulledNetworkStopsEveryTickAndItsReturnWaits) {
    auto channel = ConnectedChannel();
    EXPECT_EQ(Tick(), ProbeLine(kFirstHandle));
    QuietTicks(3);
    network.SetRoutes({kLocalRoute}); // a route, but none to everywhere
    QuietTicks(3);
    network.SetRoutes({kDefaultRoute});
    QuietTicks(2);
    EXPECT_EQ(Tick(), ProbeLine(kFirstHandle));
}

TEST_F(ReconnectTimerTest, FailedProbeDisconnectsAndReconnectsInTheSameTick) {
    auto channel = ConnectedChannel();
    EXPECT_EQ(Tick(), ProbeLine(kFirstHandle));
    EXPECT_EQ(IsChannelConnected(1), 1);
    QuietTicks(3);
    library.Script("probe", 0);
    // The first attempt after the break was spent at the start, so this one moves on.
    EXPECT_EQ(Tick(), ProbeLine(kFirstHandle) + "ZovDisconnect " + std::to_string(kFirstHandle) + "\n" +
                          ConnectLine(7002));
    EXPECT_EQ(IsChannelConnected(1), 0);
    EXPECT_EQ(channel->m_pConnection->GetHandle(), kFirstHandle + 1);
    EXPECT_GBK_EQ("行情主站二", FileCurrentServer());
}

TEST_F(ReconnectTimerTest, LostConnectionIsReconnectedWithoutAProbe) {
    auto channel = ConnectedChannel();
    library.BreakConnection(kFirstHandle);
    EXPECT_EQ(Tick(), StatusLine(kFirstHandle) + IsConnectLine(kFirstHandle) + ConnectLine(7002));
}

TEST_F(ReconnectTimerTest, FirstAttemptReusesTheCurrentServerThenRotatesWithWrap) {
    library.Script("connect", 0);
    auto channel = NewChannel();
    QuietTicks(2);
    Attempts({7001});
    EXPECT_EQ(channel->m_bBackup, 1);
    EXPECT_EQ(channel->m_bInitial, 1);
    Attempts({7002});
    EXPECT_EQ(channel->m_bInitial, 0);
    EXPECT_GBK_EQ("行情主站二", channel->m_strCurrentServer);
    EXPECT_GBK_EQ("行情主站二", FileCurrentServer());
    Attempts({7003, 7001, 7002});
}

TEST_F(ReconnectTimerTest, WithoutTheSiteSwitchEveryAttemptRotates) {
    WriteSite("行情主站一", 0, 0);
    library.Script("connect", 0);
    auto channel = NewChannel();
    QuietTicks(2);
    Attempts({7002, 7003, 7001});
    EXPECT_EQ(channel->m_bBackup, 0);
}

TEST_F(ReconnectTimerTest, RandomSwitchPicksOneOfTheChannelsServers) {
    WriteSite("行情主站一", 1, 1);
    library.Script("connect", 0);
    auto channel = NewChannel();
    QuietTicks(2);
    std::string attempt = Tick();
    const Server* chosen = nullptr;
    for (const Server& server : kServers)
        if (attempt == AttemptLine(server.port))
            chosen = &server;
    ASSERT_NE(chosen, nullptr) << attempt;
    EXPECT_EQ(std::string(chosen->name).rfind("行情", 0), 0u);
    EXPECT_GBK_EQ(chosen->name, FileCurrentServer());
    EXPECT_EQ(+channel->m_pConnection->Record().wPort, chosen->port);
}

TEST_F(ReconnectTimerTest, MissingCurrentServerEndsTheFirstAttemptWithoutConnecting) {
    library.Script("connect", 0);
    auto channel = NewChannel();
    WriteSite("行情已撤站", 1, 0);
    QuietTicks(2);
    EXPECT_EQ(Tick(), StatusLine(0));
    // Rotation finds no successor of an unknown name and tries the record as it stands.
    Attempts({7001});
}

TEST_F(ReconnectTimerTest, ChannelWithoutPortIsNeverProbed) {
    auto futures = NewChannel(2, 264); // no futures server in the file
    EXPECT_EQ(+futures->m_pConnection->Record().wPort, 0);
    EXPECT_NE(futures->m_nTimerId, 0u);
    QuietTicks(8);
}

TEST_F(ReconnectTimerTest, ConnectingChannelIsLeftAlone) {
    auto channel = ConnectedChannel();
    library.Script("status", 2);
    EXPECT_EQ(Tick(), StatusLine(kFirstHandle));
    EXPECT_EQ(Tick(), StatusLine(kFirstHandle));
    library.Script("status", 0);
    EXPECT_EQ(Tick(), ProbeLine(kFirstHandle));
}

TEST_F(ReconnectTimerTest, TimerIsTheChannelObjectAndReportsTheConnection) {
    auto channel = ConnectedChannel();
    EXPECT_EQ(channel->m_nTimerId, reinterpret_cast<UINT_PTR>(channel.get()));
    SetChannelConnected(1, 0);
    EXPECT_EQ(channel->SetTimer(TRUE), reinterpret_cast<UINT_PTR>(channel.get()));
    EXPECT_EQ(IsChannelConnected(1), 1);
    EXPECT_EQ(library.TakeCalls(), IsConnectLine(kFirstHandle));

    library.BreakConnection(kFirstHandle);
    EXPECT_EQ(channel->SetTimer(FALSE), 0u);
    EXPECT_EQ(IsChannelConnected(1), 0);
    library.TakeCalls();
    QuietTicks(5);
    channel->SetTimer(TRUE);
    library.TakeCalls();
    EXPECT_EQ(Tick(), StatusLine(kFirstHandle) + IsConnectLine(kFirstHandle) + ConnectLine(7002));
    channel->Stop();
    EXPECT_EQ(channel->m_nTimerId, 0u);
    EXPECT_EQ(library.TakeCalls(), IsConnectLine(kFirstHandle + 1)); // the flag follows the connection
    QuietTicks(5);
    EXPECT_EQ(channel->PrerequisiteReady(-1), 1);
}

TEST_F(ReconnectTimerTest, CreationReadsTheCurrentServerUnlessAWorkerOrRefused) {
    LoginServerEntry entry{};
    strcpy(entry.szUser, "zhang");
    strcpy(entry.szAddress, "127.0.0.9");
    entry.nPort = 7900;
    auto fromLogin = NewChannel(1, 258, &entry);
    const ServerRecord& record = fromLogin->m_pConnection->Record();
    EXPECT_STREQ(record.szUser, "zhang");
    EXPECT_STREQ(record.szAddress, "127.0.0.9");
    EXPECT_EQ(+record.wPort, 7900);
    EXPECT_EQ(GetSharedSiteRecord().bFromLoginServerList, 1);
    fromLogin.reset(); // its timer would connect it during the quiet ticks below
    library.TakeCalls();

    CCommDataManager worker;
    worker.m_bWorker = 1;
    auto workerChannel = std::make_unique<CommThreadData>(1, window, 258, -1, nullptr, &worker, 0);
    EXPECT_EQ(library.TakeCalls(), ""); // neither initialised nor given a server
    EXPECT_EQ(+workerChannel->m_pConnection->Record().wPort, 0);
    EXPECT_EQ(workerChannel->m_nTimerId, 0u);

    CCommDataManager quiet;
    quiet.m_bReconnectTimer = 0;
    auto untimed = std::make_unique<CommThreadData>(1, window, 258, -1, nullptr, &quiet, 0);
    EXPECT_EQ(+untimed->m_pConnection->Record().wPort, 7001);
    EXPECT_EQ(untimed->m_nTimerId, 0u);

    library.Script("init", 0);
    auto refused = NewChannel();
    EXPECT_EQ(refused->m_pConnection, nullptr);
    QuietTicks(5);

    auto windowless = std::make_unique<CommThreadData>(1, nullptr, 258, -1, nullptr, &manager, 0);
    EXPECT_EQ(windowless->m_pConnection, nullptr);
    EXPECT_EQ(windowless->m_nTimerId, 0u);
}

// The owner frame of the main manager: its window hands every library notification to the manager,
// which passes the market ones on here.
class OwnerFrame : public CCommDataNotify {
public:
    int OnCommConnectFail(int, int, BOOL) override { return 0; }
    int OnMarketNotify(int, CommNotifyRecord* pRecord) override {
        types.push_back(pRecord->dwType);
        return 1;
    }
    std::vector<DWORD> types;
};
OwnerFrame g_frame;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage())
        return GetCommDataManager().OnCommNotify(&g_frame, 0, reinterpret_cast<void*>(lParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(ReconnectTimerTest, ManagedChannelConnectsDropsAndReconnectsOnItsOwn) {
    platform::testing::RegisterLoggingClass("ChannelOwner", 0, OwnerProc);
    HWND owner = platform::testing::CreateTestWindow("ChannelOwner");
    g_frame.types.clear();
    manager.AddChannels(owner, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    library.TakeCalls();
    QuietTicks(2);
    EXPECT_EQ(Tick(), AttemptLine(7001));
    const std::vector<DWORD> connectedAndData = {kCommNotifyConnected, kCommNotifyData};
    EXPECT_EQ(g_frame.types, connectedAndData);
    EXPECT_EQ(IsChannelConnected(1), 1);

    library.BreakConnection(kFirstHandle);
    QuietTicks(3);
    g_frame.types.clear();
    EXPECT_EQ(Tick(), StatusLine(kFirstHandle) + IsConnectLine(kFirstHandle) + ConnectLine(7002));
    EXPECT_EQ(IsChannelConnected(1), 1); // the new connection's notification set it again
    EXPECT_EQ(g_frame.types, connectedAndData);
    EXPECT_EQ(manager.GetConnection(1)->GetHandle(), kFirstHandle + 1);
    EXPECT_EQ(Tick(), ""); // a fresh connection gets its quiet ticks
    manager.RemoveAllChannels();
}

TEST(DefaultRouteTest, OnlyARouteToEverywhereCounts) {
    peers::FakeNetwork network;
    struct Case {
        std::vector<platform::Ipv4Route> routes;
        int expected;
    } cases[] = {{{}, 0}, {{kLocalRoute}, 0}, {{kLocalRoute, kDefaultRoute}, 1}};
    for (const Case& c : cases) {
        network.SetRoutes(c.routes);
        EXPECT_EQ(HasDefaultRoute(), c.expected);
        EXPECT_EQ(HasRouteToServer("10.1.2.3"), c.expected);
        EXPECT_EQ(HasRouteToServer("127.0.0.1"), 1) << "a loopback server needs no network";
        EXPECT_EQ(HasRouteToServer("LocalHost"), 1);
        EXPECT_EQ(HasRouteToServer("127.0.0.1.example.com"), c.expected);
        EXPECT_EQ(HasRouteToServer("127.9.8.7"), 1);
    }
}

} // namespace
