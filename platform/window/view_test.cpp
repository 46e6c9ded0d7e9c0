/*
 * Checks that a view in a plain pop-up, with neither frame nor document, takes a click and still
 * paints through OnDraw.
 */
#include "platform/window/view.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/frame_ids.h"
#include "platform/window/frame_test_support.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr COLORREF kViewGreen = RGB(0, 160, 0);

class GreenView : public CView {
    DECLARE_DYNCREATE(GreenView)
public:
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(5, 5, 10, 10, kViewGreen); }
};
IMPLEMENT_DYNCREATE(GreenView, CView)

class ViewTest : public WindowTest {};

TEST_F(ViewTest, AViewWithoutAFrameIsActivatedByAClickAndPaints) {
    // A view placed in a plain pop-up (as a dialog holds one): no frame to tell.
    HWND host = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 200, 150});
    // Not deleted here: destroying the host destroys the view's window, and the view then deletes
    // itself.
    auto* view = new GreenView;
    // The null last argument is the create context, so OnCreate joins no document.
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110),
                             CWnd::FromHandle(host), AFX_IDW_PANE_FIRST, nullptr));
    EXPECT_EQ(view->GetParentFrame(), nullptr);
    Click(view->m_hWnd, {50, 50});
    RunUntilIdle();
    // The green square covers 5 to 14 in both directions, so (6, 6) lies just inside it.
    EXPECT_EQ(WindowPixel(view->m_hWnd, {6, 6}), kViewGreen);
    EXPECT_EQ(view->GetDocument(), nullptr);
    ::DestroyWindow(host);
}

} // namespace
