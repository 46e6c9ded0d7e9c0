#include "formix/module/formix_assembly.h"

#include "formix/library/dlg_formula_man.h"
#include "formix/library/formix_state.h"
#include "formix/library/formula_tools_hook.h"
#include "formix/module/formula_tool_openers.h"
#include "formix/systest_ui/formula_notes_refresh.h"

namespace {

void RefreshManagerNotes(CExpression* formula) {
    if (CDlgFormulaMan* manager = Manager())
        manager->RefreshShownNotes(formula);
}

} // namespace

void AssembleFormixModule() {
    SetFormulaToolsHook({&InstallFormulaToolOpeners, &CloseFormulaToolWindows});
    SetFormulaNotesRefresher(&RefreshManagerNotes);
}
