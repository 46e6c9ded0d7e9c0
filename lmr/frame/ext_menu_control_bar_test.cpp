// The main window's menu bar as a row of its own: it takes the top of the frame, shows the frame's
// menu, and opens the menu's pop-ups by a click on an item or by Alt.
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "lmr/views/menu_item_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu.h"
#include "platform/window/non_client.h"

#include <gtest/gtest.h>

using namespace main_frame_testing;

namespace {

class MenuControlBarTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
        RunUntilIdle();
    }
};

TEST_F(MenuControlBarTest, TheBarTakesTheFramesTopAndShowsItsMenu) {
    CExtMenuControlBar* bar = main->GetMenuControlBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(main->GetStyle() & WS_CAPTION, 0u);
    CRect barRect, frameClient;
    bar->GetWindowRect(&barRect);
    main->ScreenToClient(&barRect);
    main->GetClientRect(&frameClient);
    EXPECT_EQ(barRect.top, 0);
    EXPECT_EQ(barRect.Width(), frameClient.Width());
    EXPECT_EQ(barRect.Height(), bar->BarHeight());
    // One 64 x 19 cell per item of the frame's menu.
    CMenu* menu = CMenu::FromHandle(::GetMenu(main->m_hWnd));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(bar->GetItemRects().size(), static_cast<size_t>(menu->GetMenuItemCount()));
    EXPECT_EQ(bar->GetItemRects()[0].Size(), CSize(64, 19));
    EXPECT_EQ(bar->GetItemRects()[1].left, bar->GetItemRects()[0].right);
    EXPECT_EQ(platform::MenuBarHeight(main->m_hWnd), 0) << "the frame keeps no menu row of its own";
}

TEST_F(MenuControlBarTest, AClickOnAnItemAndTheMenuKeyRunTheFramesMenuLoop) {
    CExtMenuControlBar* bar = main->GetMenuControlBar();
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::Menu, 0).Return(platform::ModalKind::Menu, 0);
    Click(bar->m_hWnd, bar->GetItemRects()[1].CenterPoint());
    ASSERT_EQ(answers.Requests().size(), 1u) << "the click opened the bar's menu";
    EXPECT_EQ(answers.Requests()[0].owner, main->m_hWnd);
    // A click off the items, on the title, opens nothing.
    main->MoveWindow(0, 0, 1200, 600);
    RunUntilIdle();
    const int pastItems = bar->GetItemRects().back().right + 50;
    ASSERT_LT(pastItems, bar->GetTitleRect().right);
    {
        main_frame_testing::LeftButtonHeld held;
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pastItems, 10));
    }
    EXPECT_EQ(answers.Requests().size(), 1u);
    MSG posted{};
    EXPECT_TRUE(::PeekMessage(&posted, main->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE))
        << "the title drags the window instead";
    main->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_EQ(answers.Requests().size(), 2u) << "Alt selects the bar";
}

} // namespace
