/*
 * Drives a live trackbar window with messages, injected keys and injected mouse input, then checks
 * the position it holds and the scroll reports its parent logged. The fixture builds the control
 * and reduces the parent's log to pairs of code and position, which the tests compare as whole
 * sequences, so order and extra reports count too. The log is cleared after the set-up and before
 * the input under test, and the injected drags run the message loop until idle before results are
 * read. Expected pixels follow from the control's size: the channel starts 8 pixels in and the
 * thumb is 11 pixels long.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/trackbar.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_injection.h"

namespace {

using namespace platform::testing;

class TrackbarTest : public ControlParentTest {
protected:
    // The rectangle makes a control of 216 by 30 pixels. With 8 pixels kept free at both ends the
    // channel is 200 long, so in the default range 0..100 one unit is 2 pixels.
    HWND MakeTrackbar(DWORD style = 0) { return Make(TRACKBAR_CLASS, "", style, {10, 10, 226, 40}, 4); }
    std::vector<std::pair<int, int>> Reports() {
        std::vector<std::pair<int, int>> out;
        // The low word of wParam is the TB_* code and the high word the position, which the
        // expected lists give as 0 for codes other than the two thumb codes.
        for (const MSG& m : Log().scrolls)
            out.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
        return out;
    }
};

// With the default line of 1 and page of 20 the thumb goes 50, 51, 71 and then 0. One key press
// gives two reports, its own code and then TB_ENDTRACK. The last step sets 500, which is held at
// the upper end, 100.
TEST_F(TrackbarTest, KeysMoveTheThumbAndReportTheirCodes) {
    HWND t = MakeTrackbar();
    EXPECT_EQ(Send(t, WM_GETDLGCODE), DLGC_WANTARROWS);
    SetFocus(t);
    Send(t, TBM_SETPOS, TRUE, 50);
    Log().Clear();
    PressKey(VK_RIGHT);
    PressKey(VK_NEXT);
    PressKey(VK_HOME);
    EXPECT_EQ(Send(t, TBM_GETPOS), 0);
    std::vector<std::pair<int, int>> expected{{TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}, {TB_PAGEDOWN, 0},
                                              {TB_ENDTRACK, 0}, {TB_TOP, 0},      {TB_ENDTRACK, 0}};
    EXPECT_EQ(Reports(), expected);
    EXPECT_EQ(Log().scrolls[0].message, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(Log().scrolls[0].lParam, reinterpret_cast<LPARAM>(t));
    Send(t, TBM_SETPOS, TRUE, 500);
    EXPECT_EQ(Send(t, TBM_GETPOS), 100);
}

// In 0..10 one unit is 20 pixels of the channel. The drop point is 8 + 200 * 7 / 10 = 148, which
// is position 7 exactly.
TEST_F(TrackbarTest, DraggingTheThumbTracksThenSetsThePosition) {
    HWND t = MakeTrackbar();
    Send(t, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    RECT thumb{}, channel{};
    SendMessage(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessage(t, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    POINT grab{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    POINT drop{channel.left + (channel.right - channel.left) * 7 / 10, grab.y};
    // The rectangles come back in client coordinates, while the injected mouse input is given in
    // screen coordinates.
    ClientToScreen(t, &grab);
    ClientToScreen(t, &drop);
    Log().Clear();
    platform::InjectMouse(WM_MOUSEMOVE, grab);
    platform::InjectMouse(WM_LBUTTONDOWN, grab);
    platform::InjectMouse(WM_MOUSEMOVE, drop);
    platform::InjectMouse(WM_LBUTTONUP, drop);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Send(t, TBM_GETPOS), 7);
    std::vector<std::pair<int, int>> expected{{TB_THUMBTRACK, 7}, {TB_THUMBPOSITION, 7}, {TB_ENDTRACK, 0}};
    EXPECT_EQ(Reports(), expected);

    // A press beside the thumb pages toward it.
    Send(t, TBM_SETPAGESIZE, 0, 3);
    Log().Clear();
    // One pixel into the channel lies left of the thumb, now centred on pixel 148, so the press
    // pages up by the 3 just set: 7 - 3 = 4.
    platform::testing::Click(t, {channel.left + 1, 15});
    EXPECT_EQ(Send(t, TBM_GETPOS), 4);
    std::vector<std::pair<int, int>> paged{{TB_PAGEUP, 0}, {TB_ENDTRACK, 0}};
    EXPECT_EQ(Reports(), paged);
}

TEST_F(TrackbarTest, AVerticalTrackbarReportsWithWmVScroll) {
    HWND t = Make(TRACKBAR_CLASS, "", TBS_VERT, {10, 10, 40, 200}, 4);
    SetFocus(t);
    Log().Clear();
    PressKey(VK_DOWN);
    ASSERT_FALSE(Log().scrolls.empty());
    EXPECT_EQ(Log().scrolls[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(Send(t, TBM_GETPOS), 1);
    RECT thumb{}, channel{};
    SendMessage(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessage(t, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    EXPECT_EQ(CRect(channel), CRect(13, 8, 17, 182)); // down the middle, room for the thumb at both ends
    // 8 + 1 * 174 / 100 truncates to 9, and the thumb reaches from 5 pixels before its centre to 6
    // after it, hence 4 to 15.
    EXPECT_EQ(CRect(thumb), CRect(2, 4, 28, 15));     // 1 of 100 is pixel 9 of the 174
}

TEST_F(TrackbarTest, RangeEndsKeepThePositionInsideAndRedrawOnlyWhenAsked) {
    HWND t = MakeTrackbar();
    Send(t, TBM_SETPOS, TRUE, 60);
    // Clears what the set-up left to repaint, so that the update rectangle read below can come
    // only from the range messages.
    ValidateRect(t, nullptr);
    Send(t, TBM_SETRANGEMAX, FALSE, 40);
    EXPECT_EQ(Send(t, TBM_GETRANGEMAX), 40);
    EXPECT_EQ(Send(t, TBM_GETPOS), 40);
    RECT dirty{};
    // The position moved from 60 to 40 here, yet the FALSE in wParam keeps the control from
    // invalidating itself.
    EXPECT_FALSE(GetUpdateRect(t, &dirty, FALSE));
    Send(t, TBM_SETRANGEMIN, TRUE, 45); // a lower end above the upper one holds the position at it
    EXPECT_EQ(Send(t, TBM_GETRANGEMIN), 45);
    EXPECT_EQ(Send(t, TBM_GETPOS), 45);
    EXPECT_TRUE(GetUpdateRect(t, &dirty, FALSE));
    // TBM_SETRANGE carries both ends as signed words.
    Send(t, TBM_SETRANGE, FALSE, MAKELPARAM(-10, 30));
    EXPECT_EQ(Send(t, TBM_GETRANGEMIN), -10);
    EXPECT_EQ(Send(t, TBM_GETRANGEMAX), 30);
    EXPECT_EQ(Send(t, TBM_GETPOS), 30);
    Send(t, TBM_SETPOS, TRUE, -50);
    EXPECT_EQ(Send(t, TBM_GETPOS), -10);
    EXPECT_EQ(Send(t, WM_ERASEBKGND), 1); // the painting covers the whole control
}

TEST_F(TrackbarTest, EachKeyMovesByItsSizeAndReportsItsCode) {
    struct Case {
        UINT key;
        int code;
        int pos; // from 10, with a line of 4 and a page of 15 in 0..100
    };
    HWND t = MakeTrackbar();
    // The setters answer with the size they replace, which shows the defaults: a line of 1 and a
    // page of 20.
    EXPECT_EQ(Send(t, TBM_SETLINESIZE, 0, 4), 1);
    EXPECT_EQ(Send(t, TBM_SETPAGESIZE, 0, 15), 20);
    EXPECT_EQ(Send(t, TBM_GETLINESIZE), 4);
    EXPECT_EQ(Send(t, TBM_GETPAGESIZE), 15);
    SetFocus(t);
    for (const Case& c :
         {Case{VK_LEFT, TB_LINEUP, 6}, Case{VK_UP, TB_LINEUP, 6}, Case{VK_RIGHT, TB_LINEDOWN, 14},
          Case{VK_DOWN, TB_LINEDOWN, 14}, Case{VK_PRIOR, TB_PAGEUP, 0}, Case{VK_NEXT, TB_PAGEDOWN, 25},
          Case{VK_HOME, TB_TOP, 0}, Case{VK_END, TB_BOTTOM, 100}}) {
        // Starting again from 10 keeps the cases independent. VK_PRIOR would land on 10 - 15 = -5
        // and is held at 0.
        Send(t, TBM_SETPOS, TRUE, 10);
        Log().Clear();
        PressKey(c.key);
        EXPECT_EQ(Send(t, TBM_GETPOS), c.pos) << c.key;
        EXPECT_EQ(Reports(), (std::vector<std::pair<int, int>>{{c.code, 0}, {TB_ENDTRACK, 0}})) << c.key;
    }
    Log().Clear();
    PressKey('A');
    EXPECT_TRUE(Log().scrolls.empty());
    // Still 100 because VK_END was the last case of the table, and a key that the trackbar does
    // not use changes nothing.
    EXPECT_EQ(Send(t, TBM_GETPOS), 100);
}

TEST_F(TrackbarTest, APressAfterTheThumbPagesDownAndAStillGrabReportsItsPlace) {
    HWND t = MakeTrackbar();
    Send(t, TBM_SETPOS, TRUE, 50);
    RECT thumb{};
    SendMessage(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // The thumb is centred on the position's pixel, 8 + 50 * 200 / 100.
    EXPECT_EQ(CRect(thumb), CRect(103, 2, 114, 28));
    Log().Clear();
    platform::testing::Click(t, {thumb.right + 5, 15});
    EXPECT_EQ(Send(t, TBM_GETPOS), 70);
    EXPECT_EQ(Reports(), (std::vector<std::pair<int, int>>{{TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}}));
    // The thumb has moved to pixel 8 + 70 * 2 = 148, so its rectangle must be read again before it
    // can be grabbed. A press and release without movement gives TB_THUMBPOSITION and no
    // TB_THUMBTRACK.
    SendMessage(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    Log().Clear();
    platform::testing::Click(t, {(thumb.left + thumb.right) / 2, 15});
    EXPECT_EQ(Send(t, TBM_GETPOS), 70);
    EXPECT_EQ(Reports(), (std::vector<std::pair<int, int>>{{TB_THUMBPOSITION, 70}, {TB_ENDTRACK, 0}}));
    EXPECT_EQ(GetFocus(), t); // a press takes the focus
}

TEST_F(TrackbarTest, LosingTheCaptureEndsADragWithoutAReport) {
    HWND t = MakeTrackbar();
    RECT thumb{};
    SendMessage(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    POINT grab{(thumb.left + thumb.right) / 2, 15}, drop{150, 15};
    ClientToScreen(t, &grab);
    ClientToScreen(t, &drop);
    Log().Clear();
    platform::InjectMouse(WM_MOUSEMOVE, grab);
    platform::InjectMouse(WM_LBUTTONDOWN, grab);
    // The press has to be handled before ReleaseCapture, or there would be no drag to interrupt.
    // Were the drag still alive, the move to pixel 150 would set a position near (150 - 8) / 2 =
    // 71.
    platform::testing::RunUntilIdle();
    ReleaseCapture();
    platform::InjectMouse(WM_MOUSEMOVE, drop);
    platform::InjectMouse(WM_LBUTTONUP, drop);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Send(t, TBM_GETPOS), 0);
    EXPECT_TRUE(Log().scrolls.empty());
}

TEST_F(TrackbarTest, TicsAndTheThumbAreDrawnAsTheStyleAsks) {
    struct Case {
        DWORD style;
        int frequency;
        POINT at;
        bool tic; // a tic's colour there, else the background the parent chose
    };
    // In 0..100 a value v sits at pixel 8 + 2v; tics take the rows 26 to 28 of the 30.
    const Case cases[] = {
        {TBS_AUTOTICKS, 10, {28, 27}, true},
        {TBS_AUTOTICKS, 10, {18, 27}, false},
        {TBS_AUTOTICKS, 10, {28, 25}, false},
        {TBS_AUTOTICKS, 5, {18, 27}, true},
        {0, 10, {28, 27}, false},
        {TBS_AUTOTICKS | TBS_NOTICKS, 10, {28, 27}, false},
        {TBS_AUTOTICKS, 0, {28, 27}, false},
    };
    HBRUSH background = CreateSolidBrush(RGB(0, 0, 200));
    // The parent answers with this brush, and its blue differs from the colours of tics and thumb,
    // so one pixel tells which of them was drawn.
    Log().colorBrush = background;
    for (const Case& c : cases) {
        HWND t = MakeTrackbar(c.style);
        Send(t, TBM_SETPOS, TRUE, 100); // the thumb out of the way, at the far end
        Send(t, TBM_SETTICFREQ, static_cast<WPARAM>(c.frequency));
        Paint(t);
        EXPECT_EQ(platform::WindowPixel(t, c.at), c.tic ? GetSysColor(COLOR_BTNTEXT) : RGB(0, 0, 200))
            << c.style << " " << c.frequency << " " << c.at.x << "," << c.at.y;
        DestroyWindow(t);
    }
    EXPECT_NE(std::find(Log().colorMessages.begin(), Log().colorMessages.end(), WM_CTLCOLORSTATIC),
              Log().colorMessages.end());
    for (DWORD style : {0ul, static_cast<unsigned long>(TBS_NOTHUMB)}) {
        HWND t = MakeTrackbar(style);
        Send(t, TBM_SETPOS, TRUE, 50);
        Paint(t);
        // At position 50 the thumb covers x 103 to 114 and y 2 to 28, so the point (108, 5) is
        // inside it. With TBS_NOTHUMB the parent's background shows there instead.
        EXPECT_EQ(platform::WindowPixel(t, {108, 5}), style ? RGB(0, 0, 200) : GetSysColor(COLOR_BTNFACE));
        DestroyWindow(t);
    }
    // The log must let go of the brush before it is deleted, so that no later colour message is
    // answered with a dead handle.
    Log().colorBrush = nullptr;
    DeleteObject(background);
}

} // namespace
