/*
 * Builds a small tree of a root, a branch with one leaf and a second child of the root, then
 * toggles boxes by click and by space and compares all four states after each step.
 */
#include "common/controls/gbq_tree_ctrl.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

namespace {

class GbqTreeCtrlTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "树", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_LINESATROOT,
                                CRect(0, 0, 300, 300), &parent, 5));
        root = tree.InsertItem("所有品种");
        branch = tree.InsertItem("上海", root);
        leaf = tree.InsertItem("600000", branch);
        other = tree.InsertItem("深圳", root);
        // Both levels are opened because a collapsed item has no rectangle for ClickBox to aim at.
        tree.Expand(root, TVE_EXPAND);
        tree.Expand(branch, TVE_EXPAND);
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        tree.DestroyWindow();
        parent.DestroyWindow();
    }
    // A click on the item's check box, as the user gives it.
    void ClickBox(HTREEITEM item) {
        CRect text;
        tree.GetItemRect(item, &text, TRUE);
        // The box lies left of the text, so the search walks left one pixel at a time until the
        // hit test reports this item's state icon.
        for (int x = text.left - 1; x >= 0; --x) {
            UINT flags = 0;
            if (tree.HitTest(CPoint(x, text.CenterPoint().y), &flags) == item &&
                (flags & TVHT_ONITEMSTATEICON)) {
                platform::testing::Click(tree.m_hWnd, {x, text.CenterPoint().y});
                return;
            }
        }
        FAIL() << "no check box found";
    }
    // The order is root, branch, leaf, other, as in the expected lists.
    std::vector<BOOL> Checks() {
        return {tree.GetCheck(root), tree.GetCheck(branch), tree.GetCheck(leaf), tree.GetCheck(other)};
    }

    CWnd parent;
    CGbqTreeCtrl tree;
    HTREEITEM root = nullptr, branch = nullptr, leaf = nullptr, other = nullptr;
};

TEST_F(GbqTreeCtrlTest, ABoxClickGivesEveryItemBelowTheSameStateAndALeafOnlyItself) {
    ClickBox(root);
    EXPECT_EQ(Checks(), (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE}));
    ClickBox(branch);
    // State flows down only: clearing the branch clears its leaf, while the root above and the
    // sibling keep their checks.
    EXPECT_EQ(Checks(), (std::vector<BOOL>{TRUE, FALSE, FALSE, TRUE}));
    ClickBox(leaf);
    // The leaf can be checked under an unchecked branch.
    EXPECT_EQ(Checks(), (std::vector<BOOL>{TRUE, FALSE, TRUE, TRUE}));
    EXPECT_EQ(tree.GetSelectedItem(), leaf);
}

TEST_F(GbqTreeCtrlTest, SpaceTogglesTheSelectedItemWithItsSubtree) {
    tree.SelectItem(branch);
    tree.SetFocus();
    platform::testing::PressKey(VK_SPACE);
    // Space starts at the selected branch, so the root and the other child stay unchecked.
    EXPECT_EQ(Checks(), (std::vector<BOOL>{FALSE, TRUE, TRUE, FALSE}));
    platform::testing::PressKey(VK_SPACE);
    EXPECT_EQ(Checks(), (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
}

} // namespace
