#include "lmr/grid/report_menus.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "lmr/grid/grid_test_support.h"
#include "lmr/grid/table_host_test_support.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/tables/market_group_lists.h"
#include "lmr/views/views_test_support.h"
#include "platform/base/native_path.h"
#include "platform/window/menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One menu item as the tests compare it: text, "#id", then " v" ticked, " |" new column, " ||" new
// column with a bar; a separator reads "-" (with its column marks).
std::string ItemText(HMENU menu, int pos) {
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
    std::string text;
    if (state & MF_SEPARATOR) {
        text = "-";
    } else {
        char caption[128] = {};
        ::GetMenuString(menu, static_cast<UINT>(pos), caption, sizeof caption, MF_BYPOSITION);
        text = std::string(caption) + "#" + std::to_string(::GetMenuItemID(menu, pos));
        if (state & MF_CHECKED)
            text += " v";
    }
    if (state & MF_MENUBARBREAK)
        text += " ||";
    else if (state & MF_MENUBREAK)
        text += " |";
    return text;
}

std::vector<std::string> Items(HMENU menu) {
    std::vector<std::string> items;
    for (int pos = 0; pos < ::GetMenuItemCount(menu); ++pos)
        items.push_back(ItemText(menu, pos));
    return items;
}

class MarketMenuTest : public ::testing::Test {
protected:
    void SetUp() override { EmptyBourseRegistry(); }
    void TearDown() override { FreeAllBourseInfo(); }
    std::vector<std::string> Built(WORD market, int mode, BOOL* result = nullptr) {
        CMenu menu;
        menu.CreatePopupMenu();
        const BOOL built = BuildMarketMenu(&menu, market, mode);
        if (result != nullptr)
            *result = built;
        return Items(menu);
    }
};

TEST_F(MarketMenuTest, ClassMenusListTheKindsOfEveryExchange) {
    RegisterBourse(0x8100, {{"大连豆一", 0x8101, 30}, {"大连豆二", 0x8102, 10}}, 27100);
    RegisterBourse(0x8400, {{"郑州棉花", 0x8401, 20}}, 27400);
    RegisterBourse(0x4200, {{"上海铜", 0x4201, 5}, {"上海铝", 0x4202, 0}, {"  ", 0x4203, 4}}, 26600);
    RegisterBourse(0x4210, {{"上海金", 0x4211, 0}, {"上海银", 0x4212, 8}}, 26700);
    struct Case {
        WORD market;
        int mode;
        std::vector<std::string> items;
    } cases[] = {
        // The futures class: "all", the first kind of each exchange, a bar before 0x8400.
        {0x8000, CollectByClass, {"所有品种#26997", "大连豆一#27100", "-", "郑州棉花#27400"}},
        // 0x4200's first kind reads "all"; a later exchange's empty kind is dropped, the first's kept.
        {0x4200, CollectByGroup, {"所有品种#26600", "上海铝#26601"}},
        {0x4200, CollectByExchange, {"所有品种#26600", "上海铝#26601", "上海银#26701"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.items, Built(c.market, c.mode)) << std::hex << c.market << " mode " << c.mode;
}

TEST_F(MarketMenuTest, ExchangesGiveOneItemUnderTheirOwnText) {
    RegisterBourse(0x5600, {{"工行纸金", 0x5601, 1}, {"工行纸银", 0x5602, 1}}, 28000);
    RegisterBourse(0x5900, {{"黄金T+D", 0x5901, 1}}, 28100);
    RegisterBourse(0x5210, {{"LME铜", 0x5211, 1}}, 0);
    BOOL built = FALSE;
    EXPECT_EQ(std::vector<std::string>{"工商银行#28001"}, Built(0x5600, CollectByGroup, &built));
    EXPECT_TRUE(built);
    EXPECT_EQ(std::vector<std::string>{"上海黄金交易所#28100"}, Built(0x5900, CollectByGroup, &built));
    // No command for the exchange: nothing, and false.
    EXPECT_TRUE(Built(0x5210, CollectByGroup, &built).empty());
    EXPECT_FALSE(built);
    EXPECT_TRUE(Built(0x5D80, CollectByGroup, &built).empty());
    EXPECT_FALSE(built);
}

TEST_F(MarketMenuTest, TheNightMenuCollectsFourGroupsAndLeavesOutTheFirstDalianKind) {
    RegisterBourse(0x4180, {{"(大商所)夜盘品种一", 0x4181, 3}}, 26900);
    RegisterBourse(0x4190, {{"郑商所夜盘", 0x4191, 3}}, 26910);
    RegisterBourse(0x4280, {{"", 0x4281, 3}}, 26920);
    RegisterBourse(0x4380, {{"上期所夜盘", 0x4381, 3}}, 0);
    EXPECT_EQ((std::vector<std::string>{"夜盘所有品种#26576", "郑商所夜盘#26910"}),
              Built(0x4080, CollectByGroup));
}

TEST_F(MarketMenuTest, KindItemsTickSkipAndMapTheirCommands) {
    RegisterBourse(0x1200,
                   {{"深证A股", 0x1201, 100},
                    {"深证B股", 0x1202, 50},
                    {"深证债券", 0x1203, 0},
                    {"深证基金", 0x1204, 10}},
                   26800);
    CMenu menu;
    menu.CreatePopupMenu();
    std::map<UINT, WORD> commands;
    EXPECT_TRUE(AppendKindItems(&menu, 0x1200, 0x1204, {0x1202}, &commands));
    EXPECT_EQ((std::vector<std::string>{"深证A股#26800", "深证基金#26803 v"}), Items(menu));
    EXPECT_EQ((std::map<UINT, WORD>{{26800, 0x1201}, {26803, 0x1204}}), commands);

    CMenu none;
    none.CreatePopupMenu();
    EXPECT_FALSE(AppendKindItems(&none, 0x1200, -1, {0x1201, 0x1202, 0x1204}, nullptr));
    EXPECT_FALSE(AppendKindItems(&none, 0x7700, -1, {}, nullptr));
    EXPECT_EQ(0, ::GetMenuItemCount(none));
}

TEST_F(MarketMenuTest, AllIndexesListTheShanghaiCategoriesByLowBits) {
    RegisterBourse(0x1100, {{"上证指数", 0x1100, 10}}, 26747);
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    const char* names[] = {"所有指数", "所有A股", "所有B股", "所有债券", "所有基金", "所有权证"};
    const WORD markets[] = {0x1140, 0x1141, 0x1142, 0x1143, 0x1144, 0x114A};
    for (int i = 0; i < 6; ++i) {
        SetFixedFieldText(shanghai->kindNames[30 + i], 20, names[i]);
        shanghai->kinds[30 + i].market = markets[i];
        shanghai->kindCommandIds[30 + i] = 26760 + i;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    std::map<UINT, WORD> commands;
    // Excluded by the low four bits, ticked by the low byte; no instruments needed, no map entries.
    EXPECT_TRUE(AppendKindItems(&menu, 0x1140, 0x41, {0x2, 0xA}, &commands));
    EXPECT_EQ(
        (std::vector<std::string>{"所有指数#26760", "所有A股#26761 v", "所有债券#26763", "所有基金#26764"}),
        Items(menu));
    EXPECT_TRUE(commands.empty());
}

TEST(ClassMarketListTest, FillsTheForeignExchangeAndFuturesLists) {
    StockLinkParam param{};
    FillClassMarketList(&param, 26997);
    EXPECT_EQ(0x8100, param.extra[0]);
    EXPECT_EQ(0x8E00, param.extra[13]);
    EXPECT_EQ(0, param.extra[14]);

    param = StockLinkParam{};
    FillClassMarketList(&param, 26576);
    struct Entry {
        int index;
        WORD market;
    } entries[] = {{0, 0x4180},  {13, 0x4250}, {14, 0x4190}, {27, 0x4260},
                   {28, 0x4280}, {42, 0x4380}, {55, 0x4450}, {56, 0}};
    for (const Entry& e : entries)
        EXPECT_EQ(e.market, param.extra[e.index]) << e.index;

    param = StockLinkParam{};
    FillClassMarketList(&param, 26737);
    EXPECT_EQ(0, param.extra[0]);
}

// The frame whose current page holds a sorted grid.
using MenuFrame = ScriptedMenuFrame<Items>;

class SortedGrid : public TestGrid {
public:
    void SortBy(int col, BYTE ascending) {
        displayParam.sortColumn = static_cast<short>(col);
        sortAscending = ascending;
    }
};

class RankMenuTest : public views_testing::FramedPageTest<MenuFrame> {
protected:
    void PrepareProgram() override { UseTestProgramFolder(); }
    void SetUp() override {
        FramedPageTest::SetUp();
        page = new CViewCutPage;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), frame,
                                 0xE900, nullptr));
        frame->currentPage = page;
    }
    // A grid on the page sorted by column id 10057, ascending (direction 0) or not.
    void SortPageGrid(BYTE direction) {
        auto* grid = new SortedGrid;
        ASSERT_TRUE(grid->Create(RECT{0, 0, 400, 200}, page, 77));
        grid->SetRowCount(2);
        grid->SetFixedRowCount(1);
        grid->AddColumns({new TestColumn(10051, "量"), new TestColumn(10057, "涨幅")});
        grid->SortBy(1, direction);
    }

    CViewCutPage* page = nullptr;
};

TEST_F(RankMenuTest, RankCommandsPreferTheAscendingItem) {
    WriteRankItem("a", {10057, 0, 0, "", ""});
    WriteRankItem("b", {10057, 31001, 31002, "涨幅升", "涨幅降"});
    WriteRankItem("c", {10051, 0, 31012, "", "量降"});
    WriteRankItem("d", {10070, 31021, 0, "振幅升", ""});
    CStringArray keys;
    ReadIniKeyNames(kRankMenuSection, keys, RankMenuFile());
    const int count = static_cast<int>(keys.GetSize());
    ASSERT_EQ(4, count);
    struct Case {
        int column;
        int count;
        int command;
    } cases[] = {
        {10057, count, -1}, // the first match has no command: the later one is not looked at
        {10051, count, 31012}, {10070, count, 31021}, {10060, count, -1}, {10070, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.command, FindRankCommand(c.column, keys, c.count)) << c.column << " of " << c.count;
}

TEST_F(RankMenuTest, AShortStoredRankingLeavesTheRestZero) {
    RankMenuItem item{};
    item.columnId = 10067;
    item.descendingCommand = 31041;
    item.ascendingCommand = 31042;
    // Only the column and the ascending command are stored.
    WriteIniRecord(kRankMenuSection, "short", &item, 8, RankMenuFile());
    CStringArray keys;
    ReadIniKeyNames(kRankMenuSection, keys, RankMenuFile());
    EXPECT_EQ(31041, FindRankCommand(10067, keys, 1));
    item.descendingCommand = 0;
    WriteIniRecord(kRankMenuSection, "short", &item, 8, RankMenuFile());
    EXPECT_EQ(-1, FindRankCommand(10067, keys, 1));
}

TEST_F(RankMenuTest, TheQuickMenuOffersConfiguredRankingsAndTicksTheSortColumn) {
    WriteRankItem("k1", {10051, 0, 31012, "", "量降"});
    WriteRankItem("k2", {10057, 31001, 31002, "涨幅升", "涨幅降"});
    WriteRankItem("k3", {10070, 0, 0, "", ""});
    SortPageGrid(1);
    frame->script = {VK_DOWN, VK_DOWN, VK_RETURN};
    EXPECT_TRUE(BuildReportPopupMenu(100, 100, frame, nullptr, TRUE));
    platform::testing::RunUntilIdle();
    ASSERT_EQ(1u, frame->shown.size());
    EXPECT_EQ((std::vector<std::string>{"涨幅排名#31001 v", "成交量排名#31012"}), frame->shown[0]);
    EXPECT_EQ(std::vector<UINT>{31012}, frame->chosen);
}

TEST_F(RankMenuTest, AFrameWithoutACurrentPageShowsNoRankingMenu) {
    WriteRankItem("k1", {10057, 31001, 31002, "涨幅升", "涨幅降"});
    frame->currentPage = nullptr;
    EXPECT_FALSE(BuildReportPopupMenu(100, 100, frame, nullptr, TRUE));
    EXPECT_TRUE(frame->shown.empty());
}

TEST_F(RankMenuTest, TheFullMenuNumbersItsItemsAndBreaksIntoColumns) {
    for (int k = 0; k < 21; ++k) {
        char key[8];
        std::snprintf(key, sizeof key, "r%02d", k);
        WriteRankItem(key, {20000 + k, 32000 + 2 * k, k == 1 ? 0 : 32001 + 2 * k, "升", "降"});
    }
    WriteRankItem("r01", {10057, 32002, 0, "涨幅升", ""});
    SortPageGrid(0);
    frame->script = {VK_ESCAPE};
    EXPECT_TRUE(BuildReportPopupMenu(100, 100, frame, nullptr, FALSE));
    ASSERT_EQ(1u, frame->shown.size());
    const std::vector<std::string>& items = frame->shown[0];
    ASSERT_EQ(41u, items.size());
    EXPECT_EQ("1、升#32000", items[0]);
    EXPECT_EQ("2、降#32001", items[1]);
    EXPECT_EQ("3、涨幅升#32002 v", items[2]);
    EXPECT_EQ("4、升#32004", items[3]);
    // Key 15 starts a column at its descending item, key 20 with a bar at its ascending one.
    EXPECT_EQ("30、升#32030", items[29]);
    EXPECT_EQ("31、降#32031 |", items[30]);
    EXPECT_EQ("40、升#32040 ||", items[39]);
    EXPECT_TRUE(frame->chosen.empty());
}

TEST_F(RankMenuTest, AMenuUpdateReplacesTheRankingsInPlace) {
    WriteRankItem("k1", {10057, 31001, 31002, "涨幅升", "涨幅降"});
    WriteRankItem("k2", {10051, 0, 31012, "", "量降"});
    SortPageGrid(1);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 100, "前");
    menu.AppendMenu(MF_STRING, 31000, "旧一");
    menu.AppendMenu(MF_STRING, 31001, "旧二");
    menu.AppendMenu(MF_STRING, 200, "后");
    MenuInsertContext context;
    context.firstCommand = 31000;
    context.position = 1;
    context.menu = &menu;
    EXPECT_TRUE(BuildReportPopupMenu(0, 0, frame, &context, FALSE));
    // The separator goes one before the running position, and the position ends one back.
    EXPECT_EQ((std::vector<std::string>{"前#100", "1、涨幅升#31001", "2、涨幅降#31002 v", "-",
                                        "3、量降#31012", "后#200"}),
              Items(menu));
    EXPECT_EQ(4, context.position);
    EXPECT_EQ(6, context.itemCount);

    MenuInsertContext empty;
    EXPECT_FALSE(BuildReportPopupMenu(0, 0, frame, &empty, FALSE));
}

TEST_F(RankMenuTest, BlockMenusShowTheKindsThenTheBlocks) {
    EmptyBourseRegistry();
    RegisterBourse(0x1100, {{"上证A股", 0x1101, 10}, {"上证B股", 0x1102, 10}}, 26747);
    RegisterBourse(0x1200, {{"深证A股", 0x1201, 10}}, 26767);
    WriteTestFileAt(GetBlockFolder() + "block.def", "[行业]\r\n银行=1\r\n证券=1\r\n[地区]\r\n上海=1\r\n");
    StockLinkParam* record = page->GetPageRecord();
    record->flags = 0x8200;
    record->SetName("证券");
    const std::vector<std::string> kinds = {"上证B股#26748", "-", "深证A股#26767", "- |"};
    const auto withKinds = [&](std::vector<std::string> blocks) {
        blocks.insert(blocks.begin(), kinds.begin(), kinds.end());
        return blocks;
    };
    struct Case {
        int kind;
        const char* title;
        std::vector<std::string> items;
    } cases[] = {
        // The first item goes whenever the menu then holds more than one. The user's own blocks
        // follow the kinds.
        {0x300, "", withKinds({"-", "自选商品#27576"})},
        // Without a group of the title every group is a pop-up of its blocks.
        {0x200, "", withKinds({"-", "行业#4294967295", "地区#4294967295"})},
        // A title that names a group lists that group's blocks, the page's block ticked.
        {0x200, "行业", withKinds({"-", "银行#27597", "证券#27598 v"})},
        {0x100, "", {"上证A股#26747", "上证B股#26748", "-", "深证A股#26767"}},
    };
    for (const Case& c : cases) {
        frame->shown.clear();
        frame->script = {VK_ESCAPE};
        EXPECT_TRUE(ShowBlockPopupMenu(c.kind, 50, 50, frame, {0x1100, 0x1200}, {}, c.title));
        ASSERT_EQ(1u, frame->shown.size()) << c.kind;
        EXPECT_EQ(c.items, frame->shown[0]) << c.kind << " " << c.title;
    }

    // A market page ticks its own market's kind.
    record->flags = 0x100;
    record->code.market = 0x1102;
    frame->shown.clear();
    frame->script = {VK_ESCAPE};
    EXPECT_TRUE(ShowBlockPopupMenu(0x100, 50, 50, frame, {0x1100}, {}, ""));
    ASSERT_EQ(1u, frame->shown.size());
    EXPECT_EQ((std::vector<std::string>{"上证A股#26747", "上证B股#26748 v"}), frame->shown[0]);
    FreeAllBourseInfo();
}

} // namespace
