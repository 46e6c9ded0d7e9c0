/*
 * Subclasses the main frame's MDI client window and keeps a row of tabs in step with the page
 * frames inside it and with a named group of layouts in an ini file. The tabs live in a skinned
 * bar made here or in a tab control handed to Attach, and the tab accessors hide which. Attach
 * loads the current group; from then on WindowProc watches frames being activated, created and
 * destroyed, adjusts the tabs under a busy count and restarts a one-shot timer, whose Refresh
 * matches frames to tabs by name. Detach undoes all this and must come before another Attach.
 */
#include "lmr/info/web/tab_manager_wnd.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/web/profile_entry_names.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/tab_control.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

namespace {

constexpr char kOptionsFile[] = "AdvanceFile.cfg";
constexpr char kOptionsSection[] = "Tab设置";
constexpr char kStyleFlagsKey[] = "页面页签管理项";
constexpr char kPlacementKey[] = "页面页签管理排列";
// The leading item that shows and hides the formula tree; only a bar along the top or the left
// edge carries it.
constexpr char kFormulaTreeKey[] = "是否显示公式树项";
constexpr char kGroupFileName[] = "WindowTab.ini";
constexpr char kDynamicItemsSection[] = "TopTabDynamicItem";
constexpr DWORD kDynamicItemFlags = 0x40000000;
// Bit 8 of the style flags keeps the bar's close button away.
constexpr DWORD kNoCloseButtonFlag = 0x100;
// Indexed by the saved placement, so the order is part of the file format: 0 top, 1 bottom, 2
// left, 3 right.
constexpr DWORD kPlacementStyles[] = {CZovCoolTab::kStyleTop, CZovCoolTab::kStyleBottom,
                                      CZovCoolTab::kStyleLeft, CZovCoolTab::kStyleRight};

// The manager's own busy flag while it handles a change of the frames.
class BusyHold {
public:
    // Holds nest, since SetBusy counts. Copying is ruled out because a second destructor would
    // release the same hold twice.
    explicit BusyHold(CTabManagerWnd* manager) : m_manager(manager) { m_manager->SetBusy(true); }
    ~BusyHold() { m_manager->SetBusy(false); }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

private:
    CTabManagerWnd* m_manager;
};

// Tells only that a definition is stored, not that the layout will open; OpenLayoutOfTab still has
// to deal with one that does not.
bool LayoutExists(const CString& name) {
    PageDefineItem definition;
    return GetPageInfoSetting().GetPageInfo(name, &definition) != 0;
}

// The tab options' file, in the user's settings folder.
CString OptionsFile() {
    return GetUserPath(kUserPathSettings, 0) + kOptionsFile;
}

} // namespace

CTabManagerWnd::CTabManagerWnd() = default;

// Detach returns at once when nothing is attached, so an earlier explicit call does no harm.
CTabManagerWnd::~CTabManagerWnd() {
    Detach();
}

// The saved flags go into the bar's style as they are, with one edge added. Flags 0x100 and
// placement 2 give a left bar without a close button; a missing or out-of-range placement, such as
// 7, falls back to the top.
DWORD CTabManagerWnd::ReadBarStyle() {
    const CString file = OptionsFile();
    const DWORD flags = static_cast<DWORD>(ReadIniIntDefault(kOptionsSection, kStyleFlagsKey, 0, file));
    const int placement = ReadIniIntDefault(kOptionsSection, kPlacementKey, 0, file);
    DWORD style =
        flags | (placement >= 0 && placement < 4 ? kPlacementStyles[placement] : CZovCoolTab::kStyleTop);
    // The saved bit is the reverse of the style: clear, which is also the default, means that the
    // button is shown.
    if ((flags & kNoCloseButtonFlag) == 0)
        style |= CZovCoolTab::kStyleCloseButton;
    return style;
}

CString CTabManagerWnd::GroupFile() {
    return GetUserPath(kUserPathSettings, 0) + kGroupFileName;
}

// Read afresh at each call, so a change of group needs no cached copy updated. An empty saved name
// falls back to the first section of the group file, and the result is still empty when the file
// has none, which callers must allow for.
CString CTabManagerWnd::CurrentGroup() {
    CString group = AfxGetApp()->GetProfileString(kGroupSection, kGroupSection, kDefaultGroup);
    if (group.IsEmpty()) {
        CStringArray sections;
        if (ListIniSections(GroupFile(), sections) > 0)
            group = sections[0];
    }
    return group;
}

BOOL CTabManagerWnd::Attach(CMDIFrameWnd* mainFrame, CTabCtrl* tabControl, BOOL relayout) {
    // Subclassing comes last in the condition, so a refused call leaves the client window
    // untouched. A manager that is already attached refuses until Detach.
    if (mainFrame == nullptr || !::IsWindow(mainFrame->m_hWnd) || m_mainFrame != nullptr ||
        mainFrame->m_hWndMDIClient == nullptr || !SubclassWindow(mainFrame->m_hWndMDIClient))
        return FALSE;
    m_mainFrame = mainFrame;
    // A live tab control wins and relayout is then ignored. With neither, the manager stays
    // attached without tabs, group or timer.
    if (tabControl != nullptr && ::IsWindow(tabControl->m_hWnd)) {
        m_tabControl = tabControl;
    } else if (!relayout) {
        m_mainFrame->RecalcLayout();
        return TRUE;
    } else {
        CreateCoolTab();
    }
    // FALSE fills the tabs without closing frames or opening a layout.
    OpenTabGroup(CurrentGroup(), FALSE);
    m_mainFrame->RecalcLayout();
    PlaceAgain();
    RestartRefreshTimer();
    return TRUE;
}

BOOL CTabManagerWnd::Detach() {
    if (m_mainFrame == nullptr)
        return FALSE;
    // The timer goes first, because stopping it needs the window handle that the unsubclassing
    // gives up.
    StopRefreshTimer();
    if (m_coolTab != nullptr && m_coolTab->m_hWnd != nullptr)
        m_coolTab->DestroyWindow();
    m_coolTab.reset();
    m_tabControl = nullptr;
    if (m_hWnd != nullptr)
        UnsubclassWindow();
    // The member is cleared before the main frame lays itself out again; with the client no longer
    // subclassed, that layout reserves no strip for a bar.
    CMDIFrameWnd* frame = m_mainFrame;
    m_mainFrame = nullptr;
    if (::IsWindow(frame->m_hWnd))
        frame->RecalcLayout();
    return TRUE;
}

void CTabManagerWnd::CreateCoolTab() {
    const DWORD style = ReadBarStyle();
    m_coolTab.reset(CZovCoolTab::CreateCoolTab(m_mainFrame, style, kNamePrefix));
    if (m_coolTab == nullptr)
        return;
    // Both conditions matter: the option alone does not bring the item to a bar along the bottom
    // or the right.
    if (ReadIniIntDefault(kOptionsSection, kFormulaTreeKey, 0, OptionsFile()) != 0 &&
        (style & (CZovCoolTab::kStyleTop | CZovCoolTab::kStyleLeft)) != 0)
        m_coolTab->AddMarketTabs(ZovTCItem::kIdLeftToggle, nullptr);
    // Each profile entry gives one link item, its name and its value; an entry with an empty value
    // is skipped.
    for (const CString& name : ReadProfileEntryNames(kDynamicItemsSection)) {
        const CString value = AfxGetApp()->GetProfileString(kDynamicItemsSection, name, "");
        if (!value.IsEmpty())
            m_coolTab->AddLinkItem(kDynamicItemFlags, name, value);
    }
    m_coolTab->SetSkin(nullptr);
}

int CTabManagerWnd::TabCount() const {
    if (m_coolTab != nullptr)
        return m_coolTab->GetItemCount();
    return m_tabControl != nullptr ? m_tabControl->GetItemCount() : 0;
}

// False means there is no such tab and leaves the outputs as they were; the search loops rely on
// this to end. A null frame is a normal result: the tab's layout has not been opened. The plain
// control stores no key, so its caption is returned for both.
bool CTabManagerWnd::GetTab(int index, CString* text, CString* groupKey, HWND* frame, DWORD* flags) const {
    if (m_coolTab != nullptr) {
        const ZovTCItem* item = m_coolTab->GetTCItem(index);
        if (item == nullptr)
            return false;
        *text = item->text;
        *groupKey = item->text2;
        *frame = reinterpret_cast<HWND>(item->param);
        if (flags != nullptr)
            *flags = item->flags;
        return true;
    }
    if (m_tabControl == nullptr || index < 0 || index >= m_tabControl->GetItemCount())
        return false;
    // Holds 259 bytes of caption and the terminating zero.
    char buffer[260] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    if (!m_tabControl->GetItem(index, &item))
        return false;
    *text = buffer;
    *groupKey = buffer;
    *frame = reinterpret_cast<HWND>(item.lParam);
    if (flags != nullptr)
        *flags = 0;
    return true;
}

// The comparison is exact, letter case included, and the first match wins.
int CTabManagerWnd::FindTabByKey(const CString& key) const {
    CString text;
    CString groupKey;
    HWND frame = nullptr;
    for (int i = 0; GetTab(i, &text, &groupKey, &frame); ++i)
        if (groupKey == key)
            return i;
    return -1;
}

int CTabManagerWnd::FindTabByFrame(HWND window) const {
    CString text;
    CString groupKey;
    HWND frame = nullptr;
    // A null window never matches, or else it would find the first tab whose layout is not open.
    for (int i = 0; GetTab(i, &text, &groupKey, &frame); ++i)
        if (frame == window && window != nullptr)
            return i;
    return -1;
}

int CTabManagerWnd::GetSelectedTab() const {
    if (m_coolTab != nullptr)
        return m_coolTab->GetCurSel();
    return m_tabControl != nullptr ? m_tabControl->GetCurSel() : -1;
}

// An index of -1 clears the selection, which is how callers show that the active frame has no tab.
void CTabManagerWnd::SelectTab(int index) {
    if (m_coolTab != nullptr) {
        m_coolTab->SetCurSel(index);
        m_coolTab->Invalidate();
    } else if (m_tabControl != nullptr) {
        m_tabControl->SetCurSel(index);
    }
}

void CTabManagerWnd::RemoveAllTabs() {
    if (m_coolTab != nullptr)
        m_coolTab->DeleteAllItems();
    else if (m_tabControl != nullptr)
        m_tabControl->DeleteAllItems();
}

void CTabManagerWnd::DeleteTab(int index) {
    if (m_coolTab != nullptr)
        m_coolTab->DeleteItem(index);
    else if (m_tabControl != nullptr)
        m_tabControl->DeleteItem(index);
}

// A null frame turns the tab back into one that is not open, and a null text keeps the caption.
// The key is left alone, so a rename must set it separately.
void CTabManagerWnd::SetTabFrame(int index, HWND frame, const CString* text) {
    if (m_coolTab != nullptr) {
        if (ZovTCItem* item = m_coolTab->GetTCItem(index)) {
            item->param = reinterpret_cast<LPARAM>(frame);
            if (text != nullptr)
                item->text = *text;
        }
        return;
    }
    if (m_tabControl == nullptr)
        return;
    TCITEM item{};
    item.mask = TCIF_PARAM | (text != nullptr ? TCIF_TEXT : 0u);
    item.lParam = reinterpret_cast<LPARAM>(frame);
    // The cast is needed because the structure serves reading as well; SetItem only reads the
    // text.
    item.pszText = text != nullptr ? const_cast<char*>(text->GetString()) : nullptr;
    m_tabControl->SetItem(index, &item);
}

// The flags argument governs just the check for duplicates. What the item itself carries follows
// from remember and frame: a tab loaded from a group (remember 1, no frame) gets kKeepTabFlag and
// outlives its frame, while one added for a frame already open gets 0 and goes with it.
void CTabManagerWnd::AddTab(const CString& text, const CString& groupKey, HWND frame, DWORD flags,
                            int remember) {
    if ((flags & kNoDuplicateFlag) != 0 && FindTabByKey(groupKey) >= 0)
        return;
    if (m_coolTab != nullptr) {
        TabInsertRecord record;
        record.text = text;
        record.param = reinterpret_cast<LPARAM>(frame);
        record.position = m_coolTab->GetItemCount();
        const int index = m_coolTab->InsertItem(record);
        if (ZovTCItem* item = m_coolTab->GetTCItem(index)) {
            item->text2 = groupKey;
            item->flags = remember != 0 && frame == nullptr ? kKeepTabFlag : 0;
        }
        m_coolTab->RecalcLayout(-1);
        return;
    }
    if (m_tabControl == nullptr)
        return;
    m_tabControl->InsertItem(TCIF_TEXT | TCIF_PARAM, m_tabControl->GetItemCount(), text, 0,
                             reinterpret_cast<LPARAM>(frame));
    // Only the plain control's branch writes to the group; on the skinned bar that is left to the
    // caller.
    if (remember == 1)
        AddToCurrentGroup(groupKey);
}

void CTabManagerWnd::AddLayoutTab(const CString& layout, HWND frame) {
    AddTab(layout, layout, frame, kNoDuplicateFlag, 1);
    // Written even when the tab was already there, because AddTab returns early for a duplicate
    // and does not write for the skinned bar.
    AddToCurrentGroup(layout);
    RestartRefreshTimer();
}

void CTabManagerWnd::AddToCurrentGroup(const CString& name) {
    const CString group = CurrentGroup();
    if (!group.IsEmpty() && !name.IsEmpty())
        WriteIniString(group, name, name, GroupFile());
}

void CTabManagerWnd::RemoveFromCurrentGroup(const CString& name) {
    const CString group = CurrentGroup();
    // The null value removes the entry. An empty name is kept out, as it names no single entry.
    if (!group.IsEmpty() && !name.IsEmpty())
        WriteIniString(group, name, nullptr, GroupFile());
}

void CTabManagerWnd::RecordFrameInGroup(CWnd* frame) {
    if (auto* page = dynamic_cast<CPageFrameBase*>(frame))
        AddToCurrentGroup(page->GetPageDefinition().name);
}

// Replaces all tabs with the entries of the group, where an entry's name becomes the key and its
// value the caption and layout. With openFirst it also closes the page frames that agree and opens
// the first usable layout. An empty name changes nothing.
void CTabManagerWnd::OpenTabGroup(const CString& group, BOOL openFirst) {
    if (group.IsEmpty())
        return;
    RemoveAllTabs();
    if (m_coolTab != nullptr)
        m_coolTab->SetLabelTexts(GroupFile(), group);
    const CString file = GroupFile();
    CStringArray keys;
    CStringArray values;
    ListIniKeys(file, group, keys, &values);
    CString first;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        if (keys[i].IsEmpty() || values[i].IsEmpty())
            continue;
        // Entries of deleted layouts are pruned on the way. The loop walks the arrays read
        // beforehand, so changing the file does not disturb it.
        if (!LayoutExists(values[i])) {
            WriteIniString(group, keys[i], nullptr, file);
            continue;
        }
        if (openFirst && first.IsEmpty())
            first = values[i];
        AddTab(values[i], keys[i], nullptr, 0, 1);
    }
    if (openFirst && m_mainFrame != nullptr) {
        // Read before the frames close, since afterwards the page that shows the instrument may be
        // gone.
        const StockUserInfo* shown = ShownInstrument();
        if (auto* main = dynamic_cast<CMainFrame*>(m_mainFrame))
            main->CloseOtherPageFrames(nullptr);
        if (CUOChildFrame* frame = first.IsEmpty() ? nullptr : OpenNamedLayout(first, FALSE)) {
            ShowInstrument(frame, shown);
            frame->RequestPageData();
        }
    }
    // CurrentGroup reads this entry back, so the group is found again at the next start.
    AfxGetApp()->WriteProfileString(kGroupSection, kGroupSection, group);
}

const StockUserInfo* CTabManagerWnd::ShownInstrument() {
    return GetActivePageStock();
}

// With no instrument the frame is left as it opened; the frame itself must not be null when there
// is one.
void CTabManagerWnd::ShowInstrument(CUOChildFrame* frame, const StockUserInfo* shown) {
    if (CViewCutPage* page = shown != nullptr ? frame->GetCurrentPage() : nullptr)
        page->ChangeCode(CViewCutPage::kCodeGridRow, shown, 1, 0);
}

// Counts instead of storing a flag, so an inner hold cannot end an outer one: 0, 1, 2, 1, 0. A
// surplus release stays at 0.
void CTabManagerWnd::SetBusy(bool busy) {
    m_busy = busy ? m_busy + 1 : (m_busy > 0 ? m_busy - 1 : 0);
}

void CTabManagerWnd::Refresh() {
    // A refresh skipped for being busy is not lost: each handler that holds the count restarts the
    // timer before it returns.
    if (m_busy != 0 || m_mainFrame == nullptr || m_hWnd == nullptr)
        return;
    CWnd* active = m_mainFrame->MDIGetActive();
    int activeTab = -1;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The client can have children that are not page frames; they fail the cast and are passed
        // over.
        auto* frame = dynamic_cast<CPageFrameBase*>(CWnd::FromHandlePermanent(child));
        if (frame == nullptr)
            continue;
        const CString& name = frame->GetPageDefinition().name;
        const int index = FindTabByKey(name);
        if (index < 0)
            continue;
        if (frame->IsWindowVisible()) {
            CString text;
            CString key;
            HWND recorded = nullptr;
            GetTab(index, &text, &key, &recorded);
            // A frame already recorded is kept, so of two visible frames with one layout name the
            // first one found holds the tab. The caption is written only if it differs.
            if (text != name || recorded == nullptr)
                SetTabFrame(index, recorded != nullptr ? recorded : child, text != name ? &name : nullptr);
        }
        if (frame == active)
            activeTab = index;
    }
    // Stays -1, clearing the selection, when no page frame with a tab is active.
    SelectTab(activeTab);
}

// Each restart pushes the moment back, so a burst of frame changes ends in a single Refresh. The
// object's address serves as the timer id, which tells it apart from other timers on this window.
void CTabManagerWnd::RestartRefreshTimer() {
    if (m_hWnd == nullptr)
        return;
    StopRefreshTimer();
    m_refreshTimer = SetTimer(reinterpret_cast<UINT_PTR>(this), kRefreshMillis, nullptr) != 0;
}

void CTabManagerWnd::StopRefreshTimer() {
    if (m_refreshTimer != 0 && m_hWnd != nullptr)
        KillTimer(reinterpret_cast<UINT_PTR>(this));
    m_refreshTimer = 0;
}

// Changes the proposed position before it takes effect, so the client never covers the bar. If bar
// height and extra make 30, a client proposed at y 0 with height 600 under a top bar gets y 30 and
// height 570; a bottom bar leaves y at 0. Without a new size there is nothing to cut from.
void CTabManagerWnd::ReserveStrip(WINDOWPOS* place) {
    if (m_coolTab == nullptr || place == nullptr || (place->flags & SWP_NOSIZE) != 0)
        return;
    const DWORD style = m_coolTab->GetStyle();
    CRect strip(place->x, place->y, place->x + place->cx, place->y + place->cy);
    if ((style & CZovCoolTab::kStyleBottom) != 0) {
        strip.top = strip.bottom - (m_coolTab->GetBarHeight() + kStripExtraHeight);
        place->cy -= strip.Height();
    } else if ((style & CZovCoolTab::kStyleLeft) != 0) {
        strip.right = strip.left + kSideStripWidth;
        place->x += kSideStripWidth;
        place->cx -= kSideStripWidth;
    } else if ((style & CZovCoolTab::kStyleRight) != 0) {
        strip.left = strip.right - kSideStripWidth;
        place->cx -= kSideStripWidth;
    } else {
        strip.bottom = strip.top + m_coolTab->GetBarHeight() + kStripExtraHeight;
        place->y += strip.Height();
        place->cy -= strip.Height();
    }
    // The strip needs no conversion: bar and client are both placed within the main frame.
    m_coolTab->MoveWindow(strip);
}

// Sets the present rectangle once more, so that WM_WINDOWPOSCHANGING comes and ReserveStrip places
// the bar. The rectangle is in screen coordinates at first and has to be converted to the
// parent's.
void CTabManagerWnd::PlaceAgain() {
    CRect place;
    GetWindowRect(&place);
    m_mainFrame->ScreenToClient(&place);
    SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTabManagerWnd::PaintBorder() {
    CWindowDC dc(this);
    CRect outer;
    GetWindowRect(&outer);
    // A window DC has its origin at the window's own corner, so the screen rectangle is moved to
    // 0,0.
    outer.OffsetRect(-outer.left, -outer.top);
    const ColorProperty* inner = GetPublicData()->GetColorProperty(kInnerBorderColourId);
    dc.Draw3dRect(&outer, kOuterBorder, kOuterBorder);
    outer.DeflateRect(1, 1);
    // Without a configured colour both one-pixel frames are drawn alike.
    const COLORREF innerColour = inner != nullptr ? inner->colour : kOuterBorder;
    dc.Draw3dRect(&outer, innerColour, innerColour);
}

// On the plain control a closed frame takes its tab and its group entry along. On the skinned bar
// the entry stays, and a tab with kKeepTabFlag stays too, without its frame, so that a click opens
// the layout again.
void CTabManagerWnd::OnMdiDestroy(HWND frame) {
    const int index = FindTabByFrame(frame);
    if (index < 0)
        return;
    if (m_coolTab == nullptr) {
        CString text;
        CString key;
        HWND recorded = nullptr;
        GetTab(index, &text, &key, &recorded);
        DeleteTab(index);
        RemoveFromCurrentGroup(key);
        return;
    }
    if ((m_coolTab->GetTCItem(index)->flags & kKeepTabFlag) != 0)
        SetTabFrame(index, nullptr, nullptr);
    else
        DeleteTab(index);
}

LRESULT CTabManagerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MDIACTIVATE: {
        const BusyHold hold(this);
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Looked up after the default handling; a frame that no tab knows yet clears the selection
        // until Refresh finds it by name.
        SelectTab(FindTabByFrame(reinterpret_cast<HWND>(wParam)));
        RestartRefreshTimer();
        return result;
    }
    case WM_MDICREATE: {
        const BusyHold hold(this);
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // A frame just created has no tab recorded, so the old selection would point at the wrong
        // page.
        if (result != 0)
            SelectTab(-1);
        RestartRefreshTimer();
        return result;
    }
    case WM_MDIDESTROY: {
        const BusyHold hold(this);
        // Runs ahead of the default handling, while the frame's window still exists.
        OnMdiDestroy(reinterpret_cast<HWND>(wParam));
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        RestartRefreshTimer();
        return result;
    }
    case WM_NCPAINT:
        PaintBorder();
        // The default painting is skipped, or it would draw its own edge over this border.
        return 0;
    case WM_WINDOWPOSCHANGING:
        ReserveStrip(reinterpret_cast<WINDOWPOS*>(lParam));
        // Goes on to the default handling, which must see the changed position.
        break;
    case WM_TIMER:
        // Other timers of the client window pass through. Stopping this one before the refresh
        // makes it fire once per restart.
        if (wParam == reinterpret_cast<UINT_PTR>(this)) {
            StopRefreshTimer();
            Refresh();
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
