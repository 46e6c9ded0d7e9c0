#include "formix/module/formula_tool_openers.h"

#include "formix/module/manager_formula_source.h"

#include "formix/library/express_dispatch.h"
#include "formix/library/formix_state.h"

#include "formix/alarm/dlg_add_stock_to_alarm.h"
#include "formix/alarm/dlg_alarm_man.h"
#include "formix/analysis/dlg_block_analysis.h"
#include "formix/analysis/dlg_unite_analysis.h"
#include "formix/picking/dlg_condition.h"
#include "formix/picking/dlg_formula_browser.h"
#include "formix/picking/dlg_formula_find.h"
#include "formix/picking/dlg_indicator_sel_stock.h"
#include "formix/picking/dlg_intelligent_sel_stock.h"
#include "formix/picking/indicator_pick_runs.h"
#include "formix/systest_ui/system_test_openers.h"

#include "common/formula/express_request.h"

#include "platform/window/window_api.h"

#include <list>
#include <memory>

namespace {

// The modeless tool windows the library opened. The alarm manager is kept by the library itself: it
// lives until the library closes, however its window is closed. The others empty their slot and
// delete themselves when their window goes.
struct ToolWindows {
    std::unique_ptr<CDlgAlarmMan> alarmManager;
    CZovBaseDialog* blockAnalysis = nullptr;
    // One slot per linked analysis or formula search; a list, so the slots never move.
    std::list<CZovBaseDialog*> others;
};

// Made on first need and ended by CloseFormulaToolWindows, which the library's unloading also calls,
// possibly after other statics went: a plain pointer has no destructor of its own to run.
ToolWindows* toolWindows = nullptr;

ToolWindows& Tools() {
    if (!toolWindows)
        toolWindows = new ToolWindows;
    return *toolWindows;
}

HWND HostWindow() {
    return Formix().hostWindow;
}

CWnd* HostWnd() {
    return HostWindow() ? CWnd::FromHandle(HostWindow()) : nullptr;
}

void BringForward(CZovBaseDialog& dialog, int showCommand) {
    dialog.ShowDialogWindow(showCommand);
    ::BringWindowToTop(dialog.GetSafeHwnd());
}

void AdoptWindow(CZovBaseDialog* dialog) {
    std::list<CZovBaseDialog*>& others = Tools().others;
    others.remove(nullptr);
    CZovBaseDialog*& slot = others.emplace_back(dialog);
    dialog->SetExtraData(&slot);
}

// The request's target is the slot that names the running picking window to the program.
template <typename Dialog> void RunWithOutSlot(Dialog& dialog, ExpressRequest* request) {
    auto** slot = static_cast<CZovBaseDialog**>(request->owner);
    if (slot)
        *slot = &dialog;
    dialog.DoModal();
    if (slot)
        *slot = nullptr;
}

INT_PTR OpenConditionPicking(int, ExpressRequest* request) {
    const BYTE mode =
        (request->type & 0xF00) == 0xA00 ? CDlgCondition::kModeRanking : CDlgCondition::kModePicking;
    CDlgCondition dialog(HostWnd(), mode, HostWindow());
    RunWithOutSlot(dialog, request);
    return 0;
}

INT_PTR OpenDataBrowser(int, ExpressRequest* request) {
    CDlgFormulaBrowser browser(HostWnd(), request);
    browser.DoModal();
    return 0;
}

INT_PTR OpenIndicatorPicking(int, ExpressRequest* request) {
    CDlgIndicatorSelStock dialog(HostWnd(), HostWindow());
    RunWithOutSlot(dialog, request);
    return 0;
}

INT_PTR OpenIntelligentPicking(int, ExpressRequest* request) {
    CDlgIntelligentSelStock dialog(HostWnd(), HostWindow());
    RunWithOutSlot(dialog, request);
    return 0;
}

// A new search over all kinds on the parent; the activated formula goes to the notify window (null:
// the program's window).
void OpenSearchOver(CWnd* parent, HWND notify, int showCommand) {
    auto* find = new CDlgFormulaFind(parent, CDlgFormulaFind::kAllKinds, notify);
    if (!find->Create(CDlgFormulaFind::kTemplate, parent)) {
        delete find;
        return;
    }
    AdoptWindow(find);
    BringForward(*find, showCommand);
}

INT_PTR OpenFormulaFind(int showCommand, ExpressRequest*) {
    OpenSearchOver(HostWnd(), nullptr, showCommand);
    return 0;
}

INT_PTR OpenManagerFormulaFind(int showCommand, ExpressRequest* request) {
    auto* manager = static_cast<CWnd*>(request->owner);
    OpenSearchOver(manager, manager->GetSafeHwnd(), showCommand);
    return 0;
}

INT_PTR OpenBlockAnalysis(int showCommand, ExpressRequest*) {
    CZovBaseDialog*& slot = Tools().blockAnalysis;
    if (!slot) {
        auto* window = new CDlgBlockAnalysis(HostWnd());
        if (!window->GetSafeHwnd()) {
            delete window;
            return 0;
        }
        window->SetExtraData(&slot);
        slot = window;
    }
    BringForward(*slot, showCommand);
    return 0;
}

INT_PTR OpenLinkedAnalysis(int showCommand, ExpressRequest*) {
    auto* window = new CDlgUniteAnalysis(HostWnd());
    if (!window->GetSafeHwnd()) {
        delete window;
        return 0;
    }
    AdoptWindow(window);
    BringForward(*window, showCommand);
    return 0;
}

// The alarm manager, made hidden on first need; a window that went with the program's window is
// made again.
CDlgAlarmMan* AlarmManager() {
    std::unique_ptr<CDlgAlarmMan>& manager = Tools().alarmManager;
    if (manager && !manager->GetSafeHwnd())
        manager.reset();
    if (!manager) {
        manager = std::make_unique<CDlgAlarmMan>(HostWindow(), HostWnd());
        if (!manager->GetSafeHwnd())
            manager.reset();
    }
    return manager.get();
}

// Shown normally; the add-instrument requests only make sure it exists (they pass SW_HIDE).
INT_PTR OpenAlarmManager(int showCommand, ExpressRequest*) {
    CDlgAlarmMan* manager = AlarmManager();
    if (manager && showCommand != SW_HIDE)
        BringForward(*manager, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(manager);
}

INT_PTR OpenAddStockToAlarm(int, ExpressRequest*) {
    CDlgAlarmMan* manager = AlarmManager();
    if (!manager)
        return 0;
    CDlgAddStockToAlarm dialog(*manager, HostWnd());
    dialog.DoModal();
    return 0;
}

} // namespace

void InstallFormulaToolOpeners() {
    SetExpressOpener(ExpressTool::DataBrowser, &OpenDataBrowser);
    SetExpressOpener(ExpressTool::ConditionPicking, &OpenConditionPicking);
    SetExpressOpener(ExpressTool::IndicatorPicking, &OpenIndicatorPicking);
    SetExpressOpener(ExpressTool::IntelligentPicking, &OpenIntelligentPicking);
    SetExpressOpener(ExpressTool::FormulaFind, &OpenFormulaFind);
    SetExpressOpener(ExpressTool::ManagerFormulaFind, &OpenManagerFormulaFind);
    SetExpressOpener(ExpressTool::BlockAnalysis, &OpenBlockAnalysis);
    SetExpressOpener(ExpressTool::LinkedAnalysis, &OpenLinkedAnalysis);
    SetExpressOpener(ExpressTool::AlarmManager, &OpenAlarmManager);
    SetExpressOpener(ExpressTool::AddStockToAlarm, &OpenAddStockToAlarm);
    SetExpressOpener(ExpressTool::SystemTestWizard, &OpenSystemTestWizard);
    SetExpressOpener(ExpressTool::SystemSelection, &OpenSystemSelection);
    InstallManagerFormulaSource();
}

void CloseFormulaToolWindows() {
    // The indicator picks handed to the program keep their records until the program is done.
    StopIndicatorPicks();
    RemoveManagerFormulaSource();
    if (!toolWindows)
        return;
    for (CZovBaseDialog*& slot : toolWindows->others)
        if (slot)
            slot->DestroyWindow();
    if (toolWindows->blockAnalysis)
        toolWindows->blockAnalysis->DestroyWindow();
    delete toolWindows;
    toolWindows = nullptr;
}
