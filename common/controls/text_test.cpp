#include "common/controls/text.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

namespace {

TEST(TextTest, ItsOwnColoursShowAtOnceAndTheSettersGiveBackThePreviousOnes) {
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr));
    CText text;
    ASSERT_TRUE(text.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 190, 40), &parent, 5));
    text.SetWindowText("全部");
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), text.SetBkColor(RGB(10, 60, 20)));
    EXPECT_EQ(RGB(10, 60, 20), platform::WindowPixel(text.GetSafeHwnd(), POINT{170, 25}))
        << "painted at once";
    EXPECT_EQ(RGB(10, 60, 20), text.SetBkColor(RGB(200, 0, 0)));
    EXPECT_EQ(RGB(200, 0, 0), platform::WindowPixel(text.GetSafeHwnd(), POINT{170, 25}));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), text.SetTextColor(RGB(255, 255, 0)));
    EXPECT_EQ(RGB(255, 255, 0), text.SetTextColor(RGB(0, 0, 255)));
    text.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
