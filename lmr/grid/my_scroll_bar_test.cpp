// The report host's flat scroll bar: its own scroll state, one step per click, a thumb drag kept
// within the reachable range, a release always told to the parent, and the parts drawn in the
// settings' colours.
#include "lmr/grid/my_scroll_bar.h"

#include <vector>

#include "lmr/settings/public_data.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

// One message as the parent window got it, kept raw so the tests can check both halves of wParam
// and the exact lParam.
struct ParentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A static list, because ParentProc is a plain callback that gets no pointer to the fixture. It
// outlives each test, so SetUp and TearDown both empty it.
std::vector<ParentMessage>& Received() {
    static std::vector<ParentMessage> received;
    return received;
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recording changes nothing: each message still goes on to DefWindowProc, and nothing here
    // answers a scroll by setting a new position. The click test relies on that when it expects
    // position 0 at the end.
    if (message == WM_VSCROLL || message == WM_HSCROLL || message == WM_LBUTTONUP)
        Received().push_back({message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Three colours that differ from one another, so a single pixel tells which part was painted
// there.
constexpr COLORREF kBackground = RGB(10, 20, 30);
constexpr COLORREF kThumb = RGB(200, 100, 50);
constexpr COLORREF kHotThumb = RGB(250, 200, 0);

class MyScrollBarTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Received().clear();
        // These entries belong to shared settings, so the old colours are saved in the order 65,
        // 174, 175. TearDown restores them by index and must walk the ids in the same order.
        for (auto [id, colour] : {std::pair{65, kBackground}, {174, kThumb}, {175, kHotThumb}}) {
            saved.push_back(GetPublicData()->m_colors[id].colour);
            GetPublicData()->m_colors[id].colour = colour;
        }
        platform::testing::RegisterLoggingClass("ScrollBarParent", 0, ParentProc);
        parent.Attach(
            platform::testing::CreateTestWindow("ScrollBarParent", WS_POPUP | WS_VISIBLE, {0, 0, 200, 300}));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 216), &parent, 1));
        // 100 lines, 10 to a page: the track of 216 - 2 x 19 = 178 pixels shows a thumb of 17.
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        // With this range and page the last reachable position is 99 - 10 + 1 = 90, not 99.
        bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
        platform::testing::RunUntilIdle();
        // Drops whatever the parent received while the windows were being made, so a test sees
        // only the messages it causes.
        Received().clear();
    }
    // The child bar goes before its parent, and the shared colours are put back only when neither
    // window is left to paint with them.
    void TearDown() override {
        bar.DestroyWindow();
        parent.DestroyWindow();
        parent.Detach();
        int k = 0;
        for (int id : {65, 174, 175})
            GetPublicData()->m_colors[id].colour = saved[k++];
        Received().clear();
        WindowTest::TearDown();
    }
    // Asks the bar by message, as an outside caller would, so the tests check the state it reports
    // and not a member. SIF_ALL includes nTrackPos, which the drag test reads.
    SCROLLINFO State() {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }
    COLORREF Pixel(CPoint point) { return platform::WindowPixel(bar.m_hWnd, point); }
    // Returns a copy of the vertical scroll messages alone; the button release stays visible only
    // through Received().
    std::vector<ParentMessage> ScrollCodes() {
        std::vector<ParentMessage> scrolls;
        for (const ParentMessage& m : Received())
            if (m.message == WM_VSCROLL)
                scrolls.push_back(m);
        return scrolls;
    }

    CWnd parent;
    CMyScrollBar bar;
    std::vector<COLORREF> saved;
};

TEST_F(MyScrollBarTest, PartsFollowTheStoredScrollState) {
    EXPECT_EQ(CRect(0, 0, 16, 19), bar.GetPartRect(CMyScrollBar::kFirstArrow));
    EXPECT_EQ(CRect(0, 197, 16, 216), bar.GetPartRect(CMyScrollBar::kSecondArrow));
    EXPECT_EQ(CRect(0, 19, 16, 36), bar.GetPartRect(CMyScrollBar::kThumb));
    // The mask is SIF_POS alone, so the zeros given for range and page must be ignored; nMax still
    // being 99 below proves it.
    SCROLLINFO moved{sizeof moved, SIF_POS, 0, 0, 0, 50, 0};
    bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&moved));
    EXPECT_EQ(50, State().nPos);
    EXPECT_EQ(99, State().nMax);
    // 50 x 178 / 100 = 89 pixels into the track.
    EXPECT_EQ(CRect(0, 108, 16, 125), bar.GetPartRect(CMyScrollBar::kThumb));
    // The two page parts fill what the thumb leaves of the track: 19 to 108 above it and 125 to
    // 197 below it.
    EXPECT_EQ(CRect(0, 19, 16, 108), bar.GetPartRect(CMyScrollBar::kPageBefore));
    EXPECT_EQ(CRect(0, 125, 16, 197), bar.GetPartRect(CMyScrollBar::kPageAfter));
}

TEST_F(MyScrollBarTest, AClickSendsOneStepOfItsPartAndTheReleaseIsToldToTheParent) {
    // With the thumb at 19 to 36, y 5 is in the first arrow, 210 in the second (197 to 216) and
    // 150 in the track below the thumb. 250 lies past the bar's height of 216, hits no part and is
    // expected to send 0xFFFF.
    const struct {
        CPoint point;
        WORD code;
    } cases[] = {{{8, 5}, SB_LINEUP}, {{8, 210}, SB_LINEDOWN}, {{8, 150}, SB_PAGEDOWN}, {{8, 250}, 0xFFFF}};
    for (const auto& c : cases) {
        Received().clear();
        // Sent straight to the bar: a point outside it reaches it only while it holds the capture.
        const LPARAM at = MAKELPARAM(c.point.x, c.point.y);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
        const auto scrolls = ScrollCodes();
        // Exactly one: the press sends the step and the release adds no scroll message of its own.
        ASSERT_EQ(1u, scrolls.size()) << c.code;
        EXPECT_EQ(c.code, LOWORD(scrolls[0].wParam));
        EXPECT_EQ(reinterpret_cast<LPARAM>(bar.m_hWnd), scrolls[0].lParam);
        ASSERT_FALSE(Received().empty());
        EXPECT_EQ(static_cast<UINT>(WM_LBUTTONUP), Received().back().message);
        // The parent gets fixed values, 1 and -1, not the 0 and the point that the bar was sent.
        EXPECT_EQ(1u, Received().back().wParam);
        EXPECT_EQ(-1, Received().back().lParam);
    }
    // The bar holds its own state: the parent did not scroll it, so nothing moved.
    EXPECT_EQ(0, State().nPos);
}

TEST_F(MyScrollBarTest, AThumbDragStaysWithinTheReachableRange) {
    platform::testing::RunUntilIdle();
    // The press at y 25 lands on the thumb (19 to 36), and the drag is measured from there: moving
    // to y 55 is 30 pixels.
    const HWND hwnd = bar.m_hWnd;
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 25));
    // 30 pixels of the 178 - 17 = 161 free ones: 30 x 90 / 161 = 16 lines.
    ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 55));
    // The exact quotient is 16.77; the fraction is dropped, not rounded.
    EXPECT_EQ(16, State().nPos);
    EXPECT_EQ(16, State().nTrackPos);
    ASSERT_FALSE(ScrollCodes().empty());
    EXPECT_EQ(SB_THUMBTRACK, LOWORD(ScrollCodes().back().wParam));
    EXPECT_EQ(16, HIWORD(ScrollCodes().back().wParam));
    ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 400));
    // y 400 is 375 pixels from the press, far beyond the 161 free ones, so the position stops at
    // 99 - 0 - 10 + 1 = 90.
    EXPECT_EQ(90, State().nPos) << "max - min - page + 1";
    ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON,
                  static_cast<LPARAM>(MAKELPARAM(8, static_cast<WORD>(-300))));
    EXPECT_EQ(0, State().nPos);
    // The next move, to y -200, also ends at position 0, so the count must stay as it is here.
    const size_t sent = ScrollCodes().size();
    ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON,
                  static_cast<LPARAM>(MAKELPARAM(8, static_cast<WORD>(-200))));
    EXPECT_EQ(sent, ScrollCodes().size()) << "an unchanged position is not sent again";
    ::SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(8, 0));
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONUP), Received().back().message);
}

TEST_F(MyScrollBarTest, ThePartsAreDrawnInTheSettingsColoursAndTheThumbLightsUnderTheCursor) {
    bar.Invalidate();
    platform::testing::RunUntilIdle();
    // y 100 is in the track below the thumb, which covers 19 to 36; y 22 is on the thumb.
    EXPECT_EQ(kBackground, Pixel({2, 100}));
    EXPECT_EQ(kThumb, Pixel({2, 22}));
    // Moves onto the thumb and then off it again, since the hot colour must also be taken back
    // when the cursor leaves for the track.
    platform::testing::MoveMouse(bar.m_hWnd, {8, 24});
    EXPECT_TRUE(bar.IsThumbHot());
    EXPECT_EQ(kHotThumb, Pixel({2, 22}));
    platform::testing::MoveMouse(bar.m_hWnd, {8, 100});
    EXPECT_FALSE(bar.IsThumbHot());
    EXPECT_EQ(kThumb, Pixel({2, 22}));
}

} // namespace
