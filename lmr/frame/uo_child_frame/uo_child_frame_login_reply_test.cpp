// The login answer's configuration text, end to end: the demo's quote server answers the login
// through the communication library, the login's worker applies the text, and the page frame takes
// the rights and the allowed markets over when the worker hands the task back.
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/frame/configured_menu_entries.h"
#include "lmr/frame/demo_quotes_channel_test_support.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/user_rights.h"
#include "lmr/views/loop_wait_test_support.h"

#include "common/config/channel_queries.h"
#include "common/config/comm_data_manager.h"
#include "common/config/info_favourites.h"
#include "common/config/info_provider.h"
#include "common/config/ini_file.h"
#include "common/config/page_load_flag.h"
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/base/byte_fields.h"
#include "platform/base/native_path.h"
#include "platform/window/win_app.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_notices.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform::testing;

namespace {

using views_testing::RunLoopUntil;

// The demo grants the functions 1 to 64.
constexpr INT_PTR kDemoFunctions = 64;

class LoginReplyDemoTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        // An earlier login of this process (another demo test) may have left its rights: only this
        // login's may end the wait.
        ResetPublicData();
        PageFrameTest::SetUp();
        std::filesystem::copy_file(RECV_MODULE_PATH, InProgramFolder("Recv.so"));
        AddPage<CViewCutPage>();
        SetPageLoadComplete(1);
    }
    void TearDown() override {
        GetCommDataManager().RemoveAllChannels();
        SetPageLoadComplete(0);
        PageFrameTest::TearDown();
        ResetPublicData();
    }

    // The quote channel of the frame connected with a login due, until the demo's login gave its
    // rights.
    void LogIn() {
        CCommDataManager& manager = GetCommDataManager();
        manager.AddChannels(frame->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
        manager.m_bLoginPending = 1;
        manager.ConnectChannel(1, FALSE, 0, nullptr, 0);
        const UserRights& rights = *GetPublicData()->m_userRights;
        ASSERT_TRUE(RunLoopUntil([&] { return rights.m_functionIds.GetCount() == kDemoFunctions; }));
        EXPECT_EQ(manager.m_bLoginPending, 0) << "a connect that logged in leaves no failure tip due";
    }

    DemoQuoteServer quotes{SharedDemoModel()};
};

TEST_F(LoginReplyDemoTest, TheDemoLoginConfiguresServersRightsAndTrees) {
    ASSERT_TRUE(quotes.Listening());
    GetCommDataManager();
    ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
    const CString settings = GetUserPath(kUserPathSettings, 0);
    WriteIniString("旧资讯", "旧栏目", "x", settings + "InfoTree.ini");
    SetInfoProvider("旧资讯商", FALSE);
    ASSERT_NO_FATAL_FAILURE(LogIn());
    void* value = nullptr;
    EXPECT_TRUE(GetPublicData()->m_allowedMarkets.Lookup(0x1100, value));
    EXPECT_EQ(8, GetPublicData()->m_allowedMarkets.GetCount());
    EXPECT_NE(0, GetPublicData()->m_userRights->m_chatNumber);
    EXPECT_NE("旧资讯商", GetInfoProvider()) << "the provider is worked out anew for the new server";
    ResetInfoProvider();

    const CString tree = settings + "InfoTree.ini";
    EXPECT_EQ("", ReadIniText("旧资讯", "旧栏目", "", tree)) << "a full login rebuilds the tree";
    EXPECT_EQ("news/top;资讯", ReadIniText("财经资讯", "要闻精选", "", tree));
    EXPECT_NE("", ReadIniText("演示资讯", "上证F10资讯路径", "", settings + "infopath.ini"));

    CUOConfigBase config;
    SiteRecord site;
    ResetSitePublicInfo(site);
    config.ReadSitePublicInfo(site, settings + "Communication.ini");
    const std::string quoteServer = DemoServerName(1);
    EXPECT_EQ(quoteServer, site.szCurServer[0]);
    ServerRecord record;
    std::memset(&record, 0, sizeof(record));
    ASSERT_NE(0, config.ReadServerRecord(quoteServer.c_str(), record, 1, settings + "Communication.ini"));
    EXPECT_EQ(quotes.Port(), WORD{record.wPort});
    EXPECT_STREQ("127.0.0.1", record.szAddress);
}

TEST_F(LoginReplyDemoTest, TheInformationServiceLoginPushedAfterTheLoginReachesTheProgramsSink) {
    std::string seen;
    const ServiceHandle infoServiceLoginSink =
        CUOChildFrame::InfoServiceLoginSink.Fill([&](const BYTE* answer, int length) {
            seen.assign(reinterpret_cast<const char*>(answer), static_cast<size_t>(length));
        });
    ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
    // The demo program pushes its notices on its own clock; here they go as soon as the login holds.
    EXPECT_TRUE(RunLoopUntil([&] {
        quotes.PushNotices(true);
        return !seen.empty();
    }));
    EXPECT_EQ(seen, DemoInfoServiceLogin()) << "the answer goes on whole";
}

// The commentary the demo pushes after the login is kept under the category the login's server
// settings name, so that "实时解盘" lists it later.
TEST_F(LoginReplyDemoTest, ThePushedCommentaryIsKeptUnderItsCategoryAndListedByTheCommentaryCommand) {
    ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
    const CString serverSettings = GetUserPath(kUserPathSettings, 0) + "serversetting.ini";
    ASSERT_TRUE(RunLoopUntil([&] { return ReadIniText("实时解盘-258", "1", "", serverSettings) != ""; }));
    EXPECT_EQ(ReadIniText("实时解盘-258", "1", "", serverSettings),
              CString(kDemoCommentaryCategory) + ";盘中");

    const std::filesystem::path kept = platform::NativePath(
        static_cast<LPCSTR>(GetFavoritesPath("实时解盘") + kDemoCommentaryCategory + ".fav"));
    EXPECT_TRUE(RunLoopUntil([&] {
        quotes.PushNotices(true);
        return std::filesystem::exists(kept) &&
               std::filesystem::file_size(kept) == 2 * sizeof(InfoFavouriteRecord);
    }));
    static std::vector<std::string> shown;
    ServiceHandle opener = InfoPopupOpener.Fill([](const InfoPopupRequest& request) {
        for (int i = 0; i < request.recordCount; ++i)
            shown.emplace_back(request.records[i].info.szTitle);
        return 1;
    });
    frame->SendMessage(WM_COMMAND, 28512, 0);
    opener.Reset();
    const std::vector<std::string> titles = std::move(shown);
    shown.clear();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "早盘解盘：权重股护盘，指数窄幅震荡");
    EXPECT_EQ(titles[1], "午后两市成交温和放大，科技板块领涨，短线可关注量能变化。")
        << "an untitled item is named by its text";
}

// Each column of the information menu, chosen after the login, asks the demo's server for its
// titles, and the answer reaches the program's sink for the information tree page.
TEST_F(LoginReplyDemoTest, EveryColumnOfTheInformationMenuBringsItsTitlesToTheSink) {
    ASSERT_TRUE(quotes.Listening());
    ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    std::vector<std::string> shown;
    const ServiceHandle sink =
        CUOChildFrame::InfoIndexSink.Fill([&](const InfoIndexAnswer& answer, const InfoIndexArray& entries) {
            shown.push_back(std::string(answer.section) + ">" + std::string(answer.key) + "|" +
                            std::to_string(entries.GetSize()));
        });
    std::vector<std::string> asked;
    for (UINT id = kFirstInfoMenuItem; id < kFirstCustomMenuItem; ++id) {
        const auto entry = FindConfiguredMenuEntry(ConfiguredMenu::Info, id);
        if (!entry || entry->command.IsEmpty() || entry->section == "实时解盘")
            continue;
        asked.push_back(std::string(entry->section) + ">" + std::string(entry->key) + "|5");
        const size_t before = shown.size();
        frame->SendMessage(WM_COMMAND, id, 0);
        EXPECT_TRUE(RunLoopUntil([&] { return shown.size() > before; })) << entry->key.GetString();
    }
    EXPECT_EQ(asked.size(), 8u) << "the demo's eight columns";
    EXPECT_EQ(shown, asked) << "each column its own five titles, in the order chosen";
}
} // namespace
