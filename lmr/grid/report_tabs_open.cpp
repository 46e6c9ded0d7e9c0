// Opening a report through the host window: its title, the tab that shows it, the grid that lists
// it, and switching when the user picks another tab.
#include "lmr/grid/table_base_wnd.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "lmr/grid/report_grid_types.h"
#include "lmr/grid/report_title.h"
#include "lmr/settings/public_data.h"

namespace {

constexpr WORD kGlobalForexMarket = 0x800;
constexpr WORD kGlobalIndexMarket = 0x5110;

void ResetGridView(CUOGridTable* grid) {
    grid->SetScrollPos32(SB_VERT, 0);
    grid->ResetScrollBars();
    grid->Invalidate(FALSE);
}

} // namespace

// The search ends with the first group whose list names the market, whether one of its keys does
// or not.
BOOL FindLinkTableEntry(WORD market, CString* caption, CString* definition) {
    const CString file = CTableBaseWnd::GetReportTabIniPath();
    CString word;
    word.Format("%x", market);
    CStringArray groups;
    ReadIniKeyNames("链表", groups, file);
    for (int g = 0; g < groups.GetSize(); ++g) {
        if (ReadIniText("链表", groups[g], "", file).Find(word) < 0)
            continue;
        CStringArray keys;
        ReadIniKeyNames(groups[g], keys, file);
        for (int k = 0; k < keys.GetSize(); ++k) {
            const CString value = ReadIniText(groups[g], keys[k], "", file);
            if (value.Find(word) < 0)
                continue;
            if (caption != nullptr)
                *caption = keys[k];
            if (definition != nullptr)
                *definition = value;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void CTableBaseWnd::GetReportTitle(CString& title, const StockLinkParam* param, CString& marketName) {
    title.Empty();
    if (param != nullptr)
        title = ReportTitleOf(*param, &marketName);
}

// A report type with a loader of its own uses it, the others get a plain table refresh. m_pGrid
// must exist already, which both ways rely on.
int CTableBaseWnd::LoadReportIntoGrid(StockLinkParam* param, TabItemData* item) {
    const ReportGridKind* kind = FindReportGridKind(param->type);
    if (kind != nullptr && kind->load)
        return kind->load(m_pGrid, param, item);
    return m_pGrid->RefreshTable(param, 0);
}

int CTableBaseWnd::OpenReport(StockLinkParam* param, TabItemData* item, int) {
    if (param == nullptr)
        return 0;
    // The self-selected market is shown as a code list whatever kind was asked for; the caller's
    // parameter is changed too.
    if (param->code.market == kSelfSelectMarket)
        param->flags = (param->flags & ~0xF00) | kListKindCodes;
    const int listKind = param->flags & 0xF00;
    const WORD marketClass = static_cast<WORD>(param->code.market & 0xF000);
    TabItemData* remembered = nullptr;
    // Must be settled before SetAt below files this market class, after which the class would look
    // known.
    const bool newMarket = listKind != kListKindCodes && listKind != kListKindBlock &&
                           !m_marketItems.Lookup(marketClass, remembered);
    CString title;
    CString name;
    GetReportTitle(title, param, name);
    if (title.IsEmpty()) {
        ZovTCItem* current = m_tabMain.GetCurTCItem();
        title = current != nullptr ? current->text : CString("自选商品");
    }
    if (name.IsEmpty())
        name = "自选";
    // The title also chooses the tab: FindOrAddTab matches by it when no item is given, so markets
    // that get the same title share one tab. Market 0x5110 opens under 全球指数, whatever its own
    // title was.
    if (param->code.market == kGlobalForexMarket) {
        title = "全球外汇";
    } else if (param->code.market == kGlobalIndexMarket) {
        title = "全球指数";
    } else if (CString linked; FindLinkTableEntry(param->code.market, &linked, nullptr)) {
        title = linked;
    }
    int index = -1;
    TabItemData* shown = FindOrAddTab(title, param, &index, item);
    CUOGridTable* grid = nullptr;
    if (shown != nullptr) {
        m_marketItems.SetAt(marketClass, shown);
        ZovTCItem* current = m_tabMain.GetCurTCItem();
        if (current != nullptr && current->id == kTabHtml) {
            m_bHtmlTab = 1;
            SetHtmlTab(shown, TRUE);
        } else if (m_bHtmlTab) {
            m_bHtmlTab = 0;
            SetHtmlTab(shown, FALSE);
        }
        grid = CreateReportGrid(name, param, shown, static_cast<UINT>(-1));
        shown->grid = grid;
        // The item's caption becomes the report's name while the bar shows the title;
        // OnActiveTabChange copies the bar's text back into the caption at the next switch.
        shown->SetCaption(name);
        SetWindowText(name);
        OnReportOpened(param, 1);
        SetHostParent(GetParent());
    }
    // A tab can be found that carries no item, so the index is tested here and not shown. Type 131
    // keeps the text its tab had.
    if (index != -1 && param->type != 131)
        if (ZovTCItem* tab = m_tabMain.GetTCItem(index))
            tab->text = title;
    if (grid == nullptr)
        return 0;
    const int loaded = LoadReportIntoGrid(param, item);
    // Load results 0 and 3 leave the view as it is; others scroll it to the top.
    if (loaded != 0 && loaded != 3)
        ResetGridView(grid);
    if (IsHtmlReportSide())
        EnsureHtmlView(ReadIniText("选项", "报价htm", "report.htm",
                                   GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg"));
    // The first report of a market class gives way to an HTML first tab, unless the grid is
    // hosted. The result is then that of SelectTabItem.
    if (newMarket && !grid->GetDisplayParam().hosted)
        return SelectTabItem(nullptr, FALSE);
    return 1;
}

int CTableBaseWnd::OnActiveTabChange(int index, TabNotifyInfo* notify) {
    const int code = notify != nullptr ? notify->code : kTabNotifySelect;
    if (code == kTabNotifyHover || code == kTabNotifyLeadingRightClick || code == kTabNotifyLeadingClick ||
        code == kTabNotifyDoubleClick)
        return 0;
    if (GetActiveGridFrame() == nullptr)
        return 0;
    // A tab of the second row fills the main row first; the report shows the main row's tab.
    const CWnd* sender = notify != nullptr ? notify->bar : nullptr;
    if (sender != nullptr && sender == m_tabMyBlocks.get())
        ShowMyBlocksTab(index);
    else if (sender != nullptr && sender == m_tabCustom.get())
        ShowCustomTab(index);
    else if (sender == &m_tabMain && TabCount(m_tabMyBlocks.get()) > 0 && index >= 0)
        m_savedTab = static_cast<WORD>(index);
    // From here the index no longer counts: the main row's current tab decides, so callers must
    // select it before they call.
    ZovTCItem* tab = m_tabMain.GetCurTCItem();
    auto* item = tab != nullptr ? reinterpret_cast<TabItemData*>(tab->param) : nullptr;
    if (item == nullptr)
        return 0;
    item->SetCaption(tab->text.Left(128));
    // An HTML tab loads no grid; m_bHtmlTab records that the next ordinary tab must switch the
    // view back.
    if (tab->id == kTabHtml) {
        m_bHtmlTab = 1;
        SetHtmlTab(item, TRUE);
        return 1;
    }
    if (m_bHtmlTab) {
        m_bHtmlTab = 0;
        SetHtmlTab(item, FALSE);
    }
    if (IsGridWindow())
        m_pGrid->SetFocus();
    // The caption was just taken from the tab's text, so the list name follows what the tab shows.
    if (item->ListKind() == kListKindCodes || item->ListKind() == kListKindBlock)
        item->param.SetName(item->GetCaption());
    // Without a grid, OpenReport creates and loads one. Below, the existing grid is refilled in
    // place and m_marketItems is left as it was.
    if (m_pGrid == nullptr) {
        OpenReport(&item->param, nullptr, 0);
        RecalcLayout();
        return 0;
    }
    m_pGrid->SetTableParam(&item->param);
    FillMarketGroup(&item->param);
    m_pGrid->SetReportTabName(item->GetCaption());
    CString columnSet;
    m_pGrid->LoadTabColumnSetName(columnSet, "缺省");
    TableUpdateParam update;
    m_pGrid->ApplyTableUpdate(&update);
    const int loaded = LoadReportIntoGrid(&item->param, nullptr);
    if (loaded != 0 && loaded != 3)
        ResetGridView(m_pGrid);
    RequestData(-1, -1, CString());
    return 0;
}

// The list may have changed in another page meanwhile; the grid keeps its rows' scroll and the tab
// row its remembered tab, so the user finds the table where it was.
BOOL CTableBaseWnd::ReloadSelfSelectedTable() {
    ZovTCItem* tab = m_tabMain.GetCurTCItem();
    auto* item = tab != nullptr ? reinterpret_cast<TabItemData*>(tab->param) : nullptr;
    if (item == nullptr || item->param.code.market != kSelfSelectMarket || m_pGrid == nullptr)
        return FALSE;
    const WORD kept = m_savedTab;
    CUOGridCtrl::ReloadSelfSelectedSet();
    m_pGrid->SetTableParam(&item->param);
    // No ResetGridView follows this load, which is what keeps the scroll position.
    LoadReportIntoGrid(&item->param, item);
    RequestData(-1, -1, CString());
    m_savedTab = kept;
    return TRUE;
}

bool CTableBaseWnd::SelectRightClickedTab(int index, TabNotifyInfo* notify) {
    const int code = notify != nullptr ? notify->code : kTabNotifySelect;
    // A right click beside the tabs arrives with this value in both index and code; false tells
    // the caller that no tab was selected.
    if (index == kTabNotifyRightClickOutside && code == kTabNotifyRightClickOutside)
        return false;
    m_tabMain.SetCurSel(index);
    if (index != code)
        OnActiveTabChange(index, notify);
    return true;
}

int CTableBaseWnd::OnActiveTabRButtonUp(int index, TabNotifyInfo* notify) {
    SelectRightClickedTab(index, notify);
    return 0;
}

// With byItem FALSE the item is ignored and the first tab is shown, provided it is an HTML tab.
// With TRUE the item's report is opened unless it is current already, so 0 can mean that nothing
// had to be done.
int CTableBaseWnd::SelectTabItem(TabItemData* item, BOOL byItem) {
    if (byItem) {
        if (item != nullptr && item != GetCurrentTabItem()) {
            // OpenReport may rewrite the list kind in its parameter, so it works on a copy.
            StockLinkParam param = item->param;
            return OpenReport(&param, nullptr, 1);
        }
        return 0;
    }
    ZovTCItem* first = m_tabMain.GetTCItem(0);
    if (first == nullptr || first->id != kTabHtml)
        return 0;
    m_bHtmlTab = 1;
    SetHtmlTab(reinterpret_cast<TabItemData*>(first->param), TRUE);
    m_tabMain.SetCurSel(0);
    return 1;
}

// The key is the market's top four bits, as OpenReport files it: 0x4000 stands for 0x4200 and
// 0x4300 alike, and leads to the item last opened for that class. An unknown class falls back to
// an HTML first tab.
void CTableBaseWnd::SelectMarketTab(WORD marketClass) {
    TabItemData* item = nullptr;
    if (m_marketItems.Lookup(marketClass, item))
        SelectTabItem(item, TRUE);
    else
        SelectTabItem(nullptr, FALSE);
}

// SendMessage returns only after the message has been handled, so a caller can rely on the switch
// having run. The selected index is the only data sent.
void CTableBaseWnd::NotifyTabChange() {
    SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(m_tabMain.GetCurSel()), 0);
}
