/*
 * Checks CScrollView in a real frame by scrolling a view that paints one red square, then reading
 * window pixels and the scroll position. The fixture builds the frame and view and gives the view
 * its bars; the initial update sets the sizes the tests count on.
 */
#include "platform/window/scroll_view.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_map.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr COLORREF kSquareRed = RGB(255, 0, 0);

// A drawing of 1000 × 800 with a red square at (200, 100)-(220, 120); after OnPrepareDC the view
// switches to MM_ANISOTROPIC at one-to-one scale, which must keep the scrolled origin.
class SquareScrollView : public CScrollView {
    DECLARE_DYNCREATE(SquareScrollView)
public:
    void OnInitialUpdate() override {
        // Page and line are given outright, so the distances expected below do not rest on the
        // defaults.
        SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 100), CSize(10, 10));
    }
    void OnDraw(CDC* pDC) override {
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(1, 1);
        pDC->SetViewportExt(1, 1);
        pDC->FillSolidRect(200, 100, 20, 20, kSquareRed);
    }
};
IMPLEMENT_DYNCREATE(SquareScrollView, CScrollView)

class ScrollViewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Stops the setup if creation fails, since the lines below use both pointers.
        ASSERT_NO_FATAL_FAILURE(CreateFramedView("滚动", RUNTIME_CLASS(SquareScrollView), frame, view));
        view->ModifyStyle(WS_BORDER, WS_HSCROLL | WS_VSCROLL, SWP_FRAMECHANGED);
        frame->RecalcLayout();
        // Leads to OnInitialUpdate, which sets the scroll sizes.
        frame->InitialUpdateFrame(nullptr, TRUE);
        RunUntilIdle();
    }
    void TearDown() override {
        frame->DestroyWindow();
        WindowTest::TearDown();
    }
    CFrameWnd* frame = nullptr;
    SquareScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ScrollingMovesTheDrawingAndALaterMapModeKeepsTheOrigin) {
    EXPECT_EQ(WindowPixel(view->m_hWnd, {205, 105}), kSquareRed);
    EXPECT_TRUE(view->OnScrollBy(CSize(150, 50)));
    RunUntilIdle();
    EXPECT_EQ(view->GetScrollPosition(), CPoint(150, 50));
    // The square's point (205, 105) less the scroll of (150, 50) is (55, 55).
    EXPECT_EQ(WindowPixel(view->m_hWnd, {55, 55}), kSquareRed);
    EXPECT_NE(WindowPixel(view->m_hWnd, {205, 105}), kSquareRed);
}

TEST_F(ScrollViewTest, ScrollStaysWithinTheDrawing) {
    CRect client;
    view->GetClientRect(&client);
    view->ScrollToPosition(CPoint(5000, 5000));
    // The last position on each axis is the drawing's size less the client's.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(1000 - client.Width(), 800 - client.Height()));
    EXPECT_FALSE(view->OnScrollBy(CSize(10, 10)));
    view->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // From 0, a page of 100 and a line of 10.
    EXPECT_EQ(view->GetScrollPosition().y, 110);
    // One notch of the wheel towards the user scrolls three lines down.
    Wheel(view->m_hWnd, {10, 10}, -WHEEL_DELTA);
    // Three lines of 10 on top of 110.
    EXPECT_EQ(view->GetScrollPosition().y, 140);
}

} // namespace
