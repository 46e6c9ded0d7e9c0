#include "lmr/tables/page_tables.h"
#include <string>

namespace {

TEST(PageTables, KeyboardTemplateMenusInTableOrder) {
    EXPECT_EQ(KeyboardTemplateMenus[0].menuResource, 26018u);
    EXPECT_EQ(std::string(KeyboardTemplateMenus[3].name), std::string("主菜单"));
    EXPECT_EQ(KeyboardTemplateMenus[8].menuResource, 26036u);
    EXPECT_EQ(std::string(KeyboardTemplateMenus[8].name), std::string("大盘分析弹出菜单"));
}

TEST(PageTables, ForeignExchangeRootCarriesItsClassSignExtended) {
    EXPECT_EQ(MarketClassRootItemData(4), -32768);
    EXPECT_EQ(MarketClassOfItemData(MarketClassRootItemData(4)), 0x8000);
    EXPECT_EQ(MarketClassRootItemData(3), 0x5000);
    EXPECT_EQ(MarketClassOfItemData(MarketClassRootItemData(0)), 0x1000);
    EXPECT_EQ(MarketClassRootItemData(5), -1);
    EXPECT_TRUE(IsMarketClassRootName("外汇"));
    EXPECT_FALSE(IsMarketClassRootName("全部"));
    EXPECT_FALSE(IsMarketClassRootName(nullptr));
}

TEST(PageTables, AddAccountTabTargetsItsHtmlResource) {
    const HtmlDialogTab& tab = HtmlDialogTabs[0];
    EXPECT_EQ(tab.flags & kHtmlTabTargetIsResource, kHtmlTabTargetIsResource);
    EXPECT_EQ(std::string(tab.caption), std::string("添加账户"));
    EXPECT_EQ(std::stoi(tab.target), 10045);
    EXPECT_EQ(std::string(IndicatorChoiceCaption), std::string("请选择显示指标..."));
}

} // namespace
