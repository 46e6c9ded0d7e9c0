/*
 * Keeps one process-wide pair of tool callbacks, replaced as a whole by each call of the setter; a
 * null callback is skipped.
 */
#include "formix/library/formula_tools_hook.h"

namespace {

FormulaToolsHook& ToolsHook() {
    static FormulaToolsHook hook;
    return hook;
}

} // namespace

void SetFormulaToolsHook(const FormulaToolsHook& hook) {
    ToolsHook() = hook;
}

void InstallFormulaTools() {
    if (ToolsHook().install)
        ToolsHook().install();
}

void CloseFormulaTools() {
    if (ToolsHook().close)
        ToolsHook().close();
}
