/*
 * Holds one callback for the process and passes each reported change to it, returning its answer;
 * setting null stops the calls.
 */
#include "formix/tree/formula_change_notice.h"

#include <cstdint>

namespace {

FormulaEventCallback g_formulaChangeCallback = nullptr;

} // namespace

void SetFormulaChangeCallback(FormulaEventCallback callback) {
    g_formulaChangeCallback = callback;
}

FormulaEventCallback GetFormulaChangeCallback() {
    return g_formulaChangeCallback;
}

int ReportFormulaChange(void* object, int isMapEntry, char code) {
    if (!g_formulaChangeCallback)
        return 0;
    // The int travels by value in a pointer argument, widened through intptr_t to pointer size.
    return g_formulaChangeCallback(object, reinterpret_cast<void*>(static_cast<intptr_t>(isMapEntry)),
                                   nullptr, code);
}
