// The keyboard sprite's market order: the markets and kinds the filters leave, in the order the
// current page style's section of "KeyboardOrder.ini" gives, new ones appended to the file after the
// ones that have a place.
#include "lmr/frame/keyboard_order.h"

#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/stock_filter.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the order against the demo markets, with the page style set to "经典", which names the
// section of the order file that the helpers below use.
class KeyboardOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        RegisterDemoMarkets();
        WriteIniString("页面风格", "当前风格", "经典", GetWindowStyleFile());
    }
    // The filter text, the excluded markets and the registered markets outlive a test, so each is
    // cleared here to keep one test's filters from hiding markets in the next.
    void TearDown() override {
        SetStockFilterText("");
        ReplaceExcludedMarkets("");
        FreeAllBourseInfo();
    }
    // Each call is a full build, which also writes keys for markets the file does not list yet.
    static std::vector<WORD> Markets() {
        std::vector<WORD> words;
        for (const auto& entry : BuildKeyboardOrder())
            words.push_back(entry->position.market);
        return words;
    }
    static std::vector<WORD> FileOrder() {
        CStringArray keys;
        ReadIniKeyNames("经典", keys, KeyboardOrderFile());
        std::vector<WORD> words;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            words.push_back(static_cast<WORD>(std::strtoul(keys[i], nullptr, 16)));
        return words;
    }
    // Replaces the whole file with the lines in the given order, since the order of the keys is
    // what decides the places.
    static void WriteOrder(const std::vector<std::pair<const char*, const char*>>& lines) {
        std::string text = "[经典]\n";
        for (const auto& [key, name] : lines)
            text += std::string(key) + "=" + name + "\n";
        platform::testing::WriteTestFile("Setting\\KeyboardOrder.ini", text);
    }
};

TEST_F(KeyboardOrderTest, AFreshFileGetsEveryKindThenItsMarketInRegistryOrder) {
    const std::vector<WORD> order = Markets();
    // Makes sure the range of four taken below lies within the list.
    ASSERT_GE(order.size(), 8u);
    EXPECT_EQ(std::vector<WORD>(order.begin(), order.begin() + 4),
              (std::vector<WORD>{0x1101, 0x1102, 0x1103, 0x1100}))
        << "the market itself stands for its index kind, after its other kinds";
    EXPECT_EQ(FileOrder(), order) << "every entry got its place in the file";
    // The first build found no places and wrote all the keys; this one finds every market placed
    // and has to arrive at the same list.
    EXPECT_EQ(Markets(), order) << "and keeps it";

    for (const auto& entry : BuildKeyboardOrder()) {
        if (entry->position.market == 0x1101) {
            EXPECT_EQ(entry->name, "上证A股");
            EXPECT_EQ(entry->position.count, 7);
            ASSERT_NE(entry->position.stocks, nullptr);
            EXPECT_STREQ(entry->position.name, "上证A股");
        }
    }
}

TEST_F(KeyboardOrderTest, TheUsersOrderIsKeptAndNewMarketsFollowIt) {
    // The last key has the same value as the first, 0x1201, but counts as a key of its own, so it
    // takes up index 3 without giving a market a place there.
    WriteOrder({{"1201", "深证A股"}, {"1100", "上海市场"}, {"1101", "上证A股"}, {"01201", "重复"}});
    const std::vector<WORD> order = Markets();
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<WORD>(order.begin(), order.begin() + 3),
              (std::vector<WORD>{0x1201, 0x1100, 0x1101}));
    // No entry holds place 3, so the first unplaced market fills it.
    EXPECT_EQ(order[3], 0x1102) << "the first market the file did not know comes next";
    EXPECT_EQ(std::count(order.begin(), order.end(), 0x1201), 1) << "a second key of a market is ignored";
    const std::vector<WORD> file = FileOrder();
    ASSERT_GE(file.size(), 5u);
    // The file had four keys, at 0 to 3, so the first one added stands at index 4, one further
    // than the market's position in the list.
    EXPECT_EQ(file[4], 0x1102) << "appended to the file";
}

// In the menu case only 1101 is listed, so 1102 and 1103 go, while 1100 stays because the menu
// filter is not applied to the market itself.
TEST_F(KeyboardOrderTest, FilteredMarketsAndKindsAreLeftOut) {
    const struct {
        const char* what;
        const char* filterText;
        const char* restricted;
        const char* menuFilter; // [市场菜单] 1100=...
        std::vector<WORD> absent;
        std::vector<WORD> present;
    } cases[] = {
        {"the stock filter text", "|1102|", "", nullptr, {0x1102}, {0x1101, 0x1103}},
        {"the restricted markets", "", "market=1101;1103", nullptr, {0x1101, 0x1103}, {0x1102, 0x1100}},
        {"the market menu keeps only the listed kinds", "", "", "1101", {0x1102, 0x1103}, {0x1101, 0x1100}},
        {"everything", "ERRORFILTER", "", nullptr, {0x1100, 0x1101, 0x1201}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three filters are set in every case, so that none carries over from the case before.
        SetStockFilterText(c.filterText);
        ReplaceExcludedMarkets(c.restricted);
        const CString menu = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
        WriteIniString("市场菜单", "1100", c.menuFilter, menu);
        // The order file is kept from case to case: a market that got its key earlier, such as
        // 1101 in the first case, must still be left out once a filter hides it.
        const std::vector<WORD> order = Markets();
        for (WORD word : c.absent)
            EXPECT_EQ(std::count(order.begin(), order.end(), word), 0) << std::hex << word;
        // A count of exactly one also shows that a market is not listed twice, once from the file
        // and once as new.
        for (WORD word : c.present)
            EXPECT_EQ(std::count(order.begin(), order.end(), word), 1) << std::hex << word;
    }
}

} // namespace
