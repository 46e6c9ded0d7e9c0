// The "Top" row on the skinned menu bar: drawn from the button file where the bar leaves room, right
// against the caption, and its buttons, once drawn, take double clicks.
#include "lmr/ui/self_button_test_support.h"
#include "lmr/ui/top_title_row.h"

#include "lmr/frame/menu_bar_hooks.h"

#include <gtest/gtest.h>

namespace {

using namespace self_button_testing;

class TopTitleRowTest : public SelfButtonTest {
protected:
    ServiceSet services;
};

TEST_F(TopTitleRowTest, TheTopSectionIsDrawnFromTheRowsRightEdgeAndItsButtonsTakeDoubleClicks) {
    WritePicture(3, "q.bmp", 30, 10, 0x0000FF);
    WritePicture(5, "q.bmp", 30, 10, 0);
    WriteSettingFile("TopTitleButton.cfg", "[Top]\n1=q.bmp,0,1\n");
    InstallTopTitleRow(services);
    TopTitleButtonHooks& hooks = GetTopTitleButtonHooks();
    EXPECT_EQ(hooks.mouse(nullptr, 0, CPoint(105, 5), WM_LBUTTONDBLCLK), 0)
        << "nothing loaded before the paint";
    Canvas canvas(300, 30);
    EXPECT_GT(hooks.draw(&canvas.dc, CRect(100, 0, 300, 20)), 0);
    EXPECT_EQ(hooks.mouse(nullptr, 0, CPoint(110, 5), WM_LBUTTONDBLCLK), 0) << "the row's left end is free";
    EXPECT_EQ(hooks.mouse(nullptr, 0, CPoint(295, 5), WM_LBUTTONDBLCLK), 1) << "a double click is swallowed";
    EXPECT_EQ(hooks.mouse(nullptr, 0, CPoint(295, 5), WM_LBUTTONDOWN), 0) << "no main window to act for";
}

// A menu that leaves less room than one button gets no button drawn over its items.
TEST_F(TopTitleRowTest, WithoutRoomForOneButtonTheRowDrawsNothing) {
    WritePicture(3, "q.bmp", 30, 10, 0x0000FF);
    WritePicture(5, "q.bmp", 30, 10, 0);
    WriteSettingFile("TopTitleButton.cfg", "[Top]\n1=q.bmp,0,1\n");
    InstallTopTitleRow(services);
    Canvas canvas(300, 30);
    canvas.dc.FillSolidRect(0, 0, 300, 30, RGB(1, 2, 3));
    EXPECT_EQ(GetTopTitleButtonHooks().draw(&canvas.dc, CRect(100, 0, 105, 20)), 0);
    for (int x = 60; x < 140; x += 5)
        EXPECT_EQ(canvas.dc.GetPixel(x, 5), RGB(1, 2, 3)) << x;
}

} // namespace
