/*
 * Adds two handlers to a command runner set. Each reads its period from the page's current cut,
 * then runs a local dialog or comparison, and reports the command as taken whatever the user does
 * there.
 */
#include "lmr/runners/arbitrage_runners.h"

#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/arbitrage/dlg_set_tlfx.h"
#include "lmr/tools/arbitrage/double_kline.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/message_box.h"

namespace {

constexpr int kDayPeriod = 6;

// The period of the page's K-line pane; a page without one gives day bars.
int PanePeriod(const CommandContext& context) {
    // A command may come without a page, and the cast gives null for a cut of another type; both
    // cases end in period 6.
    const auto* pane = context.page != nullptr
                           ? dynamic_cast<const CCutTechAnalysis*>(context.page->GetCurrentCut())
                           : nullptr;
    return pane != nullptr ? pane->m_nPeriod : kDayPeriod;
}

} // namespace

void RegisterArbitrageRunners(CommandRunnerSet& runners) {
    runners.Add(kArbitrageCommand, [](const CommandContext& context) {
        CDlgSetTLFX dialog;
        dialog.period = PanePeriod(context);
        dialog.DoModal();
        return CommandResult::Taken;
    });
    runners.Add(kDoubleKLineCommand, [](const CommandContext& context) {
        const int period = PanePeriod(context);
        // Tested before the comparison exists, so period 9 stops at the message, while the
        // fallback 6 goes on.
        if (period == 9 || period == 11 || period == 12) {
            AfxMessageBox("2小时，4小时，任意分钟线暂时不能进行双K线对比", MB_OK);
            return CommandResult::Taken;
        }
        CDoubleKLine comparison;
        comparison.period = period;
        if (context.page != nullptr)
            comparison.SetStockList(context.page->GetStockList());
        comparison.Run();
        return CommandResult::Taken;
    });
}
