// The report host window's report tabs: definition lines parsed into tabs, the tab lists of
// "ReportTab.ini" and of the page, finding and adding tabs by caption or report, and the tab state
// the page keeps. A definition is "type;flags;market[,market...][;second text[;kind[;text[;text]]]]",
// all numbers hexadecimal.
#include "lmr/grid/table_base_wnd.h"
#include "lmr/tables/report_tab_styles.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/base/profile.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kSelfSelectDefinition = "82;300;6000;自选";
constexpr const char* kMyBlocksMarkerTab = "十";

// Every field, empty ones included, so positions keep their meaning.
std::vector<CString> SplitFields(const CString& text, char separator) {
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int end = text.Find(separator, start);
        if (end < 0) {
            fields.push_back(text.Mid(start));
            return fields;
        }
        fields.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
}

// strtoul stops at the first character that is no hex digit, so an empty or unreadable field gives
// 0 instead of an error; "82" gives 130.
long HexField(const CString& text) {
    return static_cast<long>(std::strtoul(text, nullptr, 16));
}

TabItemData* ItemOfTab(CZovCoolTab& bar, int index) {
    ZovTCItem* tab = bar.GetTCItem(index);
    return tab != nullptr ? reinterpret_cast<TabItemData*>(tab->param) : nullptr;
}

} // namespace

BOOL IsReportTabType(int type) {
    return type == kReportQuote || type == kReportRanking || type == kReportSpecialIntraday;
}

CString CTableBaseWnd::GetReportTabIniPath() {
    return ReportTabIniPath();
}

CString CTableBaseWnd::GetReportTabUsrIniPath() {
    return ReportTabUsrIniPath();
}

// A chosen second row that has not been created falls back to the main row, so the result is never
// null and ParseTabDef uses it untested.
CZovCoolTab* CTableBaseWnd::LoadTargetBar() {
    if (m_loadTarget == 1 && m_tabMyBlocks != nullptr)
        return m_tabMyBlocks.get();
    if (m_loadTarget == 2 && m_tabCustom != nullptr)
        return m_tabCustom.get();
    return &m_tabMain;
}

// Null does not always mean a bad definition: child tabs, link buttons and repeated captions give
// it too. For "82;300;6000;自选" the item gets type 0x82, flags 0x300, market 0x6000 and second text
// 自选.
TabItemData* CTableBaseWnd::ParseTabDef(const CString& caption, const CString& definition, TabItemData* parent) {
    const std::vector<CString> fields = SplitFields(definition, ';');
    if (fields.size() < 3)
        return nullptr;
    TabItemData* item = NewItem();
    item->SetCaption(caption);
    item->param.type = HexField(fields[0]);
    item->param.flags = HexField(fields[1]);
    const std::vector<CString> markets = SplitFields(fields[2], ',');
    // One market goes into code.market. A list such as "4100,4200" leaves that 0 and fills
    // extra[0] and extra[1]; words beyond kExtraWords are dropped.
    if (markets.size() == 1) {
        item->param.code.market = static_cast<WORD>(HexField(markets[0]));
    } else {
        item->param.code.market = 0;
        for (size_t i = 0; i < markets.size() && i < StockLinkParam::kExtraWords; ++i)
            item->param.extra[i] = static_cast<WORD>(HexField(markets[i]));
    }
    // Such a caption is a placeholder, replaced by the market's own kind name. The registry is
    // asked without the low four bits, so 0x5E23 is looked up as 0x5E20; an unknown market or kind
    // yields no tab.
    if (caption.Find("市场名") >= 0) {
        const WORD market = item->param.code.market;
        CUOBourseInfo* bourse = FindBourseInfo(market & 0xFFF0);
        const int kind = GetMarketKindIndex(market);
        if (bourse == nullptr || kind < 0 || kind >= bourse->kindCount)
            return nullptr;
        item->SetCaption(CString(bourse->kindNames[kind], static_cast<int>(strnlen(bourse->kindNames[kind], 20))));
    }
    if (fields.size() > 3)
        item->SetSecondText(fields[3]);
    // A child hangs on its group alone: it joins neither m_tabItems nor a bar. Returning before
    // the kind field is read also keeps groups one level deep, so a section that names itself
    // cannot recurse without end.
    if (parent != nullptr) {
        parent->children.push_back(item);
        return nullptr;
    }
    int tabKind = 0;
    if (fields.size() > 4) {
        tabKind = static_cast<int>(HexField(fields[4]));
        if (tabKind == kTabGroup && fields.size() > 5) {
            // The sixth field names a section whose keys become the children. The user's file wins
            // as soon as it has a key there; the two files are not merged.
            CString file = GetReportTabUsrIniPath();
            CStringArray keys;
            if (ReadIniKeyNames(fields[5], keys, file) == 0 || keys.GetSize() == 0) {
                file = GetReportTabIniPath();
                ReadIniKeyNames(fields[5], keys, file);
            }
            for (int i = 0; i < keys.GetSize(); ++i)
                ParseTabDef(keys[i], ReadIniText(fields[5], keys[i], "", file), item);
        } else if ((tabKind == kTabHtml || tabKind == kTabPage) && fields.size() > 5) {
            item->page = fields[5];
        } else if (tabKind == kTabButton && fields.size() > 5) {
            if (fields.size() > 6)
                m_tabMain.AddLinkItem(static_cast<DWORD>(kTabButton), fields[5], fields[6]);
            return nullptr;
        } else {
            item->flags |= TabItemData::kSecondary;
        }
    }
    const CString shown = item->GetCaption();
    // Captions are compared as stored, so two that agree in their first 31 bytes count as the
    // same. Secondary items do not block a caption, but a new secondary item is dropped if a
    // visible one has it.
    for (const TabItemData* other : m_tabItems)
        if ((other->flags & TabItemData::kSecondary) == 0 && other->GetCaption().CompareNoCase(shown) == 0)
            return nullptr;
    m_tabItems.push_back(item);

    CZovCoolTab* bar = LoadTargetBar();
    if (bar == m_tabCustom.get() && bar->FindItemByText(shown, 0) >= 0)
        return item;
    if (bar->GetSafeHwnd() == nullptr)
        return item;
    TabInsertRecord record;
    record.flags = (item->flags & TabItemData::kSecondary) != 0 ? TabInsertRecord::kLeading : 0;
    record.position = bar->GetItemCount();
    record.text = shown;
    record.id = tabKind;
    // The tab holds only a bare pointer, so the item must outlive the tab.
    record.param = reinterpret_cast<LPARAM>(item);
    bar->InsertItem(record);
    return item;
}

int CTableBaseWnd::ApplyReportText(const StockLinkParam* record, const CString& text) {
    if (record == nullptr)
        return 0;
    StockLinkParam shown = *record;
    return LoadTabs(&shown, 1, text, nullptr, nullptr);
}

// Tabs come from the page's own lines when both they and the record are given, otherwise from the
// ini file. With page lines, param receives the chosen tab's report; with the file, only its type
// is checked.
int CTableBaseWnd::LoadTabs(StockLinkParam* param, int mode, const CString& sectionName,
                            const CStringArray* definitions, ReportTabPageRecord* pageRecord) {
    if (param != nullptr && !IsReportTabType(param->type))
        return 0;
    ClearTabs(FALSE);
    CString section = sectionName;
    if (section == "6000") {
        if (TabCount(m_tabCustom.get()) > 0) {
            CRect custom;
            m_tabCustom->GetWindowRect(&custom);
            ScreenToClient(&custom);
            if (!custom.IsRectEmpty())
                m_tabMain.MoveWindow(&custom, TRUE);
            m_tabCustom->MoveWindow(0, 0, 0, 0, TRUE);
        }
        section.Empty();
    }

    if (definitions != nullptr && pageRecord != nullptr) {
        for (int i = 0; i < definitions->GetSize(); ++i) {
            const CString& line = definitions->GetAt(i);
            const int equals = line.Find('=');
            if (equals >= 0)
                ParseTabDef(line.Left(equals), line.Mid(equals + 1), nullptr);
        }
        // Lines that gave no tab are copied too, so SaveTabsToPage can write them back.
        m_tabDefs.Copy(*definitions);
        if (m_tabItems.empty())
            return 0;
        const int current = pageRecord->currentTab;
        TabItemData* item = nullptr;
        // SaveTabsToPage stores the selection as a WORD, so -1 for no selection comes back as
        // 65535, misses this test and leads to the first tab.
        if (current < static_cast<int>(m_tabItems.size()) && m_tabMain.GetTCItem(current) != nullptr) {
            m_tabMain.SetCurSel(current);
            item = ItemOfTab(m_tabMain, current);
        } else {
            item = ItemOfTab(m_tabMain, 0);
        }
        if (item != nullptr) {
            StockLinkParam chosen = item->param;
            if (item->ListKind() == kListKindCodes || item->ListKind() == kListKindBlock)
                chosen.SetName(item->GetCaption());
            if (param != nullptr)
                *param = chosen;
            if (mode == 2) {
                OpenReport(&chosen, nullptr, 0);
                RequestData(-1, -1, CString());
            }
        }
        return 1;
    }

    const CString start = ReadStartPageChoice();
    const CString file = GetReportTabIniPath();
    // The main row's tabs are the start page's section of the file, whichever keys it shows.
    m_tabMain.SetLabelTexts(file, start);
    CStringArray keys;
    if (section.IsEmpty()) {
        ReadIniKeyNames(start, keys, file);
    } else {
        CStringArray exchangeLines;
        // A built-in exchange name wins over a section of the same name in the file. The call
        // parses and records its tabs itself, so nothing is left to do when it adds lines.
        AddRorovoziTabs(exchangeLines, section);
        if (exchangeLines.GetSize() > 0)
            return 1;
        // A name without a section of its own is taken as a single key, looked up in the start
        // page's section.
        if (ReadIniKeyNames(section, keys, file) == 0 || keys.GetSize() == 0) {
            keys.RemoveAll();
            keys.Add(section);
        }
    }
    int valuesRead = 0;
    TabItemData* first = nullptr;
    for (int i = 0; i < keys.GetSize(); ++i) {
        CString value;
        // The keys may come from the named section, but the values are read from the start page's;
        // a key that is absent or empty there gives no tab.
        if (GetPublicData()->ReadSetting(start, keys[i], &value, file, CString()) == 0 || value.IsEmpty())
            continue;
        ++valuesRead;
        TabItemData* item = ParseTabDef(keys[i], value, nullptr);
        if (first == nullptr && item != nullptr && (item->flags & TabItemData::kSecondary) == 0)
            first = item;
        m_tabDefs.Add(keys[i] + "=" + value);
    }
    if (start == "自选") {
        ParseTabDef(kMyBlocksMarkerTab, kSelfSelectDefinition, nullptr);
        m_tabDefs.Add(CString(kMyBlocksMarkerTab) + "=" + kSelfSelectDefinition);
    }
    if (first != nullptr)
        m_tabMain.SetCurSel(m_tabMain.FindItemByParam(reinterpret_cast<LPARAM>(first)));
    // Zero only when a section was asked for and none of its keys had a value; an empty start page
    // still counts as loaded.
    return !section.IsEmpty() && valuesRead == 0 ? 0 : 1;
}

TabItemData* CTableBaseWnd::FindOrAddTab(const CString& caption, const StockLinkParam* param, int* index,
                                         TabItemData* item) {
    if (caption.IsEmpty() || param == nullptr)
        return nullptr;
    if (index != nullptr)
        *index = -1;
    for (int i = 0; i < m_tabMain.GetItemCount(); ++i) {
        ZovTCItem* tab = m_tabMain.GetTCItem(i);
        if (tab == nullptr)
            continue;
        CString text = tab->text.Left(128);
        text.Trim();
        // A given item is matched by identity and the caption is ignored; without one the trimmed
        // tab text decides, in any letter case.
        const bool match = item != nullptr ? tab->param == reinterpret_cast<LPARAM>(item)
                                           : text.CompareNoCase(caption) == 0;
        if (!match)
            continue;
        m_tabMain.SetCurSel(i);
        auto* found = reinterpret_cast<TabItemData*>(tab->param);
        if (found != nullptr)
            found->param = *param;
        if (index != nullptr)
            *index = i;
        return found;
    }
    // Reports without a tab of their own share one scratch item and so one tab: opening another
    // replaces the last. The returned item is a member of this window, not one to free.
    m_tabMain.SetCurSel(-1);
    m_scratchItem.param = *param;
    m_scratchItem.SetCaption(caption);
    int at = m_tabMain.FindItemByParam(reinterpret_cast<LPARAM>(&m_scratchItem));
    if (at < 0) {
        TabInsertRecord record;
        record.position = m_tabMain.GetItemCount();
        record.text = caption;
        record.id = kTabScratch;
        record.param = reinterpret_cast<LPARAM>(&m_scratchItem);
        at = m_tabMain.InsertItem(record);
    }
    // With the custom tab mirrored, tab 0 gives way when the scratch tab lands right behind it,
    // which moves the scratch tab from index 1 to 0.
    if (at == 1 && IsCustomTabMirrored()) {
        m_tabMain.DeleteItem(0);
        at = 0;
    }
    m_tabMain.SetCurSel(at);
    if (index != nullptr)
        *index = at;
    return &m_scratchItem;
}

TabItemData* CTableBaseWnd::FindTabByParam(const StockLinkParam* param, int* index, const CString& caption) {
    if (param == nullptr)
        return nullptr;
    for (int i = 0; i < m_tabMain.GetItemCount(); ++i) {
        TabItemData* item = ItemOfTab(m_tabMain, i);
        if (item == nullptr)
            continue;
        const StockLinkParam& q = item->param;
        bool match;
        // The tab's own type picks the test, and the request's type is not looked at for these
        // two. Type 153 compares just the low four flag bits, so 0x301 matches 0x501; type 131
        // compares the market alone.
        if (q.type == 153)
            match = (q.flags & 0xF) == (param->flags & 0xF);
        else if (q.type == 131)
            match = q.code.market == param->code.market;
        else {
            const int kind = q.flags & 0xF00;
            match = q.type == param->type && kind == (param->flags & 0xF00) &&
                    ((kind == kListKindMarket && q.code.market == param->code.market) || kind == kListKindCodes ||
                     kind == kListKindBlock);
        }
        if (!match)
            continue;
        m_tabMain.SetCurSel(i);
        item->param = *param;
        if (index != nullptr)
            *index = i;
        return item;
    }
    // An unmatched request of type 131 makes no item of its own: it gets the first one, or null if
    // there are none.
    if (param->type == 131)
        return m_tabItems.empty() ? nullptr : m_tabItems.front();
    TabItemData* item = NewItem();
    item->param = *param;
    item->SetCaption(caption);
    m_tabItems.push_back(item);
    return item;
}

void CTableBaseWnd::SaveTabsToPage(int, BOOL skip) {
    if (skip || GetParentPage() == nullptr)
        return;
    m_pageTabRecord.currentTab = static_cast<WORD>(m_tabMain.GetCurSel());
    if (TabItemData* item = GetCurrentTabItem()) {
        CString caption = item->GetCaption();
        caption.Trim();
        const int count = m_tabMain.GetItemCount();
        bool listed = false;
        // Only as many of the last lines as the bar has tabs are searched: with 12 lines and 5
        // tabs, the search starts at index 7. The max covers a list shorter than the bar.
        for (int i = std::max(0, static_cast<int>(m_tabDefs.GetSize()) - count); i < m_tabDefs.GetSize(); ++i)
            listed = listed || m_tabDefs[i].Left(caption.GetLength()) == caption;
        if (!listed) {
            CString second = item->GetSecondText();
            second.Trim();
            CString line;
            // Hex numbers as in any definition, so ParseTabDef can read the line back: type 0x82,
            // flags 0x300 and market 0x6000 give "82;300;6000;" and then the second text.
            line.Format("%s=%hx;%hx;%hx;%s", static_cast<LPCSTR>(caption), static_cast<unsigned short>(item->param.type),
                        static_cast<unsigned short>(item->param.flags), item->param.code.market,
                        static_cast<LPCSTR>(second));
            m_tabDefs.Add(line);
        }
    }
    m_pageTabRecord.JoinText(m_tabDefs);
}

int CTableBaseWnd::FindTabDefIndex(const CString& caption) {
    if (caption.IsEmpty())
        return 0;
    for (int i = 1; i < m_tabDefs.GetSize(); ++i) {
        const int equals = m_tabDefs[i].Find('=');
        if (equals >= 0 && m_tabDefs[i].Left(equals) == caption)
            return i - 1;
    }
    return 0;
}

// A my-blocks tab carries no definition of its own: the clicked tab's line of the my-blocks list
// gives it when the caller has none.
TabItemData* CTableBaseWnd::ReplaceTabsWith(const CString& caption, const CString& definition) {
    CString line = definition;
    for (int i = 0; line.IsEmpty() && i < m_myBlockDefs.GetSize(); ++i) {
        const int equals = m_myBlockDefs[i].Find('=');
        if (equals >= 0 && m_myBlockDefs[i].Left(equals) == caption)
            line = m_myBlockDefs[i].Mid(equals + 1);
    }
    // The old items must go first, or ParseTabDef could find the caption taken and return null. If
    // no definition was found, the list still ends up empty and the result is null.
    ForgetTabItems();
    return ParseTabDef(caption, line, nullptr);
}

// Drops the pointers without freeing the items, which tabs on a bar may still refer to.
void CTableBaseWnd::ForgetTabItems() {
    m_tabItems.clear();
}

void CTableBaseWnd::RemoveTabItem(TabItemData* item) {
    std::erase(m_tabItems, item);
}

BOOL CTableBaseWnd::RemoveTabItemAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabItems.size()))
        return FALSE;
    m_tabItems.erase(m_tabItems.begin() + index);
    return TRUE;
}

BOOL CTableBaseWnd::DeleteTab(int index) {
    if (m_tabMain.GetItemCount() <= 1 || index < 0 || index >= m_tabMain.GetItemCount())
        return FALSE;
    TabItemData* item = ItemOfTab(m_tabMain, index);
    m_tabMain.DeleteItem(index);
    RemoveTabItem(item);
    // OnActiveTabChange reads the bar's current tab, not the index passed, so the left neighbour
    // is selected first; after tab 0 it is the new tab 0.
    m_tabMain.SetCurSel(std::max(index - 1, 0));
    TabNotifyInfo notify{kTabNotifySelect, &m_tabMain};
    OnActiveTabChange(0, &notify);
    return TRUE;
}

void CTableBaseWnd::AddSelfSelectTab(const CString& caption) {
    ::WritePrivateProfileString("自选", caption, kSelfSelectDefinition, GetReportTabIniPath());
}

CString CTableBaseWnd::GetLinkTitle(const StockLinkParam* param, CWnd* frame) {
    if (param == nullptr)
        return CString();
    const GridFrameHooks& hooks = GetGridFrameHooks();
    if (frame != nullptr && hooks.currentPageName) {
        const CString page = hooks.currentPageName();
        if (!page.IsEmpty())
            return page;
    }
    const CString name = param->GetName();
    if (!name.IsEmpty())
        return name;
    CString marketClass;
    // The last resort is the market class in hex: 0x4280 gives "4000".
    marketClass.Format("%hx", static_cast<unsigned short>(param->code.market & 0xF000));
    return marketClass;
}

void CTableBaseWnd::RemoveSelectionFromTabBlock() {
    TabItemData* item = GetCurrentTabItem();
    ZovTCItem* tab = m_tabMain.GetCurTCItem();
    if (item != nullptr && item->grid != nullptr && tab != nullptr && !tab->text.IsEmpty())
        item->grid->RemoveSelectedFromBlock(tab->text);
}

void CTableBaseWnd::UpdateTabCaption(const StockLinkParam* param, int index) {
    if (index == -1)
        index = m_tabMain.GetCurSel();
    if (param == nullptr || m_tabMain.GetTCItem(index) == nullptr)
        return;
    CString title;
    CString name;
    GetReportTitle(title, param, name);
    m_tabMain.GetTCItem(index)->text = title;
    m_tabMain.Invalidate(FALSE);
    // The my-blocks row is matched to the main one by position, so the same index serves both.
    if (ZovTCItem* mirror = m_tabMyBlocks != nullptr ? m_tabMyBlocks->GetTCItem(index) : nullptr) {
        mirror->text = title;
        m_tabMyBlocks->Invalidate(FALSE);
    }
}
