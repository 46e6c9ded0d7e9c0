// The insert-content catalogue: the entries the numbers name, and the menu the user picks from.
#include "lmr/views/page_content.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/controls/zov_menu.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

namespace page_content_test {

// The catalogue is process-wide state, so each test runs against its own program folder, and
// TearDown brings that state to rest before the next test.
class PageContentTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    void TearDown() override { platform::BringStatesToRest(); }
    // Reads the pop-up by position, because submenus have no command number to look up. An item
    // that opens a new column gets a leading "|", so one text comparison checks both the order and
    // the column breaks.
    static std::vector<std::string> TopTexts() {
        CMenu* menu = GetPageContentMenu();
        std::vector<std::string> texts;
        for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            texts.push_back(((menu->GetMenuState(i, MF_BYPOSITION) & MF_MENUBARBREAK) ? "|" : "") +
                            std::string(text.GetString()));
        }
        return texts;
    }
};

struct EntryCase {
    int id;
    const char* caption;
    const char* viewClass;
    LONG kind;
    LONG subKind;
    WORD market;
    const char* code;
};

TEST_F(PageContentTest, EachNumberNamesItsViewClassAndRecord) {
    const EntryCase cases[] = {
        {40536, "日线图", "CViewQuote", 105, 6, 0x1101, "000001"},
        {40591, "沪深报价", "CViewReport", 130, 0x8100, 0x1101, "000001"},
        {40593, "期货报价", "CViewReport", 130, 512, 0x0410, "000001"},
        {40537, "大盘分析", "CViewQuote", 17, 0, 0x1101, "1A0001"},
        {40589, "个股资料", "CViewInfo", 80, 96, 0, "000001"},
        {40534, "多日分时图", "CViewQuote", 115, 48, 0x1101, "000001"},
        {40585, "分价表", "CViewDetail", 98, 96, 0x1101, "000001"},
        {40541, "报价", "CViewRight", 0, kBottomFormCommand, 0x1101, "000001"},
        {40582, "今日总金额排名", "CViewSortReport", 304, 256, 0x1101, "000001"},
        {40583, "联动板块", "CViewBlockSortReport", 320, 1, 0x110E, "000001"},
    };
    // The trace names the command number of the failing row. The null check must be an ASSERT,
    // because the lines after it read through the pointer.
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.id);
        const PageContentItem* item = FindPageContentItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->commandId, c.id);
        EXPECT_STREQ(item->caption, c.caption);
        EXPECT_STREQ(item->viewClass, c.viewClass);
        EXPECT_EQ(item->linkParam.type, c.kind);
        EXPECT_EQ(item->linkParam.flags, c.subKind);
        EXPECT_EQ(item->linkParam.code.market, c.market);
        // The code field is read as exactly six characters with no terminator expected, so the
        // length is passed explicitly.
        EXPECT_EQ(std::string(item->linkParam.code.code, 6), c.code);
    }
    EXPECT_EQ(FindPageContentItem(40532), nullptr) << "40532 is not used";
    EXPECT_EQ(std::string(FindPageContentItem(40593)->linkParam.GetName()), "期货主力合约");
    // This entry names no stock: its code is six zero bytes. The expected string needs its length
    // too, since a plain literal would end at the first zero.
    EXPECT_EQ(std::string(FindPageContentItem(40586)->linkParam.code.code, 6), std::string(6, '\0'));
}

TEST_F(PageContentTest, TheMenuListsTheKindsAndTheSixteenthItemStartsAColumn) {
    // The sixteenth text, "|港股信息", is the only one with a column mark. With nineteen items in all,
    // the last popup has position 18, which the checks below rely on.
    EXPECT_EQ(TopTexts(),
              (std::vector<std::string>{"行情报价表", "排名报价表", "走势图", "悬浮盘", "日线图", "大盘分析",
                                        "资讯索引", "Quilla快讯", "自定义合约", "个股资料", "成交明细表",
                                        "浏览器", "报价新闻", "Level2", "股票信息", "|港股信息", "股证信息",
                                        "期货信息", "外汇信息"}));
    CMenu* menu = GetPageContentMenu();
    // Only the start of the first popup's description is compared, cut to the length of the
    // expected text, so items further down do not affect this check.
    EXPECT_EQ(
        DescribeMenu(menu->GetSubMenu(0)).substr(0, std::string("40591 沪深报价, 40592 港股报价").size()),
        "40591 沪深报价, 40592 港股报价");
    EXPECT_EQ(DescribeMenu(menu->GetSubMenu(18)), "40579 报价, 40542 分笔明细, 40544 走势");
}

// The tab menu takes in a copy in the program's own menus, item for item; the next copy releases
// the one before, and the catalogue's own menu stays as it was.
TEST_F(PageContentTest, ACopyOfTheMenuHoldsTheSameItemsAndTheNextCopyReleasesIt) {
    CMenu* original = GetPageContentMenu();
    // The outline is taken before copying. It serves twice: the copy must match it, and the
    // original must still match it after the second copy.
    const std::string outline =
        DescribeMenu(original->GetSubMenu(0)) + "|" + DescribeMenu(original->GetSubMenu(18));
    CMenu* copy = CopyPageContentMenu();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<CZovMenu*>(copy), nullptr);
    ASSERT_EQ(copy->GetMenuItemCount(), original->GetMenuItemCount());
    for (UINT i = 0; i < copy->GetMenuItemCount(); ++i) {
        CString copied, own;
        copy->GetMenuString(i, copied, MF_BYPOSITION);
        original->GetMenuString(i, own, MF_BYPOSITION);
        EXPECT_EQ(copied, own) << i;
    }
    EXPECT_EQ(DescribeMenu(copy->GetSubMenu(0)) + "|" + DescribeMenu(copy->GetSubMenu(18)), outline);
    // Only the window-system handle is kept for the later check. The CMenu behind copy must not be
    // used once the next copy has been made.
    const HMENU first = copy->GetSafeHmenu();
    CMenu* again = CopyPageContentMenu();
    EXPECT_FALSE(::IsMenu(first)) << "the first copy is released";
    EXPECT_TRUE(::IsMenu(again->GetSafeHmenu()));
    EXPECT_EQ(DescribeMenu(original->GetSubMenu(0)) + "|" + DescribeMenu(original->GetSubMenu(18)), outline);
    FreePageContent();
}

// The bank and index-futures reports carry the member markets of their group; the other reports
// carry none.
TEST_F(PageContentTest, TheBankAndIndexFuturesReportsListTheMarketsOfTheirGroup) {
    // Dropping the catalogue first makes the lookups below build it afresh.
    FreePageContent();
    // Collects the non-zero slots of the record's extra array in their stored order, so unused
    // slots do not count. The id must exist in the catalogue, because the result of the lookup is
    // used without a check.
    auto listed = [](int id) {
        std::vector<WORD> markets;
        for (WORD market : FindPageContentItem(id)->linkParam.extra)
            if (market != 0)
                markets.push_back(market);
        return markets;
    };
    EXPECT_EQ(listed(40598), (std::vector<WORD>{0x5601, 0x5602, 0x5603, 0x5604, 0x5605}));
    const std::vector<WORD> indexes = listed(40599);
    // The size is asserted before front() is called, which an empty list does not allow.
    ASSERT_EQ(indexes.size(), 34u) << "the foreign index markets with their future";
    EXPECT_EQ(indexes.front(), 0x5190);
    EXPECT_EQ(listed(40591), std::vector<WORD>{});
    EXPECT_EQ(listed(40593), std::vector<WORD>{}) << "the futures report names its contracts instead";
    FreePageContent();
}

TEST_F(PageContentTest, TheSettingsRemoveTheItemsTheyName) {
    // The file has to be written before the first menu request, because the settings are applied
    // when the catalogue is built, and that happens once.
    const CString file = GetUserPath(kUserPathSettings, 0) + "AdvanceFile.cfg";
    // The blanks around this caption and the small q in the fifth value must not prevent a match.
    // Of the nineteen top items, values 1, 2 and 5 each remove one, which leaves sixteen.
    WriteIniString("拆分功能菜单", "1", "  日线图 ", file);
    WriteIniString("拆分功能菜单", "2", "行情报价表", file);
    WriteIniString("拆分功能菜单", "3", "不存在的内容", file);
    WriteIniString("拆分功能菜单", "4", "", file);
    WriteIniString("拆分功能菜单", "5", "quilla快讯", file);
    const std::vector<std::string> texts = TopTexts();
    EXPECT_EQ(texts.size(), 16u) << "a popup goes whole, an unknown or empty value removes nothing";
    for (const char* gone : {"日线图", "行情报价表", "Quilla快讯"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), gone), texts.end()) << gone;
    EXPECT_NE(FindPageContentItem(40536), nullptr) << "a removed item's entry stays for stored pages";
}

} // namespace page_content_test
