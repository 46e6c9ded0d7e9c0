// A session that logs in asks its server for the settings files it keeps: against the demo's quote
// server on loopback, through the communication library itself, the news ticker's file lands in the
// settings folder, and the files the server lacks come back empty and change nothing.
#include "lmr/frame/demo_quotes_channel_test_support.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/info_menu_commands.h"
#include "lmr/frame/info_service_page.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/loop_wait_test_support.h"

#include "common/config/channel_queries.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/page_load_flag.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// Rounds of about 10 ms while the demo server answers: a minute, for a loaded two-core machine;
// a round ends as soon as what is awaited is there.
constexpr int kLoginWaitRounds = 6000;

// Each test gets its own demo server, a frame with one view page and the page-load flag raised, so
// the login's requests and their answers run from end to end. The flag, the channels and the
// program's states are shared by the process, and TearDown puts them back.
class StartupRequestsDemoTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // copy_file throws when the target already exists, so the program folder must not yet hold
        // a copy of the library.
        std::filesystem::copy_file(RECV_MODULE_PATH, InProgramFolder("Recv.so"));
        AddPage<CViewCutPage>();
        SetPageLoadComplete(1);
        services.Fill(OpenPromptSink, [this](const CString& text, int) { prompts.emplace_back(text); });
    }
    void TearDown() override {
        // The channels go while the frame whose window they were connected with still exists; the
        // states come to rest last, after the base class has torn the frame down.
        GetCommDataManager().RemoveAllChannels();
        SetPageLoadComplete(0);
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    // A wait that runs out of rounds merely gives false, so callers assert on the result.
    static bool RunUntil(const std::function<bool()>& condition) {
        return views_testing::RunLoopUntil(condition, kLoginWaitRounds);
    }

    DemoQuoteServer quotes{SharedDemoModel()};
    std::vector<CString> prompts;
    // Declared after prompts and so destroyed before it, because the sink filled in SetUp writes
    // into that vector.
    ServiceSet services;
};

} // namespace

TEST_F(StartupRequestsDemoTest, AfterTheLoginTheNewsFileIsKept) {
    // A fatal failure inside the helper leaves the helper alone; the wrapper ends the test too,
    // instead of letting it wait a minute for a server that was not reached.
    ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
    const CString settings = GetUserPath(kUserPathSettings, 0);
    const std::string news = platform::NativePath(std::string(settings + "dynnews.ini"));
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(news); }));
    EXPECT_NE(ReadTestFile(news).find("[1]"), std::string::npos);
    // A file that has not arrived yet looks the same as one the server lacks, so the pending
    // answers are worked off before absence is checked.
    RunUntilIdle();
    for (const char* lacking : {"welcome.htm"})
        EXPECT_FALSE(std::filesystem::exists(platform::NativePath(std::string(settings + lacking))))
            << lacking;
}

TEST_F(StartupRequestsDemoTest, TheInformationServicesLoginBringsTheUsersServicesAsTheLeftPage) {
    const CString settings = GetUserPath(kUserPathSettings, 0);
    // The four files are in place before the connection is made, so they are there whenever the
    // answer to the login arrives.
    for (const char* name : {"Main.txt", "Body.txt", "Item.txt", "SubItem.txt"})
        std::filesystem::copy_file(std::string(LMR_RUNTIME_DIR) + "/Setting/" + name,
                                   platform::NativePath(std::string(settings + name)));
    InfoGradeText() = "2";
    ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
    const CString treeFile = settings + "InfoTree.ini";
    // The demo program pushes its notices from its own loop; here the test does.
    ASSERT_TRUE(RunUntil([&] {
        quotes.PushNotices(true);
        return !ReadIniStringDefault(kInfoServiceSection, "公司公告", "", treeFile).IsEmpty();
    }));
    EXPECT_STREQ(ReadIniStringDefault(kInfoServiceSection, "要闻精选", "", treeFile), "101\\101;101\\%s");
    const std::string page = ReadTestFile(platform::NativePath(std::string(settings + "2leftinfo.htm")));
    const size_t finance = page.find("id=\"KeyId0\"");
    const size_t futures = page.find("id=\"KeyId1\"");
    // Both ids must be found before their positions are compared as numbers, since a missing one
    // would give npos, the largest value there is.
    ASSERT_NE(finance, std::string::npos);
    ASSERT_NE(futures, std::string::npos);
    EXPECT_LT(finance, page.find("财经资讯"));
    EXPECT_LT(page.find("外汇快讯"), page.find("</html>"));
    EXPECT_GT(page.find("期货快讯"), futures);
    // A COLORREF keeps red in its low byte while HTML writes red first, so 255, which is 0x0000FF,
    // has to come out as FF0000 and not as 0000FF.
    EXPECT_NE(page.find("color:#FF0000\" title=\"财经资讯 - 要闻精选\""), std::string::npos)
        << "colour 255 is red";
    // The default "0" is what a missing stamp reads as, so any other text shows that a stamp was
    // stored for the page.
    EXPECT_STRNE(
        ReadIniStringDefault(kInfoPageStampSection, "2leftinfo.htm", "0", settings + "Quillmere.ini"), "0");
    EXPECT_EQ(InfoServiceTable().size(), 5u);
}

TEST_F(StartupRequestsDemoTest, AnInformationCategoryOfTheTreeBringsItsTitlesFromTheServer) {
    std::vector<std::string> lists;
    // Each answer becomes one line, section|key|title|title and so on; an answer without titles
    // ends after the key. The lambda writes into lists, which is declared first and so outlives
    // the handle.
    ServiceHandle infoIndexSink =
        CUOChildFrame::InfoIndexSink.Fill([&](const InfoIndexAnswer& answer, const InfoIndexArray& entries) {
            std::string shown = std::string(answer.section) + "|" + std::string(answer.key);
            for (INT_PTR i = 0; i < entries.GetSize(); ++i)
                shown += "|" + std::string(entries[i]->szTitle);
            lists.push_back(shown);
        });
    ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
    const CString treeFile = GetUserPath(kUserPathSettings, 0) + "InfoTree.ini";
    // The login reply writes the tree; its category "财经信息" is the one keyboard code 72 opens.
    ASSERT_TRUE(
        RunUntil([&] { return !ReadIniStringDefault("财经资讯", "财经信息", "", treeFile).IsEmpty(); }));
    // The value kept in the tree is the template of the question; expanding it sends the question,
    // and the answer comes back later through the sink.
    ExpandUrlTemplate(frame, ReadIniStringDefault("财经资讯", "财经信息", "", treeFile), "财经资讯",
                      "财经信息");
    ASSERT_TRUE(RunUntil([&] { return !lists.empty(); }));
    infoIndexSink.Reset();
    ASSERT_EQ(lists.size(), 1u);
    // rfind with position 0 looks at the start alone, so 0 means the line begins with this prefix.
    // The next check wants more text than the prefix, hence a title.
    EXPECT_EQ(lists[0].rfind("财经资讯|财经信息|", 0), 0u) << lists[0];
    EXPECT_GT(lists[0].size(), std::string("财经资讯|财经信息|").size()) << "the column's news of the day";
}

TEST_F(StartupRequestsDemoTest, TheServersVersionListComesWithTheLoginAndTheUpgradeCheckReadsIt) {
    ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
    const std::string list =
        platform::NativePath(std::string(GetUserPath(kUserPathSettings, 0) + "clientversion.ini"));
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(list); }));
    RunUntilIdle();

    // Set up before the command is sent, because the upgrade check answers with a message box and
    // the test has to catch it.
    platform::testing::ModalAnswers answers;
    frame->SendMessage(WM_COMMAND, kAutoUpgradeCommand, 0);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_GBK_EQ("您的程序已经是最新版本，无需升级！", answers.Requests()[0].text)
        << "the demo's list holds nothing newer than the program";
}
