/*
 * Drives the splitter bar through a real host window with two child panes and checks where the bar
 * lies, when a press starts a drag, which offset the release reports, how the tracker paints and
 * how child edges move. SplitHost records the offset messages without acting on them, so the panes
 * stay where MakePanes put them during a drag. MakePanes has to run before a test can use the bar,
 * since it creates the panes and attaches them.
 */
#include "common/controls/uo_splitter_base.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A dialog-like host with two stacked children, keeping the offsets the bar reports.
class SplitHost : public CWnd, public CUOSplitterBase {
public:
    // The bar gets plain pointers while the unique_ptrs keep ownership, so replacing a pane calls
    // for another AttachPanes.
    BOOL AttachPanes() override {
        SetHost(this);
        SetFirstPane(upper.get());
        SetSecondPane(lower.get());
        return upper != nullptr && lower != nullptr;
    }
    std::unique_ptr<CWnd> upper;
    std::unique_ptr<CWnd> lower;
    std::vector<LPARAM> offsets;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Swallowing the message here leaves the panes where they are, so several drags in a row
        // can all start from the same bar.
        if (message == kOffsetMessage) {
            offsets.push_back(lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SplitterBaseTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A popup without border or caption has a client area as large as its window, 300 by 400,
        // so the limits in the drag test can be worked out from these numbers.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "宿主", WS_POPUP | WS_VISIBLE,
                                  CRect(0, 0, 300, 400), nullptr, 0));
    }
    void TearDown() override {
        // The children go before their parent. The checks also let this run after a test that
        // never created its panes.
        for (CWnd* pane : {host.upper.get(), host.lower.get()})
            if (pane != nullptr && ::IsWindow(pane->m_hWnd))
                pane->DestroyWindow();
        host.DestroyWindow();
        WindowTest::TearDown();
    }
    // Panes at (10, 10)-(290, upperBottom) and (10, lowerTop)-(290, 390).
    void MakePanes(int upperBottom, int lowerTop) {
        host.upper = std::make_unique<CWnd>();
        host.lower = std::make_unique<CWnd>();
        ASSERT_TRUE(host.upper->Create(AfxRegisterWndClass(0), "上", WS_CHILD | WS_VISIBLE,
                                       CRect(10, 10, 290, upperBottom), &host, 1));
        ASSERT_TRUE(host.lower->Create(AfxRegisterWndClass(0), "下", WS_CHILD | WS_VISIBLE,
                                       CRect(10, lowerTop, 290, 390), &host, 2));
        ASSERT_TRUE(host.AttachPanes());
    }
    void Drag(CPoint from, CPoint to) {
        Bar().OnLButtonDown(MK_LBUTTON, &from, &host);
        Bar().OnMouseMove(MK_LBUTTON, &to, &host);
        Bar().OnLButtonUp(0, &to, &host);
    }
    // The bar's side of the host, as the host's own mouse handlers call it.
    CUOSplitterBase& Bar() { return host; }
    SplitHost host;
};

TEST_F(SplitterBaseTest, TheGapBetweenThePanesIsTheBar) {
    MakePanes(200, 206);
    CRect bar;
    ASSERT_TRUE(host.GetBarRect(bar));
    EXPECT_EQ(CRect(10, 200, 290, 206), bar);
    // y 150 lies inside the upper pane, while y 203 below is the middle of the gap from 200 to
    // 206.
    CPoint outside(150, 150);
    Bar().OnLButtonDown(MK_LBUTTON, &outside, &host);
    EXPECT_FALSE(host.IsTracking()) << "a press outside the bar";
    CPoint on(150, 203);
    Bar().OnLButtonDown(MK_LBUTTON, &on, &host);
    EXPECT_TRUE(host.IsTracking());
    EXPECT_EQ(host.m_hWnd, ::GetCapture());
    Bar().OnLButtonUp(0, &on, &host);
    EXPECT_FALSE(host.IsTracking());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(host.offsets.empty()) << "released where it started";
}

TEST_F(SplitterBaseTest, TouchingPanesOrAMissingPaneGiveNoBar) {
    // Both edges at 200 leave a gap of height zero.
    MakePanes(200, 200);
    CRect bar;
    EXPECT_FALSE(host.GetBarRect(bar));
    CPoint at(150, 200);
    Bar().OnLButtonDown(MK_LBUTTON, &at, &host);
    EXPECT_FALSE(host.IsTracking());
    // Only the bar forgets the pane; host.lower still owns the window, so TearDown can destroy it.
    host.SetSecondPane(nullptr);
    EXPECT_FALSE(host.GetBarRect(bar));
}

TEST_F(SplitterBaseTest, ADragReportsItsOffsetLimitedTwiceTheBarsHeightFromTheEdges) {
    MakePanes(200, 206);
    struct Case {
        int toY;
        LPARAM offset;
    };
    // The bar is 6 high: the point stays within 12 and 388.
    for (const Case& c : {Case{233, 30}, Case{173, -30}, Case{500, 388 - 203}, Case{-40, 12 - 203}}) {
        // Starting from an empty list makes the comparison also prove that the drag sent exactly
        // one message.
        host.offsets.clear();
        Drag(CPoint(150, 203), CPoint(150, c.toY));
        EXPECT_EQ(std::vector<LPARAM>{c.offset}, host.offsets) << c.toY;
    }
}

TEST_F(SplitterBaseTest, TheTrackerDrawnTwiceLeavesThePicture) {
    MakePanes(200, 206);
    // Pending paints have to be done first, or the pixel read here would not be the settled
    // picture.
    platform::testing::RunUntilIdle();
    const COLORREF before = platform::WindowPixel(host.m_hWnd, {150, 203});
    host.DrawTracker(CRect(10, 200, 290, 206));
    EXPECT_NE(before, platform::WindowPixel(host.m_hWnd, {150, 203}));
    host.DrawTracker(CRect(10, 200, 290, 206));
    EXPECT_EQ(before, platform::WindowPixel(host.m_hWnd, {150, 203}));
}

TEST_F(SplitterBaseTest, ChildEdgesFollowTheBar) {
    MakePanes(200, 206);
    struct Case {
        int edge;
        bool horizontal;
        CRect expected;
    };
    const Case cases[] = {
        {1, false, CRect(10, 10, 290, 220)}, {0, false, CRect(10, 30, 290, 220)},
        {2, false, CRect(10, 50, 290, 240)}, {1, true, CRect(10, 50, 310, 240)},
        {0, true, CRect(30, 50, 310, 240)},  {2, true, CRect(50, 50, 330, 240)},
        {7, false, CRect(50, 50, 330, 240)},
    };
    // The cases share one pane, so each expected rectangle builds on the one before and their
    // order matters: the bottom goes from 200 to 220, then the top from 10 to 30, then the whole
    // pane down to 50-240. Edge 7 leaves the last rectangle as it was.
    for (const Case& c : cases) {
        host.MoveChildEdge(host.upper.get(), 20, c.edge, c.horizontal);
        CRect rect;
        host.upper->GetWindowRect(&rect);
        host.ScreenToClient(&rect);
        EXPECT_EQ(c.expected, rect) << c.edge << (c.horizontal ? " across" : " down");
    }
}

} // namespace
