// The pop-up lists of the indicator tool buttons and of the Hong Kong rankings.
#include "lmr/frame/popup_menus.h"

#include "common/config/config_test_support.h"
#include "common/stock/bourse_test_support.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<UINT, std::string>>;

// Reads by position, so the comparison covers the order and number of the items as well as their
// ids and texts.
Items ItemsOf(CMenu& menu) {
    Items items;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        items.push_back({menu.GetMenuItemID(static_cast<int>(i)), text.GetString()});
    }
    return items;
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        menu.CreatePopupMenu();
    }
    void TearDown() override {
        menu.DestroyMenu();
        // Registered exchanges are not part of the fixture, so they would otherwise remain for the
        // next test.
        FreeAllBourseInfo();
    }
    CMenu menu;
};

TEST_F(PopupMenuTest, IndicatorsAreNumberedFromOneOverTheItemsAdded) {
    platform::testing::WriteTestFile("Setting\\TechList.ini",
                                     "[趋势指标]\r\n空=\r\n均线=MA\r\n[量仓指标]\r\n成交量=VOL\r\n");
    EXPECT_EQ(BuildIndicatorMenu(&menu, 28775), 1);
    // The key with no value takes no number, so the second key of the section gets 1.
    EXPECT_EQ(ItemsOf(menu), (Items{{1, "均线\tMA"}}));
    // Building only appends, so the second group needs a fresh menu.
    menu.DestroyMenu();
    menu.CreatePopupMenu();
    EXPECT_EQ(BuildIndicatorMenu(&menu, 28790), 1) << "any other command takes the volume group";
    EXPECT_EQ(ItemsOf(menu), (Items{{1, "成交量\tVOL"}}));
}

TEST_F(PopupMenuTest, TheHongKongKindsWithInstrumentsFallIntoTheRankingPages) {
    // Only the first kind can be listed: the second has no instruments and the third has a blank
    // name.
    RegisterBourse(0x2100, {{"主板", 0x2101, 30}, {"空板", 0x2102, 0}, {"  ", 0x2103, 5}}, 26737);
    EXPECT_EQ(BuildHongKongMarketMenu(&menu), 0) << "the second market is missing";
    RegisterBourse(0x2200, {{" 创业板 ", 0x2201, 4}}, 26800);
    EXPECT_EQ(BuildIndicatorMenu(&menu, 30049), 1);
    // Both ids move up by the same 471: 26737 becomes 27208 and 26800 becomes 27271. The first
    // board appears once, as the refused call appended nothing.
    EXPECT_EQ(ItemsOf(menu), (Items{{27208, "主板"}, {27271, "创业板"}}));
}

} // namespace
