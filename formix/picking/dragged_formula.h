#pragma once
// A formula handed over to a picking window by the formula search it opened ("Compile Drag Data"):
// the window's tree selects it and the window takes it as it takes one chosen in the tree.
#include "formix/tree/tree_ctrl_formula.h"

#include <functional>

class CExpression;

// 1 when the formula was taken; 0 for another code or no formula.
LRESULT TakeDraggedFormula(CTreeCtrlFormula* tree, WPARAM code, LPARAM data,
                           const std::function<void(CExpression*)>& choose);
