/*
 * Hands the library the functions that install and close its tools.
 */
#include "formix/module/formix_assembly.h"

#include "formix/library/formula_tools_hook.h"
#include "formix/module/formula_tool_openers.h"

void AssembleFormixModule() {
    SetFormulaToolsHook({&InstallFormulaToolOpeners, &CloseFormulaToolWindows});
}
