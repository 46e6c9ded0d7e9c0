/*
 * Checks CScrollBar against live windows under a recording parent. Values set through the object
 * are read back through it, a click is followed to the parent's WM_VSCROLL handler, and the bar's
 * geometry and disabled arrows are read from SCROLLBARINFO. The last test swaps in a bar that
 * answers the set and get messages from its own fields, showing that the same calls reach a
 * derived class's state.
 */
#include "platform/controls/scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/window/message_map.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::Click;

const UINT kScrollBarTestId = 2201;

// A parent in the class library's form: its scroll handler gets the bar's own object.
class CScrollParent : public CWnd {
public:
    // One WM_VSCROLL as the handler saw it; the order in the vector is the order of arrival.
    struct Request {
        UINT code;
        UINT pos;
        CScrollBar* bar;
    };
    std::vector<Request> requests;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
        requests.push_back({nSBCode, nPos, pScrollBar});
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollParent, CWnd)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

// A bar that keeps its own scroll state, answering the SBM_* messages itself as a skinned bar does.
class COwnStateBar : public CScrollBar {
public:
    // Only cbSize is set; the range, page and position start at zero.
    SCROLLINFO state{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
    int sets = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == SBM_SETSCROLLINFO) {
            auto* info = reinterpret_cast<LPCSCROLLINFO>(lParam);
            // Only the fields flagged in fMask are taken, so setting the page alone leaves range
            // and position as they were.
            if (info->fMask & SIF_RANGE)
                state.nMin = info->nMin, state.nMax = info->nMax;
            if (info->fMask & SIF_PAGE)
                state.nPage = info->nPage;
            if (info->fMask & SIF_POS)
                state.nPos = info->nPos;
            ++sets;
            return 1;
        }
        if (message == SBM_GETSCROLLINFO) {
            auto* info = reinterpret_cast<LPSCROLLINFO>(lParam);
            // Copying the whole state would replace the caller's mask with the stored 0, so it is
            // saved first and put back after.
            UINT mask = info->fMask;
            *info = state;
            info->fMask = mask;
            return 1;
        }
        // Everything else, painting and mouse input included, keeps the standard behaviour.
        return CScrollBar::WindowProc(message, wParam, lParam);
    }
};

class ScrollBarTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300, nullptr,
                                    nullptr));
    }
    // A fixture member, so it outlives the bars that the tests declare as locals.
    CScrollParent parent;
};

TEST_F(ScrollBarTest, PositionRangeAndPageGoThroughTheControl) {
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 27, 210), &parent, kScrollBarTestId));
    EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(kScrollBarTestId));
    bar.SetScrollRange(0, 100);
    // The return value is the previous position, 0 for a new bar.
    EXPECT_EQ(bar.SetScrollPos(40), 0);
    EXPECT_EQ(bar.GetScrollPos(), 40);
    int low = -1, high = -1;
    bar.GetScrollRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);

    SCROLLINFO page{};
    page.cbSize = sizeof page;
    page.fMask = SIF_PAGE;
    page.nPage = 10;
    EXPECT_TRUE(bar.SetScrollInfo(&page));
    // Limit = end - page + 1, here 100 - 10 + 1 = 91: at 91 a page of 10 shows 91 to 100.
    EXPECT_EQ(bar.GetScrollLimit(), 91);
    // Returns the old 40, while the 500 asked for is cut to the limit, as the read below shows.
    EXPECT_EQ(bar.SetScrollPos(500), 40);
    SCROLLINFO info{};
    ASSERT_TRUE(bar.GetScrollInfo(&info));
    EXPECT_EQ(info.cbSize, sizeof info);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100);
    EXPECT_EQ(info.nPage, 10u);
    EXPECT_EQ(info.nPos, 91); // kept to the limit
    ASSERT_TRUE(bar.GetScrollInfo(&info, SIF_POS));
    // The nMask argument ends up in fMask, replacing what the earlier call left there.
    EXPECT_EQ(info.fMask, static_cast<UINT>(SIF_POS));
}

TEST_F(ScrollBarTest, ThePressOnAnArrowReachesTheParentWithTheBarObject) {
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 27, 210), &parent, kScrollBarTestId));
    bar.SetScrollRange(0, 100);
    // The bar is 17 wide and 200 high, so y = 195 lies 5 pixels above its bottom edge.
    Click(bar.m_hWnd, {8, 195}); // the down arrow
    ASSERT_FALSE(parent.requests.empty());
    // Only the first and last requests are checked, which leaves room for others between press and
    // release.
    EXPECT_EQ(parent.requests.front().code, static_cast<UINT>(SB_LINEDOWN));
    EXPECT_EQ(parent.requests.front().bar, &bar);
    EXPECT_EQ(parent.requests.back().code, static_cast<UINT>(SB_ENDSCROLL));
}

TEST_F(ScrollBarTest, InfoShowsWhereTheBarIsAndWhatIsDisabled) {
    CScrollBar bar;
    // Without SBS_VERT the bar is horizontal, 200 by 17, so its first arrow is the left one.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 20, 210, 37), &parent, kScrollBarTestId));
    bar.SetScrollRange(0, 50);
    EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_LEFT));
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(bar.GetScrollBarInfo(&info));
    CRect window;
    bar.GetWindowRect(&window);
    EXPECT_EQ(CRect(info.rcScrollBar), window);
    EXPECT_GT(info.dxyLineButton, 0);
    // In rgstate, index 1 is the top or left arrow and index 5 the bottom or right one; only the
    // left was disabled.
    EXPECT_TRUE(info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_FALSE(info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);

    bar.ShowScrollBar(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    bar.ShowScrollBar();
    EXPECT_TRUE(bar.IsWindowVisible());

    // cbSize stays 0 here, and the call must fail.
    SCROLLBARINFO wrongSize{};
    EXPECT_FALSE(bar.GetScrollBarInfo(&wrongSize));
}

TEST_F(ScrollBarTest, ADerivedBarThatKeepsItsOwnStateIsServedByTheSameCalls) {
    COwnStateBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 27, 210), &parent, kScrollBarTestId));
    // Range 5 to 500, page 50 and position 700, deliberately past the end.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 5, 500, 50, 700, 0};
    EXPECT_TRUE(bar.SetScrollInfo(&info));
    EXPECT_EQ(bar.sets, 1);
    EXPECT_EQ(bar.GetScrollPos(), 700); // not clamped: the bar's own rule
    // Worked out from the bar's own answers: 500 - 50 + 1 = 451, although the position stands at
    // 700.
    EXPECT_EQ(bar.GetScrollLimit(), 451);
    int low = 0, high = 0;
    bar.GetScrollRange(&low, &high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 500);
}

} // namespace
