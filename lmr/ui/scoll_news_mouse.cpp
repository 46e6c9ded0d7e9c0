// What the user does with the news bar: a click (or every second click) opens the item under the
// pointer, dragging scrolls the strip by hand and sets the direction it scrolls on in, a floating
// bar moves by its grip, and the menu switches sources, modes, columns and docking.
#include "lmr/ui/scoll_news_ctrl.h"
#include "lmr/ui/scoll_news_shared.h"
#include "lmr/ui/scoll_set_sheet.h"

#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/grid/column_dictionary.h"

#include "common/controls/zov_menu.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_table.h"
#include "platform/window/window_api.h"

#include <algorithm>

namespace {

constexpr UINT kMenuResource = 115;
// Three id ranges share one menu. An announcement's command is 1080 plus its index in the bar's
// list, and a column's command is the column id itself, so PerformMenuCommand tests those ranges
// before it switches on the fixed commands.
enum MenuCommand : UINT {
    kNewsCommand = 1,
    kStocksCommand = 2,
    kUnusedFlagCommand = 3,
    kLinesCommand = 4,
    kFloatCommand = 5,
    kActivateCommand = 6,
    kHideMainCommand = 7,
    kExitCommand = 8,
    kSheetCommand = 20,
    kAnnouncementsCommand = 30,
    kFirstAnnouncementCommand = 1080,
    kFirstColumnCommand = 10000,
    kLastColumnCommand = 10100,
};
constexpr WPARAM kOpenStock = 0x1000;
constexpr WPARAM kOpenLink = 0x100B;
constexpr WPARAM kChooseBlock = 1;
constexpr WPARAM kRenewQuotes = 43;
constexpr DWORD kQuickDragMillis = 100;
constexpr int kMainWindowPopup = 1;
constexpr int kFloatingWidth = 400;
constexpr UINT kNameColumn = 10047;
// These ids are left out of the list of columns that can be added. One that is already shown still
// gets its checked entry, except the name column, which the menu offers in neither list and so
// cannot switch off.
constexpr UINT kHiddenColumns[] = {10047, 10058, 10068, 10073, 10074};

const platform::MenuTableRegistrar kBarMenu(
    kMenuResource,
    {{"滚动新闻",
      {{"数据追踪",
        {{kNewsCommand, "滚动新闻"},
         {kStocksCommand, "板块/自选股"},
         {kAnnouncementsCommand, "当前实时公告"}}},
       {"主窗口",
        {{kActivateCommand, "激活主窗口"}, {kHideMainCommand, "隐藏主窗口"}, {kExitCommand, "退出主程序"}}},
       {kLinesCommand, "多行模式"},
       {kFloatCommand, "浮动显示"},
       {kSheetCommand, "高级设置"}}}});

// The words are read as signed, because the captured mouse also reports points left of or above
// the window. An x of -5 arrives as 65531 and must become -5 again for the drag distance to be
// right.
CPoint PointOf(const MSG& message) {
    return CPoint(static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam)));
}

bool IsChecked(WORD flag) {
    return (CScollNewsCtrl::Settings().flags & flag) != 0;
}

void ToggleFlag(WORD flag) {
    CScollNewsCtrl::Settings().flags ^= flag;
}

// The host lays out its bars again, with or without the news bar.
void RelayoutHost(CWnd* host) {
    if (host == nullptr || !::IsWindow(host->m_hWnd))
        return;
    CRect client;
    host->GetClientRect(&client);
    // The host's size has not changed, so Windows would send no WM_SIZE by itself. Sending one
    // with the present client size makes its handler run anyway.
    host->SendMessage(WM_SIZE, kSizeMaxShow, MAKELPARAM(client.Width(), client.Height()));
}

} // namespace

void CScollNewsCtrl::OnLButtonDown(UINT flags, CPoint point) {
    // A press on the grip is passed on as a press on a caption, which starts the system's own
    // window move. It must not reach TrackClick, whose capture and message loop would take the
    // mouse moves.
    if (IsOnGrip(point)) {
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        return;
    }
    TrackClick(flags, point);
}

void CScollNewsCtrl::OnRButtonUp(UINT, CPoint) {
    ShowContextMenu();
}

void CScollNewsCtrl::OnMenuButton() {
    ShowContextMenu();
}

// Runs its own message loop from the press until the button is released, Escape is pressed or the
// right button comes up, so the whole gesture is handled in one call. The result is the opened
// item's index. It is 0 when nothing was opened, and also for item 0.
int CScollNewsCtrl::TrackClick(UINT flags, CPoint press) {
    NewsBarShared& shared = Shared();
    const DWORD pressedAt = ::GetTickCount();
    const bool running = m_timer != 0;
    const bool dragScroll = Settings().dragScroll != 0;
    int base = 0;
    if (dragScroll) {
        // The loop below still dispatches timer messages, so a running timer would move the offset
        // against the hand.
        RestartTimer(0);
        // The base is the strip position under the pointer at the press. With offset 50 and a
        // press at 120 it is 170, and when the pointer reaches 100 the offset becomes 170 - 100 =
        // 70, which keeps the same spot under the pointer.
        base = m_stripLength > ViewExtent() ? m_offset + AlongAxis(press) : 0;
        Invalidate(FALSE);
        UpdateWindow();
    }
    SetCapture();
    CSize moved(0, 0);
    bool dragged = false;
    int opened = 0;
    for (bool done = false; !done;) {
        MSG message;
        // A WM_QUIT taken here is posted again, so that the program's outer message loop sees it
        // too. This break stands outside the switch and so leaves the loop.
        if (::GetMessage(&message, nullptr, 0, 0) <= 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        switch (message.message) {
        case WM_KEYDOWN:
            done = message.wParam == VK_ESCAPE;
            break;
        case WM_MOUSEMOVE: {
            const CPoint at = PointOf(message);
            moved = CSize(at.x - press.x, at.y - press.y);
            // Set anew by each move, so the last move before the release decides whether the
            // gesture counts as a drag.
            dragged = dragScroll && (message.wParam & MK_LBUTTON) != 0 && m_stripLength > 0;
            if (dragged) {
                m_offset = (base - AlongAxis(at)) % m_stripLength;
                // The remainder keeps the sign of its left side in C++. With a strip of 500, a
                // difference of -30 stays -30 and is wrapped here to 470.
                if (m_offset < 0)
                    m_offset += m_stripLength;
                Invalidate(FALSE);
                UpdateWindow();
            }
            break;
        }
        // Further left presses are dropped. Dispatching one would enter OnLButtonDown again and
        // nest a second tracking loop in this one.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            break;
        // The release is consumed here, so it ends the tracking without opening the context menu.
        case WM_RBUTTONUP:
            done = true;
            break;
        case WM_LBUTTONUP: {
            done = true;
            // When single clicks do not open, the first release only sets the flag and the next
            // one clears it and goes on. The flag lives in the shared record because each click is
            // a separate call. No time limit applies, so two slow clicks count as well.
            if (Settings().singleClickOpens == 0 && !shared.secondClick) {
                shared.secondClick = true;
                break;
            }
            shared.secondClick = false;
            // A drag that ends within 100 ms still counts as a click: one of 40 ms opens the item,
            // one of 100 ms does not. Without drag scrolling the flag stays false, and a long
            // press opens the item too.
            if (dragged && dragScroll && ::GetTickCount() - pressedAt >= kQuickDragMillis)
                break;
            // The test uses the point of the release and the offset as the drag left it, so the
            // item now under the pointer is opened.
            const int hit = HitTest(PointOf(message));
            if (general_attribs* item = GetItem(hit)) {
                OpenItem(*item, flags, press);
                opened = hit;
            }
            break;
        }
        default:
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
            break;
        }
    }
    ::ReleaseCapture();
    // A timer that was not running at the press is not started by a click.
    if (running && m_hWnd != nullptr)
        RestartTimer(1);
    if (moved.cx != 0 || moved.cy != 0) {
        // The content follows the hand, so a move to the right, or down in multi-line mode, means
        // a shrinking offset. In single-line mode 12 pixels to the right give backward and 12 to
        // the left forward. A purely vertical move there has cx 0 and gives backward.
        const bool backward = IsMultiLine() ? moved.cy > 0 : moved.cx >= 0;
        Settings().scrollDirection = backward ? kNewsScrollBackward : kNewsScrollForward;
    }
    return opened;
}

// Announcements and stocks answer 1 even when there is no target window to show them. Links answer
// 0 whether or not they were opened.
int CScollNewsCtrl::OpenItem(general_attribs& item, UINT, CPoint) {
    CWnd* target = TargetWindow();
    if (item.announcement != nullptr || item.stock != nullptr) {
        if (target == nullptr)
            return 1;
        if (item.announcement != nullptr) {
            ShowAnnouncement(*item.announcement);
            return 1;
        }
        // The parameter block lives on the stack and its address goes out in the message. That
        // needs SendMessage, which returns only when the handler is done; a posted message would
        // find the block gone.
        PageOpenParam open;
        open.Reset();
        open.SetKey(&item.stock->code);
        // The stock opens in the main window, which may be hidden or minimised while the bar
        // floats by itself.
        if (IsFloating())
            ActivateMainWindow();
        target->SendMessage(messages::CompileDragDataMessage(), kOpenStock, reinterpret_cast<LPARAM>(&open));
        return 1;
    }
    // A link from the news file or a server opens in the page frame's information page, never
    // through the desktop; '#' names an in-process handler, and none is registered.
    if (item.link.IsEmpty() || item.link[0] == '#' || target == nullptr)
        return 0;
    PageOpenParam open;
    open.Reset();
    open.SetName(item.link);
    target->SendMessage(messages::CompileDragDataMessage(), kOpenLink, reinterpret_cast<LPARAM>(&open));
    return 0;
}

void CScollNewsCtrl::ShowAnnouncement(const AnnouncementRecord& record) {
    CWnd* target = TargetWindow();
    InfoPopupRequest request;
    request.window = target != nullptr ? target->m_hWnd : nullptr;
    // The request points into the record itself, so the record has to stay alive while the popup
    // reads it.
    request.item = reinterpret_cast<const InfoIndex*>(record.data());
    ShowInfoPopup(request);
}

// The menu is loaded anew each time, so its check marks and the appended submenus follow the
// present flags, columns and announcements.
void CScollNewsCtrl::ShowContextMenu() {
    CZovMenu menu;
    if (!menu.LoadMenu(kMenuResource))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    const auto check = [&](UINT id, bool on) {
        popup->CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    check(kNewsCommand, IsChecked(kNewsBarNews));
    check(kStocksCommand, IsChecked(kNewsBarStocks));
    check(kAnnouncementsCommand, IsChecked(kNewsBarAnnouncements));
    check(kLinesCommand, IsMultiLine());
    check(kFloatCommand, IsFloating());
    CMenu columns;
    columns.CreatePopupMenu();
    if (CMapWordToPtrEx* group = FindColGroupMap("股票行情字段")) {
        const std::vector<UINT>& shown = Columns();
        // Shown columns come first, checked and in their display order; the rest of the group
        // follows unchecked in the group's order. An id the group does not know gets no entry.
        for (UINT id : shown)
            if (id != kNameColumn)
                if (const CZovTableColProperty* column = group->FindColProperty(static_cast<WORD>(id)))
                    columns.AppendMenu(MF_STRING | MF_CHECKED, id, column->caption);
        const CWordArray& ids = group->GetIdList();
        for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
            const UINT id = ids[i];
            if (std::find(shown.begin(), shown.end(), id) != shown.end() ||
                std::find(std::begin(kHiddenColumns), std::end(kHiddenColumns), id) !=
                    std::end(kHiddenColumns))
                continue;
            if (const CZovTableColProperty* column = group->FindColProperty(static_cast<WORD>(id)))
                columns.AppendMenu(MF_STRING, id, column->caption);
        }
    }
    // Detach hands the submenu to the popup, which destroys it with itself. Otherwise the local
    // object's destructor would destroy the handle while the popup still uses it.
    popup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(columns.Detach()), "股票行情列设置");
    // The main window's submenu is removed by position, since a submenu has no command id here.
    // The entries appended above come after it and leave its position unchanged.
    if (!IsFloating())
        popup->DeleteMenu(kMainWindowPopup, MF_BYPOSITION);
    if (!m_announcements.empty()) {
        CMenu titles;
        titles.CreatePopupMenu();
        for (size_t i = 0; i < m_announcements.size(); ++i)
            titles.AppendMenu(MF_STRING, kFirstAnnouncementCommand + i,
                              AnnouncementTitle(*m_announcements[i]));
        popup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(titles.Detach()), "查看当前实时公告");
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // With TPM_RETURNCMD the choice comes back as the result instead of a command message, and 0
    // means the menu was dismissed.
    const auto command = static_cast<UINT>(
        popup->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, cursor.x, cursor.y, this));
    if (command != 0)
        PerformMenuCommand(command);
}

void CScollNewsCtrl::PerformMenuCommand(UINT command) {
    // The range is measured against the list as it is now: three announcements take 1080 to 1082,
    // and an empty list takes none. Showing one changes no setting, so this path returns without
    // saving.
    if (command >= kFirstAnnouncementCommand &&
        command < kFirstAnnouncementCommand + m_announcements.size()) {
        ShowAnnouncement(*m_announcements[command - kFirstAnnouncementCommand]);
        return;
    }
    // The order matters: the layout is made from the new items, and the quotes are asked for once
    // the new set of stocks is in place.
    const auto rebuild = [this] {
        RebuildItems();
        RecalcLayout(nullptr);
        RequestResubscribe();
    };
    if (command >= kFirstColumnCommand && command <= kLastColumnCommand) {
        ToggleColumn(command);
        // A column change alters only the items' text, so neither new items nor new quotes are
        // requested. The middle item is handed over as the one to keep.
        RecalcLayout(GetMiddleItem());
    } else {
        switch (command) {
        case kNewsCommand:
            ToggleFlag(kNewsBarNews);
            rebuild();
            break;
        case kAnnouncementsCommand:
            ToggleFlag(kNewsBarAnnouncements);
            rebuild();
            break;
        case kStocksCommand:
            if (IsChecked(kNewsBarStocks)) {
                ToggleFlag(kNewsBarStocks);
                rebuild();
                break;
            }
            // Switching the stocks on does not rebuild here. The target is first sent this bar's
            // address with the request to choose a block, and the quotes are requested after that
            // call has returned.
            ToggleFlag(kNewsBarStocks);
            if (CWnd* target = TargetWindow())
                target->SendMessage(messages::CompileDataMessage(), kChooseBlock,
                                    reinterpret_cast<LPARAM>(this));
            RequestResubscribe();
            break;
        case kUnusedFlagCommand:
            ToggleFlag(kNewsBarUnused);
            break;
        case kLinesCommand:
            // Flipping both bits at once keeps exactly one of them set if one was set before:
            // 0x0302 becomes 0x0301 and the source bits stay.
            Settings().flags ^= kNewsBarMultiLine | kNewsBarSingleLine;
            if (IsFloating()) {
                CRect rect;
                GetWindowRect(&rect);
                SetWindowPos(nullptr, 0, 0, rect.Width(),
                             (IsMultiLine() ? kFloatingLines : 1) * GetLineHeight(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            RecalcLayout(nullptr);
            break;
        case kFloatCommand:
            SwitchFloating();
            break;
        case kActivateCommand:
            ActivateMainWindow();
            break;
        case kHideMainCommand:
            if (CWnd* target = TargetWindow()) {
                // Hiding follows minimising, and ActivateMainWindow checks for both states when it
                // brings the window back.
                target->ShowWindow(SW_MINIMIZE);
                target->ShowWindow(SW_HIDE);
            }
            break;
        case kExitCommand:
            // Posted rather than sent, so the close begins only after this command has finished.
            // The main window's end takes the bar down with it.
            if (CWnd* target = TargetWindow())
                target->PostMessage(WM_CLOSE);
            break;
        case kSheetCommand:
            RunSettingsSheet();
            // RunSettingsSheet has already saved the settings, so the save at the end is skipped.
            return;
        default:
            break;
        }
    }
    SaveSettings();
}

// The vector's order is the display order, so switching a column off and on again moves it to the
// end: 10047, 10049, 10050 becomes 10047, 10050, 10049. The caller does the layout and the saving.
void CScollNewsCtrl::ToggleColumn(UINT id) {
    std::vector<UINT>& columns = Columns();
    const auto found = std::find(columns.begin(), columns.end(), id);
    if (found != columns.end())
        columns.erase(found);
    else
        columns.push_back(id);
}

void CScollNewsCtrl::RequestResubscribe() {
    if (CWnd* target = TargetWindow())
        target->SendMessage(messages::CompileDataMessage(), kRenewQuotes, 0);
}

void CScollNewsCtrl::ActivateMainWindow() {
    CWnd* target = TargetWindow();
    if (target == nullptr)
        return;
    // SW_RESTORE would also shrink a maximised window to its normal size, so it is used only when
    // the window is minimised or hidden.
    if (target->IsIconic() || !target->IsWindowVisible())
        target->ShowWindow(SW_RESTORE);
    target->SetForegroundWindow();
}

// The two directions work differently. Going afloat destroys the window and creates another for
// the same object, while docking keeps the window and changes its parent and style.
void CScollNewsCtrl::SwitchFloating() {
    NewsBarShared& shared = Shared();
    if (!IsFloating()) {
        const bool saved = !SavedFloatingRect().IsRectEmpty();
        CRect rect = saved ? SavedFloatingRect() : CRect();
        if (!saved)
            GetWindowRect(&rect);
        // Only the upper left corner of the saved or present rectangle is used. The height comes
        // from the line mode, and the width is fixed.
        rect.bottom = rect.top + (IsMultiLine() ? kFloatingLines : 1) * GetLineHeight();
        rect.right = rect.left + kFloatingWidth;
        // DestroyWindow runs PostNcDestroy before it returns, and that would end the bar object.
        // The flag must be set around exactly this call, so that a later real end of the window
        // still ends the object.
        m_keepObject = true;
        DestroyWindow();
        m_keepObject = false;
        Settings().flags |= kNewsBarFloating;
        if (!CreateWindowFor(true, rect))
            return;
        // The bar now has another window handle, so it is registered with the frame again.
        RegisterWithFrame();
        if (!saved)
            CenterWindow();
        CRect client;
        GetClientRect(&client);
        SendMessage(WM_SIZE, kSizeMaxShow, MAKELPARAM(client.Width(), client.Height()));
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow();
        // The host lays its bars out again to fill the place the bar has left.
        if (shared.dockParent != nullptr && ::IsWindow(shared.dockParent->m_hWnd)) {
            CRect parent;
            shared.dockParent->GetClientRect(&parent);
            shared.dockParent->SendMessage(WM_SIZE, kSizeMaxShow,
                                           MAKELPARAM(parent.Width(), parent.Height()));
        }
        return;
    }
    // Without a host to dock in the bar stays floating.
    if (shared.dockParent == nullptr || !::IsWindow(shared.dockParent->m_hWnd))
        return;
    // The flag is cleared before the host's layout runs, so IsFloating already answers for a
    // docked bar by then.
    Settings().flags &= static_cast<WORD>(~kNewsBarFloating);
    SetParent(shared.dockParent);
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE));
    RelayoutHost(shared.dockParent);
    ActivateMainWindow();
}

void CScollNewsCtrl::RunSettingsSheet() {
    CScollSetSheet sheet("设置", this);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    const INT_PTR result = sheet.DoModal();
    // The sheet edits the shared record in place, so the save comes before the result is checked
    // and also covers a sheet closed without OK.
    SaveSettings();
    if (result != IDOK)
        return;
    // The sheet may have changed the line mode or the font, and with them the allowed height. The
    // window is fitted first so that the layout below works with its final size.
    if (IsFloating()) {
        CRect rect;
        GetWindowRect(&rect);
        FitFloatingRect(&rect);
        MoveWindow(&rect);
    }
    RecalcLayout(nullptr);
}
