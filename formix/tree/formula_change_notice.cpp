#include "formix/tree/formula_change_notice.h"

namespace {

FormulaChangeCallback g_formulaChangeCallback = nullptr;

} // namespace

void SetFormulaChangeCallback(FormulaChangeCallback callback) {
    g_formulaChangeCallback = callback;
}

FormulaChangeCallback GetFormulaChangeCallback() {
    return g_formulaChangeCallback;
}

int ReportFormulaChange(void* object, int isMapEntry, int code) {
    return g_formulaChangeCallback ? g_formulaChangeCallback(object, isMapEntry, nullptr, code) : 0;
}
