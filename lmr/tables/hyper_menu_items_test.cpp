#include "lmr/tables/hyper_menu_items.h"

#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/window/menu_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

namespace {

class HyperMenuItemsTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "editor", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    }
    void TearDown() override { owner.DestroyWindow(); }
    // Keys queued before the pop-up opens drive its loop.
    UINT chooseWithKeys(const HyperMenuItem* items, int count, std::initializer_list<UINT> keys) {
        for (UINT key : keys)
            platform::testing::TapKey(key);
        return ShowHyperMenu(items, count, &owner);
    }
    void pumpPending() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    // Keeps every command message, which the pop-up must not send.
    platform::testing::CommandKeepingWindow<CWnd> owner;
};

TEST_F(HyperMenuItemsTest, TablesHoldTheirRowsInOrder) {
    EXPECT_EQ(ParagraphMenuItems[0].commandCode, 4115u);
    EXPECT_EQ(TableMenuItems[14].commandCode, kHyperTableBackgroundCommand);
    EXPECT_EQ(RuleMenuItems[1].commandCode, 4097u);
    EXPECT_EQ(BrowseMenuItems[1].commandCode, 4114u);
    // Redo comes before undo.
    EXPECT_EQ(EditMenuItems[9].commandCode, 31u);
    EXPECT_EQ(EditMenuItems[10].commandCode, 30u);
    for (const HyperMenuItem& row : TableMenuItems) {
        if (row.commandCode == 0) {
            EXPECT_EQ(row.menuFlags, 0x800u);
            EXPECT_STREQ(row.caption, "");
        } else {
            EXPECT_EQ(row.menuFlags, 0x400u);
        }
    }
}

TEST_F(HyperMenuItemsTest, ChosenRowComesBackAndNothingIsPosted) {
    EXPECT_EQ(chooseWithKeys(RuleMenuItems, kRuleMenuItemCount, {VK_DOWN, VK_DOWN, VK_RETURN}), 4097u);
    // Separators are stepped over, never chosen.
    EXPECT_EQ(chooseWithKeys(TableMenuItems, kTableMenuItemCount, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}),
              4100u);
    pumpPending();
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(HyperMenuItemsTest, CancelledOrEmptyPopUpGivesZero) {
    EXPECT_EQ(chooseWithKeys(EditMenuItems, kEditMenuItemCount, {VK_ESCAPE}), 0u);
    EXPECT_EQ(chooseWithKeys(nullptr, 0, {VK_ESCAPE}), 0u);
    pumpPending();
    EXPECT_TRUE(owner.commands.empty());
}

} // namespace
