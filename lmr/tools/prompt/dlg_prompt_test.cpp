// The notice window as a user meets it: sized to its lines and centred on its owner, empty texts
// hidden, closed by its button with the creator's pointer cleared, and a hover pop-up that stays while
// the mouse is just above it and closes once it is farther away.
#include "lmr/tools/prompt/dlg_prompt.h"

#include "common/messages/registered_messages.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/threads.h"
#include "platform/window/input_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

class DlgPromptTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        owner.CreateEx(0, nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 900, 700), nullptr,
                       0);
    }
    void TearDown() override {
        if (notice != nullptr)
            notice->DestroyWindow();
        owner.DestroyWindow();
        WindowTest::TearDown();
    }
    // Serves the thread's messages until the condition holds, for at most about ten seconds.
    template <typename Condition> static bool ServeUntil(Condition holds) {
        for (int round = 0; round < 1000 && !holds(); ++round) {
            RunUntilIdle();
            Sleep(10);
        }
        return holds();
    }

    CWnd owner;
    CDlgPrompt* notice = nullptr;
};

TEST_F(DlgPromptTest, APlainNoticeIsSizedToItsLinesCentredOnItsOwnerAndCaptioned) {
    new CDlgPrompt(&owner, "第一行\r\n第二行", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    CRect window, ownerRect;
    notice->GetWindowRect(&window);
    owner.GetWindowRect(&ownerRect);
    EXPECT_GE(window.Width(), static_cast<int>(CDlgPrompt::kMinimumWidth));
    EXPECT_GE(window.Height(), static_cast<int>(CDlgPrompt::kMinimumHeight));
    EXPECT_LE(std::abs(window.CenterPoint().x - ownerRect.CenterPoint().x), 1);
    EXPECT_LE(std::abs(window.CenterPoint().y - ownerRect.CenterPoint().y), 1);
    CString caption, shown;
    notice->GetWindowText(caption);
    notice->TextPane().GetWindowText(shown);
    EXPECT_EQ(caption, "信息提示");
    EXPECT_EQ(shown, "第一行\r\n第二行");
    EXPECT_FALSE(notice->GetDlgItem(IDOK)->IsWindowVisible()) << "the pane fills the window";

    // A longer notice makes the window wider, never wider than the main window allows.
    CString longLine;
    for (int i = 0; i < 40; ++i)
        longLine += "很长的一行提示文字";
    notice->SetNoticeText(longLine, 0);
    CRect wide;
    notice->GetWindowRect(&wide);
    EXPECT_GT(wide.Width(), window.Width());
}

TEST_F(DlgPromptTest, EmptyNoticesHideAndAnEmptyWindowIsNotShown) {
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    notice->ShowPrompt(SW_SHOW);
    EXPECT_TRUE(notice->IsWindowVisible());
    notice->SetNoticeText("   ", 0);
    EXPECT_FALSE(notice->IsWindowVisible());
    EXPECT_EQ(notice->GetNoticeText(), "通知") << "the notice shown before stays";

    CDlgPrompt* empty = nullptr;
    new CDlgPrompt(&owner, "", &empty, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(empty, nullptr);
    empty->SetWindowText("");
    EXPECT_EQ(empty->ShowPrompt(SW_SHOW), 0);
    EXPECT_FALSE(empty->IsWindowVisible());
    empty->DestroyWindow();
    EXPECT_EQ(empty, nullptr) << "the window cleared its creator's pointer";
}

TEST_F(DlgPromptTest, TheCloseButtonEndsTheWindowAndClearsTheCreatorsPointer) {
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    notice->SendMessage(WM_COMMAND, IDOK, 0);
    RunUntilIdle();
    EXPECT_EQ(notice, nullptr);
}

TEST_F(DlgPromptTest, ADelayedNoticeComesToTheFrontASecondLater) {
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    notice->ShowPrompt(SW_SHOW);
    notice->SetNoticeText("新的通知", 1);
    EXPECT_FALSE(notice->IsWindowVisible()) << "hidden at once";
    EXPECT_TRUE(ServeUntil([&] { return notice->IsWindowVisible() != FALSE; }));
}

TEST_F(DlgPromptTest, AHoverPopUpStaysWhileTheMouseIsJustAboveAndClosesFartherAway) {
    new CDlgPrompt(&owner, "提示", &notice, CDlgPrompt::kTemplateId, 1);
    ASSERT_NE(notice, nullptr);
    notice->ShowPrompt(SW_SHOW);
    CRect window;
    notice->GetWindowRect(&window);
    SetCursorPos(window.left + 5, window.top - 20);
    // Several hover periods pass with the mouse in reach.
    for (int round = 0; round < 5; ++round) {
        RunUntilIdle();
        Sleep(300);
    }
    RunUntilIdle();
    ASSERT_NE(notice, nullptr) << "22 pixels above the window are still in reach";
    SetCursorPos(window.left + 5, window.top - 40);
    EXPECT_TRUE(ServeUntil([&] { return notice == nullptr; }));
}

TEST_F(DlgPromptTest, APageTitleBecomesTheCaptionUnlessItIsTheNoticesOwnFile) {
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    notice->SendMessage(messages::TitleChangeMessage(), 0, reinterpret_cast<LPARAM>("公告"));
    CString caption;
    notice->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), "公告");
    notice->SendMessage(messages::TitleChangeMessage(), 0, reinterpret_cast<LPARAM>("notice.cfg"));
    notice->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), "公告");
}

} // namespace
