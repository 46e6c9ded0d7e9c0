// What the mouse does on a tab bar and which notice the owner hears of it: a click selects a tab
// (-1), a double click (-2), a leading item's click (-3) and right click (-5), the mouse over a tab
// (-6, with a strategy tab's caption as the main window's tip), a right click elsewhere
// ("BCGM_ONRBUP_ACTIVE_TAB", -7) and a close request (-8). A tab of a page group can be dragged
// (nothing moves); the side buttons pop the tab, layout and order menus; the "自定" item hands the
// choice of a market to the report host the bar serves.
#include "lmr/views/zov_cool_tab.h"
#include "lmr/views/zov_cool_tab_menus.h"

#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/external_order_menu.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_type_maps.h"
#include "lmr/views/skinned_popup_menu.h"

#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/profile.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"

#include <algorithm>

namespace {
constexpr const char* kGroupProfileSection = "TAB页面分组";
constexpr const char* kGroupFile = "Setting\\WindowTab.ini";
constexpr const char* kSelfBlockTabText = "十";
constexpr const char* kSelfBlockTabKey = "82;300;6000;自选";
// The formula library's code for one formula chosen from a list.
constexpr WPARAM kDragFormulaFromMenu = 4098;
// Ids of the overflow-menu entries the overflow tab offers.
constexpr int kMenuEntryIds[] = {-3, 0, -6};
constexpr int kEntryByParam = -6;
constexpr const char* kMiniIndexTabs[] = {"迷你道琼斯", "迷你标准普尔", "迷你纳斯达克"};
constexpr UINT kMiniIndexOffset = 136;
// A bit tested in a right item's id, not in its flags.
constexpr DWORD kRightItemRedrawn = 0x200000;
constexpr int kMarkerWidth = 8;
// The leading items of the formula lists ("指标", "模板", "VIP指标") only notify their owner.
constexpr int kIndicatorTabsId = 0x2000000;
constexpr int kTemplateTabsId = 0x4000000;
constexpr int kVipIndicatorTabsId = 0x8000000;
} // namespace

// Does nothing while no service fills LayoutSaveAs.
void SaveLayoutAsNamed(const CString& name) {
    if (LayoutSaveAs)
        LayoutSaveAs(name);
}

// Works on the rectangles stored in the items, so it is only as current as their last placement.
// PtInRect leaves out the right and bottom edges, so a point where two items meet belongs to the
// right-hand one.
int CZovCoolTab::HitLeading(CPoint point) const {
    for (size_t i = 0; i < m_leading.size(); ++i)
        if (m_leading[i] != nullptr && m_leading[i]->rect.PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

int CZovCoolTab::HitRight(CPoint point) const {
    for (size_t i = 0; i < m_rightItems.size(); ++i)
        if (m_rightItems[i] != nullptr && m_rightItems[i]->rect.PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

int CZovCoolTab::HitTab(CPoint point) const {
    // The current tab lies over its neighbours, so it is found first.
    if (const ZovTCItem* current = GetTCItem(m_nCurrent); current != nullptr && current->rect.PtInRect(point))
        return m_nCurrent;
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] != nullptr && m_tabs[i]->rect.PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

// Without a close image no tab can be closed by its cross. The search runs from the first visible
// tab up to and including the right menu's anchor, or to the last tab when there is no anchor.
// Callers ask this before HitTab, so the cross wins over the tab.
int CZovCoolTab::HitClose(CPoint point) const {
    if (!m_close.image.IsValid())
        return -1;
    int last = m_rightMenu.anchor >= 0 ? m_rightMenu.anchor : static_cast<int>(m_tabs.size()) - 1;
    for (int i = std::max<int>(0, m_nFirstVisible); i <= last; ++i)
        if (const ZovTCItem* item = GetTCItem(i); item != nullptr && item->closeRect.PtInRect(point))
            return i;
    return -1;
}

// Tests only x, so the point must already be known to lie in the item. With a right edge of 100
// and a drop width of 12, the arrow begins at x = 88.
BOOL CZovCoolTab::OnDropArrow(ZovTCItem* item, CPoint point) const {
    return item->IsGroupTab() && item->dropWidth > 0 && point.x >= item->rect.right - item->dropWidth;
}

// Offers the tabs from first up to but not including end, where -1 stands for the start or the end
// of the list. The result is the chosen index plus one, because TrackPopupMenu uses 0 for a menu
// that was dismissed: tab 4 comes back as 5.
int CZovCoolTab::PopupItemMenu(int first, int end) {
    if (first == -1)
        first = 0;
    if (end == -1)
        end = static_cast<int>(m_tabs.size());
    end = std::min(end, static_cast<int>(m_tabs.size()));
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    for (int i = std::max(0, first); i < end; ++i) {
        const ZovTCItem* item = GetTCItem(i);
        if (item == nullptr)
            continue;
        CString text;
        text.Format("%i、%s", i + 1, static_cast<LPCSTR>(item->text.Left(256)));
        menu.AppendMenu(MF_STRING | (i == m_nCurrent ? MF_CHECKED : 0), static_cast<UINT_PTR>(i + 1), text);
    }
    POINT at{};
    ::GetCursorPos(&at);
    int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this);
    if (chosen > 0)
        SetCurSel(chosen - 1, TRUE);
    return chosen;
}

// PopupItemMenu has already made the tab current; the owner is told the zero-based index, hence
// the subtraction.
void CZovCoolTab::SelectByMenu(int first, int end) {
    if (int chosen = PopupItemMenu(first, end); chosen > 0)
        NotifyOwner(kTabNotifySelect, static_cast<WPARAM>(chosen - 1));
}

void CZovCoolTab::PopupOverflowMenu() {
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // Borrowed pointers into m_menuItems, in the order the menu shows them, so that a position
    // here is a position in the menu.
    std::vector<const ZovTCItem*> entries;
    const ZovTCItem* current = GetCurTCItem();
    for (const auto& item : m_menuItems) {
        if (item == nullptr || std::find(std::begin(kMenuEntryIds), std::end(kMenuEntryIds), item->id) ==
                                   std::end(kMenuEntryIds))
            continue;
        BOOL isCurrent = current != nullptr && current->param == item->param && current->text == item->text;
        // The param serves as the command id, so an entry with param 0 could not be told from a
        // dismissed menu. When two entries share a param, the lookup below finds the first.
        menu.AppendMenu(MF_STRING | (isCurrent ? MF_CHECKED : 0), static_cast<UINT_PTR>(item->param),
                        item->text);
        entries.push_back(item.get());
    }
    POINT at{};
    ::GetCursorPos(&at);
    int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this);
    CPageFrameBase* frame = GetActiveChildFrame();
    if (chosen == 0 || frame == nullptr)
        return;
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [chosen](const ZovTCItem* item) { return item->param == chosen; });
    if (entry == entries.end())
        return;
    // LayoutHorizontal copies the folded tabs from m_nLastVisible on, so adding the position gives
    // the tab's own index as long as no entry was skipped. With m_nLastVisible 5, the third entry
    // becomes tab 7.
    m_nCurrent = static_cast<short>(m_nLastVisible + (entry - entries.begin()));
    // Such an entry stands for a tab of this bar, so the view is told the tab's index. The other
    // entries go to the frame with their param instead.
    if ((*entry)->id == kEntryByParam) {
        int index = FindItemByParam((*entry)->param);
        if (index < 0)
            return;
        if (CWnd* view = frame->GetActiveView()) {
            // The struct lives on the stack, which is why the message is sent and not posted.
            TabNotifyInfo info{kTabNotifySelect, this};
            view->SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(&info));
        }
        return;
    }
    frame->SendMessage(messages::CompileDragDataMessage(), kDragFormulaFromMenu, static_cast<LPARAM>(chosen));
}

// A result other than 0 tells OnLButtonDown not to remember the leading item as chosen. Links and
// groups return at once, so the owner gets no notice for them.
int CZovCoolTab::RunItemAction(ZovTCItem* item, int code) {
    int result = 0;
    switch (item->id) {
    case ZovTCItem::kIdLink:
        // Link items open their page or address through the frame's link opener.
        return OpenTabLink(item->text2);
    case ZovTCItem::kIdGroup:
        return OnDropClick(item);
    case ZovTCItem::kIdLeftToggle:
        // Flipped before the command is sent, so the new state is in place while the owner handles
        // it.
        item->param = item->param != 0 ? 0 : 1;
        if (CWnd* owner = GetParent())
            owner->SendMessage(WM_COMMAND, kInfoTreeBarCommand, 0);
        Invalidate();
        break;
    case ZovTCItem::kIdBlockGroup:
    case kIndicatorTabsId:
    case kTemplateTabsId:
    case kVipIndicatorTabsId:
        break;
    default:
        // The market tabs drop their market's menu down at the cursor.
        if (MarketMenuShower) {
            POINT at{};
            ::GetCursorPos(&at);
            result = MarketMenuShower(GetActiveChildFrame(), at, item->id, item->flags, item->text);
        }
        break;
    }
    // The notice carries the item's address, whereas the select and close notices carry an index.
    NotifyOwner(code, reinterpret_cast<WPARAM>(item));
    return result;
}

// Runs its own message loop until the left button is released, the right one is pressed, Escape is
// hit or the capture is lost. The message that ends it is not dispatched, and mouse moves over the
// bar are dropped, so no hover notices are sent meanwhile.
void CZovCoolTab::RunTabDragLoop() {
    SetCapture();
    MSG msg{};
    BOOL quit = FALSE;
    // Another window taking the capture ends the drag too, once the message in hand is done.
    while (::GetCapture() == m_hWnd) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            quit = TRUE;
            break;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        // The mouse moves nothing: a drag never reorders the group.
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == m_hWnd)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // GetMessage has taken WM_QUIT off the queue here, so it is posted again with its exit code;
    // otherwise the program's outer loop would never see it.
    if (quit)
        ::PostQuitMessage(static_cast<int>(msg.wParam));
}

// Takes a rectangle in the bar's client coordinates and hangs the menu from its lower left corner.
// The frame is looked up once, so the entries offered and the target of the command rest on the
// same answer.
void CZovCoolTab::PopupLayoutMenu(const CRect& under) {
    CPageFrameBase* frame = GetActiveChildFrame();
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AppendLayoutMenu(&menu, frame != nullptr);
    CPoint at(under.left, under.bottom);
    ClientToScreen(&at);
    const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this);
    if (chosen == 0)
        return;
    // The chosen layout command goes to the frame; without one a new layout is saved under a name
    // the user gives, and the layouts are opened from the main window.
    if (frame != nullptr)
        frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
    else if (chosen != kNewLayoutCommand) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
    } else {
        SaveLayoutAsNamed(CString());
    }
}

// Takes screen coordinates, unlike PopupLayoutMenu. Gives 1 once a command was chosen, even when
// no frame is there to receive it, and 0 when no menu opened or it was dismissed.
int CZovCoolTab::PopupTabLayoutMenu(int x, int y, int index) {
    const ZovTCItem* tab = GetTCItem(index);
    CMenu menu;
    if (tab == nullptr || !menu.CreatePopupMenu())
        return 0;
    // The third text names the layout when it is set; otherwise the caption does.
    const CString layout = tab->text3.IsEmpty() ? tab->text : tab->text3;
    // A name that has a page id belongs to one of the program's own pages, which has no layout
    // menu.
    if (LookupPageIdByFileName(layout) != 0)
        return 0;
    const BOOL designing = GetPublicData()->TestOptionBits(0, kLayoutDesignOption) != 0;
    AppendTabLayoutMenu(&menu, designing);
    const UINT chosen = TrackSkinnedPopupMenu(this, &menu, x, y, TPM_RETURNCMD | TPM_LEFTALIGN, 0);
    if (chosen == 0)
        return 0;
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
    return 1;
}

// The caller has already set the current tab to -1, so the index that was current is passed along.
// Without a chooser that tab is simply selected again.
void CZovCoolTab::ChooseCustomMarket(int remembered) {
    if (CustomMarketChooser)
        CustomMarketChooser(this, remembered);
    else
        SetCurSel(remembered, TRUE);
}

void CZovCoolTab::PopupMoreMenu() {
    CWnd* main = AfxGetMainWnd();
    CMenu menu;
    if (main == nullptr || !menu.CreatePopupMenu())
        return;
    AppendReportTabsMoreMenu(&menu);
    POINT at{};
    ::GetCursorPos(&at);
    // Posted, so the command is handled only after OnRButtonDown has made the pressed tab the
    // current one.
    if (const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this); chosen != 0)
        main->PostMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

// Items without an indicator caption show no tip. The area is the item's rectangle grown by one on
// each side, so 10 to 50 becomes 9 to 51, still in the bar's client coordinates.
void CZovCoolTab::ShowCaptionTip(const ZovTCItem* item) {
    const CString caption = GetIndicatorCaption(item->text);
    if (caption.IsEmpty())
        return;
    CRect over = item->rect;
    over.InflateRect(1, 1);
    GetPublicData()->SendToMainFrame(this, kCaptionTipId, CString(), caption, over.left, over.top, over.right,
                                     over.bottom);
}

// The areas are tested in a fixed order and the first hit ends the handling: leading items, right
// items, the add button, the two list menus, the close crosses and last the tabs.
void CZovCoolTab::OnLButtonDown(UINT, CPoint point) {
    if (int leading = HitLeading(point); leading >= 0) {
        // No tab is current while a leading item is in use, so the old index is kept for the
        // custom market choice, which may have to restore it.
        const int remembered = m_nCurrent;
        m_nCurrent = -1;
        ZovTCItem* item = m_leading[static_cast<size_t>(leading)].get();
        if (item->id == ZovTCItem::kIdCustomMarket) {
            ChooseCustomMarket(remembered);
            return;
        }
        // Only an action that returned 0 makes the item the chosen one and stores its index in the
        // settings file. The current tab is -1 by now, so the layout call does not scroll a side
        // bar.
        if (RunItemAction(item, kTabNotifyLeadingClick) == 0) {
            CString index;
            index.Format("%i", leading);
            ::WritePrivateProfileString(kSettingsSection, kSelectedLeadingKey, index,
                                        GetAdvanceFileCfgPath());
            m_nHotLeading = static_cast<short>(leading);
            RecalcLayout(m_nCurrent);
        }
        return;
    }
    if (int right = HitRight(point); right >= 0) {
        ZovTCItem* item = m_rightItems[static_cast<size_t>(right)].get();
        if (item->id & kRightItemRedrawn)
            Invalidate();
        RunItemAction(item, kTabNotifyLeadingClick);
        return;
    }
    if (m_add.rect.PtInRect(point) && (m_dwStyle & kStyleAddButton)) {
        OnButtonCommand(kCommandAdd);
        return;
    }
    if (m_leftMenu.anchor >= 0 && m_leftMenu.rect.PtInRect(point)) {
        // Offers the tabs scrolled off at the start: with first visible tab 3, these are tabs 0, 1
        // and 2.
        SelectByMenu(0, m_nFirstVisible);
        return;
    }
    if (m_rightMenu.anchor >= 0 && m_rightMenu.rect.PtInRect(point)) {
        SelectByMenu(m_rightMenu.anchor, -1);
        return;
    }
    if (int closing = HitClose(point); closing >= 0) {
        CString section = AfxGetApp() != nullptr
                              ? AfxGetApp()->GetProfileString(kGroupProfileSection, kGroupProfileSection, "")
                              : CString();
        // A null value makes WritePrivateProfileString delete the key, which drops the tab from
        // its stored group. The text is read from the item, so this must come before DeleteItem.
        if (!section.IsEmpty())
            ::WritePrivateProfileString(section, GetTCItem(closing)->text, nullptr,
                                        GetAppPath() + kGroupFile);
        // The owner hears of the closing while the tab still exists, so the index it gets still
        // means that tab.
        NotifyOwner(kTabNotifyClose, static_cast<WPARAM>(closing));
        DeleteItem(closing);
        return;
    }
    int index = HitTab(point);
    ZovTCItem* item = GetTCItem(index);
    if (item == nullptr)
        return;
    // Both the text and the key must match. This tab starts the creation of a block and never
    // becomes current by a click.
    if (item->text == kSelfBlockTabText && item->text3 == kSelfBlockTabKey) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, kCreateBlockCommand, 0);
        return;
    }
    // Only a bar with both a group file and a section is draggable. The loop returns on release,
    // and the press is then handled below as an ordinary click.
    if (!m_groupFile.IsEmpty() && !m_groupSection.IsEmpty())
        RunTabDragLoop();
    for (const char* mini : kMiniIndexTabs)
        if (item->text == mini)
            if (CWnd* main = AfxGetMainWnd()) {
                CString text;
                text.Format("3&%s", static_cast<LPCSTR>(item->text));
                // Sent, not posted, because the text is a local string. The click then goes on to
                // select the tab as usual.
                main->SendMessage(messages::GetMainWindowMessage(),
                                  messages::GetMainWindowMessage() + kMiniIndexOffset,
                                  reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
            }
    // Tested before the check for the current tab, so the arrow of the tab already chosen still
    // opens its menu.
    if (OnDropArrow(item, point)) {
        OnDropClick(item);
        return;
    }
    // A click on the current tab is ignored unless its flag asks for it, so the owner gets no
    // repeated select notice.
    if (index == m_nCurrent && !(item->flags & ZovTCItem::kFlagActsWhenCurrent))
        return;
    // PopupOverflowMenu sets the current tab itself. The notice below carries the index of the
    // pressed tab, not that of the menu's choice.
    if (item->flags & ZovTCItem::kFlagOpensOverflowMenu)
        PopupOverflowMenu();
    else
        m_nCurrent = static_cast<short>(index);
    Invalidate();
    NotifyOwner(kTabNotifySelect, static_cast<WPARAM>(index));
}

// Unlike a single click this tests no leading items, crosses or arrows, and it notifies even when
// the tab is already current.
void CZovCoolTab::OnLButtonDblClk(UINT, CPoint point) {
    int index = HitTab(point);
    if (GetTCItem(index) == nullptr)
        return;
    m_nCurrent = static_cast<short>(index);
    Invalidate();
    NotifyOwner(kTabNotifyDoubleClick, static_cast<WPARAM>(index));
}

void CZovCoolTab::OnMouseMove(UINT, CPoint point) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    short hot = -1;
    if (HitLeading(point) >= 0) {
        m_nHotClose = -1;
    } else if (int closing = HitClose(point); closing >= 0) {
        m_nHotClose = static_cast<short>(closing);
        // The tab under the cross keeps its hot state, so its highlight does not go out when the
        // mouse reaches the cross.
        hot = m_nHot;
    } else if (int index = HitTab(point); index >= 0) {
        hot = static_cast<short>(index);
        NotifyOwner(kTabNotifyHover, reinterpret_cast<WPARAM>(GetTCItem(index)));
        ShowCaptionTip(GetTCItem(index));
    }
    m_nHot = hot;
    Invalidate();
    // Windows reports one leave per request, so tracking is asked for again after each leave. If
    // the call fails the flag stays false and the next move tries again.
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTrackingLeave = ::TrackMouseEvent(&track);
    }
}

// Clearing the flag lets the next mouse move ask for tracking again.
LRESULT CZovCoolTab::OnMouseLeave(WPARAM, LPARAM) {
    m_bTrackingLeave = FALSE;
    m_nHot = -1;
    m_nHotClose = -1;
    Invalidate();
    return 0;
}

// The markers at both ends open the tab lists and win over the items. Only the branch for a bar
// led by the my-blocks item returns early; the others go on to the base class.
void CZovCoolTab::OnRButtonDown(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    const ZovTCItem* firstVisible = GetTCItem(m_nFirstVisible);
    if ((m_dwStyle & kStyleRightMarker) && point.x >= client.right - kMarkerWidth) {
        SelectByMenu(m_nLastVisible, -1);
    } else if ((m_dwStyle & kStyleLeftMarker) && firstVisible != nullptr &&
               point.x >= firstVisible->rect.left - 24 &&
               point.x < firstVisible->rect.left - 24 + kMarkerWidth) {
        SelectByMenu(0, m_nFirstVisible);
    } else if (int leading = HitLeading(point); leading >= 0) {
        RunItemAction(m_leading[static_cast<size_t>(leading)].get(), kTabNotifyLeadingRightClick);
    } else if (const int index = HitTab(point); index >= 0 && !m_leading.empty() &&
                                                m_leading.front() != nullptr &&
                                                m_leading.front()->text == kSelfBlockTabText) {
        PopupMoreMenu();
        const ZovTCItem* current = GetCurTCItem();
        // Both the old text and the old index must be taken before m_nCurrent changes.
        m_previousText = current != nullptr ? current->text : CString();
        const int previous = m_nCurrent;
        m_nCurrent = static_cast<short>(index);
        Invalidate();
        // A result of 0 means the press was not dealt with there, and then the owner gets the
        // ordinary select notice.
        if (OnTabMouse(index, previous, WM_RBUTTONDOWN) == 0)
            NotifyOwner(kTabNotifySelect, static_cast<WPARAM>(index));
        return;
    } else {
        NotifyOwner(kTabNotifyRightClickOutside, static_cast<WPARAM>(kTabNotifyRightClickOutside));
    }
    CViewTabBar::OnRButtonDown(flags, point);
}

void CZovCoolTab::OnSize(UINT type, int cx, int cy) {
    CViewTabBar::OnSize(type, cx, cy);
    if (InListBoxMode()) {
        m_pListBox->MoveWindow(0, 0, cx, cy);
        return;
    }
    // Scrolling starts over from the first tab, and a side bar then scrolls only as far as the
    // current tab needs.
    m_nFirstVisible = 0;
    RecalcLayout(m_nCurrent);
    PlaceAttachedBar();
    // The extra window starts at x = 400 and takes the width left of the right area: with cx 900
    // and an area of 97, 900 - 97 - 3 - 400 = 400. A narrow bar gives 0, not a negative width.
    if (m_pExtraWindow != nullptr && ::IsWindow(m_pExtraWindow->m_hWnd))
        m_pExtraWindow->MoveWindow(400, 3, std::max(0, cx - GetRightAreaWidth() - 3 - 400),
                                   std::max(0, cy - 5));
}

void CZovCoolTab::OnButtonCommand(UINT id) {
    switch (id) {
    case kButtonSecondMenu:
    case kButtonMenu:
    case kButtonTabsList:
        SelectByMenu(0, -1);
        break;
    case kButtonClose:
        // Only asks the owner; unlike a click on a tab's cross it deletes nothing here. The signed
        // cast keeps an index of -1 recognisable as -1.
        NotifyOwner(kTabNotifyClose, static_cast<WPARAM>(static_cast<LONG_PTR>(m_nCurrent)));
        break;
    case kButtonPhone:
        if (CExtButtonTab* button = GetSideButton(id))
            button->RunAction();
        break;
    case kButtonSettings:
        if (NewsSettingsRunner)
            NewsSettingsRunner();
        break;
    case kButtonLayout2:
        if (CExtButtonTab* button = GetSideButton(id)) {
            CRect rect;
            button->GetWindowRect(&rect);
            // PopupLayoutMenu expects client coordinates, so the button's screen rectangle is
            // converted first. The add button's rectangle is in client coordinates already.
            ScreenToClient(&rect);
            PopupLayoutMenu(rect);
        }
        break;
    case kCommandAdd:
        PopupLayoutMenu(m_add.rect);
        break;
    case kButtonLayout:
        if (CExtButtonTab* button = GetSideButton(id)) {
            CRect rect;
            button->GetWindowRect(&rect);
            // This menu is placed by screen coordinates, so the window rectangle is passed
            // unconverted.
            PopupTabLayoutMenu(rect.left, rect.bottom, m_nCurrent);
        }
        break;
    case kButtonOrder:
        if (CExtButtonTab* button = GetSideButton(id)) {
            CRect rect;
            button->GetWindowRect(&rect);
            ShowExternalOrderMenu(this, rect.left, rect.bottom);
        }
        break;
    default:
        break;
    }
}
