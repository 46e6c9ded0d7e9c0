// The page's context menus: the general page menu of each view type and the chart menu of K-line
// and trend pages, completed at run time with the user's blocks, the frequently-used indicators, the
// moving-average sets and the stored view combinations. Their commands go to the page's frame.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/menu_variants.h"
#include "lmr/views/block_menu.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/layout_design_menu.h"
#include "lmr/views/menu_item_text.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/report_menu.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/program_profile.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "lmr/settings/public_data.h"
#include "platform/base/profile.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"

#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr UINT kTrendPageMenu = 26070;
constexpr UINT kKLinePageMenu = 26071;
constexpr UINT kGeneralPageMenu = 26072;
constexpr UINT kReportPageMenu = 26073;
constexpr UINT kTrendChartMenu = 24305;
constexpr UINT kKLineChartMenu = 24405;
constexpr UINT kIndexPageMenu = 26036;
// The pane's period strip asks for no menu of the page.
constexpr int kPeriodStripMenu = 26033;
constexpr DWORD kTablePaneStyle = 0x800000;
constexpr DWORD kTickChartStyle = 0x400000;
// The price table of the trend menu, which a tick chart goes without.
constexpr UINT kTickChartDroppedItem = 4;
// A technical-analysis pane that is a cell of a board of charts.
constexpr DWORD kCellPaneOption = 512;

constexpr int kIndicatorColumnItems = 15;
constexpr BYTE kIndicatorFormulaKind = 1;
// The formula library's kinds of "Compile Drag Data": a formula, a combination of formulas.
constexpr WPARAM kDragFormula = 0x1002;
constexpr WPARAM kDragViewCombination = 0x1008;

constexpr char kAddToBlockMenu[] = "加入到板块";
constexpr char kCommonIndicatorMenu[] = "常用指标";
constexpr char kMaSetMenu[] = "均线组切换";
constexpr char kViewCombinationMenu[] = "视图组合";
constexpr char kFavouritesSection[] = "我的收藏夹";
constexpr char kDefaultCombination[] = "缺省";
constexpr char kDefaultCombinationFormulas[] = "VOL;MACD";
constexpr char kBlockListFile[] = "block.def";
constexpr char kAddSelfText[] = "加入到自选板块\tIns";
constexpr char kRemoveSelfText[] = "从自选板块删除\tIns";

using platform::MenuTableItem;

MenuTableItem Popup(const char* text) {
    return MenuTableItem(text, {});
}

// The day trend and the trends of the last 2 to 10 days, with their keys.
MenuTableItem MultiDayTrendPopup() {
    static constexpr const char* kEarlierDays[] = {"最近2日\tAlt+2", "最近3日\tAlt+3", "最近4日\tAlt+4",
                                                   "最近5日\tAlt+5", "最近6日\tAlt+6", "最近7日\tAlt+7",
                                                   "最近8日\tAlt+8", "最近9日\tAlt+9", "最近10日\tAlt+0"};
    MenuTableItem popup = Popup("多日分时");
    popup.items.push_back({kDayTrendCommand, "当日分时\tAlt+1"});
    UINT id = kTwoDaysCommand;
    for (const char* text : kEarlierDays)
        popup.items.push_back({id++, text});
    return popup;
}

// The items the chart menus share: the page's other view of the instrument, the memo on the pane's
// own menus, the indicator lists on the K-line menus.
std::vector<MenuTableItem> ChartMenuItems(bool kline, bool paneMenu) {
    std::vector<MenuTableItem> items = {{kEscapeCommand, "返回\tEsc"}, MenuTableItem::Separator()};
    if (kline) {
        items.push_back({kTrendPageCommand, "分时走势"});
    } else {
        // The trend's own commands: its tick details, price table and large orders.
        items.insert(items.end(), {{kTechAnalysisCommand, "技术分析"},
                                   {kTickDetailCommand, "成交明细\tF1"},
                                   {kPriceTableCommand, "分价表\tF2"},
                                   {kLargeOrdersCommand, "大单..."}});
    }
    items.push_back({kCompanyInfoCommand, "个股资料\tF10"});
    if (paneMenu)
        items.push_back({kMemoCommand, "备忘录..."});
    if (paneMenu && !kline) {
        // The trend pane marks its bottom chart and the days it shows among these.
        items.insert(items.end(), {{kHideTrendIndicatorCommand, "隐藏副图"},
                                   MenuTableItem::Separator(),
                                   {kTrendBottomChartCommand, "分时走势"},
                                   {kVolumeRatioBottomChartCommand, "量比指标"},
                                   {kBuySellForceBottomChartCommand, "买卖力道"},
                                   {kOpenInterestBottomChartCommand, "总持指标"},
                                   MultiDayTrendPopup()});
    }
    // The chart's drawing lines kept by hand, or taken back as they were last kept.
    items.insert(items.end(), {MenuTableItem::Separator(),
                               {kSaveLinesCommand, "保存画线"},
                               {kReloadStockLinesCommand, "装入画线"},
                               MenuTableItem::Separator()});
    if (kline) {
        // Another instrument laid over the K-line, and all of them taken off again (the chart's
        // own Delete key).
        items.insert(items.end(), {{kOverlayInstrumentCommand, "叠加股票"},
                                   {kRemoveStockOverlayCommand, "删除股票叠加\tDel"},
                                   MenuTableItem::Separator()});
        // The settings of the common indicators lead the list they fill, so a user who has set
        // none yet finds where to.
        items.insert(items.end(),
                     {MenuTableItem(kCommonIndicatorMenu, {{kCommonIndicatorsCommand, "设置常用指标..."}}),
                      Popup(kMaSetMenu), Popup(kViewCombinationMenu), MenuTableItem::Separator()});
    }
    items.insert(items.end(), {{kToggleSelfSelectedCommand, kAddSelfText},
                               Popup(kAddToBlockMenu),
                               {kAddToBlockCommand, "加入到板块...\tCtrl+Z"},
                               MenuTableItem::Separator(),
                               {kFullScreenCommand, "全屏显示\tALT+ENTER"}});
    return items;
}

struct ChartMenuRegistrar {
    ChartMenuRegistrar() {
        const struct {
            UINT id;
            const char* name;
            bool kline;
            bool paneMenu;
        } menus[] = {{kKLinePageMenu, "K线", true, false},
                     {kKLineChartMenu, "K线图", true, true},
                     {kTrendPageMenu, "分时", false, false},
                     {kTrendChartMenu, "分时图", false, true}};
        for (const auto& menu : menus) {
            MenuTableItem popup(menu.name, {});
            popup.items = ChartMenuItems(menu.kline, menu.paneMenu);
            platform::RegisterMenuTable(menu.id, {popup});
        }
    }
};
const ChartMenuRegistrar kChartMenus;
const platform::MenuTableRegistrar kGeneralMenuTables[] = {
    {kGeneralPageMenu,
     {{"页面",
       {{kEscapeCommand, "返回\tEsc"},
        MenuTableItem::Separator(),
        {kToggleSelfSelectedCommand, kAddSelfText},
        Popup(kAddToBlockMenu),
        MenuTableItem::Separator(),
        {kFullScreenCommand, "全屏显示\tALT+ENTER"}}}}},
    {kIndexPageMenu,
     {{"大盘",
       {{kEscapeCommand, "返回\tEsc"},
        MenuTableItem::Separator(),
        {kShanghai180IndexCommand, "上证１８０指数"},
        {kShanghaiTrendCommand, "上证走势"},
        {kShanghaiLeadingCommand, "上证领先指标"},
        {kShanghaiATrendCommand, "上证A股走势"},
        {kShanghaiBTrendCommand, "上证B股走势"},
        {kShanghaiAdlCommand, "上证ADL指标"},
        {kShanghaiBullBearCommand, "上证多空指标"},
        {kShanghaiBuySellForceCommand, "上证买卖力道"},
        {kShanghaiClassIndexCommand, "上证分类指数走势"},
        {kShenzhenCompositeCommand, "深证综指走势"},
        {kShenzhenComponentCommand, "深证成指走势"},
        {kShenzhenLeadingCommand, "深证领先指标"},
        {kShenzhenATrendCommand, "深证A股走势"},
        {kShenzhenBTrendCommand, "深证B股走势"},
        {kShenzhenAdlCommand, "深证ADL指标"},
        {kShenzhenBullBearCommand, "深证多空指标"},
        {kShenzhenBuySellForceCommand, "深证买卖力道"},
        {kShenzhenClassIndexCommand, "深证分类指数走势"},
        {kShanghaiShenzhenTrendCommand, "上证深证走势"}}}}},
    {kReportPageMenu,
     {{"报价",
       {{kEscapeCommand, "返回\tEsc"},
        MenuTableItem::Separator(),
        {kTrendPageCommand, "分时走势"},
        {kTechAnalysisCommand, "技术分析"},
        {kCompanyInfoCommand, "个股资料\tF10"},
        MenuTableItem::Separator(),
        {kToggleSelfSelectedCommand, kAddSelfText},
        Popup(kAddToBlockMenu),
        {kAddToBlockCommand, "加入到板块...\tCtrl+Z"},
        MenuTableItem::Separator(),
        {kBlockManagerCommand, "选择板块"}}}}},
};

UINT PageMenuOfViewType(int viewType) {
    switch (viewType) {
    case 1:
    case 2:
        return kReportPageMenu;
    case 3:
        return kTrendPageMenu;
    case 4:
    case 5:
        return kKLinePageMenu;
    default:
        return kGeneralPageMenu;
    }
}

// A column starts after every fifteenth item of the indicator lists.
void AppendListItem(CMenu* menu, int index, UINT id, const CString& text) {
    const UINT flags = MF_STRING | (index > 0 && index % kIndicatorColumnItems == 0 ? MF_MENUBARBREAK : 0);
    menu->AppendMenu(flags, id, text);
}

// Every key of the profile's favourites section, in file order.
std::vector<CString> LoadFavoriteEntries() {
    std::vector<CString> entries;
    const CString file = ProgramProfileFile();
    std::vector<char> buffer(32 * 1024);
    const DWORD length = GetPrivateProfileString(kFavouritesSection, nullptr, "", buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), file);
    for (DWORD at = 0; at < length && buffer[at] != '\0';
         at += static_cast<DWORD>(std::strlen(&buffer[at])) + 1)
        entries.emplace_back(&buffer[at]);
    return entries;
}

void FillCommonIndicators(CMenu* menu) {
    CMapVariabile* formulas = GetPublicData()->GetGlobalVariables();
    if (menu == nullptr || formulas == nullptr)
        return;
    menu->AppendMenu(MF_SEPARATOR);
    for (INT_PTR i = 0; i < formulas->GetOrderCount(); ++i) {
        CValue* formula = formulas->GetOrderAt(i);
        if (formula == nullptr)
            continue;
        CString text;
        text.Format("%s %s", static_cast<LPCSTR>(formula->name), static_cast<LPCSTR>(formula->GetDescribe()));
        AppendListItem(menu, static_cast<int>(i), kFirstCommonIndicatorCommand + static_cast<UINT>(i), text);
    }
}

// The formula of a moving-average set command: "MA", then "MA1" to "MA9".
CString MaSetName(UINT id) {
    const int n = static_cast<int>(id - kMaSetCommands.first);
    CString name = "MA";
    if (n > 0)
        name.Format("MA%d", n);
    return name;
}

// The sets whose formula exists, the one the pane shows marked as the current one.
void FillMaSets(CMenu* menu, const CCutTechAnalysis* pane) {
    if (menu == nullptr)
        return;
    UINT shown = 0;
    UINT first = 0;
    UINT last = 0;
    for (UINT id = kMaSetCommands.first; id <= kMaSetCommands.last; ++id) {
        const int n = static_cast<int>(id - kMaSetCommands.first);
        CString text = "均线组";
        if (n > 0)
            text.Format("均线组%d", n);
        CExpression* formula = GetPublicData()->FindFormula(MaSetName(id), kIndicatorFormulaKind);
        if (formula == nullptr)
            continue;
        menu->AppendMenu(MF_STRING, id, text);
        first = first == 0 ? id : first;
        last = id;
        if (shown == 0 && pane != nullptr && pane->FindFigureIdByExpression(formula) != -1)
            shown = id;
    }
    if (menu->GetMenuItemCount() == 0)
        menu->AppendMenu(MF_STRING, kNoMaSetCommand, "无均线");
    else if (shown != 0)
        menu->CheckMenuRadioItem(first, last, shown, MF_BYCOMMAND);
}

void FillViewCombinations(CMenu* menu) {
    if (menu == nullptr)
        return;
    std::vector<CString> entries = LoadFavoriteEntries();
    bool hasDefault = false;
    for (const CString& entry : entries)
        hasDefault = hasDefault || entry == kDefaultCombination;
    if (!hasDefault) {
        WritePrivateProfileString(kFavouritesSection, kDefaultCombination, kDefaultCombinationFormulas,
                                  ProgramProfileFile());
        entries = LoadFavoriteEntries();
    }
    for (size_t i = 0; i < entries.size(); ++i)
        AppendListItem(menu, static_cast<int>(i), kViewCombinationCommands.first + static_cast<UINT>(i),
                       entries[i]);
}

} // namespace

void CViewCutPage::OnViewCombinationCommand(UINT id) {
    const std::vector<CString> entries = LoadFavoriteEntries();
    const size_t index = id - kViewCombinationCommands.first;
    CPageFrameBase* active = GetActiveChildFrame();
    if (id < kViewCombinationCommands.first || index >= entries.size() || active == nullptr)
        return;
    active->SendMessage(messages::CompileDragDataMessage(), kDragViewCombination,
                        reinterpret_cast<LPARAM>(static_cast<LPCSTR>(entries[index])));
}

void CViewCutPage::OnCommonIndicatorCommand(UINT id) {
    if (CPageFrameBase* active = GetActiveChildFrame()) {
        CPageFrameBase* own = GetPageChildFrame();
        CViewCutPage* current = own != nullptr ? own->GetCurrentPage() : nullptr;
        if (current == nullptr)
            return;
        // The indicators belong to a K-line: the default frame's K-line of the instrument takes them.
        if (GetViewType(current->GetPageRecord()) != CUOView::kViewTypeKLine)
            if (CViewCutPage* chart = OpenKLineOfInstrument(current); chart != nullptr && chart != this) {
                chart->SendMessage(WM_COMMAND, id, 0);
                return;
            }
        if (id == kCommonIndicatorsCommand) {
            RunCommandRunner({id, active, this, CommandSource{}});
            return;
        }
    }
    if (RunCurrentIndicatorCommand(id))
        return;
    if (auto* pane = dynamic_cast<CCutTechAnalysis*>(currentCut))
        pane->OnMenu(id, nullptr);
}

CViewCutPage* CViewCutPage::OpenKLineOfInstrument(CViewCutPage* page) {
    CPageFrameBase* frame = OpenPageFrame(-1, 1, nullptr, 0);
    CViewCutPage* shown = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (shown != nullptr)
        shown->ShowTechPage(page->GetStock(), 1);
    return shown;
}

void CViewCutPage::OnMaGroupCommand(UINT id) {
    CPageFrameBase* active = GetActiveChildFrame();
    if (id < kMaSetCommands.first || id > kMaSetCommands.last || active == nullptr)
        return;
    if (CExpression* formula = GetPublicData()->FindFormula(MaSetName(id), kIndicatorFormulaKind))
        active->SendMessage(messages::CompileDragDataMessage(), kDragFormula,
                            reinterpret_cast<LPARAM>(formula));
}

void CViewCutPage::FillAddToBlockMenu(CMenu* menu, std::vector<std::unique_ptr<CMenu>>* subMenus) {
    const int position = FindMenuItemText(menu, kAddToBlockMenu, true, false);
    if (CMenu* blocks = position >= 0 ? menu->GetSubMenu(position) : nullptr)
        BuildBlockMenu(nullptr, blocks, kFirstUserBlockCommandInList, subMenus, kBlockMenuBuild, "", 0, "",
                       kBlockListFile);
}

void CViewCutPage::MarkSelfSelectItem(CMenu* menu) {
    const StockUserInfo* stock = GetStock();
    CString block = GetPublicData()->GetSelfBlockName();
    if (block.IsEmpty())
        block = CPublicData::kSelfBlock;
    if (stock == nullptr || GetPublicData()->BlockHasStock(block, stock) == 0)
        return;
    menu->ModifyMenu(kToggleSelfSelectedCommand, MF_BYCOMMAND | MF_STRING, kToggleSelfSelectedCommand,
                     kRemoveSelfText);
}

void CViewCutPage::AddIndicatorMenus(CMenu* menu) {
    if (menu == nullptr || currentCut == nullptr)
        return;
    // The pane names the way back from its chart.
    if (const std::unique_ptr<CString> back(BuildPaneMenu(menu)); back != nullptr)
        menu->ModifyMenu(kEscapeCommand, MF_BYCOMMAND | MF_STRING, kEscapeCommand, *back);
    FillCommonIndicators(FindSubMenuByText(menu, kCommonIndicatorMenu));
    FillMaSets(FindSubMenuByText(menu, kMaSetMenu), dynamic_cast<CCutTechAnalysis*>(currentCut));
    FillViewCombinations(FindSubMenuByText(menu, kViewCombinationMenu));
}

HMENU CViewCutPage::BuildPageMenu(CMenu* menu, std::vector<std::unique_ptr<CMenu>>* subMenus) {
    const UINT id = PageMenuOfViewType(GetViewType(GetPageRecord()));
    CMenu* popup = menu != nullptr ? LoadFirstPopup(*menu, id) : nullptr;
    if (popup == nullptr)
        return nullptr;
    if (id == kKLinePageMenu)
        AddIndicatorMenus(popup);
    FillAddToBlockMenu(popup, subMenus);
    return popup->GetSafeHmenu();
}

int CViewCutPage::ShowChartMenu(int x, int y, int kind) {
    // A page without a chart, or whose pane is a table, shows its report's menu when it has one.
    if (currentCut == nullptr || currentCut->HasStyle(kTablePaneStyle))
        return HasReportMenu() ? ShowReportMenu(x, y, kind) : 0;
    const int viewType = GetViewType(GetPageRecord());
    // The right-hand page beside a chart or report has the side report's menu, whatever its panel
    // shows.
    const bool sideView = IsRightPanelView() != FALSE;
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    const int paneMenu = sideView ? 0 : currentCut->HitTestCommand(logical, logical.x, logical.y);
    if (paneMenu == kPeriodStripMenu)
        return 0;
    // The pane names the plain menu; the page shows its market variant.
    const UINT paneVariant = static_cast<UINT>(GetMarketVariantId(paneMenu));
    UINT id = 0;
    if (sideView) {
        id = kSideReportMenu;
    } else if (viewType == 4 || viewType == 5) {
        id = paneMenu > 0 ? paneVariant : kKLineChartMenu;
    } else if (viewType == 3) {
        // A small or dated trend has no menu; the compare trend shows its lines' menu itself.
        if (auto* trend = dynamic_cast<CCutStockTrend*>(currentCut)) {
            const int trendMenu = trend->GetMenuId();
            if (trendMenu == CCutStockTrend::kMenuHandled)
                return 1;
            if (trendMenu < 0)
                return 0;
        }
        id = paneMenu > 0 ? paneVariant : kTrendChartMenu;
    } else if (viewType == kViewTypeStarField || viewType == kViewTypeGann) {
        // The star field and the Gann chart have only the menus their panes name.
        if (paneMenu <= 0)
            return 0;
        id = paneVariant;
    } else if (viewType >= 6 && viewType <= 9) {
        id = kIndexPageMenu;
    } else if (CViewCutPage* shown = ShownPageOfFrame(); shown != nullptr) {
        // A page beside the frame's chart leaves the menu to that chart.
        CPoint at(x, y);
        ClientToScreen(&at);
        shown->ScreenToClient(&at);
        return shown->ShowChartMenu(at.x, at.y, kind);
    } else {
        id = PageMenuOfViewType(viewType);
    }
    CMenu menu;
    CMenu* popup = LoadFirstPopup(menu, id);
    if (popup == nullptr)
        return 0;
    std::vector<std::unique_ptr<CMenu>> subMenus;
    // The side report's menu is completed only as every loaded menu is.
    const int menuType = sideView ? 0 : viewType;
    if (menuType == 4 || menuType == 5) {
        // A chart cell of a board compares no other instrument.
        if (auto* kline = dynamic_cast<CCutTechAnalysis*>(currentCut);
            kline != nullptr && kline->TestOption(kCellPaneOption))
            for (const UINT overlay : {kOverlayInstrumentCommand, kRemoveStockOverlayCommand})
                popup->DeleteMenu(overlay, MF_BYCOMMAND);
        AddIndicatorMenus(popup);
    } else if (menuType == 3) {
        AdjustTrendMenu(popup);
    } else if (menuType == kViewTypeStarField) {
        // The field fills its axis menus and marks its columns; it adds no text of its own.
        const std::unique_ptr<CString> paneText(BuildPaneMenu(popup));
    }
    BuildLayoutDesignMenu(popup, this, 0);
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || viewType == 5 || IsIndexMarket(stock->code.market))
        popup->DeleteMenu(kCompanyInfoCommand, MF_BYCOMMAND);
    MarkSelfSelectItem(popup);
    FillAddToBlockMenu(popup, &subMenus);
    if (id == kIndexPageMenu)
        popup->CheckMenuItem(kIndexPageCommands.first - static_cast<UINT>(kFirstIndexPageType) +
                                 static_cast<UINT>(GetPageRecord()->type),
                             MF_BYCOMMAND | MF_CHECKED);
    TrackChartMenu(popup, x, y, &subMenus);
    return 1;
}

CViewCutPage* CViewCutPage::ShownPageOfFrame() {
    CPageFrameBase* frame = GetPageChildFrame();
    CViewCutPage* shown = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    return shown != nullptr && shown != this && ::IsWindow(shown->m_hWnd) ? shown : nullptr;
}

void CViewCutPage::AdjustTrendMenu(CMenu* popup) {
    // A tick chart has no price table; another trend offers to hide or show its sub-chart.
    if (currentCut->HasStyle(kTickChartStyle)) {
        popup->DeleteMenu(kTickChartDroppedItem, MF_BYPOSITION);
    } else if (auto* trend = dynamic_cast<CCutStockTrend*>(currentCut)) {
        popup->ModifyMenu(kHideTrendIndicatorCommand, MF_BYCOMMAND | MF_STRING, kHideTrendIndicatorCommand,
                          trend->indicatorShown ? "隐藏副图" : "显示副图");
    }
    if (auto* trend = dynamic_cast<CCutStockTrend*>(currentCut))
        trend->UpdateMenu(popup);
}

CMenu* CViewCutPage::LoadFirstPopup(CMenu& menu, UINT id) {
    return menu.LoadMenu(id) ? menu.GetSubMenu(0) : nullptr;
}

void CViewCutPage::TrackChartMenu(CMenu* popup, int x, int y, std::vector<std::unique_ptr<CMenu>>* subMenus) {
    CPoint at(x, y);
    ClientToScreen(&at);
    CWnd* frame = GetPageChildFrame();
    std::set<UINT> listedBlocks;
    if (const CMenu* blocks = FindSubMenuByText(popup, kAddToBlockMenu))
        for (UINT i = 0; i < blocks->GetMenuItemCount(); ++i)
            listedBlocks.insert(blocks->GetMenuItemID(static_cast<int>(i)));
    const UINT chosen = TrackSkinnedPopupMenu(frame, popup, at.x, at.y, TPM_RIGHTBUTTON | TPM_RETURNCMD, 0);
    for (std::unique_ptr<CMenu>& sub : *subMenus)
        sub->Detach();
    if (chosen == 0)
        return;
    if (listedBlocks.count(chosen) != 0)
        AddStockToListedBlock(chosen);
    else
        frame->PostMessage(WM_COMMAND, chosen, 0);
}

void CViewCutPage::AddStockToListedBlock(UINT id) {
    StockUserInfo* stock = GetStock();
    CStringArray names;
    GetPublicData()->EnumBlocks(kBlockMenuUserBlocks, &names, nullptr, CString());
    const INT_PTR index = static_cast<INT_PTR>(id) - kFirstUserBlockCommandInList;
    if (stock != nullptr && index >= 0 && index < names.GetSize())
        GetPublicData()->UpdateBlock(names[index], AddStock, stock, CString(), FALSE);
}
