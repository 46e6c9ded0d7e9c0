// The information tree's tip as the program shows it: one notice window at a time over the bar,
// replaced by the next tip and gone when asked.
#include "lmr/tools/prompt/info_tree_tip_prompter.h"

#include "lmr/tools/prompt/dlg_prompt.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

class InfoTreeTipPrompterTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        // The bar is a real visible window because Show hands it to the notice window as the one
        // the tip belongs to.
        bar.CreateEx(0, nullptr, "资讯树", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 500), nullptr,
                     0);
    }
    void TearDown() override {
        bar.DestroyWindow();
        // Messages left over from the destroyed bar are served before the base class takes its own
        // setup down.
        platform::testing::RunUntilIdle();
        WindowTest::TearDown();
    }
    CWnd bar;
};

TEST_F(InfoTreeTipPrompterTest, EachTipReplacesTheOneShownAndCloseTakesItAway) {
    CInfoTreeTipPrompter prompter;
    prompter.Show(&bar, "甲;300;200;甲组");
    CDlgPrompt* first = prompter.Shown();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_EQ(first->GetNoticeText(), CString("甲;300;200;甲组"));
    // The handle is copied out now because the next Show destroys this window, after which `first`
    // must not be followed; IsWindow can still be asked about a dead handle.
    const HWND firstWindow = first->m_hWnd;
    prompter.Show(&bar, "乙组");
    ASSERT_NE(prompter.Shown(), nullptr);
    // The tip must be gone as soon as Show returns, as no messages are served in between.
    EXPECT_FALSE(::IsWindow(firstWindow)) << "one tip at a time";
    EXPECT_EQ(prompter.Shown()->GetNoticeText(), CString("乙组"));
    const HWND secondWindow = prompter.Shown()->m_hWnd;
    prompter.Close();
    EXPECT_EQ(prompter.Shown(), nullptr);
    EXPECT_FALSE(::IsWindow(secondWindow));
}

} // namespace
