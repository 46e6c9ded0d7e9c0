#pragma once
// Evaluation of the operator nodes of a formula tree: arithmetic, comparison, logic, constants and
// the first steps of a formula's node evaluation (checking the node and dispatching on its op).
// Operands are evaluated column-wise: each is one number or a series of one value per bar.
#include "common/formula/formula_value.h"
#include "platform/base/exception.h"
#include "platform/base/win_types.h"

class CExpressionBase;
struct CalcParam;
struct ColumnParam;
struct nodElement;

// Arguments: the node, the caller's record (receives a series result), the formula whose CalcNode
// evaluates the children, the places for the two operand scalars and one fresh record per operand.
typedef double (*OperatorHandler)(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                                  double* right, CalcParam* leftParam, CalcParam* rightParam);

// Calls run(leftParam, rightParam, left, right) with two fresh records made from param, one per
// operand, and the places for the two operand scalars, both missing; any exception gives the
// missing marker. Either evaluator's record serves as P.
template <class P, class Run> double RunWithOperands(P* param, Run run) {
    try {
        P leftParam;
        P rightParam;
        leftParam.InitFrom(param);
        rightParam.InitFrom(param);
        double left = MissingValue;
        double right = MissingValue;
        return run(&leftParam, &rightParam, &left, &right);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return MissingValue;
}

// Calls the handler with two fresh records made from param, one per operand; any exception gives
// the missing marker.
double RunOperatorHandler(OperatorHandler handler, CExpressionBase* formula, nodElement* node,
                          CalcParam* param);

// The node checks and the handler call that start every formula's CalcNode. Returns false when the
// node's op has no handler, so the formula evaluates it as a name; otherwise *value is the result
// (MissingValue for a null node or op 0, which report error -1000).
bool DispatchOperatorNode(CExpressionBase* formula, nodElement* node, CalcParam* param, double* value);
// The same in the column evaluator.
bool DispatchColumnOperatorNode(CExpressionBase* formula, nodElement* node, ColumnParam* param,
                                double* value);
