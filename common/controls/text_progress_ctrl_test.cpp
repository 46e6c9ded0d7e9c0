#include "common/controls/text_progress_ctrl.h"

#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

class TextProgressTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr));
    }
    void TearDown() override {
        progress.DestroyWindow();
        parent.DestroyWindow();
        platform::testing::RunUntilIdle();
        WindowTest::TearDown();
    }
    int Count(COLORREF colour, int from, int to) {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = from; x < to; ++x)
                n += platform::WindowPixel(progress.m_hWnd, POINT{x, y}) == colour;
        return n;
    }
    CWnd parent;
    CTextProgressCtrl progress;
};

TEST_F(TextProgressTest, APositionBeforeTheWindowIsRefusedAndKept) {
    EXPECT_EQ(-1, progress.SetPos(30));
    EXPECT_EQ(0, progress.GetPos());
}

TEST_F(TextProgressTest, TheBarFillsItsShareAndThePercentageContrastsWithEachPart) {
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 1));
    progress.SetRange(0, 200);
    EXPECT_EQ(0, progress.SetPos(50));
    platform::testing::RunUntilIdle();
    EXPECT_EQ(25, progress.GetBarWidth());
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(highlight, platform::WindowPixel(progress.m_hWnd, POINT{24, 1}));
    EXPECT_EQ(window, platform::WindowPixel(progress.m_hWnd, POINT{25, 1}));
    // "25%" is centred, so it straddles the bar's edge only when the bar reaches it: here it lies
    // over the empty part, in the highlight colour.
    EXPECT_GT(Count(highlight, 30, 70), 0);
    progress.SetRange(0, 100);
    progress.SetPos(50);
    platform::testing::RunUntilIdle();
    // Half full: the text's left part lies on the bar in the window colour.
    EXPECT_GT(Count(window, 30, 50), 0);
    EXPECT_GT(Count(highlight, 50, 70), 0);
}

TEST_F(TextProgressTest, PositionsOfTheSameWidthDoNotRepaintAndTheTextIsTheControls) {
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 1));
    progress.SetRange(0, 1000);
    progress.SetPos(500);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(50, progress.GetBarWidth());
    // 505 still maps to 50 pixels: no repaint, so the picture keeps the old text.
    progress.SetShowText(FALSE);
    ValidateRect(progress.m_hWnd, nullptr);
    progress.SetPos(505);
    RECT update{};
    EXPECT_FALSE(::GetUpdateRect(progress.m_hWnd, &update, FALSE));
    progress.SetWindowText("下载中");
    char buffer[4] = {};
    EXPECT_EQ(3, progress.GetWindowText(buffer, sizeof(buffer)));
    EXPECT_STREQ("下\xD4", buffer);
}

} // namespace
