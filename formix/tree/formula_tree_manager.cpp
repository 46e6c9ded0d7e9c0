/*
 * Keeps one unowned manager pointer for the process in a function-local static, set and read
 * through the same reference.
 */
#include "formix/tree/formula_tree_manager.h"

namespace {

IFormulaTreeManager*& InstalledTreeManager() {
    static IFormulaTreeManager* manager = nullptr;
    return manager;
}

} // namespace

void SetFormulaTreeManager(IFormulaTreeManager* manager) {
    InstalledTreeManager() = manager;
}

IFormulaTreeManager* FormulaTreeManager() {
    return InstalledTreeManager();
}
