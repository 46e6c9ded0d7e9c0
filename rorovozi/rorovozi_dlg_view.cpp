// The trading window's controls: tabs, list, trade and refresh buttons, their layout, the logged-out
// and logged-in looks, the context menu and the list commands that open order tickets.
#include "common/messages/rorovozi_records.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/defer_window_pos.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "rorovozi/change_pwd_dlg.h"
#include "rorovozi/download_file_ctrl.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/rorovozi_dlg.h"
#include "rorovozi/settings_files.h"
#include "rorovozi/skin/render_manager.h"
#include "rorovozi/skin/skin_menu.h"
#include "rorovozi/trade_lists.h"
#include "rorovozi/trading_context.h"

namespace {

constexpr COLORREF kLightText = 0xE6E6E6;
constexpr COLORREF kTradeText = 0x00FFC8;
constexpr COLORREF kListBackground = 0x202020;
constexpr COLORREF kHeaderBackground = 0xC8C8C8;
constexpr int kBoldFont = 0, kTextFont = 1, kLargeFont = 2;
constexpr DWORD kSkinStyleBit = 0x400;
constexpr int kScrollBarRoom = 20;
const char* const kTabCaptions[] = {"交易", "挂单", "历史", "账户"};
constexpr char kLoggedOutText[] = "交易功能需要账号登录后才能使用！";
constexpr char kLoginFirstText[] = "请先登录交易系统！";

// A row of a list as a ticket: which column holds which field.
struct RowColumns {
    int orderNo, symbol, side, lots, price, stopLoss, takeProfit;
};
constexpr RowColumns kPositionRow{0, 4, 2, 3, 6, 7, 8};
constexpr RowColumns kPendingRow{0, 2, 4, 5, 6, 7, 8};

} // namespace

void CRorovoziDlg::SetupMainWindow() {
    CRenderManager* render = CRenderManager::GetInstance();
    if (render->FontCount() == 0) {
        render->AddFont("微软雅黑", 14, true, false, false);
        render->AddFont("微软雅黑", 13, false, false, false);
        render->AddFont("微软雅黑", 18, false, false, false);
    }
    LoadTradingSettings(GetTradingContext());
    CRect client;
    GetClientRect(&client);

    m_tabs.Create(WS_CHILD | WS_VISIBLE | kSkinStyleBit, CRect(1, 1, 400, 26), this, kTabs);
    m_tabs.SetCtrlFont(render->GetFont(kBoldFont));
    m_tabs.SetNormalText(kLightText);
    for (int i = 0; i < 4; ++i) {
        m_tabs.AddItem(i, 8);
        m_tabs.SetItemText(i, kTabCaptions[i]);
    }
    m_tabs.SetItemsImage("", "Res\\main\\tab_dots_highlight.png", "Res\\main\\tab_dots_down.png");
    m_tabs.SetItemSize(CSize(80, 25));
    m_tabs.SetPadding(CSize(15, 15));
    m_tabs.SetCurSel(kPositionsTab);
    m_tabs.SetParentSkin(this);

    m_tradeButton.Create("", WS_CHILD | WS_VISIBLE, CRect(40, 0, 132, 26), this, kTradeButton);
    m_tradeButton.SetCtrlFont(render->GetFont(kBoldFont));
    m_tradeButton.SetNormalText(kTradeText);
    m_tradeButton.SetBackImage("Res\\main\\trade_btn_normal.png", "Res\\main\\trade_btn_focus.png",
                               "Res\\main\\trade_btn_down.png", "Res\\main\\trade_btn_focus.png");
    m_tradeButton.SetButtonType(CSkinButton::kPushButton);
    m_tradeButton.SetSize(92, 26);
    m_tradeButton.SetParentSkin(this);

    const int refreshX = client.Width() - 150;
    m_refreshButton.Create("刷新", WS_CHILD | WS_VISIBLE, CRect(refreshX, 0, refreshX + 45, 26), this,
                           kRefreshButton);
    m_refreshButton.SetCtrlFont(render->GetFont(kBoldFont));
    m_refreshButton.SetNormalText(kLightText);
    m_refreshButton.SetBackImage("", "Res\\main\\tab_dots_highlight.png", "Res\\main\\tab_dots_down.png",
                                 "Res\\main\\tab_dots_down.png");
    m_refreshButton.SetButtonType(CSkinButton::kPushButton);
    m_refreshButton.SetSize(45, 26);
    m_refreshButton.SetParentSkin(this);

    m_list.MoveWindow(1, 26, client.Width() - 3, client.Height() - 26);
    m_list.m_SkinHeaderCtrl.SetBackImage("Res\\ListCtrl\\folder_nav_item_bg_hover.png");
    m_list.m_SkinHeaderCtrl.SetPressImage("Res\\ListCtrl\\folder_nav_item_bg_pressed.png");
    m_list.m_SkinHeaderCtrl.SetGridImage("Res\\ListCtrl\\category_sep.png");
    m_list.m_SkinHeaderCtrl.SetItemHeight(30);
    m_list.m_SkinHeaderCtrl.SetBackColor(kHeaderBackground);
    m_list.m_SkinHeaderCtrl.SetNormalText(kLightText);
    m_list.SetHovenImage("Res\\ListCtrl\\item_bg_hover.png");
    m_list.SetSelectImage("Res\\ListCtrl\\item_bg_selected.png");
    m_list.SetScrollImage(&m_list, "Res\\ScrollBar\\SKIN_SCROLL.bmp");
    m_list.SetCtrlFont(render->GetFont(kTextFont));
    m_list.SetItemHeight(24);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.SetBackColor(kListBackground);
    m_list.SetNormalText(kLightText);
    m_list.ShowWindow(SW_HIDE);
    // The embedding sized the window before its controls existed, and the bar sizes it again only
    // when the bar itself changes size: placed here, the trade button does not stay over the tabs.
    placeControls(client.Width(), client.Height());
}

void CRorovoziDlg::OnSize(UINT nType, int cx, int cy) {
    CSkinManager::OnSize(nType, cx, cy);
    placeControls(cx, cy);
}

void CRorovoziDlg::placeControls(int cx, int cy) {
    if (!m_list.GetSafeHwnd() || !m_tradeButton.GetSafeHwnd())
        return;
    constexpr UINT kPlace = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    HDWP batch = BeginDeferWindowPos(3);
    batch = DeferWindowPos(batch, m_list.GetSafeHwnd(), nullptr, 1, 27, cx - 1, cy - 27, kPlace);
    batch = DeferWindowPos(batch, m_tradeButton.GetSafeHwnd(), nullptr, 400, 0, 0, 0, kPlace | SWP_NOSIZE);
    batch =
        DeferWindowPos(batch, m_refreshButton.GetSafeHwnd(), nullptr, cx - 150, 0, 0, 0, kPlace | SWP_NOSIZE);
    EndDeferWindowPos(batch);
    RefreshTradeView();
}

void CRorovoziDlg::RefreshTradeView() {
    CRect client;
    GetClientRect(&client);
    const int width = client.Width() - kScrollBarRoom;
    if (!GetSafeHwnd() || !m_tabs.GetSafeHwnd() || !m_list.GetSafeHwnd() || width <= 0)
        return;
    const TradingContext& context = GetTradingContext();
    if (!context.SignedIn())
        m_tabs.SetCurSel(kPositionsTab);
    const int tab = m_tabs.GetCurSel();
    if (tab == kAccountTab) {
        m_list.ShowWindow(SW_HIDE);
        Invalidate(TRUE);
        return;
    }
    const KeptReplyKind kept[] = {kPositionsReply, kPendingReply, kHistoryReply};
    const int shown = tab < 0 ? kPositionsTab : tab;
    UpdateTradeList(m_list, shown, width, context.Downloader->KeptReply(kept[shown]));
}

void CRorovoziDlg::OnTabChanged(NMHDR*, LRESULT* pResult) {
    RefreshTradeView();
    PostMessage(WM_TIMER, kPollTimer, 0);
    *pResult = 0;
}

void CRorovoziDlg::OnDrawClient(CDC* dc, int width, int height) {
    CSkinManager::OnDrawClient(dc, width, height);
    CRenderManager* render = CRenderManager::GetInstance();
    const TradingContext& context = GetTradingContext();
    dc->SetTextColor(kLightText);
    dc->SetBkMode(TRANSPARENT);
    constexpr UINT kFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT;
    if (!context.SignedIn()) {
        platform::ScopedSelect font(dc->GetSafeHdc(), SkinFontHandle(render->GetFont(kLargeFont)));
        CRect box(50, 50, width, height);
        ::DrawText(dc->GetSafeHdc(), kLoggedOutText, -1, &box, kFormat);
        return;
    }
    platform::ScopedSelect font(dc->GetSafeHdc(), SkinFontHandle(render->GetFont(kTextFont)));
    CRect box(width - 8 * static_cast<int>(context.NickName.size()) - 215, 3, width, height);
    ::DrawText(dc->GetSafeHdc(), context.NickName.c_str(), -1, &box, kFormat);
    if (m_tabs.GetSafeHwnd() && m_tabs.GetCurSel() == kAccountTab)
        DrawAccountSummary(
            dc, width, AccountSummaryValues(context.Downloader->KeptReply(kUserDataReply), context.NickName));
}

void CRorovoziDlg::OnListRightClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    CSkinMenu menu;
    if (!menu.CreatePopupMenu() || m_list.GetSelectionMark() < 0)
        return;
    const int tab = m_tabs.GetCurSel();
    if (tab == kPositionsTab || tab == kPendingTab) {
        menu.AppendMenu(kTradeButton, "新订单", nullptr, nullptr, 16);
        menu.AppendSeparator();
    }
    if (tab == kPositionsTab) {
        menu.AppendMenu(kMarketCloseCommand, "市价平仓", nullptr, nullptr, 16);
        menu.AppendMenu(kLimitCloseCommand, "指价平仓", nullptr, nullptr, 16);
    } else if (tab == kPendingTab) {
        menu.AppendMenu(kCancelOrderCommand, "撤销委托单", nullptr, nullptr, 16);
    }
    menu.SetMenuBarImage("Res\\Menu\\menu_left_bg.png");
    menu.SetMenuBackImage("Res\\Menu\\menu_right_bg.png");
    menu.SetMenuHovenImage("Res\\Menu\\menu_selected.png");
    menu.SetSeparatorImage("Res\\Menu\\menu_separtor.png");
    CPoint cursor;
    GetCursorPos(&cursor);
    menu.TrackPopupMenu(cursor.x, cursor.y, this);
}

void CRorovoziDlg::OnListDoubleClick(NMHDR*, LRESULT* pResult) {
    if (m_tabs.GetCurSel() == kPositionsTab && m_list.GetSelectionMark() >= 0)
        PostMessage(WM_COMMAND, kMarketCloseCommand, 0);
    *pResult = 0;
}

bool CRorovoziDlg::onViewCommand(int id, LPARAM lParam, LRESULT* result) {
    *result = 1;
    switch (id) {
    case kTradeButton:
        newOrder();
        return true;
    case kRefreshButton:
        PostMessage(WM_TIMER, kPollTimer, 0);
        return true;
    case kMarketCloseCommand:
        ticketFromRow(MarketClose);
        return true;
    case kLimitCloseCommand:
        ticketFromRow(LimitClose);
        return true;
    case kCancelOrderCommand:
        ticketFromRow(Cancelled);
        return true;
    case kChangePasswordCommand: {
        CChangePwdDlg dialog;
        dialog.DoModal();
        return true;
    }
    case kRefreshViewCommand:
        RefreshTradeView();
        return true;
    case kOpenMappedTicketCommand:
        OpenTicketFromMap(lParam);
        return true;
    default:
        return false;
    }
}

void CRorovoziDlg::newOrder() {
    if (!GetTradingContext().SignedIn()) {
        MessageBox(kLoginFirstText, nullptr, MB_OK);
        return;
    }
    OrderTicket ticket;
    m_orderDlg->StartRefresh = true;
    std::string remembered = m_rememberedTicket.Symbol;
    if (NormalizeSymbol(remembered)) {
        ticket = m_rememberedTicket;
        ticket.Symbol = remembered;
    }
    m_orderDlg->ShowTicket(ticket);
    if (m_parent) {
        OrderDialogNotice notice;
        sendToParent(kOrderDialogNoticeTag, &notice, sizeof notice);
    }
}

void CRorovoziDlg::ticketFromRow(int kind) {
    const int row = m_list.GetSelectionMark();
    if (row < 0)
        return;
    const RowColumns& columns = kind == Cancelled ? kPendingRow : kPositionRow;
    auto cell = [&](int column) { return m_list.GetItemText(row, column).str(); };
    OrderTicket ticket;
    ticket.Kind = kind;
    ticket.OrderNo = cell(columns.orderNo);
    ticket.Symbol = cell(columns.symbol);
    ticket.Direction = cell(columns.side) == "买" ? 0 : 1;
    ticket.Lots = cell(columns.lots);
    ticket.Price = cell(columns.price);
    ticket.StopLoss = cell(columns.stopLoss);
    ticket.TakeProfit = cell(columns.takeProfit);
    m_orderDlg->ShowTicket(ticket);
}

void CRorovoziDlg::OpenTicketFromMap(LPARAM lParam) {
    const TradingContext& context = GetTradingContext();
    if (!context.SignedIn())
        return;
    OrderTicket ticket;
    ticket.Symbol = MappedSymbol(context, static_cast<int>(lParam / 10));
    ticket.Direction = static_cast<int>(lParam % 10);
    m_orderDlg->ShowTicket(ticket);
}
