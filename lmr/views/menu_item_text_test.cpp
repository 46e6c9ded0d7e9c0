// Items are found by what they show: shortcut parts and "&" marks do not count, Latin letters match
// in either case, and a recursive search answers the position inside the pop-up that holds the hit.
#include "lmr/views/menu_item_text.h"

#include "platform/window/menu.h"

#include <gtest/gtest.h>

namespace {

// 报价(&Q): [国内期货, 股指期货\tF8, -, 港股(&H) > [香港股市, 港股综合排名], Level2 行情]
class MenuItemTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        hongKong.CreatePopupMenu();
        hongKong.AppendMenu(MF_STRING, 11, "香港股市");
        hongKong.AppendMenu(MF_STRING, 12, "港股综合排名");
        quotes.CreatePopupMenu();
        quotes.AppendMenu(MF_STRING, 1, "国内期货");
        quotes.AppendMenu(MF_STRING, 2, "股指期货\tF8");
        quotes.AppendMenu(MF_SEPARATOR);
        quotes.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hongKong.Detach()), "港股(&H)");
        quotes.AppendMenu(MF_STRING, 3, " Level2 行情 ");
    }
    CMenu quotes;
    CMenu hongKong;
};

TEST_F(MenuItemTextTest, FindsTheItemByWhatItShows) {
    const struct {
        const char* text;
        bool exact;
        bool recurse;
        int position;
    } cases[] = {
        {"国内期货", true, false, 0},
        {"股指期货", true, false, 1},    // the shortcut part does not count
        {"港股(H)", true, false, 3},     // nor the "&" mark
        {"level2 行情", true, false, 4}, // trimmed, Latin letters in either case
        {"期货", true, false, -1},       // exact wants the whole caption
        {"期货", false, false, 0},       // contained: the first that holds it
        {"综合排名", false, false, -1},  // inside a pop-up, not searched
        {"综合排名", false, true, 1},    // searched: the position inside the pop-up
        {"香港股市", true, true, 0},
        {"港股", false, true, 0}, // the pop-up's own items come before the pop-up
        {"外汇市场", false, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindMenuItemText(&quotes, c.text, c.exact, c.recurse), c.position)
            << c.text << (c.exact ? " exact" : " contained") << (c.recurse ? " recursive" : "");
}

TEST_F(MenuItemTextTest, FindsAPopupByItsWholeCaption) {
    CMenu* found = FindSubMenuByText(&quotes, "港股(H)");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetMenuItemID(0), 11u);
    EXPECT_EQ(FindSubMenuByText(&quotes, "国内期货"), nullptr) << "a command item is no pop-up";
    EXPECT_EQ(FindSubMenuByText(&quotes, "港股"), nullptr) << "the whole caption";
    EXPECT_EQ(FindMenuItemText(nullptr, "港股", false, true), -1);
}

} // namespace
