// The login connection manager as the trading container and the communication settings meet it: a
// stand-in container window that the program's own binding finds, the communication file on disk
// and the communication library's settings sheet as the sender of the settings' requests.
#include "lmr/account/wep_hqjy_message.h"

#include "lmr/account/kwemtor_server_store.h"
#include "lmr/frame/api_xia_dan.h"
#include "lmr/frame/trading_container_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/config/comm_data_manager.h"
#include "common/config/config_test_support.h"
#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/modules.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using frame_testing::StandInContainer;
using platform::ModalKind;

KwemtorServerEntry Server(const char* name, const char* address, DWORD port) {
    KwemtorServerEntry entry{};
    SetKwemtorServerName(entry, name);
    std::strcpy(entry.address, address);
    entry.port = port;
    entry.flag = 1;
    return entry;
}

KwemtorProxyEntry Proxy(const char* storedName, const char* address, const char* user) {
    KwemtorProxyEntry entry{};
    SetKwemtorProxyName(entry, storedName);
    std::strcpy(entry.address, address);
    entry.port = 1080;
    std::strcpy(entry.userName, user);
    std::strcpy(entry.password, "secret");
    entry.flag = 1;
    return entry;
}

std::vector<std::string> ServerNames(const KwemtorServerList& list) {
    std::vector<std::string> names;
    for (const KwemtorServerEntry& entry : list.servers)
        names.push_back(KwemtorStoredServerName(entry) + "@" + entry.address + ":" +
                        std::to_string(entry.port));
    for (const KwemtorProxyEntry& entry : list.proxies)
        names.push_back(KwemtorStoredProxyName(entry) + "@" + entry.userName + ":" + entry.password);
    return names;
}

class LoginManagerTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // The settings folder, which holds the communication file.
        GetUserPath(kUserPathSettings, 0);
        answers.Otherwise([this](const platform::ModalRequest& request, HWND) {
            if (request.kind == ModalKind::MessageBox)
                boxes.push_back(request.text + "|" + request.caption);
        });
    }
    void TearDown() override {
        FreeAllBourseInfo();
        platform::BringStatesToRest();
    }
    // A record from the container to the manager, as the container sends it.
    static void FromContainer(const std::vector<BYTE>& record) {
        ::SendMessage(TheApiXiaDan().m_hReplyWindow, messages::KwemtorMessage(), record.size(),
                      reinterpret_cast<LPARAM>(record.data()));
    }
    static std::vector<BYTE> Holdings(DWORD command, const std::vector<std::string>& codes) {
        std::vector<BYTE> record(8 + 8 * codes.size(), 0);
        const DWORD header[2] = {command, static_cast<DWORD>(codes.size())};
        std::memcpy(record.data(), header, sizeof header);
        for (size_t i = 0; i < codes.size(); ++i)
            std::memcpy(record.data() + 8 + 8 * i + 2, codes[i].data(), codes[i].size());
        return record;
    }
    static std::vector<BYTE> Login(DWORD command, const char* account) {
        KwemtorLoginRecord login{};
        login.header = {command, 0};
        std::strncpy(login.account, account, sizeof login.account);
        const auto* bytes = reinterpret_cast<const BYTE*>(&login);
        return std::vector<BYTE>(bytes, bytes + sizeof login);
    }
    static std::vector<std::string> SelfBlock() {
        std::vector<std::string> codes;
        for (const BlockFileEntry& entry : LoadBlockFile(CPublicData::kSelfBlock).entries)
            codes.emplace_back(entry.code.code, strnlen(entry.code.code, sizeof entry.code.code));
        return codes;
    }
    static std::optional<KwemtorServerList> ListOf(const StandInContainer::Record& record) {
        return ReadKwemtorServerList(record.bytes.data(), record.bytes.size());
    }

    platform::testing::ModalAnswers answers;
    std::vector<std::string> boxes;
    StandInContainer container;
    frame_testing::StandInContainerLibrary library{container.m_hWnd};
};

// The container's list replaces the stored trading servers and proxies in the communication file,
// and the list the manager sends back is read from that file.
TEST_F(LoginManagerTest, TheContainersServerListIsStoredOnDiskAndSentBackFromIt) {
    const CString file = CUOConfigBase().GetFileName();
    CUOConfigBase config;
    for (const char* name : {"交易-旧", "行情-主站"}) {
        ServerRecord record;
        ClearServerRecord(record);
        std::strcpy(record.szName, name);
        std::strcpy(record.szAddress, "127.0.0.1");
        config.WriteServerRecord(name, record, file);
    }
    WEPHqjymessage manager;
    struct Case {
        int proxyInUse;
        const char* siteProxyUser;
        BYTE useSiteProxy;
    };
    for (const Case& c : {Case{1, "second", 1}, Case{-1, "first", 0}}) {
        SCOPED_TRACE(c.proxyInUse);
        KwemtorServerList list;
        list.servers = {Server("上海", "127.0.0.1", 7709), Server("深圳", "127.0.0.2", 7710)};
        list.proxies = {Proxy("代理0-甲", "127.0.0.3", "first"), Proxy("代理1-乙", "127.0.0.4", "second")};
        list.proxyInUse = c.proxyInUse;
        FromContainer(MakeKwemtorServerList(32, list));

        CStringArray servers;
        config.ListServers(servers, 7, file);
        ASSERT_EQ(servers.GetSize(), 2) << "the old trading server is gone";
        CStringArray quotes;
        EXPECT_EQ(config.ListServers(quotes, 1, file), 1) << "other channels keep theirs";
        SiteRecord site;
        ClearSiteRecord(site);
        config.ReadSitePublicInfo(site, file);
        EXPECT_STREQ(site.proxy.szUser, c.siteProxyUser);
        EXPECT_EQ(site.bUseSiteProxy, c.useSiteProxy);
        EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath(std::string(file))).find("secret"),
                  std::string::npos)
            << "the proxy's password is not kept in the clear";

        container.records.clear();
        FromContainer(MakeKwemtorTextRecord(33, 1, ""));
        ASSERT_EQ(container.Commands(), std::vector<DWORD>{33});
        const std::optional<KwemtorServerList> sent = ListOf(container.records[0]);
        ASSERT_TRUE(sent);
        EXPECT_EQ(ServerNames(*sent),
                  (std::vector<std::string>{"交易-上海@127.0.0.1:7709", "交易-深圳@127.0.0.2:7710",
                                            "代理0-甲@first:secret", "代理1-乙@second:secret"}));
        EXPECT_EQ(sent->proxyInUse, c.proxyInUse);
    }
}

// Instruments the trading account holds join the user's own block, and those it no longer holds
// leave it; a holdings request that asked to see them tells of an empty answer.
TEST_F(LoginManagerTest, HeldInstrumentsJoinAndLeaveTheUsersOwnBlock) {
    RegisterDemoMarkets();
    WEPHqjymessage manager;
    FromContainer(Holdings(39, {"600000", "000001", "999999"}));
    EXPECT_EQ(SelfBlock(), (std::vector<std::string>{"600000", "000001"})) << "unknown codes stay out";
    FromContainer(Holdings(40, {"600000"}));
    EXPECT_EQ(SelfBlock(), std::vector<std::string>{"000001"});
    EXPECT_TRUE(boxes.empty()) << "nobody asked to see them";

    const DWORD request[4] = {16, 5, 39, 0};
    manager.SendMessage(messages::HqjyDataMessage(), 1, reinterpret_cast<LPARAM>(request));
    ASSERT_EQ(container.Commands(), std::vector<DWORD>{39});
    EXPECT_EQ(container.records[0].bytes, (std::vector<BYTE>{39, 0, 0, 0, 1, 0, 0, 0, 0}));
    FromContainer(Holdings(39, {}));
    EXPECT_EQ(boxes, std::vector<std::string>{"获取持仓股票失败或没有持仓股票！|错误"});
    EXPECT_EQ(SelfBlock(), std::vector<std::string>{"000001"});
}

// After a trading login the container may ask for every connection closed: the account's saved
// communication file, when there is one, replaces the current one before the list goes back as 49.
TEST_F(LoginManagerTest, ClosingAllSendsTheAccountsSavedServerList) {
    WEPHqjymessage manager;
    FromContainer(Login(36, "8001"));
    EXPECT_EQ(TheApiXiaDan().GetLoginState(), 1);
    FromContainer(MakeKwemtorTextRecord(53, 0, ""));
    ASSERT_EQ(container.Commands(), std::vector<DWORD>{49});
    EXPECT_TRUE(ListOf(container.records[0])->servers.empty()) << "no saved file: the current list";

    KwemtorServerList saved;
    saved.servers = {Server("备份", "127.0.0.9", 7000)};
    const std::string savedFile = platform::testing::InProgramFolder("CommConnInfo/8001/Communication.ini");
    const CString current = CUOConfigBase().GetFileName();
    std::filesystem::create_directories(std::filesystem::path(savedFile).parent_path());
    WriteKwemtorServerStore(saved, savedFile.c_str());
    container.records.clear();
    FromContainer(MakeKwemtorTextRecord(53, 0, ""));
    ASSERT_EQ(container.Commands(), std::vector<DWORD>{49});
    EXPECT_EQ(ServerNames(*ListOf(container.records[0])),
              std::vector<std::string>{"交易-备份@127.0.0.9:7000"});
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath(std::string(current))),
              platform::testing::ReadTestFile(savedFile));

    // An account text that is no folder name leads the copy nowhere.
    KwemtorServerList elsewhere;
    elsewhere.servers = {Server("外", "127.0.0.8", 7000)};
    WriteKwemtorServerStore(elsewhere, platform::testing::InProgramFolder("Communication.ini").c_str());
    FromContainer(Login(48, ".."));
    EXPECT_EQ(TheApiXiaDan().GetLoginState(), 0);
    container.records.clear();
    FromContainer(MakeKwemtorTextRecord(53, 0, ""));
    ASSERT_EQ(container.Commands(), std::vector<DWORD>{49});
    EXPECT_EQ(ServerNames(*ListOf(container.records[0])),
              std::vector<std::string>{"交易-备份@127.0.0.9:7000"});

    FromContainer(Login(51, "8001"));
    EXPECT_EQ(TheApiXiaDan().GetLoginState(), -1);
}

// The communication settings tell the trade window as they open and as they close: the container
// is asked for its list, then given the stored one.
TEST_F(LoginManagerTest, TheCommunicationSettingsAskTheContainerForItsListThenGetTheStoredOne) {
    std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
    platform::testing::WriteTestFile("Setting\\Quillmere.ini", "[通讯设置-市场分类开关]\r\n交易=1\r\n");
    WEPHqjymessage manager;
    const HMODULE recv = ::LoadLibrary("Recv.dll");
    ASSERT_NE(recv, nullptr);
    using SettingsEntry = int (*)(HWND, ServerRecord*, HWND, DWORD, ServerRecord*);
    const auto settings = reinterpret_cast<SettingsEntry>(::GetProcAddress(recv, "ZovSetCommOptions"));
    ASSERT_NE(settings, nullptr);
    std::vector<DWORD> whileOpen;
    answers.Act(ModalKind::PropertySheet, [&](HWND sheet) {
        whileOpen = container.Commands();
        ::SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    ServerRecord record;
    ClearServerRecord(record);
    settings(nullptr, &record, nullptr, 0x2, &record);
    EXPECT_EQ(whileOpen, std::vector<DWORD>{32});
    ASSERT_EQ(container.Commands(), (std::vector<DWORD>{32, 33}));
    EXPECT_EQ(container.records[0].bytes, (std::vector<BYTE>{32, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(ListOf(container.records[1]));
    ::FreeLibrary(recv);
}

} // namespace
