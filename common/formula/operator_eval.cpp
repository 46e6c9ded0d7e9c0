#include "common/formula/operator_eval.h"

#include "common/formula/calc_param.h"
#include "common/formula/expression_base.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_errors.h"
#include "platform/base/exception.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const double Missing = MissingValue;
const double Series = SeriesResult;

bool IsComparisonOrLogic(BYTE op) {
    return op != OpAdd && op != OpSubtract && op != OpMultiply && op != OpDivide && op != OpPower;
}

// One element of a binary operator. Division by zero gives the missing marker; callers decide
// whether that is also an error.
double ApplyBinary(BYTE op, double a, double b) {
    switch (op) {
    case OpAdd:
        return a + b;
    case OpSubtract:
        return a - b;
    case OpMultiply:
        return a * b;
    case OpDivide:
        return b == 0 ? Missing : a / b;
    case OpPower:
        return std::pow(a, b);
    case OpLess:
        return a < b;
    case OpGreater:
        return a > b;
    case OpEqual:
        return a == b;
    case OpGreaterEqual:
        return a >= b;
    case OpLessEqual:
        return a <= b;
    case OpNotEqual:
        return !(a == b);
    case OpOr:
        return a != 0 || b != 0;
    case OpAnd:
        return a != 0 && b != 0;
    default:
        return Missing;
    }
}

void WriteElement(FormulaValue& target, double value) {
    if (!IsMissing(value))
        target.SetDouble(value);
}

double BinaryHandler(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                     double* right, CalcParam* leftParam, CalcParam* rightParam) {
    *left = formula->CalcNode(node->left, leftParam);
    *right = formula->CalcNode(node->right, rightParam);
    const BYTE op = node->op;
    const bool leftSeries = leftParam->series != nullptr;
    const bool rightSeries = rightParam->series != nullptr;
    if (!leftSeries && !rightSeries) {
        if (IsMissing(*left) || IsMissing(*right))
            return IsComparisonOrLogic(op) ? 0.0 : Missing;
        if (op == OpDivide && *right == 0) {
            ReportCalcError(result, ErrDivideByZero);
            return Missing;
        }
        return ApplyBinary(op, *left, *right);
    }
    // A caller that gave no record has nowhere to receive a series.
    if (!result)
        return Missing;
    const int length = std::max(leftParam->count, rightParam->count);
    result->SetResult(length, FormulaValue());
    if (!result->series)
        return Series;
    if (leftSeries && rightSeries) {
        const int common = std::min(leftParam->count, rightParam->count);
        for (int i = 0; i < common; ++i) {
            const double a = leftParam->series[i].value;
            const double b = rightParam->series[i].value;
            if (!IsMissing(a) && !IsMissing(b))
                WriteElement(result->series[i], ApplyBinary(op, a, b));
        }
        return Series;
    }
    // The operand roles follow the record that actually holds the series, not the scalars a child
    // returned: a child may leave a series and still return a number.
    const CalcParam* seriesParam = leftSeries ? leftParam : rightParam;
    const double scalar = leftSeries ? *right : *left;
    if (IsMissing(scalar) || scalar == Series)
        return Series;
    for (int i = 0; i < seriesParam->count; ++i) {
        const double element = seriesParam->series[i].value;
        if (IsMissing(element))
            continue;
        WriteElement(result->series[i],
                     leftSeries ? ApplyBinary(op, element, scalar) : ApplyBinary(op, scalar, element));
    }
    return Series;
}

double ApplyUnary(BYTE op, double operand) {
    return op == OpAbsolute ? std::fabs(operand) : (operand == 0 ? 1.0 : 0.0);
}

double UnaryHandler(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left, double*,
                    CalcParam* leftParam, CalcParam*) {
    const BYTE op = node->op;
    *left = formula->CalcNode(op == OpAbsolute ? node->left : node->right, leftParam);
    if (leftParam->series) {
        if (!result)
            return Missing;
        result->SetResult(leftParam->count, FormulaValue());
        if (!result->series)
            return Series;
        for (int i = 0; i < leftParam->count; ++i) {
            const double element = leftParam->series[i].value;
            if (!IsMissing(element))
                result->series[i].SetDouble(ApplyUnary(op, element));
        }
        return Series;
    }
    if (IsMissing(*left))
        return op == OpAbsolute ? Missing : 0.0;
    return ApplyUnary(op, *left);
}

double NumberHandler(nodElement* node, CalcParam*, CExpressionBase*, double*, double*, CalcParam*,
                     CalcParam*) {
    return node->leaf.number;
}

double SequenceHandler(nodElement*, CalcParam*, CExpressionBase*, double*, double*, CalcParam*, CalcParam*) {
    return 0.0;
}

double ReservedHandler(nodElement*, CalcParam*, CExpressionBase*, double*, double*, CalcParam*, CalcParam*) {
    return Missing;
}

double LoneNotHandler(nodElement*, CalcParam* result, CExpressionBase*, double*, double*, CalcParam*,
                      CalcParam*) {
    ReportCalcError(result, ErrLoneNot);
    return 0.0;
}

const std::array<OperatorHandler, 256>& HandlerTable() {
    static const std::array<OperatorHandler, 256> table = [] {
        std::array<OperatorHandler, 256> t{};
        for (BYTE op : {OpMultiply, OpAdd, OpSubtract, OpDivide, OpLess, OpEqual, OpGreater, OpPower,
                        OpGreaterEqual, OpLessEqual, OpNotEqual, OpOr, OpAnd})
            t[op] = BinaryHandler;
        t[OpNot] = UnaryHandler;
        t[OpAbsolute] = UnaryHandler;
        t[OpNumber] = NumberHandler;
        t[OpSequence] = SequenceHandler;
        t[OpReserved] = ReservedHandler;
        t[OpLoneNot] = LoneNotHandler;
        return t;
    }();
    return table;
}

} // namespace

OperatorHandler GetOperatorHandler(BYTE op) {
    return HandlerTable()[op];
}

bool DispatchOperatorNode(CExpressionBase* formula, nodElement* node, CalcParam* param, double* value) {
    if (!node || node->op == OpNone) {
        ReportCalcError(param, ErrMissingNode);
        *value = Missing;
        return true;
    }
    OperatorHandler handler = GetOperatorHandler(node->op);
    if (!handler)
        return false;
    *value = RunOperatorHandler(handler, formula, node, param);
    return true;
}

double RunOperatorHandler(OperatorHandler handler, CExpressionBase* formula, nodElement* node,
                          CalcParam* param) {
    try {
        CalcParam leftParam;
        CalcParam rightParam;
        leftParam.InitFrom(param);
        rightParam.InitFrom(param);
        double left = Missing;
        double right = Missing;
        return handler(node, param, formula, &left, &right, &leftParam, &rightParam);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return Missing;
}
