// The trading bar as the program registers it: its command makes the bar at the foot of the main
// window and then shows and hides it, the pages' link reaches the bar, and the registrations go
// with their set.
#include "lmr/runners/trading_runners.h"

#include "lmr/tools/trading/dlg_tool_bar_info_xia_dan.h"
#include "lmr/tools/trading/future_dlg.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_menu_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/ui/title_strip_commands.h"
#include "lmr/views/trading_bar_link.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace main_frame_testing;

// Runs the registered trading commands against a real main window.
class TradingRunnersTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // Registered once the base fixture is set up, and cleared in TearDown before that fixture
        // goes, so the runners do not outlast the window they work on.
        RegisterTradingRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        MainFrameTest::TearDown();
    }
    // The context holds only the id, with no page or frame set here, so this suits commands that
    // need neither.
    void Run(UINT id) {
        CommandContext context;
        context.id = id;
        EXPECT_EQ(RunCommandRunner(context), CommandResult::Taken);
    }
    CommandRunnerSet runners;
};

// The first run must make and show the bar, the second only hide it; the stored option follows
// both times.
TEST_F(TradingRunnersTest, TheCommandMakesTheBarAtTheFootOfTheMainWindowThenTogglesIt) {
    const CString options = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
    Run(kTradingBarCommand);
    auto* bar = dynamic_cast<CDlgToolBarInfoXiaDan*>(FindControlBar(main->GetBarMap(), kTradingDockBarId));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    // The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(ReadIniIntDefault("选项", "是否显示交易框", -1, options), 1);
    CRect client, barRect;
    main->GetClientRect(&client);
    bar->GetWindowRect(&barRect);
    main->ScreenToClient(&barRect);
    // Along the foot of the main window, above its status bar.
    CRect status(client.left, client.bottom, client.right, client.bottom);
    // The rectangle starts as a strip of no height at the client's bottom edge. Without a visible
    // status bar its top is therefore the client bottom, and the check below holds in both cases.
    if (CWnd* statusBar = main->GetStatusBar(); statusBar != nullptr && statusBar->IsWindowVisible()) {
        statusBar->GetWindowRect(&status);
        main->ScreenToClient(&status);
    }
    EXPECT_EQ(barRect.bottom, status.top);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(barRect.Height(), CDlgToolBarInfoXiaDan::kDefaultHeight);
    Run(kTradingBarCommand);
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_EQ(ReadIniIntDefault("选项", "是否显示交易框", -1, options), 0);
    // Hiding keeps the bar: the frame still holds the same object under its id.
    EXPECT_EQ(FindControlBar(main->GetBarMap(), kTradingDockBarId), bar);
}

// The login question serves as the sign that a code reached the bar: none appears before the bar
// is made, exactly one after.
TEST_F(TradingRunnersTest, ThePagesLinkReachesTheBarOnceItIsMadeAndGoesWithTheSet) {
    platform::testing::ModalAnswers answers;
    // Queued ahead because the message box would otherwise wait for a user; the test declines to
    // log in.
    answers.Return(platform::ModalKind::MessageBox, IDNO);
    GetTradingBarLink().sendTradeCode("600000");
    EXPECT_TRUE(answers.Requests().empty()) << "no bar: nothing asked";
    Run(kTradingBarCommand);
    GetTradingBarLink().sendTradeCode("600000");
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "您还未登录账号,是否先行登录");
    // Cleared here to check the result, and again by TearDown, so clearing an already empty set
    // must do no harm.
    runners.Clear();
    EXPECT_FALSE(GetTradingBarLink().sendTradeCode);
    EXPECT_FALSE(HasCommandRunner(kTradingBarCommand));
}

// Reaches the same command by the title strip's key entry. The second call spells the key in lower
// case, so the lookup must ignore case.
TEST_F(TradingRunnersTest, TheTitleBarsF12EntryShowsAndHidesTheBar) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDNO);
    EXPECT_EQ(RunStripCommand("WM_KEYDOWN", "VK_F12", 0), 0);
    auto* bar = dynamic_cast<CDlgToolBarInfoXiaDan*>(FindControlBar(main->GetBarMap(), kTradingDockBarId));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    RunStripCommand("WM_KEYDOWN", "vk_f12", 0);
    EXPECT_FALSE(bar->IsWindowVisible());
}

// The same registration over the main menu fixture, whose page frame supplies the current page
// that the forecast command requires.
class TradingMenuTest : public main_menu_testing::MainMenuWalkTest {
protected:
    void SetUp() override {
        MainMenuWalkTest::SetUp();
        RegisterTradingRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        MainMenuWalkTest::TearDown();
    }
    CommandRunnerSet runners;
};

// The callback only reads the caption, since the test is about the dialog opening for the page and
// not about its contents.
TEST_F(TradingMenuTest, TheToolsMenuOpensTheForecastDialogForTheCurrentPage) {
    platform::testing::ModalAnswers answers;
    std::string title;
    answers.Act(
        platform::ModalKind::Dialog, [&](HWND dialog) { title = platform::testing::WindowCaption(dialog); },
        IDCANCEL, CFutureDlg::kTemplateId);
    // Goes through the frame, which fills in the page; with a bare context the runner would return
    // NotMine and open nothing.
    EXPECT_EQ(frame->RunMenuCommand(kFuturesDialogCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_EQ(title, "未来预测：");
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
