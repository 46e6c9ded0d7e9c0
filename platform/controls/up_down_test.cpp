#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/up_down.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_injection.h"
#include "platform/window/scroll_bars.h"

namespace {

using namespace platform::testing;

class UpDownTest : public ControlParentTest {
protected:
    HWND MakeSpin(DWORD style) {
        buddy = Make("EDIT", "", ES_AUTOHSCROLL, {10, 10, 110, 32}, 20);
        return Make(UPDOWN_CLASS, "", style, {0, 0, 16, 22}, 21);
    }
    static POINT Up() { return {8, 3}; }
    static POINT Down() { return {8, 19}; }
    // Holds the button down at a point of the control; returns the point on the screen to release it at.
    static POINT HoldDown(HWND spin, POINT client) {
        ClientToScreen(spin, &client);
        platform::InjectMouse(WM_MOUSEMOVE, client);
        platform::InjectMouse(WM_LBUTTONDOWN, client);
        platform::testing::RunUntilIdle();
        return client;
    }
    static void Release(POINT screen) {
        platform::InjectMouse(WM_LBUTTONUP, screen);
        platform::testing::RunUntilIdle();
    }
    HWND buddy = nullptr;
};

TEST_F(UpDownTest, AnArrowClickAsksTheParentThenMovesAndReports) {
    platform::testing::FakeClock clock;
    HWND spin = MakeSpin(UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(spin, UDM_GETBUDDY, 0, 0)), buddy);
    RECT b, s;
    GetWindowRect(buddy, &b);
    GetWindowRect(spin, &s);
    EXPECT_EQ(s.left, b.right); // aligned at the buddy's right end, the buddy narrowed
    Send(spin, UDM_SETRANGE32, static_cast<WPARAM>(-100000), 100000);
    Send(spin, UDM_SETPOS32, 0, 1233);
    EXPECT_EQ(WindowCaption(buddy), "1,233");
    Log().Clear();
    Click(spin, Up());
    ASSERT_EQ(Log().deltas.size(), 1u);
    const NMUPDOWN& nm = Log().deltas[0];
    EXPECT_EQ(nm.hdr.hwndFrom, spin);
    EXPECT_EQ(nm.hdr.idFrom, 21u);
    EXPECT_EQ(nm.hdr.code, UDN_DELTAPOS);
    EXPECT_EQ(nm.iPos, 1233);
    EXPECT_EQ(nm.iDelta, 1);
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 1234);
    EXPECT_EQ(WindowCaption(buddy), "1,234");
    std::vector<std::string> reports; // the buddy's own notifications left out
    for (const std::string& s : Log().sequence)
        if (s.rfind("command", 0) != 0)
            reports.push_back(s);
    EXPECT_EQ(reports, (std::vector<std::string>{"deltapos", "vscroll 4", "vscroll 8"}));
    EXPECT_EQ(HIWORD(Log().scrolls[0].wParam), 1234);
    EXPECT_EQ(Log().scrolls[0].lParam, reinterpret_cast<LPARAM>(spin));

    // A nonzero answer refuses the step.
    Log().deltaAnswer = 1;
    clock.Advance(2000);
    Click(spin, Down());
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 1234);
}

TEST_F(UpDownTest, TheEndsWrapOnlyWithUdsWrap) {
    platform::testing::FakeClock clock;
    for (DWORD wrap : {0ul, static_cast<unsigned long>(UDS_WRAP)}) {
        HWND spin = MakeSpin(UDS_SETBUDDYINT | UDS_AUTOBUDDY | wrap);
        Send(spin, UDM_SETRANGE32, 1, 5);
        Send(spin, UDM_SETPOS32, 0, 1);
        Click(spin, Down());
        EXPECT_EQ(Send(spin, UDM_GETPOS32), wrap ? 5 : 1);
        clock.Advance(2000);
        Send(spin, UDM_SETPOS32, 0, 5);
        Click(spin, Up());
        EXPECT_EQ(Send(spin, UDM_GETPOS32), wrap ? 1 : 5);
        clock.Advance(2000);
        DestroyWindow(spin);
        DestroyWindow(buddy);
    }
}

TEST_F(UpDownTest, ThePositionIsReadBackFromTheBuddy) {
    HWND spin = MakeSpin(UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS);
    Send(spin, UDM_SETRANGE32, 0, 5000);
    SetWindowText(buddy, "2,500");
    BOOL error = TRUE;
    EXPECT_EQ(Send(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 2500);
    EXPECT_FALSE(error);
    SetWindowText(buddy, "abc");
    Send(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error));
    EXPECT_TRUE(error);
    EXPECT_NE(HIWORD(Send(spin, UDM_GETPOS)), 0);
    // Arrow keys in the buddy step the control.
    SetWindowText(buddy, "10");
    SetFocus(buddy);
    PressKey(VK_UP);
    EXPECT_EQ(WindowCaption(buddy), "11");
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(WindowCaption(buddy), "9");
}

TEST_F(UpDownTest, HoldingAnArrowRepeats) {
    platform::testing::FakeClock clock;
    HWND spin = MakeSpin(UDS_AUTOBUDDY);
    Send(spin, UDM_SETRANGE32, 0, 100);
    POINT screen = HoldDown(spin, Up());
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 1);
    platform::testing::AdvanceClock(clock, 400);
    platform::testing::AdvanceClock(clock, 100);
    platform::testing::AdvanceClock(clock, 100);
    Release(screen);
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 4);
    platform::testing::AdvanceClock(clock, 500);
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 4);
}

TEST_F(UpDownTest, RangeAndAccelerationQueries) {
    CWnd host;
    host.Attach(parent);
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 22), &host, 30));
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 100); // the original's default runs downward
    EXPECT_EQ(upper, 0);
    spin.SetRange32(-5, 70000);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 70000);
    EXPECT_EQ(spin.SetPos32(80000), 0);
    EXPECT_EQ(spin.GetPos32(), 70000);
    UDACCEL accel[2] = {{0, 1}, {2, 5}};
    EXPECT_TRUE(spin.SetAccel(2, accel));
    UDACCEL out[2] = {};
    EXPECT_EQ(spin.GetAccel(2, out), 2u);
    EXPECT_EQ(out[1].nInc, 5u);
    EXPECT_EQ(spin.SetBase(16), 10);
    EXPECT_EQ(spin.GetBase(), 16u);
    spin.DestroyWindow();
    host.Detach();
}

TEST_F(UpDownTest, SixteenBitRangesAndPositionsAreSignedWords) {
    HWND spin = MakeSpin(UDS_SETBUDDYINT | UDS_AUTOBUDDY);
    Send(spin, UDM_SETPOS32, 0, 50);
    // The low word holds the upper end, the high word the lower one; the position keeps inside.
    Send(spin, UDM_SETRANGE, 0, MAKELPARAM(20, -30));
    EXPECT_EQ(static_cast<DWORD>(Send(spin, UDM_GETRANGE)), static_cast<DWORD>(MAKELONG(20, -30)));
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 20);
    EXPECT_EQ(Send(spin, UDM_SETPOS, 0, MAKELPARAM(-40, 0)), 20);
    EXPECT_EQ(LOWORD(Send(spin, UDM_GETPOS)), static_cast<WORD>(-30));
    EXPECT_EQ(HIWORD(Send(spin, UDM_GETPOS)), 0);
    EXPECT_EQ(WindowCaption(buddy), "-30");
    // A range set upside down still keeps the position between its ends.
    Send(spin, UDM_SETRANGE32, 10, 5);
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 5);
}

TEST_F(UpDownTest, TheBuddyShowsThePositionInTheBaseAndStyleAsked) {
    struct Case {
        DWORD style;
        int base;
        int pos;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, 10, -1234567, "-1,234,567"}, Case{UDS_NOTHOUSANDS, 10, -1234567, "-1234567"},
          Case{0, 10, 999, "999"}, Case{0, 16, 1234, "0x04D2"}}) {
        HWND spin = MakeSpin(UDS_SETBUDDYINT | UDS_AUTOBUDDY | c.style);
        Send(spin, UDM_SETRANGE32, static_cast<WPARAM>(-2000000), 2000000);
        EXPECT_EQ(Send(spin, UDM_SETBASE, static_cast<WPARAM>(c.base)), 10); // a new control counts in tens
        Send(spin, UDM_SETPOS32, 0, c.pos);
        EXPECT_EQ(WindowCaption(buddy), c.shown);
        EXPECT_EQ(Send(spin, UDM_GETPOS32), c.pos);
        DestroyWindow(spin);
        DestroyWindow(buddy);
    }
    // Only bases 10 and 16 are taken.
    HWND spin = MakeSpin(0);
    EXPECT_EQ(Send(spin, UDM_SETBASE, 8), 0);
    EXPECT_EQ(Send(spin, UDM_GETBASE), 10);
}

TEST_F(UpDownTest, ANewBuddyTakesThePositionAndTheOldOneIsReturned) {
    HWND spin = MakeSpin(UDS_SETBUDDYINT);
    EXPECT_EQ(Send(spin, UDM_GETBUDDY), 0);
    Send(spin, UDM_SETRANGE32, 0, 100);
    Send(spin, UDM_SETPOS32, 0, 42);
    EXPECT_EQ(WindowCaption(buddy), "");
    EXPECT_EQ(Send(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)), 0);
    EXPECT_EQ(WindowCaption(buddy), "42");
    HWND other = Make("EDIT", "", 0, {200, 10, 260, 32}, 22);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0)),
              buddy);
    EXPECT_EQ(WindowCaption(other), "42");
}

TEST_F(UpDownTest, TheStepIsTheFirstAccelerationsIncrementAndFollowsTheRangesDirection) {
    platform::testing::FakeClock clock;
    HWND spin = MakeSpin(0);
    // The default range runs from 100 down to 0: the up arrow moves toward 0.
    Send(spin, UDM_SETPOS32, 0, 50);
    Click(spin, Up());
    ASSERT_EQ(Log().deltas.size(), 1u);
    EXPECT_EQ(Log().deltas[0].iDelta, -1);
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 49);
    clock.Advance(2000);
    UDACCEL accel[2] = {{0, 5}, {2, 20}};
    EXPECT_TRUE(Send(spin, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel)));
    EXPECT_FALSE(Send(spin, UDM_SETACCEL, 0, reinterpret_cast<LPARAM>(accel)));
    EXPECT_FALSE(Send(spin, UDM_SETACCEL, 1, 0));
    Click(spin, Down());
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 54);
    // Asking for fewer than there are copies that many and still counts them all.
    UDACCEL out[2] = {};
    EXPECT_EQ(Send(spin, UDM_GETACCEL, 1, reinterpret_cast<LPARAM>(out)), 2);
    EXPECT_EQ(out[0].nInc, 5u);
    EXPECT_EQ(out[1].nInc, 0u);
}

TEST_F(UpDownTest, KeysOnTheControlStepAndEndTheScroll) {
    HWND spin = MakeSpin(0);
    Send(spin, UDM_SETRANGE32, 0, 10);
    Send(spin, UDM_SETPOS32, 0, 5);
    SetFocus(spin);
    Log().Clear();
    PressKey(VK_UP);
    PressKey(VK_LEFT); // not a step
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 4);
    EXPECT_EQ(Log().sequence,
              (std::vector<std::string>{"deltapos", "vscroll 4", "vscroll 8", "deltapos", "vscroll 4",
                                        "vscroll 8", "deltapos", "vscroll 4", "vscroll 8"}));
}

TEST_F(UpDownTest, AHorizontalControlStepsLeftDownRightUpAndReportsWithWmHScroll) {
    platform::testing::FakeClock clock;
    HWND spin = Make(UPDOWN_CLASS, "", UDS_HORZ, {0, 0, 22, 16}, 21);
    Send(spin, UDM_SETRANGE32, 0, 10);
    Send(spin, UDM_SETPOS32, 0, 5);
    Click(spin, {16, 8});
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 6);
    clock.Advance(2000);
    platform::testing::DoubleClick(spin, {5, 8});
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 4); // the second press of a double click steps too
    ASSERT_FALSE(Log().scrolls.empty());
    for (const MSG& m : Log().scrolls)
        EXPECT_EQ(m.message, static_cast<UINT>(WM_HSCROLL));
}

TEST_F(UpDownTest, LosingTheCaptureStopsTheRepeatAndEndsTheScroll) {
    platform::testing::FakeClock clock;
    HWND spin = MakeSpin(0);
    Send(spin, UDM_SETRANGE32, 0, 100);
    POINT screen = HoldDown(spin, Up());
    Log().Clear();
    ReleaseCapture();
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Log().sequence, (std::vector<std::string>{"vscroll 8"}));
    platform::testing::AdvanceClock(clock, 1000);
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 1);
    // A release after that, or a capture change when nothing is held, reports nothing more.
    Release(screen);
    Send(spin, WM_CAPTURECHANGED);
    EXPECT_EQ(Log().sequence, (std::vector<std::string>{"vscroll 8"}));
}

TEST_F(UpDownTest, TheArrowsPointTheirWayAndTheHeldOneLooksPressed) {
    platform::testing::FakeClock clock;
    HWND spin = MakeSpin(0);
    EXPECT_EQ(Send(spin, WM_ERASEBKGND), 1); // the arrows cover the whole control
    const COLORREF text = GetSysColor(COLOR_BTNTEXT), face = GetSysColor(COLOR_BTNFACE);
    Paint(spin);
    // The up arrow's point is its top row, the down arrow's its bottom row.
    EXPECT_EQ(platform::WindowPixel(spin, {8, 4}), text);
    EXPECT_EQ(platform::WindowPixel(spin, {6, 4}), face);
    EXPECT_EQ(platform::WindowPixel(spin, {6, 6}), text);
    EXPECT_EQ(platform::WindowPixel(spin, {6, 15}), text);
    EXPECT_EQ(platform::WindowPixel(spin, {6, 17}), face);
    EXPECT_EQ(platform::WindowPixel(spin, {8, 17}), text);
    EXPECT_EQ(platform::WindowPixel(spin, {0, 0}), GetSysColor(COLOR_3DLIGHT));
    POINT screen = HoldDown(spin, Down());
    EXPECT_EQ(platform::WindowPixel(spin, {0, 0}), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(platform::WindowPixel(spin, {0, 11}), GetSysColor(COLOR_3DSHADOW));
    Release(screen);
    EXPECT_EQ(platform::WindowPixel(spin, {0, 11}), GetSysColor(COLOR_3DLIGHT));
}

} // namespace
