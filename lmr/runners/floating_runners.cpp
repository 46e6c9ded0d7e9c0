/*
 * Connects commands and frame hooks to the windows that float over or dock in the main window.
 * RegisterFloatingRunners fills the runner set with callbacks that capture nothing: each looks its
 * window up when it runs, so a window made, closed or remade in between needs no new registration.
 * The mini window and the favourites bar come from factories handed to the frame's helpers, which
 * call for them by command. Contract window commands depend on the current page instead and are
 * declined when that page does not hold the window.
 */
#include "lmr/runners/floating_runners.h"

#include "lmr/ui/dialog_float.h"
#include "lmr/ui/dlg_favorite.h"
#include "lmr/ui/dlg_mini.h"
#include "lmr/ui/order_reminder_stack.h"
#include "lmr/ui/view_user_def_index.h"

#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/order_reminder.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/window_api.h"

namespace {

// Null when there is no mini window, and also when the frame's window is of another type, so
// callers test the result before feeding it.
CDlgMini* LiveMiniWindow() {
    return dynamic_cast<CDlgMini*>(CMainFrame::GetMiniWindow());
}

CWnd* MakeMiniWindow(CWnd* owner) {
    auto* mini = new CDlgMini(owner);
    // Until creation succeeds the object belongs to this function, so a failure deletes it and the
    // caller sees null.
    if (!mini->Create(CDlgMini::kTemplateId, owner)) {
        delete mini;
        return nullptr;
    }
    return mini;
}

// The favourites bar docked in the main window, made once.
CWnd* MakeFavouritesBar() {
    CMainFrame* main = GetMainFrameObject();
    // The bar is created as a child of the main window, so the frame object alone is not enough:
    // its window must exist too.
    if (main == nullptr || main->m_hWnd == nullptr)
        return nullptr;
    auto* bar = new CDlgFavorite;
    if (!bar->Create(main, CDlgFavorite::kTemplateId, CDlgFavorite::kBarStyle, CDlgFavorite::kBarId)) {
        delete bar;
        return nullptr;
    }
    return bar;
}

void ShowFavouritesBar(int show) {
    auto* bar = dynamic_cast<CDlgFavorite*>(GetFavouritesBar());
    CMainFrame* main = GetMainFrameObject();
    if (bar == nullptr || main == nullptr)
        return;
    bar->BuildPages();
    // Only SW_SHOW shows the bar; other values hide it. The change is not delayed, and the layout
    // is then recalculated so the remaining area fits the bar's new state.
    main->ShowControlBar(bar, show == SW_SHOW ? TRUE : FALSE, FALSE);
    main->RecalcLayout();
}

// The contract window of the frame's current page (its multi-information view holds it).
CViewUserDefIndex* PageFloatWatch(const CommandContext& context) {
    CViewUserDefIndex* window = CViewUserDefIndex::GetCurrent();
    if (window == nullptr || context.page == nullptr || window->m_hWnd == nullptr)
        return nullptr;
    // IsChild is false for a window compared with itself, so a page that is the contract window
    // needs its own test.
    if (context.page != window && !::IsChild(context.page->m_hWnd, window->m_hWnd))
        return nullptr;
    return window;
}

// A command of the contract window, carried out on the current page's window; not ours without one.
CommandResult RunOnPageFloatWatch(const CommandContext& context, void (CViewUserDefIndex::*command)()) {
    CViewUserDefIndex* window = PageFloatWatch(context);
    if (window == nullptr)
        return CommandResult::NotMine;
    (window->*command)();
    return CommandResult::Taken;
}

} // namespace

void RegisterFloatingRunners(CommandRunnerSet& runners) {
    runners.Add(kFavouritesBarCommand, [](const CommandContext&) {
        return ToggleFavouritesBar({&MakeFavouritesBar, [](int, int show, int) { ShowFavouritesBar(show); }});
    });
    runners.Fill(FavouritesUserBlocksFiller, [](CTreeCtrl* tree, int mode, HTREEITEM node) {
        auto* bar = dynamic_cast<CDlgFavorite*>(GetFavouritesBar());
        return bar != nullptr ? bar->FillUserBlocks(tree, mode, node) : 0;
    });
    runners.Add(kFloatingWatchCommand, [](const CommandContext& context) {
        return RunOnPageFloatWatch(context, &CViewUserDefIndex::EditFloatBlock);
    });
    runners.Add(kFloatingWatchLayoutCommand, [](const CommandContext& context) {
        return RunOnPageFloatWatch(context, &CViewUserDefIndex::PopUpFirstItems);
    });
    runners.Fill(CMainFrame::ReshowFloatingWindows, &CDialogFloat::ReshowShownFloats);
    runners.Add(kMiniWindowCommand,
                [](const CommandContext&) { return ShowMiniWindowForCommand(&MakeMiniWindow); });
    TreeDisplayHooks& tree = GetTreeDisplayHooks();
    runners.Fill(tree.showInMiniWindow, [](const stTreeQuotedata& row) {
        // False tells the caller that no mini window took the row.
        CDlgMini* mini = LiveMiniWindow();
        if (mini == nullptr)
            return false;
        mini->SetStockData(row);
        return true;
    });
    runners.Fill(tree.refreshMiniWindow, [](int kind, int extra) {
        if (CDlgMini* mini = LiveMiniWindow())
            mini->RefreshHostedView(kind, extra);
    });
    runners.Fill(GetGridFrameHooks().refreshMiniQuoteWindow, [] {
        if (CDlgMini* mini = LiveMiniWindow())
            mini->RefreshHostedView(1, 0);
    });
    // Strategy-trade reminders slide in at the screen's edge in the stack of three.
    runners.Fill(OrderReminderShower,
                 [](const OrderReminderTexts& texts) { COrderReminderStack::Get().Show(texts); });
    runners.Keep([] { COrderReminderStack::Get().Close(); });
}
