// The vertical tab bar at a chart page's left edge: its tabs, read from "LeftTab.ini", switch the
// instrument between the trend, technical analysis, tick chart and further pages. On a split page
// the tab chosen last is remembered there and becomes the user's custom start page.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/page_type_maps.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {
constexpr DWORD kLeftBarStyle = CZovCoolTab::kStyleLeft | CZovCoolTab::kStyleDarkRows;
constexpr char kLeftTabFile[] = "UserSeting\\LeftTab.ini";
constexpr char kLeftViewSection[] = "Left_View";
constexpr char kLeftSplitterSection[] = "Left_Splitter";
constexpr char kStartPageFile[] = "FilterMenu.cfg";
constexpr char kStartPageSection[] = "启动首页";
constexpr char kStartPageKey[] = "定制页面";
// Marks the tabs built from the file; OnLeftTabNotify sends a command only for items that carry
// this id.
constexpr int kLeftTabItemId = -2;
constexpr DWORD kLeftTabItemFlags = 0x200B;
// An item with this bit is selected without sending a command. The flags 0x200B do not contain it,
// so the tabs built here do send theirs.
constexpr DWORD kLeftTabMenuFlag = 0x1000;
// The commands of the tabs by position; every further tab opens a new split page.
constexpr UINT kLeftTabCommands[] = {kTrendPageCommand, kTechAnalysisCommand, kTicksCommand, kF10InfoCommand};
constexpr const char* kWatchListTabs[] = {"自选一", "自选二", "自选三"};
// Pages that show the main window's left bar instead of a left tab bar of their own.
constexpr const char* kPagesWithoutLeftTabs[] = {"CViewReport", "CViewChat", "CViewHtmlMeet", "CViewHtmlEdu",
                                                 "CViewMulti"};

CString LeftTabFile() {
    return GetUserPath(kUserPathSettings, 0) + kLeftTabFile;
}

// Positions 0 to 3 take their command from the table; position 4 and above, or a negative one,
// gives the new split page command.
UINT LeftTabCommand(int position) {
    return position >= 0 && position < static_cast<int>(std::size(kLeftTabCommands))
               ? kLeftTabCommands[position]
               : kNewSplitPageCommand;
}
} // namespace

// Matches when the text contains one of the tab names, the first in table order winning. A null
// text is treated as empty and matches none. If there is no match, no report bar or no such tab,
// nothing changes.
void SelectWatchListTab(LPCSTR text) {
    const CString named = text != nullptr ? text : "";
    const char* const* name = std::find_if(std::begin(kWatchListTabs), std::end(kWatchListTabs),
                                           [&](const char* tab) { return named.Find(tab) >= 0; });
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    CPageLinkedWnd* report = page != nullptr ? page->GetLinkedWindow() : nullptr;
    CZovCoolTab* bar = report != nullptr && report->m_hWnd != nullptr ? report->GetFirstTab() : nullptr;
    if (name == std::end(kWatchListTabs) || bar == nullptr)
        return;
    const int index = bar->FindItemByText(*name, 0);
    if (index < 0)
        return;
    bar->SetCurSel(index, FALSE);
    // The notice lives on the stack, which works because SendMessage returns only after the report
    // has handled it; a posted message would outlive it.
    TabNotifyInfo notice{kTabNotifySelect, bar};
    report->SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&notice));
}

// The low 16 bits of the page's address, for example 0xA4F0 for an address ending in 12A4F0.
// Storing and looking up the bar both go through this method and must get the same key.
WORD CViewCutPage::LeftTabBarKey() const {
    return static_cast<WORD>(reinterpret_cast<UINT_PTR>(this) & 0xFFFF);
}

CViewTabBar* CViewCutPage::GetSideTabBar() {
    CObject* object = nullptr;
    return m_mapObjects.Lookup(LeftTabBarKey(), object) ? dynamic_cast<CZovCoolTab*>(object) : nullptr;
}

// The container is looked for two levels up, since another window lies between a sub-page and its
// container; a missing parent gives FALSE.
BOOL CViewCutPage::IsInOrOfContainerPage() {
    if (IsContainerPage())
        return TRUE;
    CWnd* parent = GetParent();
    auto* host = dynamic_cast<CViewCutPage*>(parent != nullptr ? parent->GetParent() : nullptr);
    return host != nullptr && host->IsContainerPage();
}

// Class names decide first, including that of the owning page. After that a page in a split page
// is refused, unless it is a container or sits in one.
BOOL CViewCutPage::TakesLeftTabs() {
    for (const char* name : kPagesWithoutLeftTabs)
        if (IsOfClassNamed(this, name))
            return FALSE;
    if (IsOfClassNamed(FindOwnerCutPage(this), "CViewSuspensionPage"))
        return FALSE;
    return !IsInSplitPage() || IsInOrOfContainerPage();
}

// Creates the bar once and returns the stored one on later calls, so changes to the file do not
// reach a bar that already exists.
CZovCoolTab* CViewCutPage::BuildLeftTabBar() {
    if (auto* bar = dynamic_cast<CZovCoolTab*>(GetSideTabBar()))
        return bar;
    CZovCoolTab* bar = CZovCoolTab::CreateCoolTab(this, kLeftBarStyle, "");
    if (bar == nullptr)
        return nullptr;
    m_mapObjects.SetAt(LeftTabBarKey(), bar);
    const CString file = LeftTabFile();
    CStringArray keys;
    ReadIniKeyNames(kLeftViewSection, keys, file);
    // The order of the keys in the file decides the command, not their names or texts: the first
    // entry becomes the trend tab whatever it is called.
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        AddTabItem(ReadIniText(kLeftViewSection, keys[i], "", file), LeftTabCommand(static_cast<int>(i)),
                   kLeftTabItemId, 0, kLeftTabItemFlags, bar);
    const CSize size = bar->CalcSize();
    bar->MoveWindow(0, 0, size.cx, size.cy);
    return bar;
}

int CViewCutPage::UpdateLeftTab() {
    if (IsDisplayMode(2))
        return 0;
    // A page without left tabs of its own lets the main window show its left bar instead.
    CPageFrameBase* frame = GetPageChildFrame();
    const BOOL takes = TakesLeftTabs();
    // Has to come before the early return, because a page without left tabs is the very case in
    // which the main window's bar must be shown.
    if (frame != nullptr)
        frame->ShowMainLeftBar(!takes);
    if (!takes)
        return 0;
    CZovCoolTab* bar = BuildLeftTabBar();
    if (bar == nullptr)
        return 0;
    bar->SetCurSel(GetLeftTabSelection(), TRUE);
    bar->Invalidate();
    // A missing or empty section gives a bar without tabs, which is hidden. The state is updated
    // before the layout is recalculated, so the space for the bar follows the new state.
    const BOOL shown = bar->GetItemCount() > 0;
    if (shown)
        AddState(kStateShowSideTab, FALSE);
    else
        RemoveState(kStateShowSideTab, FALSE);
    bar->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    RecalcBarsLayout();
    return shown ? 1 : 0;
}

// Returns a tab position or -1 for none. Outside a plain split page it follows from the page
// itself, with numbers that match the order of kLeftTabCommands: type 105 gives 1, the technical
// analysis tab. In a split page it is read from the file.
int CViewCutPage::GetLeftTabSelection() {
    if (!IsInSplitPage() || IsInOrOfContainerPage()) {
        if (IsOfClassNamed(this, "CViewInfo"))
            return 3;
        switch (LOWORD(GetPageRecord()->type)) {
        case 36:
        case 105:
            return 1;
        case 96:
        case 115:
            return 0;
        case 113:
            return 2;
        default:
            return -1;
        }
    }
    const CString file = LeftTabFile();
    CStringArray keys;
    ReadIniKeyNames(kLeftSplitterSection, keys, file);
    int selection = -1;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CString value = ReadIniText(kLeftSplitterSection, keys[i], "", file);
        const int comma = value.Find(',');
        // An entry counts when it has exactly one comma and a non-zero number after it: "name,1"
        // is selected, "name,0" is not. The loop runs to the end, so the last marked entry wins.
        if (comma >= 0 && value.Find(',', comma + 1) < 0 && atoi(value.Mid(comma + 1)) != 0)
            selection = static_cast<int>(i);
    }
    return selection;
}

// Hover, double click and index -1 are ignored, as is a bar or item that cannot be found. The
// result is 0 in every case, so it does not tell the caller whether a command was sent.
int CViewCutPage::OnLeftTabNotify(WPARAM wParam, TabNotifyInfo* info) {
    if (info == nullptr || info->code == kTabNotifyHover || info->code == kTabNotifyDoubleClick ||
        static_cast<LONG_PTR>(wParam) == -1)
        return 0;
    auto* bar = dynamic_cast<CZovCoolTab*>(info->bar);
    const ZovTCItem* item = bar != nullptr ? bar->GetTCItem(static_cast<int>(wParam)) : nullptr;
    if (item == nullptr)
        return 0;
    if (IsInSplitPage() && !IsInOrOfContainerPage()) {
        const CString file = LeftTabFile();
        CStringArray keys;
        ReadIniKeyNames(kLeftSplitterSection, keys, file);
        // The marks are all set to 0 first and the chosen tab to 1 afterwards; the other way round
        // the loop would wipe out the new mark.
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            if (const ZovTCItem* other = bar->GetTCItem(static_cast<int>(i)))
                WriteIniString(kLeftSplitterSection, keys[i], other->text + ",0", file);
        CString position;
        position.Format("%d", static_cast<int>(wParam));
        WriteIniString(kLeftSplitterSection, position, item->text + ",1", file);
        // The start page is stored by the tab's text, not by its position, and in a different file
        // from the tabs.
        WriteIniString(kStartPageSection, kStartPageKey, item->text,
                       GetUserPath(kUserPathSettings, 0) + kStartPageFile);
    }
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return 0;
    // The command sent next goes to the frame and names no page, so this page is made the active
    // pane first. The choice above is already saved even when there is no active frame.
    frame->SetActivePane(this);
    if (item->id == kLeftTabItemId && (item->flags & kLeftTabMenuFlag) == 0)
        frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(item->param), 0);
    return 0;
}
