// What a progress bar answers besides its position: the colours it replaces, a vertical bar filled
// from the bottom, and a redraw only when something shown changed.
#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/progress.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"

namespace {

using namespace platform::testing;

class ProgressAnswersTest : public ControlParentTest {};

COLORREF SendColor(HWND bar, UINT message, COLORREF color) {
    return static_cast<COLORREF>(SendMessage(bar, message, 0, static_cast<LPARAM>(color)));
}

// The first answer is CLR_DEFAULT because no colour was set yet. Setting CLR_DEFAULT again returns
// the bar to the system highlight colour.
TEST_F(ProgressAnswersTest, AColourAnswersTheOneItReplacesAndTheDefaultComesBack) {
    HWND bar = Make(PROGRESS_CLASS, "", 0, {10, 10, 112, 30}, 1);
    EXPECT_EQ(SendColor(bar, PBM_SETBKCOLOR, RGB(0, 0, 200)), CLR_DEFAULT);
    EXPECT_TRUE(GetUpdateRect(bar, nullptr, FALSE));
    EXPECT_EQ(SendColor(bar, PBM_SETBKCOLOR, RGB(0, 200, 0)), RGB(0, 0, 200));
    EXPECT_EQ(SendColor(bar, PBM_SETBARCOLOR, RGB(200, 0, 0)), CLR_DEFAULT);
    EXPECT_EQ(SendColor(bar, PBM_SETBARCOLOR, CLR_DEFAULT), RGB(200, 0, 0));
    // Half of the 100 inner columns are filled, 1 to 50, so column 10 shows the bar and column 80
    // the background.
    Send(bar, PBM_SETPOS, 50);
    Paint(bar);
    EXPECT_EQ(platform::WindowPixel(bar, {10, 10}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(platform::WindowPixel(bar, {80, 10}), RGB(0, 200, 0));
}

TEST_F(ProgressAnswersTest, AVerticalBarFillsItsShareFromTheBottom) {
    // 100 pixels inside the frame: a quarter of the range is the lowest 25 rows.
    HWND bar = Make(PROGRESS_CLASS, "", PBS_VERTICAL, {10, 10, 30, 112}, 1);
    // The inner area ends at row 101, so the bar starts at 101 - 25 = 76 and row 75 is the last
    // one of background.
    Send(bar, PBM_SETPOS, 25);
    Paint(bar);
    EXPECT_EQ(platform::WindowPixel(bar, {10, 100}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(platform::WindowPixel(bar, {10, 76}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(platform::WindowPixel(bar, {10, 75}), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ProgressAnswersTest, OnlyAChangeOfWhatIsShownRedraws) {
    HWND bar = Make(PROGRESS_CLASS, "", 0, {10, 10, 112, 30}, 1);
    Send(bar, PBM_SETPOS, 30);
    EXPECT_TRUE(GetUpdateRect(bar, nullptr, FALSE));
    // Lets the pending paint happen, or the check for no update region below would still see the
    // first change.
    RunUntilIdle();
    EXPECT_EQ(Send(bar, PBM_SETPOS, 30), 30);
    EXPECT_EQ(Send(bar, PBM_SETSTEP, 5), 10);
    EXPECT_FALSE(GetUpdateRect(bar, nullptr, FALSE));
    // The range equals the old one and the position stays at 30, yet setRange redraws
    // unconditionally.
    Send(bar, PBM_SETRANGE32, 0, 100);
    EXPECT_TRUE(GetUpdateRect(bar, nullptr, FALSE));
}

TEST_F(ProgressAnswersTest, TheClassLibraryControlReadsTheBarsAnswers) {
    CWnd host;
    host.Attach(parent);
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &host, 30));
    progress.SetRange32(-50, 50);
    int lower = 0, upper = 0;
    progress.GetRange(lower, upper);
    EXPECT_EQ(lower, -50);
    EXPECT_EQ(upper, 50);
    EXPECT_EQ(progress.GetPos(), 0);
    // Setters answer the value before the change: the position is now -20, which the first StepIt
    // returns.
    EXPECT_EQ(progress.OffsetPos(-20), 0);
    EXPECT_EQ(progress.SetStep(30), 10);
    EXPECT_EQ(progress.StepIt(), -20);
    EXPECT_EQ(progress.StepIt(), 10);
    EXPECT_EQ(progress.StepIt(), 40);
    // 40 + 30 is 20 past the end, so the bar starts again 20 past the beginning.
    EXPECT_EQ(progress.GetPos(), -50 + 20);
    EXPECT_EQ(progress.SetBarColor(RGB(1, 2, 3)), CLR_DEFAULT);
    EXPECT_EQ(progress.SetBkColor(RGB(4, 5, 6)), CLR_DEFAULT);
    // The position was -30, below the new range, so it is pulled up to 0.
    progress.SetRange(0, 10);
    EXPECT_EQ(progress.GetPos(), 0);
    progress.DestroyWindow();
    // The window belongs to the fixture, so host must let go of it before going out of scope.
    host.Detach();
}

} // namespace
