#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/trackbar.h"
#include "platform/window/input_injection.h"

namespace {

using namespace platform::testing;

class TrackbarTest : public ControlParentTest {
protected:
    HWND MakeTrackbar(DWORD style = 0) { return Make(TRACKBAR_CLASS, "", style, {10, 10, 226, 40}, 4); }
    std::vector<std::pair<int, int>> Reports() {
        std::vector<std::pair<int, int>> out;
        for (const MSG& m : Log().scrolls)
            out.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
        return out;
    }
};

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

TEST_F(TrackbarTest, DraggingTheThumbTracksThenSetsThePosition) {
    HWND t = MakeTrackbar();
    Send(t, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    RECT thumb{}, channel{};
    SendMessage(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessage(t, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    POINT grab{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    POINT drop{channel.left + (channel.right - channel.left) * 7 / 10, grab.y};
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
}

} // namespace
