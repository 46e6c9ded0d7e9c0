/*
 * Holds the library's one state, made on first use, and reads the manager from its slot, answering
 * it in the form the open mode calls for.
 */
#include "formix/library/formix_state.h"

#include "formix/library/dlg_formula_man.h"

FormixState& Formix() {
    static FormixState state;
    return state;
}

CDlgFormulaMan* Manager() {
    return static_cast<CDlgFormulaMan*>(Formix().managerSlot);
}

INT_PTR ManagerResult() {
    CDlgFormulaMan* manager = Manager();
    if (!manager)
        return 0;
    if (Formix().openMode == kOpenNormal)
        return reinterpret_cast<INT_PTR>(manager->GetSafeHwnd());
    return reinterpret_cast<INT_PTR>(manager);
}
