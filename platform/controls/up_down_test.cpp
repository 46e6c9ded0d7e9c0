#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/up_down.h"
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
    POINT screen = Up();
    ClientToScreen(spin, &screen);
    platform::InjectMouse(WM_MOUSEMOVE, screen);
    platform::InjectMouse(WM_LBUTTONDOWN, screen);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Send(spin, UDM_GETPOS32), 1);
    platform::testing::AdvanceClock(clock, 400);
    platform::testing::AdvanceClock(clock, 100);
    platform::testing::AdvanceClock(clock, 100);
    platform::InjectMouse(WM_LBUTTONUP, screen);
    platform::testing::RunUntilIdle();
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

} // namespace
