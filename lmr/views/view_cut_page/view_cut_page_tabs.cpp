// The lists of a chart page's analysis tab bar: the bottom indicator list, the VIP strategy list and
// the command lists of the page menus, what each item does when clicked, and formula groups.
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/bottom_indicators.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/zov_wizard_data.h"
#include "common/messages/registered_messages.h"
#include "platform/base/profile.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/win_app.h"

namespace {
// Kinds of the items the page puts on its bar (the item id).
constexpr int kItemCommand = -2;
// The item's param carries a CExpression pointer, possibly null, but a click finds the formula
// again by the item's text.
constexpr int kItemFormula = -3;
// With the two group kinds the item's text is the key of the formula group, and the id itself says
// whether the companion bar is shown or hidden.
constexpr int kItemGroupShowCompanion = -4;
constexpr int kItemGroupHideCompanion = -5;
// The text is an indicator name already cut at the first '-'; param stays 0.
constexpr int kItemBottomLabel = -8;
constexpr DWORD kItemFlags = 0x200B;
// Added for menu texts that contain '^', turning 0x200B into 0x300B. ActivateTabItem sends no
// command for a command item with this bit.
constexpr DWORD kMenuItemFlag = 0x1000;
constexpr DWORD kOverflowItemFlags = 0x400B;
// Which list the bar holds, by style.
constexpr DWORD kBottomListStyle = 0x8100;
constexpr DWORD kVipListStyle = 0x8200;
// Mask for taking the old list off before a new one is marked. Both list styles share bit 0x8000,
// which the mask leaves alone: 0x8100 drops to 0x8000 and then becomes 0x8200 for the VIP list.
constexpr DWORD kListStyles = 0x100 | 0x200 | 0x400;
// Selector items of the bar's leading group.
constexpr int kSelectorIndicators = 0x2000000;
constexpr int kSelectorTemplates = 0x4000000;
constexpr int kSelectorVip = 0x8000000;
// Formula-library codes of "Compile Drag Data".
constexpr WPARAM kDragApplyFormula = 0x1002;
// Here lParam points to a vector of ZovWizardData pointers, while kDragApplyFormula passes a
// single CExpression.
constexpr WPARAM kDragApplyGroup = 0x1009;
constexpr const char* kGroupSection = "Tab公式分组";

BOOL IsKLinePage(int type) {
    return type == 36 || type == 105;
}

// Other trend-like types, such as 40, count neither as trend nor as K-line here, so the selector
// items fill no list for them.
BOOL IsTrendPage(int type) {
    return type == 96 || type == 113 || type == 115;
}

// The page menus whose items become tabs.
const platform::MenuTableRegistrar kTrendTabMenu(31907, {{"", {{kTrendBottomChartCommand, "分时走势"}}}});
// The kOnlineF10Command entry is in the table unconditionally; BuildTabMenuFromResource decides at
// the time of building whether it becomes a tab.
const platform::MenuTableRegistrar kQuoteTabMenu(31912, {{"",
                                                          {{kTrendPageCommand, "分时走势"},
                                                           {kTechAnalysisCommand, "技术分析"},
                                                           {kCompanyInfoCommand, "个股资料"},
                                                           {kOnlineF10Command, "网上F10"},
                                                           {kMemoCommand, "备忘录..."},
                                                           {kAddToBlockCommand, "到板块..."}}}});
const platform::MenuTableRegistrar kInfoTabMenu(31910, {{"",
                                                         {{kTrendPageCommand, "分时图"},
                                                          {kTechAnalysisCommand, "技术分析"},
                                                          {kBrowserTabCommand, "浏览器"},
                                                          {kMemoCommand, "备忘录..."},
                                                          {kOnlineF10Command, "网上F10"}}}});

// Pairs the formula's name in the library with the text on its tab. ActivateTabItem goes back from
// label to formula ignoring case, so two labels must not differ in case alone.
struct VipStrategy {
    const char* formula;
    const char* label;
};
const VipStrategy kVipStrategies[] = {
    {"BARUPDN策略", "BARUPDN_UD"},
    {"BIAS", "BIAS_UD"},
    {"BOLL", "BOLL_UD"},
    {"CCI", "CCI_UD"},
    {"DMI", "DMI_UD"},
    {"INSIDE BAR 策略", "INSIDE_UD"},
    {"KD", "KD_UD"},
    {"KDJ", "KDJ_UD"},
    {"MA", "MA_UD"},
    {"MACD", "MACD_UD"},
    {"MTM", "MTM_UD"},
    {"OUTSIDE BAR 策略", "OUTSIDE_UD"},
    {"PSY", "PSY_UD"},
    {"ROC", "ROC_UD"},
    {"RSI", "RSI_UD"},
    {"移动平均双线交叉", "SMA_UD"},
    {"VR", "VR_UD"},
};

// Splits at every separator; the text after the last one is a piece too.
CStringArray SplitAll(const CString& text, char separator) {
    // The result holds at least one piece: an empty text gives one empty piece, and "a;b;" gives
    // "a", "b" and "". Callers rely on this when they take piece 0 without checking the size, and
    // have to skip empty pieces themselves.
    CStringArray pieces;
    int start = 0;
    for (int at; (at = text.Find(separator, start)) >= 0; start = at + 1)
        pieces.Add(text.Mid(start, at - start));
    pieces.Add(text.Mid(start));
    return pieces;
}

CString ReadProfileText(LPCSTR section, LPCSTR key) {
    // Without an application object the answer is empty, which callers treat just like a setting
    // that was never stored.
    return AfxGetApp() != nullptr ? AfxGetApp()->GetProfileString(section, key, "") : CString();
}

CString ReadIniText(const CString& file, LPCSTR section, LPCSTR key) {
    // Limits a value to 4095 characters plus the terminator; the Windows call cuts off longer
    // text.
    char buffer[4096] = {};
    ::GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file);
    return buffer;
}

CExpression* FindIndicator(const CString& name) {
    // Searches indicators only. The VIP strategies are of kind FormulaKindSystem and need a lookup
    // of their own.
    return GetPublicData()->FindFormula(name, FormulaKindIndicator);
}

BOOL BottomListsEnabled() {
    // The file name is appended directly, so the path has to end with a separator. With the file
    // or key absent the default 1 applies and the lists are shown.
    CString file = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
    return ::GetPrivateProfileInt("分析图设置", "是否显示底部技术指标列表", 1, file) != 0;
}
} // namespace

CZovCoolTab* CViewCutPage::GetAnalysisBar() {
    // Null both when the page has no tab bar and when the bar is of another class, so callers
    // check the result before using it.
    return dynamic_cast<CZovCoolTab*>(GetTabBar());
}

// Appends one item. What param means depends on id: a command number for kItemCommand, a formula
// pointer for kItemFormula. Returns 0 only when there is neither a given bar nor one on the page,
// so the fill methods can add up the results.
int CViewCutPage::AddTabItem(LPCSTR text, LPARAM param, int id, int select, DWORD flags, CZovCoolTab* tab) {
    CZovCoolTab* bar = tab != nullptr ? tab : GetAnalysisBar();
    if (bar == nullptr)
        return 0;
    TabInsertRecord record;
    record.flags = flags;
    record.position = bar->GetItemCount();
    record.text = text;
    record.id = id;
    record.param = param;
    int index = bar->InsertItem(record);
    if (select && index >= 0)
        bar->SetCurSel(index);
    return 1;
}

// Returns -1 when the menu cannot be loaded, 0 when no item was taken, and 1 when at least one
// was. The items come from the first popup, because the tables above put their entries under one
// unnamed heading.
int CViewCutPage::BuildTabMenuFromResource(UINT menuId, CZovCoolTab* tab) {
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return -1;
    CMenu* items = menu.GetSubMenu(0);
    if (items == nullptr)
        return 0;
    int added = 0;
    for (int i = 0; i < static_cast<int>(items->GetMenuItemCount()); ++i) {
        CString text;
        items->GetMenuString(i, text, MF_BYPOSITION);
        text = text.Left(128);
        // Read as a signed 16-bit number so that ids in the menu can match the negative item
        // kinds: 0xFFFD becomes -3, kItemFormula. Real commands are widened through WORD again
        // before use, otherwise an id above 32767 would turn negative.
        const auto id = static_cast<SHORT>(items->GetMenuItemID(i));
        // The online F10 item stays away until the login has brought an online company-data section.
        if (text.IsEmpty() ||
            (static_cast<UINT>(static_cast<WORD>(id)) == kOnlineF10Command && !CUOTools::HasOnlineInfo()))
            continue;
        DWORD flags = kItemFlags | (text.Find('^') >= 0 ? kMenuItemFlag : 0);
        // A formula that is not in the library still gets its tab, with a null param.
        if (id == kItemFormula)
            AddTabItem(text, reinterpret_cast<LPARAM>(FindIndicator(text)), kItemFormula, 0, flags, tab);
        else if (id == kItemGroupShowCompanion || id == kItemGroupHideCompanion)
            AddTabItem(text, 0, id, 0, flags, tab);
        else
            AddTabItem(text, static_cast<WORD>(id), kItemCommand, 0, flags, tab);
        ++added;
    }
    return added > 0 ? 1 : 0;
}

// Takes plain names separated by ';'. Returns -1 for an empty list, which differs from 0, where
// there were names but none was found.
int CViewCutPage::FillTabFromFormulaNames(const CString& list, CZovCoolTab* tab) {
    if (list.IsEmpty())
        return -1;
    int added = 0;
    CStringArray names = SplitAll(list, ';');
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CExpression* formula = FindIndicator(names[i]);
        if (formula == nullptr || formula->GetName().IsEmpty())
            continue;
        // Shows the formula's own name and not the spelling in the list, because a click searches
        // by the tab's text.
        added += AddTabItem(formula->GetName(), reinterpret_cast<LPARAM>(formula), kItemFormula, 0,
                            kItemFlags, tab);
    }
    // The closing items are added even if no name was found, and the count returned leaves them
    // out.
    AddTabItem(">>", -1, kItemCommand, 0, kOverflowItemFlags, tab);
    AddTabItem("设置", kCommonIndicatorsCommand, kItemCommand, 0, kItemFlags, tab);
    return added;
}

// Entries are "name,kind,command", separated by ';'. In "Main;MACD;KDJ,0;Trend,1,30013" the first
// entry is skipped as the title, MACD becomes an indicator tab, KDJ is hidden by kind 0, and Trend
// becomes a tab that sends command 30013. An empty list returns -1 before the closing items are
// added.
int CViewCutPage::FillTabFromItemList(const CString& list, CZovCoolTab* tab, const StockUserInfo* stock) {
    if (list.IsEmpty())
        return -1;
    int added = 0;
    CStringArray entries = SplitAll(list, ';');
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        if (entries[i].IsEmpty())
            continue;
        CStringArray parts = SplitAll(entries[i], ',');
        const BOOL hasKind = parts.GetSize() > 1;
        // The first entry without a kind names the list; it is not shown.
        if (i == 0 && !hasKind)
            continue;
        // An entry without a kind gets -1, which passes both checks below and so becomes an
        // indicator.
        const int kind = hasKind ? atoi(parts[1]) : -1;
        if (kind == 0)
            continue;
        if (kind == 1) {
            // A command entry without its third part has nothing to send and is left out.
            if (parts.GetSize() > 2)
                added += AddTabItem(parts[0], atoi(parts[2]), kItemCommand, 0, kItemFlags, tab);
            continue;
        }
        added += AddTabItem(parts[0], reinterpret_cast<LPARAM>(FindIndicator(parts[0])), kItemFormula, 0,
                            kItemFlags, tab);
    }
    AddBottomLabelTabs(tab, stock);
    AddTabItem("更多...", kChooseIndicatorCommand, kItemCommand, 0, kItemFlags, tab);
    return added;
}

int CViewCutPage::AddBottomLabelTabs(CZovCoolTab* tab, const StockUserInfo* stock) {
    CStringArray labels;
    GetBottomIndicatorNames(stock, labels);
    // Labels are shown up to the first '-', so "MACD-x" appears as "MACD". SplitAll always yields
    // a piece 0, even for a label without '-'.
    for (INT_PTR i = 0; i < labels.GetSize(); ++i)
        if (!labels[i].IsEmpty())
            AddTabItem(SplitAll(labels[i], '-')[0], 0, kItemBottomLabel, 0, kItemFlags, tab);
    return 0;
}

// Uses the user's stored list if there is one and otherwise the built-in menu 31907. The switch in
// FilterMenu.cfg is not consulted for this list.
int CViewCutPage::FillTrendBottomList(CZovCoolTab* tab, int clear, const StockUserInfo* stock) {
    CZovCoolTab* bar = tab != nullptr ? tab : GetAnalysisBar();
    if (clear && bar != nullptr)
        bar->DeleteAllItems();
    CString list = ReadProfileText("分时分析", "底部技术指标列表");
    if (list.IsEmpty())
        BuildTabMenuFromResource(31907, bar);
    else
        FillTabFromItemList(list, bar, stock);
    return 0;
}

int CViewCutPage::FillKLineBottomList(CZovCoolTab* tab, int clear, const StockUserInfo* stock) {
    CZovCoolTab* bar = tab != nullptr ? tab : GetAnalysisBar();
    if (bar == nullptr)
        return 0;
    if (clear)
        bar->DeleteAllItems();
    // The style is set before the check for disabled lists, so a bar that stays empty is still
    // marked as holding the bottom list.
    bar->RemoveStyle(kListStyles);
    bar->AddStyle(kBottomListStyle);
    if (!BottomListsEnabled())
        return 0;
    // The ini file wins over the user's profile. The two use different formats: bare formula names
    // here, entries with kinds in the profile.
    CString names = ReadIniText(GetUserPath(50, 0) + "DefTechAnalysis.ini", "日线分析", "底部技术指标列表");
    if (!names.IsEmpty()) {
        FillTabFromFormulaNames(names, bar);
        return 0;
    }
    // There is no menu to fall back on: with an empty profile entry too, nothing is added and a
    // cleared bar stays empty.
    FillTabFromItemList(ReadProfileText("日线分析", "底部技术指标列表"), bar, stock);
    return 0;
}

int CViewCutPage::FillStrategyTabs(CZovCoolTab* tab) {
    CZovCoolTab* bar = tab != nullptr ? tab : GetAnalysisBar();
    if (bar == nullptr)
        return 0;
    // Strategies missing from the library get no tab, so the bar can show fewer than the table
    // holds.
    for (const VipStrategy& entry : kVipStrategies)
        if (CExpression* formula = GetPublicData()->FindFormula(entry.formula, FormulaKindSystem))
            AddTabItem(entry.label, reinterpret_cast<LPARAM>(formula), kItemFormula, 0, kItemFlags, bar);
    AddTabItem(">>", -1, kItemCommand, 0, kOverflowItemFlags, bar);
    bar->RemoveStyle(kListStyles);
    bar->AddStyle(kVipListStyle);
    return 0;
}

int CViewCutPage::ShowStrategyTabs(CZovCoolTab* tab, int clear) {
    CZovCoolTab* bar = tab != nullptr ? tab : GetAnalysisBar();
    if (clear && bar != nullptr)
        bar->DeleteAllItems();
    // Clearing comes before this check. When the lists are disabled the bar ends up empty and its
    // list style is left as it was.
    if (BottomListsEnabled())
        FillStrategyTabs(bar);
    return 0;
}

// Appends one record per figure, created with new, and leaves them to the caller, who must free
// them; ApplyFormulaGroup does so with FreeWizardList. "Main,MA,BOLL;Vol,VOL;|x" gives two
// records: Main with formulas MA and BOLL, and Vol with VOL. A null or empty file means the
// profile is read.
int CViewCutPage::LoadFormulaGroup(LPCSTR name, std::vector<ZovWizardData*>* list, LPCSTR section,
                                   LPCSTR file) {
    CString definition = (file == nullptr || *file == '\0') ? ReadProfileText(section, name)
                                                            : ReadIniText(file, section, name);
    if (definition.IsEmpty())
        return 0;
    CStringArray figures = SplitAll(definition, ';');
    for (INT_PTR i = 0; i < figures.GetSize(); ++i) {
        // Pieces after "|" carry a template's scope, not a figure.
        if (figures[i].IsEmpty() || figures[i][0] == '|')
            continue;
        CStringArray names = SplitAll(figures[i], ',');
        auto* record = new ZovWizardData;
        record->name = names[0];
        for (INT_PTR j = 1; j < names.GetSize(); ++j)
            if (!names[j].IsEmpty())
                record->formulas.Add(names[j]);
        list->push_back(record);
    }
    // Counts everything in the list, including records it held before the call, so the result
    // equals the figures loaded only if the list came in empty.
    return static_cast<int>(list->size());
}

LRESULT CViewCutPage::OnChangeActiveTabMessage(WPARAM wParam, LPARAM lParam) {
    return OnChangeActiveTab(wParam, reinterpret_cast<TabNotifyInfo*>(lParam));
}

// Sorts the notifications of the page's bars. The side bar has its own handler, a click on the
// leading group refills the bar, and a selection goes on to ActivateTabItem. What wParam holds
// depends on the code, so the code must be checked before it is used: an item pointer for a
// leading click, an item index for a selection.
int CViewCutPage::OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) {
    CZovCoolTab* bar = GetAnalysisBar();
    auto* left = dynamic_cast<CZovCoolTab*>(GetSideTabBar());
    if ((bar == nullptr && left == nullptr) || info == nullptr)
        return 0;
    // Checked before the codes, so the side bar's handler also receives hover and leading clicks.
    if (left != nullptr && info->bar == left)
        return OnLeftTabNotify(wParam, info);
    if (info->code == kTabNotifyHover)
        return 0;
    const int type = GetPageRecord()->type;
    if (info->code == kTabNotifyLeadingClick && wParam != 0) {
        const auto* selector = reinterpret_cast<const ZovTCItem*>(wParam);
        if (IsKLinePage(type) && selector->id == kSelectorIndicators)
            FillKLineBottomList(bar, 1, GetCurrentStock(0));
        else if (IsKLinePage(type) && selector->id == kSelectorVip)
            ShowStrategyTabs(bar, 1);
        else if (IsTrendPage(type) && selector->id == kSelectorIndicators)
            FillTrendBottomList(bar, 1, nullptr);
        else if (IsKLinePage(type) && selector->id == kSelectorTemplates)
            FillTechTemplateTabs(GetTemplateSection(), bar, GetCurrentStock(0));
        else if (IsTrendPage(type) && selector->id == kSelectorTemplates)
            FillTrendTemplateTabs(GetTemplateSection(), bar, 1, GetCurrentStock(0));
        // Runs for every leading click with an item, even when no branch above matched the page
        // type.
        RecalcBarsLayout();
        return 0;
    }
    if (info->code != kTabNotifySelect || static_cast<LONG_PTR>(wParam) == -1)
        return 0;
    // The index belongs to the bar that sent the notification, which need not be the analysis bar,
    // so the item is looked up in the sender.
    auto* sender = dynamic_cast<CZovCoolTab*>(info->bar);
    const ZovTCItem* item = sender != nullptr ? sender->GetTCItem(static_cast<int>(wParam)) : nullptr;
    CPageFrameBase* frame = GetActiveChildFrame();
    if (item == nullptr || frame == nullptr)
        return 0;
    // Must come before ActivateTabItem: commands go to the frame, and by then the frame should
    // have this page as its active pane.
    frame->SetActivePane(this);
    ActivateTabItem(item, frame, bar);
    return 0;
}

// Carries out a clicked item according to its id. Commands and single formulas are sent to the
// frame, while templates and formula groups are handled by the page itself.
void CViewCutPage::ActivateTabItem(const ZovTCItem* item, CPageFrameBase* frame, CZovCoolTab* bar) {
    switch (item->id) {
    case kItemCommand:
        // Items that open a menu of their own are not offered by these lists.
        if ((item->flags & kMenuItemFlag) == 0)
            frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(item->param), 0);
        return;
    case kItemFormula:
    case kItemBottomLabel: {
        // Works from the text and not from the pointer stored in param, so an item whose formula
        // was missing when the bar was filled can still work later.
        CString name = item->id == kItemBottomLabel ? SplitAll(item->text, '-')[0] : item->text;
        CExpression* formula = FindIndicator(name);
        // VIP tabs show a label and not a formula name, so the indicator search is tried first and
        // then the label is translated: "BOLL_UD" leads to the system formula "BOLL". If this
        // fails as well, nothing is sent.
        if (formula == nullptr && item->id == kItemFormula)
            for (const VipStrategy& entry : kVipStrategies)
                if (item->text.CompareNoCase(entry.label) == 0)
                    formula = GetPublicData()->FindFormula(entry.formula, FormulaKindSystem);
        if (formula != nullptr)
            frame->SendMessage(messages::CompileDragDataMessage(), kDragApplyFormula,
                               reinterpret_cast<LPARAM>(formula));
        return;
    }
    case kTemplateItemId:
        ApplyTemplate(item->text);
        return;
    case kSaveTemplateItemId:
        SaveTemplate();
        return;
    case kManageTemplatesItemId:
        ManageTemplates();
        return;
    case kItemGroupShowCompanion:
    case kItemGroupHideCompanion:
        // Shown or hidden first, because ApplyFormulaGroup then selects an item on the attached
        // bar.
        if (bar != nullptr)
            bar->ShowAttachedBar(item->id == kItemGroupShowCompanion, this);
        ApplyFormulaGroup(item->text, bar);
        return;
    default:
        return;
    }
}

void CViewCutPage::ApplyFormulaGroup(const CString& name, CZovCoolTab* bar) {
    std::vector<ZovWizardData*> group;
    if (LoadFormulaGroup(name, &group, kGroupSection, nullptr) == 0)
        return;
    // The group has at least one record here, since an empty load returned above, so back() is
    // valid. The companion bar marks the last figure's name, if it has an item with that text.
    if (CZovCoolTab* companion = bar != nullptr ? bar->GetAttachedBar() : nullptr) {
        int index = companion->FindItemByText(group.back()->name, 0);
        if (index >= 0) {
            companion->SetCurSel(index);
            companion->Invalidate();
        }
    }
    // The vector is a local variable and its records are released right after, so this has to be a
    // send and not a post, and a receiver must not hold on to the pointers.
    SendMessage(messages::CompileDragDataMessage(), kDragApplyGroup, reinterpret_cast<LPARAM>(&group));
    FreeWizardList(&group);
}
