/*
 * Builds CUOCJToolBar windows inside a popup frame and checks the rectangles that the layout gives
 * them. The bar loaded from kFirstAnchoredResource has to share the row of the bar loaded from
 * kAnchorResource, while a third bar starts below that row. SetUp must have created the frame
 * before Make can attach a bar to it, and the positions are read after RecalcLayout. A second test
 * turns one bar through the four sides and reads its end inset.
 */
#include "lmr/frame/tool_bar_ex.h"

#include <gtest/gtest.h>

#include "lmr/frame/uo_cj_tool_bar.h"
#include "platform/base/resting_state.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

const platform::ToolBarResource kAnchorButtons(CToolBarEx::kAnchorResource, {23, 22}, {16, 15},
                                               {32941, 32942, 32943});
const platform::ToolBarResource kMainButtons(CToolBarEx::kFirstAnchoredResource, {23, 22}, {16, 15},
                                             {32944, 0, 32945});
const platform::ToolBarResource kOtherButtons(31541, {23, 22}, {16, 15}, {32946, 32947});

class ToolBarLayoutTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "工具条", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 400)));
    }
    void TearDown() override {
        frame->DestroyWindow();
        platform::BringStatesToRest();
        AppWindowTest::TearDown();
    }
    // A failed ASSERT_TRUE in here returns from Make alone; the calling test runs on with a bar
    // that has no window or no buttons.
    void Make(CUOCJToolBar& bar, UINT resource, UINT id) {
        ASSERT_TRUE(
            bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), id));
        ASSERT_TRUE(bar.LoadToolBar(resource));
    }
    CFrameWnd* frame = nullptr;
};

TEST_F(ToolBarLayoutTest, TheMainToolBarJoinsTheAnchorsRowFortyPixelsBeforeItsEnd) {
    CUOCJToolBar anchor, main, other;
    Make(anchor, CToolBarEx::kAnchorResource, AFX_IDW_TOOLBAR);
    Make(main, CToolBarEx::kFirstAnchoredResource, AFX_IDW_TOOLBAR + 1);
    Make(other, 31541, AFX_IDW_TOOLBAR + 2);
    frame->RecalcLayout();
    // Three buttons of 23 give 69, plus 32 makes 101. The anchor therefore spans -6 to 75 and the
    // main bar starts at 61, so the two overlap by 14 pixels.
    const int width = 3 * 23 + 32;
    EXPECT_EQ(CToolBarEx::s_anchorWidth, width);
    const CRect anchorPlace = RectInParent(anchor);
    EXPECT_EQ(anchorPlace.left, -6);
    EXPECT_EQ(anchorPlace.right, width - 26);
    const CRect mainPlace = RectInParent(main);
    EXPECT_EQ(mainPlace.left, width - 40);
    EXPECT_EQ(mainPlace.top, anchorPlace.top);
    EXPECT_EQ(mainPlace.bottom, anchorPlace.bottom);
    // The next bar starts below the anchor's row.
    EXPECT_EQ(RectInParent(other).top, anchorPlace.bottom);
}

TEST_F(ToolBarLayoutTest, TheEndInsetFollowsTheSide) {
    CUOCJToolBar bar;
    Make(bar, 31541, AFX_IDW_TOOLBAR);
    const struct {
        DWORD side;
        int inset;
    } cases[] = {{CBRS_ALIGN_TOP, 0}, {CBRS_ALIGN_LEFT, 60}, {CBRS_ALIGN_BOTTOM, 0}, {CBRS_ALIGN_RIGHT, 60}};
    for (const auto& c : cases) {
        bar.SetBarStyle((bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | c.side);
        CRect inside(0, 0, 100, 100);
        // CBRS_ORIENT_HORZ is made of the top and bottom alignment bits, so the flag is true for
        // those two sides and false for left and right.
        bar.AdjustInsideRect(inside, (c.side & CBRS_ORIENT_HORZ) != 0);
        EXPECT_EQ(bar.GetEndInset(), c.inset) << c.side;
    }
}

} // namespace
