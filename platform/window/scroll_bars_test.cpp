/*
 * Exercises the scroll-bar calls on both kinds of bar: the ones a window draws in its non-client
 * area and a SCROLLBAR control inside a parent. Windows of class "ScrollLog" run ScrollLogProc,
 * which appends each scroll message to the shared list scrolls, and Codes() reduces that list to
 * its request codes. The first tests set values and read them back; the later ones click, drag or
 * press keys and compare the logged requests. SetUp empties the list, and a test that makes
 * several gestures clears it between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/base/last_error.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_injection.h"
#include "platform/window/non_client.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::WindowTest;

// One notification as it arrived. control is null when the window's own bar sent it.
struct Scroll {
    HWND from;
    UINT message;
    int code;
    // The high word of wParam, read as a signed 16-bit number so that a negative position keeps
    // its sign.
    int pos;
    HWND control;
    int trackPos; // SIF_TRACKPOS read while the notification is handled
};
// Global because a window procedure has no way to reach the fixture.
std::vector<Scroll> scrolls;

// Logs the scroll notifications it receives and follows a dragged thumb, as programs do.
LRESULT CALLBACK ScrollLogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
        auto control = reinterpret_cast<HWND>(lp);
        // lParam tells the two kinds apart: a control sends its handle, a window's own bar sends
        // null and the message then says which bar it is.
        HWND barOwner = control ? control : hwnd;
        const int bar = control ? SB_CTL : (msg == WM_VSCROLL ? SB_VERT : SB_HORZ);
        SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        // Must be read here, inside the notification: once the drag is over, the track position is
        // no different from the position.
        GetScrollInfo(barOwner, bar, &info);
        scrolls.push_back({hwnd, msg, LOWORD(wp), static_cast<short>(HIWORD(wp)), control, info.nTrackPos});
        // The bar's position is left alone, so it stays where the test put it however many
        // requests are logged.
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

std::vector<int> Codes() {
    std::vector<int> out;
    for (auto& s : scrolls)
        out.push_back(s.code);
    return out;
}

class ScrollBars : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platform::testing::RegisterLoggingClass("ScrollLog", 0, ScrollLogProc);
        scrolls.clear();
    }
    // Reads back the range, page, position and track position in one call; a failed read fails the
    // test but still returns the zeroed struct.
    static SCROLLINFO Info(HWND hwnd, int bar) {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(GetScrollInfo(hwnd, bar, &info));
        return info;
    }
};

TEST_F(ScrollBars, PageAndPositionAreClampedToTheRange) {
    HWND hwnd = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VSCROLL);
    // What is set, then what must be read back. The highest position is max - page + 1, or max
    // when there is no page: for 0-9 with a page cut to 10 that is 9 - 10 + 1 = 0, so position 5
    // becomes 0.
    struct Case {
        int min, max;
        UINT page;
        int pos;
        UINT wantPage;
        int wantPos;
    } cases[] = {
        {0, 100, 10, 95, 10, 91},   // the last page starts at max - page + 1
        {0, 100, 0, 150, 0, 100},   // no page: up to max
        {0, 100, 0, -5, 0, 0},      // never below min
        {0, 9, 20, 5, 10, 0},       // a page larger than the range is cut to it
        {-50, 50, 1, -100, 1, -50}, // negative ranges
        {-50, 50, 1, 50, 1, 50},    // a page of one still reaches max
    };
    for (const Case& c : cases) {
        // Range, page and position are set together, so a row does not depend on what the row
        // before it left in the window.
        SCROLLINFO in{sizeof in, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
        // The return value is the position after clamping, not the one asked for.
        EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &in, FALSE), c.wantPos)
            << c.max << "/" << c.page << "/" << c.pos;
        SCROLLINFO out = Info(hwnd, SB_VERT);
        EXPECT_EQ(out.nPage, c.wantPage);
        EXPECT_EQ(out.nPos, c.wantPos);
        EXPECT_EQ(out.nTrackPos, c.wantPos); // not dragging: the track position is the position
    }
    // A later, smaller range pulls the position in.
    SetScrollRange(hwnd, SB_VERT, 0, 200, FALSE);
    // The page of 1 from the last row is still in force, so 0-200 allows positions up to 200 and
    // 150 is stored as it is.
    SetScrollPos(hwnd, SB_VERT, 150, FALSE);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 20, FALSE), 150);
    // With SIF_RANGE alone, the zeros for page and position are ignored. The stored position 20 no
    // longer fits 0-10 and is pulled to 10.
    SCROLLINFO shrink{sizeof shrink, SIF_RANGE, 0, 10, 0, 0, 0};
    EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &shrink, FALSE), 10);
    // Started at -1, which is neither expected value, so a call that wrote nothing would show.
    int lo = -1, hi = -1;
    EXPECT_TRUE(GetScrollRange(hwnd, SB_VERT, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 10);
}

TEST_F(ScrollBars, WindowBarsTakeRoomAndComeAndGoWithTheRange) {
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    HWND hwnd = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                                                    {0, 0, 200, 100});
    RECT client;
    GetClientRect(hwnd, &client);
    // The popup has no border or caption, so the bars alone make the client area smaller than the
    // window.
    EXPECT_EQ(client.right, 200 - cx);
    EXPECT_EQ(client.bottom, 100 - cy);
    // Nothing to scroll: the bar goes and the client area grows.
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    // The style bit follows the bar's visibility, so code can ask the style whether a bar is
    // there.
    EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200);
    // A range larger than the page brings it back.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 99, 50, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200 - cx);
    // SIF_DISABLENOSCROLL keeps an unneeded bar, disabled.
    info = SCROLLINFO{sizeof info, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 50, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
    SCROLLBARINFO sbi{};
    // Has to be filled in before the call, which refuses a struct of the wrong size.
    sbi.cbSize = sizeof sbi;
    ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
    EXPECT_TRUE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
    // The rectangle is in screen coordinates, which match window coordinates here because the
    // window sits at (0, 0). Its bottom stops at 100 - cy, above the horizontal bar.
    EXPECT_EQ(sbi.rcScrollBar.left, 200 - cx);
    EXPECT_EQ(sbi.rcScrollBar.right, 200);
    EXPECT_EQ(sbi.rcScrollBar.bottom, 100 - cy);
    ShowScrollBar(hwnd, SB_BOTH, FALSE);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    // A hidden bar can still be queried; the call succeeds and reports the bar as invisible.
    ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_HSCROLL, &sbi));
    EXPECT_TRUE(sbi.rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

TEST_F(ScrollBars, AWindowWithoutBarsHasNoScrollInfo) {
    HWND hwnd = platform::testing::CreateTestWindow();
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    // Cleared first, so the code read below can only come from the failed call.
    SetLastError(0);
    EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SCROLLBARS));
    // A missing bar reads as 0, the same as a real position of 0; GetScrollInfo is the call that
    // tells them apart.
    EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), 0);
    // A window bar starts with the range 0-100.
    HWND withBar = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_HSCROLL);
    info = Info(withBar, SB_HORZ);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100);
}

TEST_F(ScrollBars, EnableScrollBarReportsWhetherAnythingChanged) {
    HWND hwnd = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VSCROLL);
    EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP));
    EXPECT_FALSE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP));
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof sbi;
    ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
    // Entry 1 is the up arrow and entry 5 the down arrow; disabling one must leave the other
    // enabled.
    EXPECT_TRUE(sbi.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_FALSE(sbi.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH));
    sbi.cbSize = 0;
    EXPECT_FALSE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
}

// Adds a vertical control, 16 wide and 200 high, at (10, 10) in a parent that logs its
// notifications. With the range 0-99 and a page of 10, positions run from 0 to 90.
class ScrollBarControl : public ScrollBars {
protected:
    void SetUp() override {
        // Comes first because it registers the "ScrollLog" class that the parent is created from.
        ScrollBars::SetUp();
        parent =
            platform::testing::CreateTestWindow("ScrollLog", WS_POPUP | WS_VISIBLE, {100, 100, 400, 400});
        bar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_VERT, 10, 10, 16,
                             200, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        ASSERT_NE(bar, nullptr);
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
        platform::testing::RunUntilIdle();
    }
    // The thumb in the control's client coordinates; its offsets count from the bar's top, which
    // is client y 0.
    RECT Thumb() {
        SCROLLBARINFO sbi{};
        sbi.cbSize = sizeof sbi;
        EXPECT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &sbi));
        return RECT{0, sbi.xyThumbTop, 16, sbi.xyThumbBottom};
    }
    HWND parent = nullptr;
    HWND bar = nullptr;
};

TEST_F(ScrollBarControl, KeepsItsStateThroughTheSameCalls) {
    // Returns the old position 0, while 500 is stored as 99 - 10 + 1 = 90.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, TRUE), 0);
    SCROLLINFO info = Info(bar, SB_CTL);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, 10u);
    EXPECT_EQ(info.nPos, 90);
    EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 90);
    SetScrollRange(bar, SB_CTL, 0, 20, TRUE);
    // The page of 10 outlives the new range, so the limit is 20 - 10 + 1 = 11.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 11);
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof sbi;
    ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &sbi));
    EXPECT_EQ(sbi.rcScrollBar.left, 110);
    EXPECT_EQ(sbi.rcScrollBar.top, 110);
    EXPECT_EQ(sbi.rcScrollBar.bottom, 310);
    EXPECT_EQ(sbi.dxyLineButton, 16);
    // At the last position the thumb may touch the down arrow, which starts at 200 - 16 = 184, but
    // has to be clear of the up arrow.
    EXPECT_GT(sbi.xyThumbTop, 16);
    EXPECT_LE(sbi.xyThumbBottom, 200 - 16);
    // A bar that cannot scroll has no thumb.
    SetScrollRange(bar, SB_CTL, 0, 0, TRUE);
    ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &sbi));
    EXPECT_TRUE(sbi.rgstate[3] & STATE_SYSTEM_INVISIBLE);
}

TEST_F(ScrollBarControl, ClicksOnArrowsAndPagesNotifyTheParent) {
    // Each arrow is 16 high, so y 4 is in the up arrow and 195 in the down arrow. At position 0
    // the thumb is at the top, which leaves 150 in the page area below it.
    struct Case {
        POINT at;
        int code;
    } cases[] = {
        {{8, 195}, SB_LINEDOWN},
        {{8, 4}, SB_LINEUP},
        {{8, 150}, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        scrolls.clear();
        platform::testing::Click(bar, c.at);
        ASSERT_EQ(Codes(), (std::vector<int>{c.code, SB_ENDSCROLL})) << c.at.y;
        EXPECT_EQ(scrolls[0].from, parent);
        EXPECT_EQ(scrolls[0].message, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(scrolls[0].control, bar);
    }
    // At the last position the thumb sits at the bottom, so y 20, just under the up arrow, is now
    // page area.
    SetScrollPos(bar, SB_CTL, 90, TRUE);
    scrolls.clear();
    platform::testing::Click(bar, {8, 20});
    EXPECT_EQ(Codes(), (std::vector<int>{SB_PAGEUP, SB_ENDSCROLL}));
}

TEST_F(ScrollBarControl, ADisabledArrowOrBarTakesNoClick) {
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_DOWN);
    platform::testing::Click(bar, {8, 195});
    EXPECT_TRUE(Codes().empty());
    platform::testing::Click(bar, {8, 4});
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEUP, SB_ENDSCROLL}));
    scrolls.clear();
    // With both arrows disabled the whole bar is dead, page areas included.
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH);
    platform::testing::Click(bar, {8, 150});
    EXPECT_TRUE(Codes().empty());
}

TEST_F(ScrollBarControl, DraggingTheThumbTracksThenSetsThePosition) {
    const RECT thumb = Thumb();
    // Grabbed in the middle and converted, since injected mouse points are in screen coordinates.
    POINT grab{8, (thumb.top + thumb.bottom) / 2};
    ClientToScreen(bar, &grab);
    platform::InjectMouse(WM_LBUTTONDOWN, grab);
    platform::InjectMouse(WM_MOUSEMOVE, POINT{grab.x, grab.y + 40});
    // Below the bar, over the parent: the thumb stops at the last page.
    platform::InjectMouse(WM_MOUSEMOVE, POINT{grab.x, grab.y + 250});
    platform::InjectMouse(WM_LBUTTONUP, POINT{grab.x, grab.y + 250});
    platform::testing::RunUntilIdle();
    // One SB_THUMBTRACK for each move, then the release gives the final position and the end of
    // scrolling.
    ASSERT_EQ(Codes(), (std::vector<int>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_GT(scrolls[0].pos, 0);
    EXPECT_LT(scrolls[0].pos, 90);
    EXPECT_EQ(scrolls[0].trackPos, scrolls[0].pos); // the track position is readable while dragging
    EXPECT_EQ(scrolls[1].pos, 90);
    EXPECT_EQ(scrolls[2].pos, 90);
    // The program moves the bar itself; the bar only reported.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

TEST_F(ScrollBarControl, HoldingAnArrowRepeats) {
    // The parent lets go of the button after the third request.
    static HWND watched;
    watched = bar;
    SetWindowLongPtr(parent, GWLP_WNDPROC,
                     reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                         LRESULT r = ScrollLogProc(h, m, w, l);
                         // Logging comes first, so the count includes this request. Testing for
                         // exactly 3 injects the release once; the SB_ENDSCROLL that follows makes
                         // it 4.
                         if (m == WM_VSCROLL && scrolls.size() == 3) {
                             POINT pt{8, 195};
                             ClientToScreen(watched, &pt);
                             platform::InjectMouse(WM_LBUTTONUP, pt);
                         }
                         return r;
                     }));
    POINT pt{8, 195};
    ClientToScreen(bar, &pt);
    platform::InjectMouse(WM_LBUTTONDOWN, pt);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarControl, KeysOnTheFocusedBarMakeRequests) {
    SetFocus(bar);
    const struct {
        UINT vk;
        int code;
    } keys[] = {{VK_DOWN, SB_LINEDOWN}, {VK_UP, SB_LINEUP}, {VK_NEXT, SB_PAGEDOWN},
                {VK_PRIOR, SB_PAGEUP},  {VK_HOME, SB_TOP},  {VK_END, SB_BOTTOM}};
    for (const auto& k : keys) {
        scrolls.clear();
        platform::testing::PressKey(k.vk);
        EXPECT_EQ(Codes(), (std::vector<int>{k.code, SB_ENDSCROLL})) << k.vk;
    }
    EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0) & 0x0001, 1); // it wants the arrow keys
}

TEST_F(ScrollBars, ClicksOnAWindowBarNotifyTheWindowItself) {
    HWND hwnd = platform::testing::CreateTestWindow(
        "ScrollLog", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, {50, 50, 250, 250});
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    RECT client;
    GetClientRect(hwnd, &client);
    // The vertical bar lies just right of the client area and ends level with its bottom, where
    // the horizontal bar begins.
    POINT down{client.right + cx / 2, client.bottom - 3}; // the down arrow, in client coordinates
    POINT screen = down;
    ClientToScreen(hwnd, &screen);
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTVSCROLL);
    platform::testing::Click(hwnd, down);
    ASSERT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(scrolls[0].from, hwnd);
    EXPECT_EQ(scrolls[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(scrolls[0].control, nullptr);
    scrolls.clear();
    platform::testing::Click(hwnd, POINT{client.right - 4, client.bottom + 4}); // right arrow
    ASSERT_EQ(Codes(), (std::vector<int>{SB_LINERIGHT, SB_ENDSCROLL}));
    // SB_LINERIGHT and SB_LINEDOWN are both 1, so the message is what proves the horizontal bar
    // was hit.
    EXPECT_EQ(scrolls[0].message, static_cast<UINT>(WM_HSCROLL));
}

} // namespace
