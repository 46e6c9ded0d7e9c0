// The tab manager's answers to its tab bar: a chosen tab shows its view, a double click closes it,
// the leading items close the tab or list the tabs, and a right click beside the tabs offers the
// tab menu with the insert-content menu.
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/browser_tab_page.h"
#include "lmr/views/page_content.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_title_bar.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/uo_tab_manager_view.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/stock/stock_user_info.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_table.h"

namespace {
// The registered menu holds two commands at positions 0 and 1, so the insert-content menu goes in
// third. The same position takes it out again, so both calls must use this constant.
constexpr int kTabMenuContentPosition = 2;
constexpr char kTabMenuName[] = "__tabpage__";
} // namespace

// The local static runs the registration on the first call and later calls do nothing, so it can
// be called before each load of the menu.
void CUOTabManagerView::RegisterTabMenu() {
    static const bool registered = [] {
        platform::RegisterMenuTable(
            CUOTabManagerView::kTabMenuId,
            {{kTabMenuName,
              {{kTabsAtTopCommand, "标签顶部显示"}, {kCloseUnitContentCommand, "关闭当前页面"}}}});
        return true;
    }();
    (void)registered;
}

// The meaning of wParam depends on info->code: for a hover or a leading item it is a pointer to
// the item, otherwise it is the tab index. Reading it before the switch would confuse the two.
int CUOTabManagerView::OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) {
    CZovCoolTab* bar = GetCoolTab();
    if (info == nullptr || bar == nullptr)
        return 0;
    switch (info->code) {
    case kTabNotifyHover: {
        // A browser tab whose caption was cut short shows its whole title. The bar sends the tab.
        const auto* item = reinterpret_cast<const ZovTCItem*>(wParam);
        if (item == nullptr || item->text.Find("...") < 0)
            return 0;
        // The item's param is matched against the view list rather than used as a pointer
        // directly, so a child whose window is gone yields null here.
        CWnd* view = GetViewAt(IndexOfView(reinterpret_cast<CWnd*>(item->param)));
        auto* browser = dynamic_cast<BrowserTabPage*>(view);
        if (browser == nullptr)
            return 0;
        GetPublicData()->ShowTipMessage(0, 0, "提示", browser->GetTitle(), 0, 0);
        return 1;
    }
    case kTabNotifyLeadingClick:
    case kTabNotifyLeadingRightClick: {
        const auto* item = reinterpret_cast<const ZovTCItem*>(wParam);
        if (item == nullptr)
            return 0;
        if (item->id == kCloseItemId) {
            CloseCurrentTab();
            return 1;
        }
        if (item->id == kTabListItemId) {
            // The result counts from 1, with 0 for no choice: a result of 3 shows the view at
            // index 2.
            const int chosen = bar->PopupItemMenu(-1, -1);
            if (chosen > 0 && dynamic_cast<CView*>(GetViewAt(chosen - 1)) != nullptr)
                ShowTab(chosen - 1);
            return 1;
        }
        return 0;
    }
    default: {
        const int index = static_cast<int>(wParam);
        if (index == -1)
            return 0;
        const ZovTCItem* item = bar->GetTCItem(index);
        return item != nullptr ? OnTabSelected(item, index, info->code) : 0;
    }
    }
}

// Goes on only if the tab's param is the view at the same index, since tabs and view list must run
// in the same order. A mismatch, or a child that is no CView, is left alone and answered with 0.
int CUOTabManagerView::OnTabSelected(const ZovTCItem* item, int index, int code) {
    CWnd* view = GetViewAt(index);
    if (item == nullptr || view == nullptr || item->param != reinterpret_cast<LPARAM>(view) ||
        dynamic_cast<CView*>(view) == nullptr)
        return 0;
    if (code == kTabNotifyDoubleClick) {
        CPageFrameBase* frame = GetActiveChildFrame();
        // A double click keeps the last remaining tab, and closes nothing when there is no frame
        // or its page is fixed.
        if (GetViewCount() <= 1 || frame == nullptr || frame->IsFixedPage())
            return 0;
        CloseCurrentTab();
    } else {
        ShowTab(index);
    }
    // Asked for after the close or the switch, because the shown page may now be a different one.
    // Title strip and code below must follow that page, not the tab that was clicked.
    CViewCutPage* shown = GetMainChartView();
    if (shown == nullptr)
        return 1;
    if (PageTitleBar* bar = GetTitleBar())
        bar->SetPageCommand(shown->GetTemplateKind());
    if (StockUserInfo* stock = shown->GetCurrentStock(0)) {
        const BOOL refresh = shown->IsRightPanelView() || IsIndexMarket(stock->code.market);
        shown->ChangeCode(refresh ? kCodeRefresh : kCodeNew, stock, 1, 0);
    }
    return 1;
}

int CUOTabManagerView::OnTabRButtonUp(WPARAM code, TabNotifyInfo* info) {
    if (info == nullptr)
        return 0;
    // A wParam equal to the notification code names no tab. Any other value is an index or item
    // pointer and goes through the normal tab handling first.
    if (static_cast<int>(code) != info->code)
        OnChangeActiveTab(code, info);
    if (info->code != kTabNotifyRightClickOutside)
        return 0;
    CPageFrameBase* frame = GetActiveChildFrame();
    // A frame with another page id gets no menu. Without a frame the menu still opens, but a
    // command the view does not carry out itself is then dropped.
    if (frame != nullptr && frame->GetPageId() != static_cast<int>(kSplitPageId))
        return 0;
    RegisterTabMenu();
    CMenu menu;
    if (!menu.LoadMenu(kTabMenuId))
        return 0;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return 0;
    // The submenu is only lent to this popup. Destroying a menu destroys its attached submenus
    // too, so it has to be detached before the local CMenu goes out of scope, on the path without
    // a choice as well.
    popup->InsertMenu(kTabMenuContentPosition, MF_BYPOSITION | MF_POPUP,
                      reinterpret_cast<UINT_PTR>(CopyPageContentMenu()->GetSafeHmenu()), "插入内容");
    if (TestState(kStateTabAtTop))
        popup->CheckMenuItem(kTabsAtTopCommand, MF_BYCOMMAND | MF_CHECKED);
    POINT at{};
    ::GetCursorPos(&at);
    // TPM_RETURNCMD hands the choice back as the result, with 0 for a dismissed menu, so the code
    // below must pass commands on itself.
    const UINT chosen = TrackSkinnedPopupMenu(this, popup, at.x, at.y, TPM_RIGHTBUTTON | TPM_RETURNCMD, 0);
    // The copy of the insert-content menu belongs to the catalogue.
    popup->RemoveMenu(kTabMenuContentPosition, MF_BYPOSITION);
    if (chosen == 0)
        return 1;
    if (chosen == kTabsAtTopCommand) {
        // The command flips the edge, so choosing the checked entry moves the tabs back to the
        // bottom.
        UpdateTabBar(kToggleEdge);
        if (CViewCutPage* shown = GetMainChartView())
            shown->Invalidate();
    } else if (!OnTabMenuCommand(chosen) && frame != nullptr) {
        frame->SendMessage(WM_COMMAND, chosen, 0);
    }
    return 1;
}
