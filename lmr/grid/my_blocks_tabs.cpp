// The second tab row of the report host window: the user's own markets ("我的板块" of
// "ReportTab.ini") under the own-selection start page, and the start page's tab groups under the
// market start pages.
#include "lmr/grid/table_base_wnd.h"

#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/base/profile.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kMyBlocksSection = "我的板块";
constexpr const char* kWorldIndexCaption = "全球指数";
constexpr const char* kWorldIndexDefinition = "82;8100;5110;外盘";
// The report flags of a market's list.
constexpr LONG kMarketReportFlags = 0x8100;

// A line without '=' is all caption, and its definition is then empty.
CString LineCaption(const CString& line) {
    const int equals = line.Find('=');
    return equals >= 0 ? line.Left(equals) : line;
}

// The cut is at the first '=', so a definition may itself contain that sign.
CString LineDefinition(const CString& line) {
    const int equals = line.Find('=');
    return equals >= 0 ? line.Mid(equals + 1) : CString();
}

// The market word of a definition line (its third field), 0 without one.
WORD LineMarket(const CString& line) {
    const CString definition = LineDefinition(line);
    const int first = definition.Find(';');
    const int second = first >= 0 ? definition.Find(';', first + 1) : -1;
    if (second < 0)
        return 0;
    // The number is hexadecimal and strtoul stops at the next ';'. The line "全球指数=82;8100;5110;外盘"
    // leaves "5110;外盘" here and gives 0x5110.
    return static_cast<WORD>(std::strtoul(definition.Mid(second + 1), nullptr, 16));
}

// The lines read from a section of "ReportTab.ini" into the bar (the host's m_loadTarget says which);
// the bar learns the file and section its tabs come from.
template <typename Parse>
void ReadTabSection(CZovCoolTab* bar, const CString& section, CStringArray& lines, Parse parse) {
    const CString file = CTableBaseWnd::GetReportTabIniPath();
    // Without a bar the lines are still read and parsed.
    if (bar != nullptr)
        bar->SetLabelTexts(file, section);
    CStringArray keys;
    ReadIniKeyNames(section, keys, file);
    for (int i = 0; i < keys.GetSize(); ++i) {
        CString value;
        // A key without a value is passed over entirely: it is neither parsed nor added to the
        // lines.
        if (ReadIniString(section, keys[i], value, file, "") == 0 || value.IsEmpty())
            continue;
        parse(keys[i], value);
        // The lines keep the "key=value" form that LineCaption and LineDefinition take apart
        // again.
        lines.Add(keys[i] + "=" + value);
    }
}

} // namespace

// An installed hook decides alone, even when it returns null; otherwise the parent page's record
// is used. Callers change the flags and the market through this pointer and must be ready for
// null.
StockLinkParam* CTableBaseWnd::ActivePageParam() {
    if (GetTableHostHooks().activePageRecord)
        return GetTableHostHooks().activePageRecord();
    CViewCutPage* page = GetParentPage();
    return page != nullptr ? page->GetPageRecord() : nullptr;
}

// The caller sets m_loadTarget to 1 before the call and back to 0 after it. A null parameter
// passes the type check, and a refused type returns 0 with the tabs and the lines left as they
// were.
int CTableBaseWnd::LoadMyBlockTabs(const StockLinkParam* param) {
    if (param != nullptr && !IsReportTabType(param->type))
        return 0;
    ClearTabs(FALSE);
    m_myBlockDefs.RemoveAll();
    ReadTabSection(m_tabMyBlocks.get(), kMyBlocksSection, m_myBlockDefs,
                   [this](const CString& key, const CString& value) { ParseTabDef(key, value, nullptr); });
    return 1;
}

// Works as LoadMyBlockTabs does, but with m_loadTarget at 2 and the section named by the start
// page choice.
int CTableBaseWnd::LoadCustomPageTabs(const StockLinkParam* param) {
    if (param != nullptr && !IsReportTabType(param->type))
        return 0;
    ClearTabs(FALSE);
    m_customDefs.RemoveAll();
    ReadTabSection(m_tabCustom.get(), ReadStartPageChoice(), m_customDefs,
                   [this](const CString& key, const CString& value) { ParseTabDef(key, value, nullptr); });
    return 1;
}

// Returns the caption under which the market's tab is to be found, and writes the market's line to
// the ini file where one is known. The report title is the answer for a market that none of the
// cases below covers; for such a market the link table adds no line.
CString CTableBaseWnd::AddMarketToMyBlocks(const StockLinkParam* param) {
    CString caption;
    CString name;
    GetReportTitle(caption, param, name);
    if (param == nullptr)
        return caption;
    const CString file = GetReportTabIniPath();
    // This market gets its caption only; no line is written for it here.
    if (param->code.market == 0x800) {
        caption = "全球外汇";
    } else if (param->code.market == 0x5110) {
        caption = kWorldIndexCaption;
    } else if (CString linked, definition; FindLinkTableEntry(param->code.market, &linked, &definition)) {
        caption = linked;
        ::WritePrivateProfileString(kMyBlocksSection, linked, definition, file);
    }
    // The test is on the caption, not on the market, so a title or a linked caption with this text
    // writes the fixed line as well.
    if (caption == kWorldIndexCaption)
        ::WritePrivateProfileString(kMyBlocksSection, kWorldIndexCaption, kWorldIndexDefinition, file);
    return caption;
}

// Searches m_tabItems by trimmed caption. The answer 0 means either the first item or no match, so
// a caller cannot tell the two apart.
int CTableBaseWnd::FindMyBlocksItem() {
    for (size_t i = 0; i < m_tabItems.size(); ++i) {
        CString caption = m_tabItems[i]->GetCaption();
        caption.Trim();
        if (caption == kMyBlocksSection)
            return static_cast<int>(i);
    }
    return 0;
}

BOOL CTableBaseWnd::IsMyBlocksTabCurrent() {
    if (TabCount(m_tabMyBlocks.get()) == 0)
        return FALSE;
    // A bar without a selection (-1) counts as standing on its first tab.
    return std::max(m_tabMyBlocks->GetCurSel(), 0) == FindMyBlocksItem();
}

void CTableBaseWnd::ReloadMyBlocksBar() {
    m_tabMyBlocks->DeleteAllItems();
    // The target must be set before the lines are parsed and put back to 0 afterwards, or a later
    // load would still be meant for this bar.
    m_loadTarget = 1;
    LoadMyBlockTabs(ActivePageParam());
    m_loadTarget = 0;
}

void CTableBaseWnd::EditReportTabs(int kind) {
    OnMyBlockCommand(kind, m_tabMyBlocks != nullptr ? m_tabMyBlocks->GetPreviousText() : CString());
}

// Kind 1 deletes the clicked tab, 2 lets the user choose a market to show, 3 moves the tab left
// and 4 moves it right. The clicked tab is taken to be the bar's current one, and other kinds do
// nothing.
void CTableBaseWnd::OnMyBlockCommand(int kind, const CString& previousTab) {
    if (TabCount(m_tabMyBlocks.get()) == 0)
        return;
    const CString clicked = CurrentTabTextOf(m_tabMyBlocks.get());
    StockLinkParam* pageParam = ActivePageParam();
    switch (kind) {
    case 1:
        // Without a previous tab the clicked one stands in for it, which DeleteMyBlock reads as
        // the deleted tab having been the one shown.
        DeleteMyBlock(clicked, previousTab.IsEmpty() ? clicked : previousTab, pageParam);
        break;
    case 2: {
        WORD market = 0;
        if (GetTableHostHooks().selectStockType && GetTableHostHooks().selectStockType(this, &market))
            ShowChosenMarket(market);
        break;
    }
    case 3:
    case 4:
        MoveMyBlock(kind, clicked, pageParam);
        break;
    default:
        break;
    }
}

// Returns the index of the market's tab, or -1 without a page record or without a bar window. The
// flags and the market are written into the page's record first, since both the ini line and the
// report are made from it.
int CTableBaseWnd::ShowChosenMarket(WORD market) {
    StockLinkParam* pageParam = ActivePageParam();
    if (pageParam == nullptr)
        return -1;
    pageParam->flags = kMarketReportFlags;
    pageParam->code.market = market;
    // With no bar to put a tab in, the report is opened all the same.
    if (m_tabMyBlocks == nullptr || m_tabMyBlocks->GetSafeHwnd() == nullptr) {
        OpenReport(pageParam, nullptr, 1);
        return -1;
    }
    // The line has to be in the ini file before the bar is reloaded, as the reload reads the tabs
    // from there.
    const CString caption = AddMarketToMyBlocks(pageParam);
    m_tabMyBlocks->DeleteAllItems();
    ForgetTabItems();
    ReloadMyBlocksBar();
    OpenReport(pageParam, nullptr, 1);
    // The report just opened has replaced the tab lines, so the market's tab is found by its caption.
    const int shown = m_tabMyBlocks->FindItemByText(caption, 0);
    // When the bar has no tab of that caption, the index comes from the tab definitions instead.
    const int index = shown >= 0 ? shown : FindTabDefIndex(caption);
    m_tabMyBlocks->SetCurSel(index);
    SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(index), 0);
    return index;
}

// Removes the clicked market from the ini file and the bar, then settles what is shown next. There
// are three outcomes: back to the own blocks, back to the market shown before, or on to the
// deleted tab's neighbour.
void CTableBaseWnd::DeleteMyBlock(const CString& clicked, const CString& previous,
                                  StockLinkParam* pageParam) {
    if (clicked == kMyBlocksSection) {
        ::MessageBox(m_hWnd, "系统板块不能删除!", "警告：", MB_ICONEXCLAMATION);
        return;
    }
    // Both values must be taken before the reload below, which empties the bar and fills it again.
    const int deletedIndex = m_tabMyBlocks->GetCurSel();
    const bool wasLast = deletedIndex == m_tabMyBlocks->GetItemCount() - 1;
    // Passing a null value to WritePrivateProfileString removes the key, so the reload no longer
    // finds the market.
    for (int i = 0; i < m_myBlockDefs.GetSize(); ++i) {
        if (LineCaption(m_myBlockDefs[i]) != clicked)
            continue;
        ::WritePrivateProfileString(kMyBlocksSection, clicked, nullptr, GetReportTabIniPath());
        m_myBlockDefs.RemoveAt(i);
        break;
    }
    ReloadMyBlocksBar();
    auto announce = [this](int index) {
        m_tabMyBlocks->SetCurSel(index);
        RecalcLayout();
        SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(index), 0);
    };
    // The user was on the own blocks when deleting, so the main row gets its tabs back and the
    // page's own name is selected there. No market report is opened.
    if (previous == kMyBlocksSection) {
        LoadTabs(pageParam, 0, CString(), nullptr, nullptr);
        if (pageParam != nullptr)
            m_tabMain.SetCurSel(m_tabMain.FindItemByText(pageParam->GetName(), 0));
        announce(std::max(m_tabMyBlocks->FindItemByText(kMyBlocksSection, 0), 0));
        return;
    }
    // Another market was shown, so it stays. If its tab is no longer found, the code goes on as if
    // the deleted tab had been the shown one.
    if (previous != clicked) {
        const int kept = m_tabMyBlocks->FindItemByText(previous, 0);
        if (kept >= 0) {
            // The notice names the row, so that the report goes back to the kept market and leaves the
            // one just deleted.
            m_tabMyBlocks->SetCurSel(kept);
            TabNotifyInfo notify{kTabNotifySelect, m_tabMyBlocks.get()};
            SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(kept),
                        reinterpret_cast<LPARAM>(&notify));
            return;
        }
    }
    // The deleted tab was the one shown: its neighbour takes its place.
    const int count = static_cast<int>(m_myBlockDefs.GetSize());
    // The indexes refer to the reloaded bar and lines. Of tabs 0 to 2, deleting 1 keeps index 1,
    // which now holds the former tab 2; deleting 2, the last, moves to index 1.
    const int newIndex = wasLast ? m_tabMyBlocks->GetItemCount() - 1 : deletedIndex;
    const int neighbour = wasLast ? count - 1 : deletedIndex;
    // With no line left at that place, or no page record, no report is opened.
    if (neighbour >= 0 && neighbour < count && pageParam != nullptr) {
        pageParam->flags = kMarketReportFlags;
        pageParam->code.market = LineMarket(m_myBlockDefs[neighbour]);
        OpenReport(pageParam, nullptr, 1);
    }
    if (newIndex == 0) {
        LoadTabs(pageParam, 0, CString(), nullptr, nullptr);
        m_tabMain.SetCurSel(0);
    }
    // An emptied bar gives -1 here, which is raised to 0.
    announce(std::max(newIndex, 0));
}

// The order of the keys of "我的板块" is the order of the tabs, so a move rewrites the section.
void CTableBaseWnd::MoveMyBlock(int kind, const CString& clicked, StockLinkParam* pageParam) {
    const int current = m_tabMyBlocks->GetCurSel();
    // Stays -1 when no line has the clicked caption, and the move is then dropped.
    int line = -1;
    for (int j = 0; j < m_myBlockDefs.GetSize() && line < 0; ++j)
        if (LineCaption(m_myBlockDefs[j]) == clicked)
            line = j;
    const bool left = kind == 3;
    const int other = left ? line - 1 : line + 1;
    if (line < 0 || (left && line <= 1) || (!left && other >= m_myBlockDefs.GetSize()))
        return;
    const CString moved = m_myBlockDefs[line];
    m_myBlockDefs[line] = m_myBlockDefs[other];
    m_myBlockDefs[other] = moved;
    // The whole section is dropped first, because writing a key that still exists would change its
    // value in place and keep the old order.
    const CString file = GetReportTabIniPath();
    ::WritePrivateProfileString(kMyBlocksSection, nullptr, nullptr, file);
    for (int j = 0; j < m_myBlockDefs.GetSize(); ++j)
        ::WritePrivateProfileString(kMyBlocksSection, LineCaption(m_myBlockDefs[j]),
                                    LineDefinition(m_myBlockDefs[j]), file);
    m_tabMyBlocks->DeleteAllItems();
    if (pageParam != nullptr) {
        pageParam->flags = kMarketReportFlags;
        // The moved line is read from the copy, since its old place now holds the neighbour.
        pageParam->code.market = LineMarket(moved);
    }
    ReloadMyBlocksBar();
    if (clicked == kMyBlocksSection)
        LoadTabs(pageParam, 0, CString(), nullptr, nullptr);
    else
        OpenReport(pageParam, nullptr, 1);
    // The current index dates from before the reload, so one step in the move's direction finds
    // the tab again.
    const int index = left ? current - 1 : current + 1;
    m_tabMyBlocks->SetCurSel(index);
    SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(index), 0);
    if (clicked == kMyBlocksSection) {
        RecalcLayout();
        ReselectSavedTab();
    }
}

// Builds the bar if its window does not exist yet, loads both rows without a page record, and then
// opens the self-selection block. If the main row has no such tab, the rows stay loaded and no
// block is announced.
void CTableBaseWnd::ShowSelfSelection() {
    if (m_tabMyBlocks == nullptr || m_tabMyBlocks->GetSafeHwnd() == nullptr)
        CreateTabBar(m_tabMyBlocks);
    m_tabMyBlocks->DeleteAllItems();
    m_loadTarget = 1;
    LoadMyBlockTabs(nullptr);
    m_loadTarget = 0;
    // Item 3 selects tab 2, while items 0 and 1 both select tab 0; the floor of 1 keeps the index
    // from becoming negative.
    m_tabMyBlocks->SetCurSel(std::max(FindMyBlocksItem(), 1) - 1);
    LoadTabs(nullptr, 0, CString(), nullptr, nullptr);
    for (size_t i = 0; i < m_tabItems.size(); ++i) {
        if (m_tabItems[i]->GetCaption() != CPublicData::kSelfBlock)
            continue;
        m_tabMain.SetCurSel(static_cast<int>(i));
        m_tabMain.SendMessage(messages::ActiveTabChangedMessage(), i, 0);
        // The notice lives on the stack, which is enough because the handler is called directly
        // and returns before it goes.
        TabNotifyInfo notify{kTabNotifySelect, &m_tabMain};
        OnActiveTabChange(0, &notify);
        return;
    }
}

bool CTableBaseWnd::ShowsOwnBlockTabs() {
    return CurrentTabTextOf(m_tabMyBlocks.get()) == kMyBlocksSection;
}

void CTableBaseWnd::ReloadMainTabs() {
    StockLinkParam* pageParam = ActivePageParam();
    // LoadTabs takes a pointer it may write through, so it gets a copy and the page's own record
    // stays as it is. A missing record is still passed on as null.
    StockLinkParam copy = pageParam != nullptr ? *pageParam : StockLinkParam{};
    LoadTabs(pageParam != nullptr ? &copy : nullptr, 0, CString(), nullptr, nullptr);
}

// Does nothing while another market's tabs fill the main row. The row is reloaded before the
// search because the new block has no tab until then, and a name that is not found leaves
// m_savedTab unchanged.
void CTableBaseWnd::ShowNewBlockTab(const CString& name) {
    if (!ShowsOwnBlockTabs())
        return;
    ReloadMainTabs();
    const int index = m_tabMain.FindItemByText(name, 0);
    if (index < 0)
        return;
    m_savedTab = static_cast<WORD>(index);
    m_tabMain.SetCurSel(m_savedTab);
    SendMessage(messages::ActiveTabChangedMessage(), m_savedTab, 0);
}

// A renamed block keeps its place, so the tab at the index shows it under its new name; a deleted
// one gives its place to the next.
void CTableBaseWnd::RebuildReportTabs() {
    if (!ShowsOwnBlockTabs())
        return;
    // The selection must be read before the reload replaces the tabs.
    const int current = m_tabMain.GetCurSel();
    ReloadMainTabs();
    // If tab 4 of 5 was deleted, index 4 is saved and ReselectSavedTab brings it down to 3, the
    // new last tab. No selection becomes tab 0.
    m_savedTab = static_cast<WORD>(std::max(current, 0));
    ReselectSavedTab();
}

void CTableBaseWnd::ReselectSavedTab() {
    ClampSavedTab();
    m_tabMain.SetCurSel(m_savedTab);
    SendMessage(messages::ActiveTabChangedMessage(), m_savedTab, 0);
}

// "我的板块" brings the main row's own tabs back on the tab the user left; another of the own markets
// puts its market's tabs in the main row.
void CTableBaseWnd::ShowMyBlocksTab(int index) {
    ZovTCItem* tab = m_tabMyBlocks->GetTCItem(index);
    if (tab == nullptr)
        return;
    if (tab->text == kMyBlocksSection) {
        ReloadMainTabs();
        ClampSavedTab();
        m_tabMain.SetCurSel(m_savedTab, TRUE);
    } else {
        m_tabMain.DeleteAllItems();
        ReplaceTabsWith(tab->text, tab->text2);
        // The selection goes to tab 0, but the saved tab is still brought within the new row's
        // range.
        ClampSavedTab();
        m_tabMain.SetCurSel(0, TRUE);
    }
    m_tabMyBlocks->SetCurSel(index, TRUE);
    RecalcLayout();
}

void CTableBaseWnd::ShowCustomTab(int index) {
    ZovTCItem* tab = m_tabCustom->GetTCItem(index);
    if (tab != nullptr)
        OpenCustomPage(index, tab->text, index);
    RecalcLayout();
}

// A saved tab of 5 becomes 2 in a row of 3 tabs, and 0 in an empty row.
void CTableBaseWnd::ClampSavedTab() {
    if (m_savedTab >= m_tabMain.GetItemCount())
        m_savedTab = static_cast<WORD>(std::max(m_tabMain.GetItemCount() - 1, 0));
}

void CTableBaseWnd::OpenCustomPage(int customIndex, const CString& caption, int index) {
    // A main row that already has a tab of this caption is left alone, along with both selections.
    if (m_tabMain.FindItemByText(caption, 0) >= 0)
        return;
    m_tabMain.DeleteAllItems();
    // When loading by caption fails or brings no tabs, the row is built from the text and
    // definition kept in the custom tab itself.
    if (LoadTabs(nullptr, 0, caption, nullptr, nullptr) == 0 || m_tabMain.GetItemCount() == 0) {
        ZovTCItem* custom = m_tabCustom != nullptr ? m_tabCustom->GetTCItem(customIndex) : nullptr;
        if (custom != nullptr)
            ReplaceTabsWith(custom->text, custom->text2);
    }
    m_tabMain.SetCurSel(0);
    if (m_tabCustom != nullptr)
        m_tabCustom->SetCurSel(std::max(index, 0));
}

// Empties the main row and fills it for the current custom tab. An empty custom bar is first
// created if need be and loaded from the ini file; a filled one keeps its selection.
void CTableBaseWnd::RefreshCustomPage(const StockLinkParam* param) {
    m_tabMain.DeleteAllItems();
    if (TabCount(m_tabCustom.get()) == 0) {
        if (m_tabCustom == nullptr || m_tabCustom->GetSafeHwnd() == nullptr)
            CreateTabBar(m_tabCustom);
        m_loadTarget = 2;
        LoadCustomPageTabs(param);
        m_loadTarget = 0;
        m_tabCustom->SetCurSel(0);
        // The copy keeps LoadTabs from writing to the caller's record, which is const here.
        StockLinkParam copy = param != nullptr ? *param : StockLinkParam{};
        LoadTabs(param != nullptr ? &copy : nullptr, 0, CurrentTabTextOf(m_tabCustom.get()), nullptr,
                 nullptr);
        return;
    }
    const int current = std::max(m_tabCustom->GetCurSel(), 0);
    ZovTCItem* tab = m_tabCustom->GetTCItem(current);
    // The main row was emptied above, so the check in OpenCustomPage for a tab already present
    // does not stop the reload.
    OpenCustomPage(current, tab != nullptr ? tab->text : CString(), current);
}
