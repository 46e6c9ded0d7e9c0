/*
 * Connects the trading tools to the frame and the charts through one runner set: a control bar
 * kind, three commands, the pages' trading link and the order tool factory. The link's functions
 * look the bar up on each call instead of holding a pointer, so they can be filled before a bar
 * exists.
 */
#include "lmr/runners/trading_runners.h"

#include "lmr/tools/trading/dlg_futures_calc.h"
#include "lmr/tools/trading/dlg_tool_bar_info_xia_dan.h"
#include "lmr/tools/trading/draw_line_for_xia_dan_tools.h"
#include "lmr/tools/trading/future_dlg.h"
#include "lmr/tools/trading/trading_bar_key.h"

#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/runners/ownerless_dialog.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/trading_bar_link.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>

void RegisterTradingRunners(CommandRunnerSet& runners) {
    auto kind = std::make_shared<ControlBarKindRegistration>(
        RegisterControlBarKind(kTradingDockBarId, [](CFrameWnd* frame, CView*, WORD) {
            return CDlgToolBarInfoXiaDan::Make(frame, new CDlgToolBarInfoXiaDan);
        }));
    // The captured pointer keeps the registration alive after this function returns. Assigning an
    // empty one over it ends the bar kind when the set is cleared.
    runners.Keep([kind] { *kind = ControlBarKindRegistration(); });
    runners.Add(kTradingBarCommand,
                [](const CommandContext&) { return ToggleTradingBar(&MakeTradingBarOnFrame); });
    runners.Add(kFuturesCalculatorCommand, RunOwnerlessDialog<CDlgFuturesCalc>);
    runners.Add(kFuturesDialogCommand, [](const CommandContext& context) {
        // The forecast is made for a page, so without one the command is declined.
        if (context.page == nullptr)
            return CommandResult::NotMine;
        CFutureDlg forecast(context.page, context.frame);
        forecast.DoModal();
        return CommandResult::Taken;
    });
    TradingBarLink& link = GetTradingBarLink();
    // With no bar made yet, the code is dropped silently.
    runners.Fill(link.sendTradeCode, [](const char* code) {
        if (CDlgToolBarInfoXiaDan* bar = FindTradingBar())
            bar->SendTradeCodeRequest(code);
    });
    runners.Fill(link.selectCode, [](const char* code) {
        if (CDlgToolBarInfoXiaDan* bar = FindTradingBar())
            bar->SendSelectCodeCommand(code);
    });
    // Order-entry lines of the charts carry the bridge's order tool window.
    runners.Fill(OrderToolFactory, &CDrawLineForXiaDanTools::Make);
}
