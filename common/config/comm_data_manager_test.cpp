#include "common/config/comm_data_manager.h"

#include "common/config/channel_routing.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_notify.h"
#include "common/config/comm_thread_data.h"
#include "common/config/ini_file.h"
#include "common/config/login_server_entry.h"
#include "common/config/uo_config_base.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::testing::InProgramFolder;

constexpr int kMarketResult = 7;
constexpr int kInfoResult = 9;

// A frame that records which side each notification reached.
class RecordingFrame : public CCommDataNotify {
public:
    struct Seen {
        char side; // 'M' market, 'I' information
        int nCode;
        DWORD dwHandle;
        DWORD dwType;
        DWORD dwServerKind;
    };
    int OnMarketNotify(int nCode, CommNotifyRecord* pRecord) override {
        seen.push_back({'M', nCode, pRecord->dwHandle, pRecord->dwType, pRecord->dwServerKind});
        return kMarketResult;
    }
    int OnInfoNotify(int nCode, CommNotifyRecord* pRecord) override {
        seen.push_back({'I', nCode, pRecord->dwHandle, pRecord->dwType, pRecord->dwServerKind});
        return kInfoResult;
    }
    std::vector<Seen> seen;
};

RecordingFrame* g_frame = nullptr;
CCommDataManager* g_manager = nullptr;

// The owner window hands every library message to the manager, as the frames do.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage() && g_manager)
        return g_manager->OnCommNotify(g_frame, static_cast<int>(wParam), reinterpret_cast<void*>(lParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The main manager of a program with an application object, a settings file with servers and the
// stand-in library installed as "Recv", an owner window that routes the library's messages, and
// a stopped clock so that no reconnect tick interferes.
class ChannelManagerTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::filesystem::copy_file(FAKE_RECV_PATH, InProgramFolder("Recv.so"));
        owner = platform::testing::CreateHiddenLoggingWindow("ChannelOwner", OwnerProc);
        ASSERT_NE(owner, nullptr);
        g_frame = &frame;
        g_manager = &GetCommDataManager();
        ini = static_cast<LPCSTR>(GetCommIniPath());
        SiteRecord site;
        ClearSiteRecord(site);
        config.WriteSitePublicInfo(site, ini.c_str());
    }
    void TearDown() override {
        GetCommDataManager().RemoveAllChannels();
        g_manager = nullptr;
        DestroyWindow(owner);
        platform::BringStatesToRest();
    }

    void PutServer(const char* name, WORD port) {
        ServerRecord record;
        ClearServerRecord(record);
        strcpy(record.szName, name);
        strcpy(record.szAddress, "127.0.0.1");
        record.wPort = port;
        config.WriteServerRecord(name, record, ini.c_str());
    }
    // A server that is also the channel's current one.
    void PutCurrentServer(const char* name, WORD port, int nChannel) {
        PutServer(name, port);
        config.SaveCurrentServer(name, nChannel, ini.c_str());
    }
    void SetMarketSwitch(const char* key, const char* value) {
        WriteIniString("通讯设置-市场分类开关", key, value, GetMarketSwitchPath());
    }
    // Channels 1 (quotes) and 2 (futures) on their current servers.
    void AddQuotesAndFutures(CCommDataManager& manager) {
        PutCurrentServer("行情-A", 7001, 1);
        PutCurrentServer("期货-A", 7002, 2);
        manager.AddChannels(owner, 0, 1, 0, 2, 0, 0, 0, FALSE, nullptr, 0);
    }
    std::vector<int> MapOrder(CCommDataManager& manager) {
        std::vector<int> order;
        for (int n = manager.TakePendingChannel(); n != -1; n = manager.TakePendingChannel())
            order.push_back(n);
        return order;
    }
    CommThreadData* ChannelObject(int nChannel) {
        CommThreadData* pChannel = nullptr;
        GetCommDataManager().GetConnection(nChannel, &pChannel);
        return pChannel;
    }
    LRESULT Notify(int nCode, void* pData) {
        return SendMessage(owner, messages::CommDataMessage(), static_cast<WPARAM>(nCode),
                           reinterpret_cast<LPARAM>(pData));
    }

    platform::testing::FakeClock clock;
    CWinApp app;
    RecordingFrame frame;
    CUOConfigBase config;
    HWND owner = nullptr;
    std::string ini;
};

TEST_F(ChannelManagerTest, AddChannelsFollowsTheSwitchesAndListsNewestFirst) {
    struct Case {
        const char* name;
        int nInfo;
        int nFutures;
        const char* switchKey;
        std::vector<int> order;
        int infoKind;
    } cases[] = {
        {"futures switched off", 1, 1, "期货", {6, 5, 4, 3, 1}, 267},
        {"switch 2 ignores the market switch", 2, 2, "期货", {6, 5, 4, 2, 3, 1}, 258},
        {"information switched off", 1, 1, "资讯", {6, 5, 4, 2, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMarketSwitch("期货", "1");
        SetMarketSwitch("资讯", "1");
        SetMarketSwitch(c.switchKey, "0");
        CCommDataManager manager;
        EXPECT_EQ(manager.AddChannels(owner, 0, 1, c.nInfo, c.nFutures, 1, 1, 1, FALSE, nullptr, 0), 1);
        EXPECT_EQ(MapOrder(manager), c.order);
        CommThreadData* pInfo = nullptr;
        CCommConnection* pConnection = manager.GetConnection(3, &pInfo);
        if (c.infoKind) {
            ASSERT_NE(pConnection, nullptr);
            EXPECT_EQ(pInfo->m_nServerKind, c.infoKind);
            DWORD dwRecordKind = pConnection->Record().dwServerKind;
            EXPECT_EQ(dwRecordKind, static_cast<DWORD>(c.infoKind));
            // The information channel comes before channel 1 in map order.
            EXPECT_EQ(manager.FindByServerKind(c.infoKind), pConnection);
        } else {
            EXPECT_EQ(pConnection, nullptr);
        }
        manager.RemoveAllChannels();
    }
}

TEST_F(ChannelManagerTest, ASecondAddKeepsTheFirstChannelObject) {
    CCommDataManager& manager = GetCommDataManager();
    EXPECT_EQ(manager.AddChannels(owner, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0), 1);
    CommThreadData* pFirst = ChannelObject(1);
    ASSERT_NE(pFirst, nullptr);
    SetChannelConnected(1, 1);
    EXPECT_EQ(manager.AddChannels(owner, 0, 1, 0, 0, 0, 0, 0, TRUE, nullptr, 0), 1);
    EXPECT_EQ(ChannelObject(1), pFirst);
    EXPECT_EQ(IsChannelConnected(1), 1) << "the running channel still counts as connected";
    EXPECT_EQ(manager.m_bWorker, 1);
    EXPECT_EQ(manager.CreateChannel(4, nullptr, 265, -1, nullptr, 0), 0);
    EXPECT_EQ(manager.GetConnection(4), nullptr);
}

TEST_F(ChannelManagerTest, TimersSwitchByChannelByKindOrAllWithThePendingFlags) {
    CCommDataManager& manager = GetCommDataManager();
    AddQuotesAndFutures(manager);
    EXPECT_EQ(MapOrder(manager), (std::vector<int>{2, 1}));
    CommThreadData* pQuotes = ChannelObject(1);
    CommThreadData* pFutures = ChannelObject(2);
    ASSERT_NE(pQuotes->m_nTimerId, 0u);
    ASSERT_NE(pFutures->m_nTimerId, 0u);

    manager.SetChannelTimer(FALSE, 264, TRUE);
    EXPECT_EQ(pFutures->m_nTimerId, 0u);
    EXPECT_NE(pQuotes->m_nTimerId, 0u);
    manager.SetChannelTimer(FALSE, 1, FALSE);
    EXPECT_EQ(pQuotes->m_nTimerId, 0u);
    EXPECT_EQ(manager.TakePendingChannel(), -1) << "single switches leave the pending flags";

    manager.SetChannelTimer(TRUE, -1, FALSE);
    EXPECT_NE(pQuotes->m_nTimerId, 0u);
    EXPECT_NE(pFutures->m_nTimerId, 0u);
    manager.ConnectOrDisconnect(2);
    EXPECT_EQ(MapOrder(manager), (std::vector<int>{1})) << "a connected channel is not pending";
}

TEST_F(ChannelManagerTest, AConnectedChannelWithTheRightsBitServesAnotherMarket) {
    CCommDataManager& manager = GetCommDataManager();
    AddQuotesAndFutures(manager);
    manager.ConnectOrDisconnect(2);
    CommThreadData* pFutures = ChannelObject(2);
    ASSERT_TRUE(pFutures->m_pConnection->IsConnected());
    CodeInfo shanghai{0x1101, {'6', '0', '0', '0', '0', '0'}};
    std::vector<BYTE> request(28, 0);
    memcpy(&request[8], &shanghai, sizeof(shanghai));

    struct Case {
        DWORD dwRights;
        int channel;
    } cases[] = {{0x01, 2}, {0x1E, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwRights);
        pFutures->m_dwRights = c.dwRights;
        EXPECT_EQ(manager.ChannelForMarket(1), c.channel);
        EXPECT_EQ(manager.FindConnectedChannel(1), c.channel == 2 ? manager.GetConnection(2) : nullptr);
        EXPECT_EQ(GetChannelOfMarket(&shanghai), c.channel);
        EXPECT_EQ(GetRequestChannel(request.data(), 28), c.channel);
        EXPECT_EQ(manager.ChannelForMarket(2), 2);
    }
    manager.ConnectOrDisconnect(1);
    pFutures->m_dwRights = 0x01;
    EXPECT_EQ(manager.ChannelForMarket(1), 1) << "a connected channel serves itself";
}

TEST_F(ChannelManagerTest, RequestChannelComesFromByteThreeOrTheCodeRecord) {
    struct Case {
        const char* name;
        int length;
        BYTE byte3;
        WORD type;
        size_t codeOffset;
        WORD market;
        int channel;
    } cases[] = {
        {"byte 3 names channel 3", 28, 0x0C, 0, 0, 0, 3},
        {"byte 3 counts also in a short record", 16, 0x18, 0, 0, 0, 6},
        {"shorter than 16 bytes", 15, 0x0C, 0, 0, 0, -1},
        {"20 bytes without a channel", 20, 0, 0, 0, 0, -1},
        {"batch container", 28, 0, 0x8FFE, 8, 0x1101, -1},
        {"code at offset 8", 28, 0, 0, 8, 0x2101, 5},
        {"code at offset 20 when offset 8 is empty", 28, 0, 0, 20, 0x5000, 6},
        {"market without a channel", 28, 0, 0, 8, 0x3000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> record(28, 0);
        memcpy(&record[0], &c.type, sizeof(c.type));
        record[3] = c.byte3;
        if (c.codeOffset)
            memcpy(&record[c.codeOffset], &c.market, sizeof(c.market));
        EXPECT_EQ(GetRequestChannel(record.data(), c.length), c.channel);
    }
    EXPECT_EQ(GetRequestChannel(nullptr, 28), -1);
}

TEST_F(ChannelManagerTest, LibraryNotificationsReachTheSideOfTheirChannel) {
    PutCurrentServer("行情-A", 7001, 1);
    PutCurrentServer("资讯-A", 7003, 3);
    CCommDataManager& manager = GetCommDataManager();
    manager.AddChannels(owner, 0, 1, 1, 0, 0, 0, 0, FALSE, nullptr, 0);
    manager.ConnectOrDisconnect(3);
    manager.ConnectOrDisconnect(1);
    DWORD dwInfo = manager.GetConnection(3)->GetHandle();
    DWORD dwQuotes = manager.GetConnection(1)->GetHandle();
    ASSERT_NE(dwInfo, 0u);
    ASSERT_NE(dwQuotes, 0u);
    ASSERT_EQ(frame.seen.size(), 4u);
    const RecordingFrame::Seen expected[] = {{'I', 0, dwInfo, kCommNotifyConnected, 267},
                                             {'I', 0, dwInfo, kCommNotifyData, 267},
                                             {'M', 0, dwQuotes, kCommNotifyConnected, 258},
                                             {'M', 0, dwQuotes, kCommNotifyData, 258}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frame.seen[i].side, expected[i].side) << i;
        EXPECT_EQ(frame.seen[i].dwHandle, expected[i].dwHandle) << i;
        EXPECT_EQ(frame.seen[i].dwType, expected[i].dwType) << i;
        EXPECT_EQ(frame.seen[i].dwServerKind, expected[i].dwServerKind) << i;
    }
    EXPECT_EQ(IsChannelConnected(1), 1);
    EXPECT_EQ(IsChannelConnected(3), 1);
    int nChannel = 0;
    EXPECT_EQ(manager.FindConnectionByHandle(dwInfo, &nChannel), manager.GetConnection(3));
    EXPECT_EQ(nChannel, 3);
    EXPECT_EQ(manager.FindConnectionByHandle(0), nullptr);

    CommNotifyRecord record{};
    record.dwType = kCommNotifyData;
    record.dwHandle = dwQuotes;
    EXPECT_EQ(Notify(5, &record), kMarketResult);
    record.dwHandle = dwInfo;
    EXPECT_EQ(Notify(5, &record), kInfoResult);
    frame.seen.clear();
    record.dwHandle = 0x7777;
    EXPECT_EQ(Notify(5, &record), 0);
    ASSERT_EQ(frame.seen.size(), 2u);
    EXPECT_EQ(frame.seen[0].side, 'M');
    EXPECT_EQ(frame.seen[1].side, 'I');
    EXPECT_EQ(frame.seen[1].nCode, 5);
    EXPECT_EQ(Notify(5, nullptr), 0);
    // The marker form (the message's own number as wParam) is a local request, not a notice.
    frame.seen.clear();
    EXPECT_EQ(Notify(static_cast<int>(messages::CommDataMessage()), &record), 0);
    EXPECT_TRUE(frame.seen.empty());
}

TEST_F(ChannelManagerTest, ConnectionCodesActOnTheConnection) {
    CCommDataManager& manager = GetCommDataManager();
    AddQuotesAndFutures(manager);
    CCommConnection* pConnection = manager.GetConnection(1);
    EXPECT_EQ(Notify(kCommNotifyIsConnected, pConnection), 0);
    EXPECT_EQ(Notify(kCommNotifyConnect, pConnection), 1);
    EXPECT_EQ(Notify(kCommNotifyIsConnected, pConnection), 1);
    EXPECT_EQ(Notify(kCommNotifyDisconnect, pConnection), 1);
    EXPECT_FALSE(pConnection->IsConnected());
    EXPECT_EQ(Notify(kCommNotifyIsConnected, pConnection), 0);
}

TEST_F(ChannelManagerTest, OnlyAWorkerManagerTakesNotificationsFromAnotherThread) {
    PutCurrentServer("行情-A", 7001, 1);
    CCommDataManager& main = GetCommDataManager();
    main.AddChannels(owner, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    main.ConnectOrDisconnect(1);
    frame.seen.clear();
    CommNotifyRecord record{};
    record.dwType = kCommNotifyData;
    record.dwHandle = main.GetConnection(1)->GetHandle();
    int nResult = -1;
    std::thread([&] { nResult = main.OnCommNotify(&frame, 0, &record); }).join();
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(frame.seen.empty());

    // A worker manager learns its connection handles from the connected notifications, whose kind
    // field carries the channel.
    CCommDataManager worker;
    worker.AddChannels(owner, 0, 1, 0, 0, 0, 1, 0, TRUE, nullptr, 0);
    CommNotifyRecord connected{};
    connected.dwType = kCommNotifyConnected;
    connected.dwHandle = 0x555;
    connected.dwServerKind = 5;
    CommNotifyRecord absent = connected;
    absent.dwServerKind = 3;
    int nAbsent = -1;
    std::thread([&] {
        nResult = worker.OnCommNotify(&frame, 0, &connected);
        nAbsent = worker.OnCommNotify(&frame, 0, &absent);
    }).join();
    EXPECT_EQ(nResult, kMarketResult);
    EXPECT_EQ(nAbsent, 0);
    EXPECT_EQ(connected.dwServerKind, 263u);
    EXPECT_EQ(worker.GetConnection(5)->GetHandle(), 0x555u);
    ASSERT_EQ(frame.seen.size(), 1u);
    EXPECT_EQ(frame.seen[0].dwServerKind, 263u);
    EXPECT_EQ(IsChannelConnected(5), 0) << "only the main manager keeps the connected table";
    worker.RemoveAllChannels();
}

TEST_F(ChannelManagerTest, SaveMarkerWritesTheServerBackOnce) {
    CCommDataManager& manager = GetCommDataManager();
    AddQuotesAndFutures(manager);
    CUOConfigBase reader;
    ServerRecord stored;
    ClearServerRecord(stored);
    config.ReadServerRecord("行情-A", stored, 1, ini.c_str());
    strcpy(stored.szPassword, "old");
    config.WriteServerRecord("行情-A", stored, ini.c_str());
    manager.ConnectChannel(1, FALSE, 0, nullptr, 0);
    CCommConnection* pConnection = manager.GetConnection(1);
    ASSERT_TRUE(pConnection->IsConnected());

    LoginServerEntry entry{};
    strcpy(entry.szUser, "trader");
    entry.nPort = 7005;
    EXPECT_EQ(ApplyServerEntry(&manager, pConnection, &entry), 1);
    EXPECT_EQ(static_cast<int>(pConnection->Record().wSaveMarker), 0);
    EXPECT_EQ(GetSharedSiteRecord().bFromLoginServerList, 1);
    ServerRecord written;
    ClearServerRecord(written);
    ASSERT_EQ(reader.ReadServerRecord("行情-A", written, 1, ini.c_str()), 1);
    EXPECT_EQ(static_cast<int>(written.wPort), 7005);
    EXPECT_STREQ(written.szUser, "trader");
    EXPECT_STREQ(written.szPassword, "old") << "empty parts of the entry keep the record's";
    EXPECT_STREQ(written.szAddress, "127.0.0.1");
    EXPECT_EQ(static_cast<int>(written.wSaveMarker), 0);

    // Without the marker a connect leaves the file alone.
    pConnection->Disconnect();
    pConnection->Record().wPort = 7009;
    ASSERT_EQ(pConnection->Connect(), 1);
    ASSERT_EQ(reader.ReadServerRecord("行情-A", written, 1, ini.c_str()), 1);
    EXPECT_EQ(static_cast<int>(written.wPort), 7005);
}

TEST_F(ChannelManagerTest, ConnectionMenuStartsANewColumnAtThe25thServer) {
    PutCurrentServer("行情-A", 7001, 1);
    for (int i = 0; i < 30; ++i) {
        char name[32];
        snprintf(name, sizeof(name), "期货-%02d", i);
        PutServer(name, static_cast<WORD>(7100 + i));
    }
    config.SaveCurrentServer("期货-00", 2, ini.c_str());
    CCommDataManager& manager = GetCommDataManager();
    manager.AddChannels(owner, 0, 1, 0, 2, 0, 0, 0, FALSE, nullptr, 0);

    CMenu menu;
    ASSERT_EQ(manager.BuildConnectionMenu(&menu, 0, TRUE), 1);
    ASSERT_EQ(menu.GetMenuItemCount(), 5u);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_GBK_EQ("期货-00 没有连接", text);
    CMenu* pServers = menu.GetSubMenu(0);
    ASSERT_NE(pServers, nullptr);
    ASSERT_EQ(pServers->GetMenuItemCount(), 30u);
    EXPECT_EQ(pServers->GetMenuItemID(0), 4098u);
    EXPECT_EQ(pServers->GetMenuItemID(1), 4114u);
    EXPECT_EQ(pServers->GetMenuItemID(29), 4096u + 16 * 29 + 2);
    for (UINT i = 0; i < 30; ++i) {
        UINT state = pServers->GetMenuState(i, MF_BYPOSITION);
        EXPECT_EQ((state & MF_MENUBARBREAK) != 0, i == 24) << "item " << i;
        EXPECT_EQ((state & MF_CHECKED) != 0, i == 0) << "item " << i;
    }
    pServers->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_GBK_EQ("连接期货-00", text);
    pServers->GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_GBK_EQ("期货-01", text);
    EXPECT_EQ(menu.GetMenuItemID(1), 1u);
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_GBK_EQ("连接行情-A", text);
    EXPECT_NE(menu.GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_EQ(menu.GetMenuItemID(3), 110u);
    EXPECT_EQ(menu.GetMenuItemID(4), 200u);

    manager.ConnectOrDisconnect(1);
    manager.ConnectOrDisconnect(2);
    CMenu connected;
    manager.BuildConnectionMenu(&connected, 0, TRUE);
    ASSERT_EQ(connected.GetMenuItemCount(), 6u);
    connected.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_GBK_EQ("期货-00 已连接", text);
    connected.GetSubMenu(0)->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_GBK_EQ("断开期货-00", text);
    connected.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_GBK_EQ("断开行情-A", text);
    EXPECT_EQ(connected.GetMenuItemID(3), 100u);
    connected.GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_GBK_EQ("断开所有", text);

    CMenu bare;
    manager.BuildConnectionMenu(&bare, 0, FALSE);
    EXPECT_EQ(bare.GetMenuItemCount(), 2u);
}

TEST_F(ChannelManagerTest, StatusTextHasALinePerReadableChannel) {
    CCommDataManager& manager = GetCommDataManager();
    AddQuotesAndFutures(manager);
    manager.CreateChannel(4, owner, 265, -1, nullptr, 0); // no foreign-exchange server is set up
    EXPECT_GBK_EQ("期货-A：断开\r\n行情-A：断开", manager.GetStatusText());

    manager.ConnectOrDisconnect(1);
    DWORD dwCounter = 5;
    memcpy(reinterpret_cast<BYTE*>(&manager.GetConnection(1)->Record()) + 486, &dwCounter, sizeof(dwCounter));
    ChannelObject(2)->m_strStatus = "正在登录";
    EXPECT_GBK_EQ("期货-A：正在登录\r\n行情-A：连接 5", manager.GetStatusText());
    int nDisconnected = -1;
    EXPECT_EQ(manager.CountConnected(&nDisconnected), 1);
    EXPECT_EQ(nDisconnected, 1) << "the channel without a server counts neither way";
}

TEST_F(ChannelManagerTest, ConnectOrDisconnectSwitchesServersAndToggles) {
    PutServer("期货-B", 7102);
    CCommDataManager& manager = GetCommDataManager();
    manager.m_bReconnectTimer = 0;
    AddQuotesAndFutures(manager);
    CommThreadData* pFutures = ChannelObject(2);
    ASSERT_EQ(pFutures->m_nTimerId, 0u);

    manager.ConnectOrDisconnect(0x12, "期货-B");
    CCommConnection* pConnection = pFutures->m_pConnection;
    EXPECT_TRUE(pConnection->IsConnected());
    EXPECT_STREQ(pConnection->Record().szName, "期货-B");
    EXPECT_EQ(static_cast<int>(pConnection->Record().wPort), 7102);
    EXPECT_GBK_EQ("期货-B", pFutures->m_strCurrentServer);
    EXPECT_EQ(pFutures->m_cCountdown, 3);
    EXPECT_NE(pFutures->m_nTimerId, 0u) << "connecting turns the reconnect timer on";
    SiteRecord site;
    ClearSiteRecord(site);
    config.ReadSitePublicInfo(site, ini.c_str());
    EXPECT_STREQ(site.szCurServer[1], "期货-B");

    pFutures->m_bBackup = 1;
    pFutures->m_dwRights = 0x01;
    manager.ConnectOrDisconnect(2, "期货-B");
    EXPECT_FALSE(pConnection->IsConnected());
    EXPECT_EQ(pFutures->m_bBackup, 0);
    EXPECT_EQ(pFutures->m_dwRights, 0u);
    EXPECT_EQ(IsChannelConnected(2), 0);

    // A server of another channel leaves the current one.
    manager.ConnectOrDisconnect(2, "行情-A");
    EXPECT_STREQ(pConnection->Record().szName, "期货-B");
    EXPECT_TRUE(pConnection->IsConnected());

    manager.ConnectOrDisconnect(1);
    manager.ConnectOrDisconnect(-1);
    EXPECT_FALSE(pConnection->IsConnected());
    EXPECT_FALSE(manager.GetConnection(1)->IsConnected());
    EXPECT_EQ(IsChannelConnected(1), 0);
}

TEST_F(ChannelManagerTest, RemovalDropsTheLibraryConnectionAndRemoveAllEndsTheTimers) {
    CCommDataManager& manager = GetCommDataManager();
    AddQuotesAndFutures(manager);
    manager.ConnectOrDisconnect(1);
    manager.ConnectOrDisconnect(2);
    CCommConnection* pQuotes = manager.GetConnection(1);
    CommNotifyRecord closed{};
    closed.dwType = kCommNotifyClosed;
    closed.dwHandle = pQuotes->GetHandle();
    EXPECT_EQ(Notify(0, &closed), kMarketResult);
    EXPECT_TRUE(pQuotes->IsConnected()) << "a close without the removal value keeps the handle";
    closed.dwDataKind = 1;
    EXPECT_EQ(Notify(0, &closed), kMarketResult);
    EXPECT_FALSE(pQuotes->IsConnected());
    EXPECT_EQ(manager.GetConnection(1), pQuotes) << "the channel stays";

    manager.DisconnectChannel(0x12);
    EXPECT_FALSE(manager.GetConnection(2)->IsConnected());
    EXPECT_EQ(IsChannelConnected(2), 0);

    manager.RemoveAllChannels();
    EXPECT_EQ(manager.GetConnection(1), nullptr);
    EXPECT_EQ(manager.GetConnection(2), nullptr);
    EXPECT_EQ(manager.TakePendingChannel(), -1);
    platform::testing::AdvanceClock(clock, 5000); // no tick may reach a deleted channel
}

TEST_F(ChannelManagerTest, ConnectFailReconnectsTheChannelOnItsCurrentServer) {
    CCommDataManager& manager = GetCommDataManager();
    AddQuotesAndFutures(manager);
    manager.ConnectOrDisconnect(1);
    manager.ConnectOrDisconnect(2);
    DWORD dwOld = manager.GetConnection(1)->GetHandle();
    CommThreadData* pQuotes = ChannelObject(1);
    pQuotes->m_cCountdown = 0;

    CCommDataNotify& notify = frame;
    EXPECT_EQ(notify.OnCommConnectFail(1, 0, TRUE), 1);
    EXPECT_FALSE(manager.GetConnection(2)->IsConnected());
    EXPECT_TRUE(manager.GetConnection(1)->IsConnected());
    EXPECT_NE(manager.GetConnection(1)->GetHandle(), dwOld);
    EXPECT_EQ(pQuotes->m_cCountdown, 3);

    EXPECT_EQ(notify.OnCommConnectFail(4, 0, FALSE), 0);
    config.SaveCurrentServer("行情-无", 1, ini.c_str());
    EXPECT_EQ(notify.OnCommConnectFail(1, 0, FALSE), 0);
    EXPECT_FALSE(manager.GetConnection(1)->IsConnected());
}

} // namespace
