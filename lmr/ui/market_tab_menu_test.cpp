/*
 * Opens the tab menus over a scripted frame and compares what was shown and chosen with lists of
 * text. The fixture fills the exchange registry with a few made-up kinds. The frame plays the keys
 * of its script into the menu, records the items through MenuItems and collects the commands that
 * reach it.
 */
#include "lmr/ui/market_tab_menu.h"

#include "lmr/grid/table_host_test_support.h"
#include "lmr/views/views_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Writes a menu as text, one string an item: caption, "#" and command id, as in "上证A股#26747", or
// "-" for a separator. The walk goes by position, which reaches separators too.
std::vector<std::string> MenuItems(HMENU menu) {
    std::vector<std::string> items;
    for (int pos = 0; pos < ::GetMenuItemCount(menu); ++pos) {
        if (::GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) {
            items.emplace_back("-");
            continue;
        }
        // Room for 63 bytes and the terminator; a longer caption would be cut, not overrun the
        // buffer.
        char caption[64] = {};
        ::GetMenuString(menu, static_cast<UINT>(pos), caption, sizeof caption, MF_BYPOSITION);
        items.push_back(std::string(caption) + "#" + std::to_string(::GetMenuItemID(menu, pos)));
    }
    return items;
}

using MenuFrame = ScriptedMenuFrame<MenuItems>;

class MarketTabMenuTest : public views_testing::FramedPageTest<MenuFrame> {
protected:
    // The registry is shared by the whole program, so it is emptied first; exchanges left in it
    // would add items to the expected menus.
    void PrepareProgram() override {
        UseTestProgramFolder();
        EmptyBourseRegistry();
    }
    void SetUp() override {
        FramedPageTest::SetUp();
        // The last number is the command of the first kind, and the following kinds count on from
        // it: 26747 for the first one here, 26748 for the second.
        RegisterBourse(0x1100, {{"上证A股", 0x1101, 30}, {"上证B股", 0x1102, 4}}, 26747);
        RegisterBourse(0x1200, {{"深证A股", 0x1201, 20}}, 26767);
        RegisterBourse(0x2100, {{"港股主板", 0x2101, 12}, {"港股创业板", 0x2102, 6}}, 26900);
        RegisterBourse(0x2200, {{"港股指数", 0x2201, 3}}, 26950);
        RegisterBourse(0x5100, {{"全球指数", 0x5101, 9}}, 27000);
    }
    void TearDown() override {
        FramedPageTest::TearDown();
        FreeAllBourseInfo();
    }
};

TEST_F(MarketTabMenuTest, AMarketTabDropsItsClassesKindsDownAndTheFrameTakesTheChoice) {
    // One row a tab: the keys to play, the menus expected, and the commands expected at the frame.
    // In the first row two presses of Down reach the second item, so Return chooses 26748.
    struct Case {
        const char* what;
        int kind;
        std::deque<UINT> keys;
        std::vector<std::vector<std::string>> shown;
        std::vector<UINT> chosen;
    } cases[] = {
        {"沪深: the exchanges' kinds",
         1,
         {VK_DOWN, VK_DOWN, VK_RETURN},
         // The empty index categories still get their separator.
         {{"上证A股#26747", "上证B股#26748", "-", "深证A股#26767", "-"}},
         {26748}},
        {"港股: every exchange of the class",
         2,
         {VK_DOWN, VK_RETURN},
         {{"港股主板#26900", "港股创业板#26901", "-", "港股指数#26950"}},
         {26900}},
        {"期货: a class with one exchange", 8, {VK_ESCAPE}, {{"全球指数#27000"}}, {}},
        {"外汇: a class without exchanges shows nothing", 16, {}, {}, {}},
        {"自定: nothing to drop down", 64, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one frame, so the records of the row before are cleared first.
        frame->shown.clear();
        frame->chosen.clear();
        frame->script = c.keys;
        // Each row expects 1, including those whose tab shows no menu at all.
        EXPECT_EQ(ShowMarketTabMenu(frame, POINT{40, 40}, c.kind, 0, CString()), 1);
        // The chosen command reaches the frame as a posted message.
        platform::testing::RunUntilIdle();
        EXPECT_EQ(frame->shown, c.shown);
        EXPECT_EQ(frame->chosen, c.chosen);
    }
}

TEST_F(MarketTabMenuTest, OtherItemsAndAMissingFrameHaveNoDropDown) {
    // None of these is a tab's kind. 0x4000 is the class that kind 4 leads to, but it is no kind
    // itself.
    for (int kind : {0x4000, 0x400000, 512, 0}) {
        EXPECT_EQ(ShowMarketTabMenu(frame, POINT{40, 40}, kind, 0, CString()), 0) << kind;
    }
    // Kind 2 does have a menu in the test above, so the 0 here comes from the missing frame alone.
    EXPECT_EQ(ShowMarketTabMenu(nullptr, POINT{40, 40}, 2, 0, CString()), 0);
    EXPECT_TRUE(frame->shown.empty());
}

} // namespace
