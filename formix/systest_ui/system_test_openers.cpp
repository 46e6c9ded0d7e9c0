/*
 * Each opener builds a data host on the library's host window, runs one modal window from the
 * stack and returns 0 whatever the user answered; neither argument is read. The host is declared
 * before the window that takes it, so it is destroyed after it. Without an owner window the parent
 * is null.
 */
#include "formix/systest_ui/system_test_openers.h"

#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/dlg_exch_optimize.h"
#include "formix/systest_ui/sheet_exch_main.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/library_host_window.h"

INT_PTR OpenSystemTestWizard(int, ExpressRequest*) {
    const HWND hostWindow = LibraryHostWindow();
    CompileDataHost host(hostWindow);
    CSheetExchMain sheet(hostWindow ? CWnd::FromHandle(hostWindow) : nullptr, host,
                         CExchCalcMain::DefaultSettingsPath());
    sheet.DoModal();
    return 0;
}

// The selection belongs to the formula manager, whose trading systems it lists.
INT_PTR OpenSystemSelection(int, ExpressRequest*) {
    CompileDataHost host(LibraryHostWindow());
    IFormulaTreeManager* manager = FormulaTreeManager();
    CDlgExchOptimize selection(manager ? manager->ManagerWindow() : nullptr, host,
                               CExchCalcMain::DefaultSettingsPath());
    selection.DoModal();
    return 0;
}
