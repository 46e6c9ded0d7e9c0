/*
 * Builds a tab bar with three known colours inside a popup parent and checks it by reading back
 * painted pixels and window rectangles. The fixture creates the parent first and the bar as its
 * child, and takes them down in the opposite order. A colour can be sampled only after the bar has
 * been invalidated and the message loop has run until idle, because painting happens in that loop.
 */
#include "common/controls/zov_draw_tab_ctrl.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/controls/up_down.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

constexpr COLORREF kBarBack = RGB(255, 255, 255);
constexpr COLORREF kTabFill = RGB(0, 160, 0);
constexpr COLORREF kSelectedFill = RGB(220, 0, 0);

// The getters hand out addresses of members, so the colours stay valid as long as the bar does.
// The offset of 30 reappears in the arrow positions expected below.
class CColouredTabs : public CZovDrawTabCtrl {
public:
    const COLORREF* GetBackColour() override { return &back_; }
    const COLORREF* GetTabColour() override { return &tab_; }
    const COLORREF* GetSelTabColour() override { return &selected_; }
    CSize GetTabAreaOffset() override { return CSize(30, 0); }

private:
    COLORREF back_ = kBarBack, tab_ = kTabFill, selected_ = kSelectedFill;
};

class ZovDrawTabCtrlTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "tabs", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr));
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, CRect(0, 0, 400, 40), &parent, 5));
        tabs.SetItemSize(CSize(80, 20));
    }
    void TearDown() override {
        tabs.DestroyWindow();
        parent.DestroyWindow();
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(tabs.m_hWnd, {x, y}); }
    CWnd parent;
    CColouredTabs tabs;
};

TEST_F(ZovDrawTabCtrlTest, TrapezoidTabsWithTheSelectedOneDrawnOverItsNeighbours) {
    // SetUp does not pass this style, so finding the bit shows that the bar added it itself.
    EXPECT_TRUE(tabs.GetStyle() & 0x2000) << "owner-drawn once created";
    for (const char* name : {"", "", ""})
        tabs.InsertItem(tabs.GetItemCount(), name);
    tabs.SetCurSel(1);
    tabs.Invalidate();
    RunUntilIdle();
    CRect first, second, third;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    ASSERT_TRUE(tabs.GetItemRect(2, &third));
    // The item rectangles only touch, so any overlap sampled below comes from the painting.
    ASSERT_EQ(second.left, first.right);

    EXPECT_EQ(At(first.CenterPoint().x, first.CenterPoint().y), kTabFill);
    EXPECT_EQ(At(second.CenterPoint().x, second.CenterPoint().y), kSelectedFill);
    // Where the selected tab's wide top overlaps its left neighbour, the selected tab shows.
    EXPECT_EQ(At(second.left - 3, second.top + 3), kSelectedFill);
    EXPECT_EQ(At(second.right + 3, second.top + 3), kSelectedFill);
    // The sides slope in by 12 pixels from top to bottom: the foot's corner is the bar's.
    EXPECT_EQ(At(third.right - 2, third.bottom - 3), kBarBack);
    // At one height, 2 pixels in from the right is bar and 9 pixels in is tab, so the sloping edge
    // runs between them.
    EXPECT_EQ(At(third.right - 9, third.bottom - 3), kTabFill);
    EXPECT_EQ(At(third.right + 5, third.top + 3), kTabFill);
}

TEST_F(ZovDrawTabCtrlTest, ScrollArrowsMoveOnlyWhenThereAreTabs) {
    CSpinButtonCtrl arrows;
    ASSERT_TRUE(arrows.Create(WS_CHILD | WS_VISIBLE, CRect(300, 0, 340, 20), &tabs, 1));
    tabs.RepositionUpDown();
    CRect place;
    arrows.GetWindowRect(&place);
    tabs.ScreenToClient(&place);
    EXPECT_EQ(place, CRect(300, 0, 340, 20)) << "no tabs: the arrows stay";

    tabs.InsertItem(0, "日线");
    tabs.RepositionUpDown();
    arrows.GetWindowRect(&place);
    tabs.ScreenToClient(&place);
    // The arrows lose 8 pixels at each side and 2 at top and bottom, then move right by 30 + 8:
    // 300 to 340 becomes 346 to 370.
    EXPECT_EQ(place, CRect(300 + 8 + 30 + 8, 2, 340 - 8 + 30 + 8, 18));
    arrows.DestroyWindow();
}

} // namespace
