#include "lmr/runners/web_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame.h"
#include "lmr/frame/zov_dlg_new_page.h"
#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/info/web/uo_html_dlg.h"
#include "lmr/tables/command_ids.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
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

namespace {

// The frame's "版面设置..." shows the properties of its layout through the installed page tabs.
TEST_F(WebRunnersTest, TheLayoutSettingsCommandShowsTheLayoutsPropertiesWithThePageTabs) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, CZovDlgNewPage::kTemplateId);
    frame->SendMessage(WM_COMMAND, kLayoutSettingsCommand, 0);
    EXPECT_TRUE(answers.Requests().empty()) << "no page tabs, no properties";
    CTabManagerWnd tabs;
    SetPageTabManager(&tabs);
    frame->SendMessage(WM_COMMAND, kLayoutSettingsCommand, 0);
    SetPageTabManager(nullptr);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].templateId, CZovDlgNewPage::kTemplateId);
}

} // namespace
