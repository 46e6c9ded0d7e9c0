#include "lmr/runners/web_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame.h"
#include "lmr/info/web/uo_html_dlg.h"
#include "lmr/tables/command_ids.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

namespace {

class WebRunnersTest : public frame_testing::PageFrameTest<CMainFrame, main_frame_testing::LoggingPageFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        main->MDIActivate(frame);
        app.m_pMainWnd = main;
        RegisterWebRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        app.m_pMainWnd = nullptr;
        PageFrameTest::TearDown();
    }
    CWinApp app{"测试"};
    CommandRunnerSet runners;
};

// The page frame's command shows the program's one HTML dialog, made anew after it was closed.
TEST_F(WebRunnersTest, TheHtmlDialogCommandShowsTheOneDialog) {
    ASSERT_EQ(frame->RunMenuCommand(kHtmlDialogCommand, CommandSource{}), CommandResult::Taken);
    CUOHtmlDlg* dialog = ShowHtmlDialog(SW_HIDE);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), main);
    EXPECT_EQ(frame->RunMenuCommand(kHtmlDialogCommand, CommandSource{}), CommandResult::Taken);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(ShowHtmlDialog(SW_SHOWNORMAL), dialog);
    dialog->DestroyWindow();
    platform::testing::RunUntilIdle();
}

} // namespace
