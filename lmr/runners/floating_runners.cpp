#include "lmr/runners/floating_runners.h"

#include "lmr/ui/dlg_mini.h"
#include "lmr/ui/order_reminder_stack.h"

#include "lmr/frame/main_frame.h"
#include "lmr/frame/order_reminder.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/uo_grid_ctrl.h"
#include "lmr/tables/command_ids.h"

namespace {

CDlgMini* LiveMiniWindow() {
    return dynamic_cast<CDlgMini*>(CMainFrame::GetMiniWindow());
}

CWnd* MakeMiniWindow(CWnd* owner) {
    auto* mini = new CDlgMini(owner);
    if (!mini->Create(CDlgMini::kTemplateId, owner)) {
        delete mini;
        return nullptr;
    }
    return mini;
}

} // namespace

void RegisterFloatingRunners(CommandRunnerSet& runners) {
    runners.Add(kMiniWindowCommand,
                [](const CommandContext&) { return ShowMiniWindowForCommand(&MakeMiniWindow); });
    TreeDisplayHooks& tree = GetTreeDisplayHooks();
    tree.showInMiniWindow = [](const stTreeQuotedata& row) {
        CDlgMini* mini = LiveMiniWindow();
        if (mini == nullptr)
            return false;
        mini->SetStockData(row);
        return true;
    };
    tree.refreshMiniWindow = [](int kind, int extra) {
        if (CDlgMini* mini = LiveMiniWindow())
            mini->RefreshHostedView(kind, extra);
    };
    GetGridFrameHooks().refreshMiniQuoteWindow = [] {
        if (CDlgMini* mini = LiveMiniWindow())
            mini->RefreshHostedView(1, 0);
    };
    // Strategy-trade reminders slide in at the screen's edge in the stack of three.
    SetOrderReminderShower([](const OrderReminderTexts& texts) { COrderReminderStack::Get().Show(texts); });
    runners.Keep([] {
        SetOrderReminderShower(nullptr);
        COrderReminderStack::Get().Close();
        GetTreeDisplayHooks().showInMiniWindow = nullptr;
        GetTreeDisplayHooks().refreshMiniWindow = nullptr;
        GetGridFrameHooks().refreshMiniQuoteWindow = nullptr;
    });
}
