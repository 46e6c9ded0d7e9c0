#include "lmr/views/page_content.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/futures_market_list.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/zov_menu.h"
#include "common/controls/zov_menu_copy.h"
#include "platform/base/resting_state.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kBankQuotesId = 40598;
constexpr int kIndexFuturesQuotesId = 40599;

// The menus of the catalogue: the insert-content pop-up and the sub-menus its pop-up items open.
enum MenuSlot {
    kTop,
    kQuotes,
    kLevel2,
    kRanking,
    kStockInfo,
    kHkInfo,
    kWarrantInfo,
    kFuturesInfo,
    kForexInfo,
    kMenuCount,
    kNoMenu = -1
};

constexpr int kItemsPerColumn = 15;

struct CatalogueRow {
    int id;
    const char* caption;
    const char* viewClass;
    LONG kind;
    LONG subKind;
    WORD market;
    const char* code;
    const char* name;
    MenuSlot menu;  // where the entry's item goes; kNoMenu: none
    MenuSlot popup; // the sub-menu the item opens; kNoMenu: a command item
};

// In building order: each row's item is appended to its menu, so the order is the menus' order.
// The popup rows' records are those the work record holds when their sub-menus are done.
constexpr CatalogueRow kCatalogue[] = {
    {40591, "沪深报价", "CViewReport", 130, 0x8100, 0x1101, "000001", "", kQuotes, kNoMenu},
    {40592, "港股报价", "CViewReport", 130, 0x8100, 0x210B, "000001", "", kQuotes, kNoMenu},
    {40593, "期货报价", "CViewReport", 130, 512, 0x0410, "000001", "期货主力合约", kQuotes, kNoMenu},
    {40594, "外盘报价", "CViewReport", 130, 512, 0x0620, "000001", "外盘主力合约", kQuotes, kNoMenu},
    {40595, "黄金报价", "CViewReport", 130, 512, 0x0640, "000001", "黄金主力合约", kQuotes, kNoMenu},
    {40596, "外汇报价", "CViewReport", 130, 256, 0x8100, "000001", "黄金主力合约", kQuotes, kNoMenu},
    {40597, "原油报价", "CViewReport", 130, 512, 0x0630, "000001", "原油主力合约", kQuotes, kNoMenu},
    {40598, "银行报价", "CViewReport", 130, 256, 0x5601, "000001", "原油主力合约", kQuotes, kNoMenu},
    {40599, "股指报价", "CViewReport", 130, 256, 0x5110, "000001", "原油主力合约", kQuotes, kNoMenu},
    {40600, "自选报价", "CViewReport", 130, 768, 0x6000, "000001", "自选商品", kQuotes, kNoMenu},
    {40601, "综合报价", "CViewReport", 130, 768, 0x6100, "000001", "综合板块", kQuotes, kNoMenu},
    {40602, "行情报价表", "CViewReport", 130, 768, 0x6100, "000001", "综合板块", kTop, kQuotes},
    {40603, "Selvano实时监控", "CViewTopPage", 118, 0, 0x6100, "000001", "综合板块", kLevel2, kNoMenu},
    {40604, "Selvano分类统计", "CViewTopPage", 119, 0, 0x6100, "000001", "综合板块", kLevel2, kNoMenu},
    {40605, "今日涨幅排名", "CViewSortReport", 304, 1, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    {40606, "快速涨幅排名", "CViewSortReport", 304, 4, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    {40607, "今日委比前几名", "CViewSortReport", 304, 16, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    {40608, "今日跌幅排名", "CViewSortReport", 304, 2, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    {40609, "快速跌幅排名", "CViewSortReport", 304, 8, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    {40610, "今日委比后几名", "CViewSortReport", 304, 32, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    {40611, "今日振幅排名", "CViewSortReport", 304, 64, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    // From 40612 on the numbers are the window-style menu's, which the page frame runs as styles: the
    // group's last three items take unused numbers of the contents' range, which the frame passes on
    // to the unit as it does every content.
    {40581, "今日量比排名", "CViewSortReport", 304, 128, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    {40582, "今日总金额排名", "CViewSortReport", 304, 256, 0x1101, "000001", "综合板块", kRanking, kNoMenu},
    {40583, "联动板块", "CViewBlockSortReport", 320, 1, 0x110E, "000001", "综合板块", kRanking, kNoMenu},
    {40615, "排名报价表", "CViewRight", 320, 1, 0x110E, "000001", "综合板块", kTop, kRanking},
    {40531, "行情报价表", "CViewReport", 130, 0x8100, 0x1101, "000001", "", kNoMenu, kNoMenu},
    {40533, "走势图", "CViewQuote", 96, 48, 0x1101, "000001", "", kTop, kNoMenu},
    {40534, "多日分时图", "CViewQuote", 115, 48, 0x1101, "000001", "", kNoMenu, kNoMenu},
    {40535, "悬浮盘", "CViewSuspensionPage", 96, 48, 0x1101, "000001", "", kTop, kNoMenu},
    {40536, "日线图", "CViewQuote", 105, 6, 0x1101, "000001", "", kTop, kNoMenu},
    {40537, "大盘分析", "CViewQuote", 17, 0, 0x1101, "1A0001", "", kTop, kNoMenu},
    {40538, "资讯索引", "CViewInfoIndex", 163, 0, 0, "000001", "", kTop, kNoMenu},
    {40539, "Quilla快讯", "CViewQuickInfoIndex", 163, 0, 0, "000001", "", kTop, kNoMenu},
    {40540, "自定义合约", "CViewUserDefIndex", 163, 0, 0, "000001", "", kTop, kNoMenu},
    // The stock profile has a number of its own: 40541 is the stock-information quote tab.
    {40589, "个股资料", "CViewInfo", 80, 96, 0, "000001", "", kTop, kNoMenu},
    {40584, "成交明细表", "CViewDetail", 97, 96, 0x1101, "000001", "", kTop, kNoMenu},
    {40585, "分价表", "CViewDetail", 98, 96, 0x1101, "000001", "", kNoMenu, kNoMenu},
    {40586, "浏览器", "CViewInfo", 80, kBrowserTabCommand, 0x1101, "", "", kTop, kNoMenu},
    {40587, "报价新闻", "CViewNewsParentPage", 96, 48, 0x1101, "", "", kTop, kNoMenu},
    {40588, "Level2", "CViewReport", 96, 48, 0x1101, "", "", kTop, kLevel2},
    {40541, "报价", "CViewRight", 0, kBottomFormCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40542, "分笔明细", "CViewRight", 0, kBottomFullTicksCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40543, "分价表", "CViewRight", 0, kBottomPriceTableCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40544, "走势", "CViewRight", 0, kMinuteChartCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40545, "指数", "CViewRight", 0, kBottomIndexCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40546, "财务指标", "CViewRight", 0, kBottomFinanceCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40547, "买卖盘", "CViewRight", 0, kBottomOrderBookCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40548, "配股", "CViewRight", 0, kBottomRightsIssueCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40549, "成本分布", "CViewRight", 0, kBottomMoveCostCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40550, "值", "CViewRight", 0, kBottomValueCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40551, "ETF", "CViewRight", 0, kBottomEtfCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40552, "标题", "CViewRight", 0, kBottomTitleOnlyCommand, 0x1101, "000001", "", kStockInfo, kNoMenu},
    {40553, "股票信息", "CViewRight", 0, 0, 0x1101, "000001", "", kTop, kStockInfo},
    {40554, "报价", "CViewRight", 0, kBottomHKQuoteCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40542, "分笔明细", "CViewRight", 0, kBottomFullTicksCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40543, "分价表", "CViewRight", 0, kBottomPriceTableCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40544, "走势", "CViewRight", 0, kMinuteChartCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40555, "买卖盘", "CViewRight", 0, kBottomHKOrderCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40556, "买-号", "CViewRight", 0, kBottomBuyBrokersCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40557, "卖-号", "CViewRight", 0, kBottomSellBrokersCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40558, "买-名", "CViewRight", 0, kBottomBuyBrokerNamesCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40559, "卖-名", "CViewRight", 0, kBottomSellBrokerNamesCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40560, "相关证券", "CViewRight", 0, kBottomHKRelatedCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40561, "静态数据", "CViewRight", 0, kBottomHKStaticCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40562, "值", "CViewRight", 0, kBottomHKValueCommand, 0x1101, "000001", "", kHkInfo, kNoMenu},
    {40563, "港股信息", "CViewRight", 0, 0, 0x1101, "0001", "", kTop, kHkInfo},
    {40566, "报价", "CViewRight", 0, kBottomHKWarrantQuoteCommand, 0x1101, "000001", "", kWarrantInfo,
     kNoMenu},
    {40542, "分笔明细", "CViewRight", 0, kBottomFullTicksCommand, 0x1101, "000001", "", kWarrantInfo,
     kNoMenu},
    {40543, "分价表", "CViewRight", 0, kBottomPriceTableCommand, 0x1101, "000001", "", kWarrantInfo, kNoMenu},
    {40544, "走势", "CViewRight", 0, kMinuteChartCommand, 0x1101, "000001", "", kWarrantInfo, kNoMenu},
    {40567, "静态数据", "CViewRight", 0, kBottomHKWarrantStaticCommand, 0x1101, "000001", "", kWarrantInfo,
     kNoMenu},
    {40568, "值", "CViewRight", 0, kBottomHKWarrantValueCommand, 0x1101, "000001", "", kWarrantInfo, kNoMenu},
    {40569, "股证信息", "CViewRight", 0, 0, 0x1101, "9001", "", kTop, kWarrantInfo},
    {40572, "报价", "CViewRight", 0, kBottomFuturesFormCommand, 0x1101, "000001", "", kFuturesInfo, kNoMenu},
    {40573, "分笔明细", "CViewRight", 0, kBottomFuturesTicksCommand, 0x1101, "000001", "", kFuturesInfo,
     kNoMenu},
    {40543, "分价表", "CViewRight", 0, kBottomPriceTableCommand, 0x1101, "000001", "", kFuturesInfo, kNoMenu},
    {40544, "走势", "CViewRight", 0, kMinuteChartCommand, 0x1101, "000001", "", kFuturesInfo, kNoMenu},
    {40574, "值", "CViewRight", 0, kBottomFuturesValueCommand, 0x1101, "000001", "", kFuturesInfo, kNoMenu},
    {40575, "多空统计表", "CViewRight", 0, kBottomFuturesTotalCommand, 0x1101, "000001", "", kFuturesInfo,
     kNoMenu},
    {40576, "期货信息", "CViewRight", 0, 0, 0x1101, "9001", "", kTop, kFuturesInfo},
    {40579, "报价", "CViewRight", 0, kBottomForeignFormCommand, 0x1101, "000001", "", kForexInfo, kNoMenu},
    {40542, "分笔明细", "CViewRight", 0, kBottomFullTicksCommand, 0x1101, "000001", "", kForexInfo, kNoMenu},
    {40544, "走势", "CViewRight", 0, kMinuteChartCommand, 0x1101, "000001", "", kForexInfo, kNoMenu},
    {40580, "外汇信息", "CViewRight", 0, 0, 0x1101, "9001", "", kTop, kForexInfo},
};

// A menu lets go of its items before it goes, so that no menu is destroyed through another. A copy
// shown in a menu that was destroyed is gone already, and has nothing left to let go of.
void ReleaseMenu(CMenu* menu) {
    while (::IsMenu(menu->GetSafeHmenu()) && menu->GetMenuItemCount() > 0)
        menu->RemoveMenu(0, MF_BYPOSITION);
}

// The copy of the insert-content menu in the program's own menus, with the sub-menus it made.
struct ContentMenuCopy {
    ContentMenuCopy() = default;
    ContentMenuCopy(const ContentMenuCopy&) = delete;
    ContentMenuCopy& operator=(const ContentMenuCopy&) = delete;
    ~ContentMenuCopy() { Release(); }
    void Release() {
        for (INT_PTR i = 0; i < subMenus.GetSize(); ++i) {
            ReleaseMenu(subMenus[i]);
            delete subMenus[i];
        }
        subMenus.RemoveAll();
        if (top) {
            ReleaseMenu(top.get());
            top.reset();
        }
    }
    std::unique_ptr<CZovMenu> top;
    ZovMenuStore subMenus;
};

struct Catalogue {
    std::map<int, PageContentItem> items;
    std::unique_ptr<CMenu> menus[kMenuCount];
    ContentMenuCopy copy;
};

std::unique_ptr<Catalogue>& TheCatalogue() {
    // The menus' handle registry must outlive the catalogue's menus, which leave it when they go at
    // exit: a menu made first sets the registry up before the catalogue, so it goes after.
    static const bool registryFirst = [] {
        CMenu probe;
        return probe.CreatePopupMenu() != FALSE;
    }();
    (void)registryFirst;
    static std::unique_ptr<Catalogue> catalogue;
    return catalogue;
}

const platform::RestingState kCatalogueState(
    "insert-content catalogue", [] { return TheCatalogue() ? std::string("built") : std::string(); },
    [] { FreePageContent(); });

PageContentItem MakeItem(const CatalogueRow& row) {
    PageContentItem item;
    item.commandId = row.id;
    item.caption = row.caption;
    item.viewClass = row.viewClass;
    item.linkParam.Init();
    item.linkParam.type = row.kind;
    item.linkParam.flags = row.subKind;
    item.linkParam.code.market = row.market;
    std::strncpy(item.linkParam.code.code, row.code, sizeof(item.linkParam.code.code));
    item.linkParam.SetName(row.name);
    // The bank and index-futures reports list every market of their group.
    if (row.id == kBankQuotesId || row.id == kIndexFuturesQuotesId)
        InitFuturesMarketList(&item.linkParam);
    return item;
}

// The 16th item, and every 15th after it, starts a new column.
void AppendItem(CMenu* menu, const CatalogueRow& row, CMenu* popup) {
    const UINT count = menu->GetMenuItemCount();
    const UINT column = count != 0 && count % kItemsPerColumn == 0 ? MF_MENUBARBREAK : 0;
    if (popup != nullptr)
        menu->AppendMenu(MF_POPUP | column, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()), row.caption);
    else
        menu->AppendMenu(MF_STRING | column, static_cast<UINT_PTR>(row.id), row.caption);
}

// The first item, depth first, whose text trimmed of blanks equals the name regardless of case.
bool RemoveItemNamed(CMenu* menu, const CString& name) {
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
        CString text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        text.Trim();
        if (text.CompareNoCase(name) == 0) {
            menu->RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
            return true;
        }
        if (CMenu* sub = menu->GetSubMenu(i); sub != nullptr && RemoveItemNamed(sub, name))
            return true;
    }
    return false;
}

void PruneNamedItems(CMenu* menu) {
    CStringArray values;
    ReadIniKeyValues("拆分功能菜单", values, GetUserPath(kUserPathSettings, 0) + "AdvanceFile.cfg");
    for (int i = 0; i < static_cast<int>(values.GetSize()); ++i) {
        CString name = values[i];
        name.Trim();
        if (!name.IsEmpty())
            RemoveItemNamed(menu, name);
    }
}

} // namespace

void BuildPageContent() {
    std::unique_ptr<Catalogue>& catalogue = TheCatalogue();
    if (catalogue)
        return;
    catalogue = std::make_unique<Catalogue>();
    for (std::unique_ptr<CMenu>& menu : catalogue->menus) {
        menu = std::make_unique<CMenu>();
        menu->CreatePopupMenu();
    }
    for (const CatalogueRow& row : kCatalogue) {
        catalogue->items.insert_or_assign(row.id, MakeItem(row));
        if (row.menu != kNoMenu)
            AppendItem(catalogue->menus[row.menu].get(), row,
                       row.popup != kNoMenu ? catalogue->menus[row.popup].get() : nullptr);
    }
    PruneNamedItems(catalogue->menus[kTop].get());
}

const PageContentItem* FindPageContentItem(int commandId) {
    BuildPageContent();
    const auto& items = TheCatalogue()->items;
    const auto found = items.find(commandId);
    return found != items.end() ? &found->second : nullptr;
}

CMenu* GetPageContentMenu() {
    BuildPageContent();
    return TheCatalogue()->menus[kTop].get();
}

CMenu* CopyPageContentMenu() {
    BuildPageContent();
    ContentMenuCopy& copy = TheCatalogue()->copy;
    copy.Release();
    copy.top = std::make_unique<CZovMenu>();
    copy.top->CreatePopupMenu();
    BuildZovMenuFromMenu(&copy.subMenus, copy.top.get(), GetPageContentMenu(), -1, 1);
    return copy.top.get();
}

void FreePageContent() {
    std::unique_ptr<Catalogue>& catalogue = TheCatalogue();
    if (!catalogue)
        return;
    catalogue->copy.Release();
    // Each menu is destroyed once, by its own object: the pop-up items let go of their sub-menus
    // first (a pruned pop-up has already let go of its own).
    for (std::unique_ptr<CMenu>& menu : catalogue->menus)
        ReleaseMenu(menu.get());
    catalogue.reset();
}
