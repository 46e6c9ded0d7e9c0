// The windows that stand in for the main window, as the program registers them: the mini window's
// command makes and places it, the favourites command makes the bar and toggles it, and a
// strategy reminder slides in.
#include "lmr/runners/floating_runners.h"

#include "lmr/ui/dialog_float.h"
#include "lmr/ui/dlg_favorite.h"
#include "lmr/ui/dlg_mini.h"
#include "lmr/ui/order_reminder_stack.h"
#include "lmr/ui/user_item_data.h"
#include "lmr/ui/view_user_def_index.h"

#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/order_reminder.h"
#include "lmr/tables/command_ids.h"

#include "common/controls/kum_cool_out_bar_ctrl.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace main_frame_testing;

// Commands run through the same RunCommandRunner dispatch as registered runners, against a set
// that belongs to the fixture and is filled anew for each test.
class FloatingRunnersTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The shipped files are copied before the runners are registered, so they are in place
        // before a command makes a window.
        for (const char* folder : {"Face", "skin"})
            shipped_files_testing::CopyShippedFolder(folder);
        RegisterFloatingRunners(runners);
    }
    void TearDown() override {
        // The runners go first, so the hooks are withdrawn before the windows close. The mini
        // window is then destroyed while the main frame still exists, ahead of the base teardown.
        runners.Clear();
        if (CWnd* mini = CMainFrame::GetMiniWindow())
            mini->DestroyWindow();
        platform::BringStatesToRest();
        MainFrameTest::TearDown();
    }
    // Without a page argument the context has a null page, which is the case where the contract
    // window commands answer NotMine.
    CommandResult Run(UINT id, CViewCutPage* page = nullptr) {
        CommandContext context;
        context.id = id;
        context.page = page;
        return RunCommandRunner(context);
    }
    CommandRunnerSet runners;
};

TEST_F(FloatingRunnersTest, TheMiniWindowCommandShowsItAtTheRightOfTheWorkArea) {
    ASSERT_EQ(CommandResult::Taken, Run(kMiniWindowCommand));
    auto* mini = dynamic_cast<CDlgMini*>(CMainFrame::GetMiniWindow());
    ASSERT_NE(nullptr, mini);
    EXPECT_TRUE(mini->IsWindowVisible());
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    CRect place;
    mini->GetWindowRect(&place);
    // The right edge stays 10 pixels inside the work area: with a work area ending at 1920, the
    // window ends at 1910 and, being 300 wide, starts at 1610.
    EXPECT_EQ(work.right - 10, place.right);
    EXPECT_EQ(CSize(300, 420), place.Size());
    ASSERT_EQ(CommandResult::Taken, Run(kMiniWindowCommand));
    EXPECT_EQ(mini, CMainFrame::GetMiniWindow()) << "one mini window";
}

// The user's minimise of the mini window holds: minimising the main window later brings it back only
// while it was kept shown.
TEST_F(FloatingRunnersTest, AMiniWindowTheUserMinimisedStaysMinimisedWithTheMainWindow) {
    ASSERT_EQ(CommandResult::Taken, Run(kMiniWindowCommand));
    auto* mini = dynamic_cast<CDlgMini*>(CMainFrame::GetMiniWindow());
    ASSERT_NE(nullptr, mini);
    // Raised first so that the click lands on its button and not on a window lying over it.
    mini->BringWindowToTop();
    platform::testing::Click(mini->m_hWnd, mini->GetButtons()[CDlgMini::kMinimise].rect.CenterPoint());
    ASSERT_TRUE(mini->IsIconic());
    EXPECT_FALSE(CMainFrame::IsMiniWindowShown()) << "the main frame keeps it shown no more";
    main->ShowWindow(SW_MINIMIZE);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(mini->IsIconic()) << "the main frame leaves it minimised";

    // Both windows are restored before the second round. The mini window counts as shown again, so
    // this time minimising the main window must leave it on screen.
    main->ShowWindow(SW_RESTORE);
    mini->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(CMainFrame::IsMiniWindowShown());
    main->ShowWindow(SW_MINIMIZE);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_FALSE(mini->IsIconic());
}

TEST_F(FloatingRunnersTest, TheFavouritesCommandMakesTheBarThenHidesAndShowsIt) {
    ASSERT_EQ(CommandResult::Taken, Run(kFavouritesBarCommand));
    auto* bar = dynamic_cast<CDlgFavorite*>(GetFavouritesBar());
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->IsWindowVisible());
    ASSERT_NE(nullptr, bar->GetOutBar());
    EXPECT_EQ(3, bar->GetOutBar()->GetFolderCount());
    // The first command made and showed the bar, the second hides it and the third shows it. The
    // same pointer is used throughout, so hiding must keep the window alive.
    ASSERT_EQ(CommandResult::Taken, Run(kFavouritesBarCommand));
    EXPECT_FALSE(bar->IsWindowVisible());
    ASSERT_EQ(CommandResult::Taken, Run(kFavouritesBarCommand));
    EXPECT_TRUE(bar->IsWindowVisible());
}

TEST_F(FloatingRunnersTest, AStrategyReminderSlidesIn) {
    OrderReminderTexts texts;
    texts.guidance = "逢低买入";
    // The signal reaches the stack only through the shower hook that the registration filled, so
    // this covers the hook as well as the window.
    ShowStrategySignal(texts);
    CMyOrderWnd* top = COrderReminderStack::Get().At(0);
    ASSERT_NE(nullptr, top);
    EXPECT_TRUE(top->IsShown());
    EXPECT_STREQ("逢低买入", top->GetTexts().guidance);
}

} // namespace

// Minimising the main window hides the windows it owns; the floating windows in use and shown stay
// on screen, the others stay away.
TEST_F(FloatingRunnersTest, MinimisingTheMainWindowLeavesTheShownFloatingWindowsOnScreen) {
    struct Case {
        BYTE inUse;
        BYTE shown;
        bool staysOnScreen;
    };
    // Both flags are needed: in use but not shown, or shown but not in use, each leaves the window
    // hidden.
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        // Records are appended in case order and later read back by the same index, so the list
        // must be empty when the loop starts.
        UserItemData record;
        record.popup = new CDialogFloat(main);
        record.popup->m_bInUse = c.inUse;
        record.popup->m_bShown = c.shown;
        ASSERT_TRUE(record.popup->Create(CDialogFloat::kTemplateId, main));
        GetUserItems().push_back(record);
    }
    main->ShowWindow(SW_MINIMIZE);
    platform::testing::RunUntilIdle();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GetUserItems()[i].popup->IsWindowVisible() != FALSE, cases[i].staysOnScreen) << i;
    main->ShowWindow(SW_RESTORE);
    // The windows are destroyed while the records still hold their pointers; clearing the list
    // first would lose the way to them.
    for (UserItemData& record : GetUserItems())
        record.popup->DestroyWindow();
    ClearUserItems();
}

TEST_F(FloatingRunnersTest, TheFloatingWatchCommandsReachOnlyAPageThatHoldsTheContractWindow) {
    // No page and no contract window yet, so the command is declined rather than taken with no
    // effect.
    EXPECT_EQ(CommandResult::NotMine, Run(kFloatingWatchCommand));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "悬浮", WS_POPUP | WS_VISIBLE, 820, 0, 200, 400, nullptr, nullptr));
    auto* window = new CViewUserDefIndex;
    ASSERT_TRUE(
        window->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 400), &host, 0, nullptr));
    {
        // The command opens a modal wizard, which would wait for a user; the prepared Cancel ends
        // it. The inner block limits these answers to this one command.
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::Dialog, IDCANCEL, WEPBlockWIZDlg::kTemplateId);
        // The contract window itself is passed as the page, which takes the equality branch of the
        // page check and not the child-window one.
        EXPECT_EQ(CommandResult::Taken, Run(kFloatingWatchCommand, window));
        ASSERT_EQ(1u, answers.Requests().size()) << "the block wizard on the floating-watch block";
        EXPECT_EQ(WEPBlockWIZDlg::kTemplateId, answers.Requests()[0].templateId);
    }
    EXPECT_EQ(CommandResult::Taken, Run(kFloatingWatchLayoutCommand, window));
    window->DestroyWindow();
    // The class forgets its current window on destruction, so later commands find none instead of
    // a dead pointer.
    EXPECT_EQ(nullptr, CViewUserDefIndex::GetCurrent()) << "the window is gone";
    host.DestroyWindow();
}
