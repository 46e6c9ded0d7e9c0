// Block menus built from the block folder's list files, and chosen ids turned back into blocks.
#include "lmr/views/block_menu.h"

#include "lmr/settings/settings_test_support.h"
#include "lmr/views/menu_test_support.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/controls/zov_menu.h"
#include "common/formula/stock_link_param.h"
#include "platform/base/native_path.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The list file puts the user's own group between two filled ones and ends with an empty one, so
// the tests notice if the own group is listed or counted, or if the empty one is dropped.
class BlockMenuTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Must come before GetBlockFolder is asked, so that the list file is written below the
        // test's program folder.
        UseTestProgramFolder();
        WriteTestFileAt(
            GetBlockFolder() + "block.def",
            "[行业]\r\n银行=1\r\n证券=1\r\n[自定义板块]\r\n我的=1\r\n[地区]\r\n上海=1\r\n[空组]\r\n");
    }
    // Builds the menu and returns it as text: "-" is a separator, "*" marks a ticked item, "~" a
    // greyed one, and brackets enclose a pop-up with its items.
    std::string Build(CMenu& menu, UINT firstId, int alternate, const char* group, const char* check = "") {
        std::vector<std::unique_ptr<CMenu>> groups;
        // The mode passed is the one for user blocks although groups are listed, since a given
        // menu makes the mode irrelevant.
        BuildBlockMenu(nullptr, &menu, firstId, &groups, kBlockMenuUserBlocks, check, alternate, group,
                       "block.def");
        const std::string shown = DescribeMenu(&menu);
        // The pop-ups hang in the menu, which holds their handles, so the wrappers let go of them
        // before the vector destroys them.
        for (std::unique_ptr<CMenu>& sub : groups)
            sub->Detach();
        return shown;
    }
};

TEST_F(BlockMenuTest, GroupsBecomePopUpsNumberedOnFromGroupToGroup) {
    // 行业 uses two ids, so 地区 continues at the start plus two. Alternate numbering moves start
    // 26265 to 27597 and 41224 to 41237, and puts a separator in front.
    const struct {
        bool zovMenu;
        UINT firstId;
        int alternate;
        const char* group;
        const char* check;
        std::string shown;
    } cases[] = {
        {false, 26265, 0, "", "", "[行业: 26265 银行, 26266 证券], [地区: 26267 上海], [~空组: ]"},
        {false, 26265, 1, "", "证券", "-, [行业: 27597 银行, *27598 证券], [地区: 27599 上海], [~空组: ]"},
        {false, 41224, 1, "", "", "-, [行业: 41237 银行, 41238 证券], [地区: 41239 上海], [~空组: ]"},
        {true, 26566, 0, "", "",
         "-, 29889 系统板块..., -, [行业: 26566 银行, 26567 证券], [地区: 26568 上海], [~空组: ]"},
        // One group: its blocks numbered after those of the groups before it.
        {false, 26265, 0, "地区", "上海", "-, *26267 上海"},
        // A group without blocks lists every group instead.
        {false, 26265, 0, "空组", "", "[行业: 26265 银行, 26266 证券], [地区: 26267 上海], [~空组: ]"},
        // Other first ids list nothing.
        {false, 26300, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        CZovMenu zov;
        CMenu plain;
        // The builder recognises a CZovMenu by its dynamic type, so the menu is passed by
        // reference and keeps that type.
        CMenu& menu = c.zovMenu ? static_cast<CMenu&>(zov) : plain;
        menu.CreatePopupMenu();
        EXPECT_EQ(Build(menu, c.firstId, c.alternate, c.group, c.check), c.shown)
            << c.firstId << " " << c.group;
    }
}

TEST_F(BlockMenuTest, EveryTwentiethBlockStartsANewColumn) {
    std::string many = "[大组]\r\n";
    // Blocks b0 to b40: 41 is the smallest number that reaches the second column break, at index
    // 40.
    for (int i = 0; i < 41; ++i)
        many += "b" + std::to_string(i) + "=1\r\n";
    WriteTestFileAt(GetBlockFolder() + "block.2", many);
    CMenu menu;
    menu.CreatePopupMenu();
    std::vector<std::unique_ptr<CMenu>> groups;
    BuildBlockMenu(nullptr, &menu, 26265, &groups, kBlockMenuUserBlocks, "", 0, "大组", "block.2");
    std::vector<int> breaks;
    // The separator takes position 0, so positions run one ahead of the block indexes. Subtracting
    // the first id gives the index directly: block 20 sits at position 21 with id 26285.
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetMenuState(i, MF_BYPOSITION) & MF_MENUBARBREAK)
            breaks.push_back(static_cast<int>(menu.GetMenuItemID(static_cast<int>(i))) - 26265);
    EXPECT_EQ(breaks, (std::vector<int>{20, 40})) << "blocks 20 and 40 (after the separator)";
}

TEST_F(BlockMenuTest, AChosenIdNamesItsBlockAndTheReportTabsItsMarket) {
    const CString settings = GetUserPath(kUserPathSettings, 0);
    // Section 1000 matches the record's market 0x1101 with all but its top four bits removed.
    WriteTestFileAt(settings + "ReportTab.ini",
                    "[1000]\r\n证券=证券;2;1200;\r\n行业=行业;2;1400,1500;\r\n地区=地区;2;2100\r\n");
    const struct {
        UINT id;
        const char* name;
        WORD market;
    } cases[] = {
        {26266, "证券", 0x1200}, // its own key gives the market
        {26267, "上海", 0x2100}, // no key of its own: its group's
        {26265, "银行", 0x1101}, // the group's key names two markets: the record keeps its own
        {26268, "", 0x1101},     // beyond the blocks: nothing
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so that a market taken in one can't pass for the kept
        // market of the next.
        StockLinkParam record{};
        record.code.market = 0x1101;
        BuildBlockMenu(&record, nullptr, c.id, nullptr, kBlockMenuGroupBlocks, "", 1, "", "block.def");
        EXPECT_EQ(record.GetName(), c.name) << c.id;
        EXPECT_EQ(record.code.market, c.market) << c.id;
    }
    // The user's report tabs take over once they file anything under the market.
    WriteTestFileAt(settings + "ReportTabUsr.ini", "[1000]\r\n证券=证券;2;1800\r\n");
    StockLinkParam record{};
    record.code.market = 0x1101;
    BuildBlockMenu(&record, nullptr, 26266, nullptr, kBlockMenuGroupBlocks, "", 1, "", "block.def");
    EXPECT_EQ(record.code.market, 0x1800);
}

} // namespace
