// The drag window of the grids: a disabled topmost tool window over the dragged cell; a column drag
// keeps the cursor in the header band until the window goes, a row drag leaves it free.
#include "lmr/grid/zov_drag_wnd.h"

#include "platform/window/input_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

class DragWindowTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, CRect(100, 50, 500, 350), nullptr, 0));
        ::GetClipCursor(&free);
    }
    void TearDown() override {
        owner.DestroyWindow();
        WindowTest::TearDown();
    }
    CWnd owner;
    RECT free{};
};

TEST_F(DragWindowTest, AColumnDragConfinesTheCursorToTheHeaderBandUntilTheWindowGoes) {
    const struct {
        int rowDrag;
        bool confined;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        CZOVDragWnd ghost;
        const CRect cell(150, 60, 230, 80);
        ASSERT_TRUE(ghost.Create(cell, cell, &owner, 0, 2, c.rowDrag, 0));
        char className[32] = {};
        ::GetClassName(ghost.m_hWnd, className, sizeof className);
        EXPECT_STREQ(className, "ZOVDragWnd");
        EXPECT_EQ(ghost.GetExStyle() & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
                  static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
        EXPECT_FALSE(ghost.IsWindowEnabled());
        CRect placed;
        ghost.GetWindowRect(&placed);
        EXPECT_EQ(placed, cell);
        CRect clip;
        ::GetClipCursor(&clip);
        EXPECT_EQ(clip == CRect(100, 60, 500, 80), c.confined) << c.rowDrag;
        ghost.DestroyWindow();
        ::GetClipCursor(&clip);
        EXPECT_EQ(clip, CRect(free)) << "released with the window";
    }
}

} // namespace
