#include "formix/picking/dragged_formula.h"

LRESULT TakeDraggedFormula(CTreeCtrlFormula* tree, WPARAM code, LPARAM data,
                           const std::function<void(CExpression*)>& choose) {
    auto* formula = reinterpret_cast<CExpression*>(data);
    if (code != kDragApplyFormula || !formula)
        return 0;
    if (tree)
        tree->SelectFormula(formula);
    choose(formula);
    return 1;
}
