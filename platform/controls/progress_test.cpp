/*
 * Checks the range, position and step messages by their answers, then the painted result by single
 * pixels.
 */
#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/progress.h"
#include "platform/gdi/sys_colors.h"

namespace {

using platform::testing::ControlParentTest;

class ProgressTest : public ControlParentTest {};

TEST_F(ProgressTest, PositionsStayInTheRangeAndStepsStartOverPastTheEnd) {
    HWND p = Make(PROGRESS_CLASS, "", 0, {10, 10, 110, 30}, 1);
    EXPECT_EQ(Send(p, PBM_GETRANGE, TRUE), 0);
    EXPECT_EQ(Send(p, PBM_GETRANGE, FALSE), 100);
    // The answer packs the default limits 0 and 100. The casts compare just the 32 bits that
    // MAKELONG fills.
    EXPECT_EQ(static_cast<DWORD>(Send(p, PBM_SETRANGE, 0, MAKELPARAM(10, 50))),
              static_cast<DWORD>(MAKELONG(0, 100)));
    EXPECT_EQ(Send(p, PBM_GETPOS), 10);
    // The answer 10 is the old position, lifted from 0 by the new range; the request for 70 then
    // stops at 50.
    EXPECT_EQ(Send(p, PBM_SETPOS, 70), 10);
    EXPECT_EQ(Send(p, PBM_GETPOS), 50);
    Send(p, PBM_SETPOS, 45);
    EXPECT_EQ(Send(p, PBM_SETSTEP, 10), 10);
    // 45 + 10 is 5 past 50, so the bar restarts at 10 + 5 = 15.
    EXPECT_EQ(Send(p, PBM_STEPIT), 45);
    EXPECT_EQ(Send(p, PBM_GETPOS), 15);
    EXPECT_EQ(Send(p, PBM_DELTAPOS, 5), 15);
    EXPECT_EQ(Send(p, PBM_GETPOS), 20);
    // These limits do not fit in 16 bits, so they are read back through PBRANGE.
    Send(p, PBM_SETRANGE32, static_cast<WPARAM>(-1000), 100000);
    PBRANGE range{};
    Send(p, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, -1000);
    EXPECT_EQ(range.iHigh, 100000);
}

TEST_F(ProgressTest, TheBarFillsItsShareInItsColour) {
    HWND p = Make(PROGRESS_CLASS, "", 0, {10, 10, 112, 30}, 1);
    Send(p, PBM_SETPOS, 50);
    Send(p, PBM_SETBARCOLOR, 0, RGB(200, 0, 0));
    Paint(p);
    EXPECT_EQ(platform::WindowPixel(p, {10, 10}), RGB(200, 0, 0));
    EXPECT_EQ(platform::WindowPixel(p, {50, 10}), RGB(200, 0, 0));
    // The bar covers columns 1 to 50 inside the frame, so column 52 already shows the background.
    EXPECT_EQ(platform::WindowPixel(p, {52, 10}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(platform::WindowPixel(p, {0, 0}), GetSysColor(COLOR_BTNSHADOW));
}

} // namespace
