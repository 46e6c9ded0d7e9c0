#include "common/formula/operator_eval.h"

#include "common/formula/calc_param.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/column_param.h"
#include "common/formula/expression_base.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_errors.h"
#include "platform/base/exception.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace {

const double Missing = MissingValue;
const double Series = SeriesResult;

bool IsComparisonOrLogic(BYTE op) {
    return op != OpAdd && op != OpSubtract && op != OpMultiply && op != OpDivide && op != OpPower;
}

// One element of operator Op. Division by zero gives the missing marker; callers decide whether
// that is also an error.
template <NodeOp Op> inline double ApplyOp(double a, double b) {
    if constexpr (Op == OpAdd)
        return a + b;
    else if constexpr (Op == OpSubtract)
        return a - b;
    else if constexpr (Op == OpMultiply)
        return a * b;
    else if constexpr (Op == OpDivide)
        return b == 0 ? Missing : a / b;
    else if constexpr (Op == OpPower)
        return std::pow(a, b);
    else if constexpr (Op == OpLess)
        return a < b;
    else if constexpr (Op == OpGreater)
        return a > b;
    else if constexpr (Op == OpEqual)
        return a == b;
    else if constexpr (Op == OpGreaterEqual)
        return a >= b;
    else if constexpr (Op == OpLessEqual)
        return a <= b;
    else if constexpr (Op == OpNotEqual)
        return !(a == b);
    else if constexpr (Op == OpOr)
        return a != 0 || b != 0;
    else if constexpr (Op == OpAnd)
        return a != 0 && b != 0;
    else
        return Missing;
}

// Calls visit with the operator as a compile-time constant, so that a whole series is computed by
// one loop of one operator rather than by choosing the operator again for every element.
template <class Visit> inline double VisitBinaryOp(BYTE op, Visit visit) {
    switch (op) {
    case OpAdd:
        return visit(std::integral_constant<NodeOp, OpAdd>{});
    case OpSubtract:
        return visit(std::integral_constant<NodeOp, OpSubtract>{});
    case OpMultiply:
        return visit(std::integral_constant<NodeOp, OpMultiply>{});
    case OpDivide:
        return visit(std::integral_constant<NodeOp, OpDivide>{});
    case OpPower:
        return visit(std::integral_constant<NodeOp, OpPower>{});
    case OpLess:
        return visit(std::integral_constant<NodeOp, OpLess>{});
    case OpGreater:
        return visit(std::integral_constant<NodeOp, OpGreater>{});
    case OpEqual:
        return visit(std::integral_constant<NodeOp, OpEqual>{});
    case OpGreaterEqual:
        return visit(std::integral_constant<NodeOp, OpGreaterEqual>{});
    case OpLessEqual:
        return visit(std::integral_constant<NodeOp, OpLessEqual>{});
    case OpNotEqual:
        return visit(std::integral_constant<NodeOp, OpNotEqual>{});
    case OpOr:
        return visit(std::integral_constant<NodeOp, OpOr>{});
    case OpAnd:
        return visit(std::integral_constant<NodeOp, OpAnd>{});
    default:
        return visit(std::integral_constant<NodeOp, OpNone>{});
    }
}

double ApplyBinary(BYTE op, double a, double b) {
    return VisitBinaryOp(op, [a, b](auto constant) { return ApplyOp<decltype(constant)::value>(a, b); });
}

// out is a fresh series (every element missing): an element receives the operator's number where
// both operands are present, and stays missing otherwise. Written without branches, as almost every
// element is present and the loop then runs at the speed of the arithmetic.
template <NodeOp Op, class E> void SeriesWithSeries(const E* a, const E* b, int n, E* out) {
    for (int i = 0; i < n; ++i) {
        const double x = a[i].value;
        const double y = b[i].value;
        const double r = ApplyOp<Op>(x, y);
        out[i].value = IsMissing(x) || IsMissing(y) || IsMissing(r) ? Missing : r;
    }
}

template <NodeOp Op, class E>
void SeriesWithScalar(const E* a, int n, double scalar, bool seriesOnLeft, E* out) {
    for (int i = 0; i < n; ++i) {
        const double x = a[i].value;
        const double r = seriesOnLeft ? ApplyOp<Op>(x, scalar) : ApplyOp<Op>(scalar, x);
        out[i].value = IsMissing(x) || IsMissing(r) ? Missing : r;
    }
}

double EvaluateOperand(CExpressionBase* formula, nodElement* node, CalcParam* param) {
    return formula->CalcNode(node, param);
}

double EvaluateOperand(CExpressionBase* formula, nodElement* node, ColumnParam* param) {
    return CalcColumnNode(formula, node, param);
}

template <class P>
double BinaryHandler(nodElement* node, P* result, CExpressionBase* formula, double* left, double* right,
                     P* leftParam, P* rightParam) {
    *left = EvaluateOperand(formula, node->left, leftParam);
    *right = EvaluateOperand(formula, node->right, rightParam);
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
        VisitBinaryOp(op, [&](auto constant) {
            SeriesWithSeries<decltype(constant)::value>(leftParam->series, rightParam->series, common,
                                                        result->series);
            return 0.0;
        });
        return Series;
    }
    // The operand roles follow the record that actually holds the series, not the scalars a child
    // returned: a child may leave a series and still return a number.
    const P* seriesParam = leftSeries ? leftParam : rightParam;
    const double scalar = leftSeries ? *right : *left;
    if (IsMissing(scalar) || scalar == Series)
        return Series;
    VisitBinaryOp(op, [&](auto constant) {
        SeriesWithScalar<decltype(constant)::value>(seriesParam->series, seriesParam->count, scalar,
                                                    leftSeries, result->series);
        return 0.0;
    });
    return Series;
}

double ApplyUnary(BYTE op, double operand) {
    return op == OpAbsolute ? std::fabs(operand) : (operand == 0 ? 1.0 : 0.0);
}

template <class P>
double UnaryHandler(nodElement* node, P* result, CExpressionBase* formula, double* left, double*,
                    P* leftParam, P*) {
    const BYTE op = node->op;
    *left = EvaluateOperand(formula, op == OpAbsolute ? node->left : node->right, leftParam);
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

template <class P> double NumberHandler(nodElement* node, P*, CExpressionBase*, double*, double*, P*, P*) {
    return node->leaf.number;
}

template <class P> double SequenceHandler(nodElement*, P*, CExpressionBase*, double*, double*, P*, P*) {
    return 0.0;
}

template <class P> double ReservedHandler(nodElement*, P*, CExpressionBase*, double*, double*, P*, P*) {
    return Missing;
}

template <class P> double LoneNotHandler(nodElement*, P* result, CExpressionBase*, double*, double*, P*, P*) {
    ReportCalcError(result, ErrLoneNot);
    return 0.0;
}

template <class P> using HandlerOf = double (*)(nodElement*, P*, CExpressionBase*, double*, double*, P*, P*);

template <class P> const std::array<HandlerOf<P>, 256>& HandlerTable() {
    static const std::array<HandlerOf<P>, 256> table = [] {
        std::array<HandlerOf<P>, 256> t{};
        for (BYTE op : {OpMultiply, OpAdd, OpSubtract, OpDivide, OpLess, OpEqual, OpGreater, OpPower,
                        OpGreaterEqual, OpLessEqual, OpNotEqual, OpOr, OpAnd})
            t[op] = BinaryHandler<P>;
        t[OpNot] = UnaryHandler<P>;
        t[OpAbsolute] = UnaryHandler<P>;
        t[OpNumber] = NumberHandler<P>;
        t[OpSequence] = SequenceHandler<P>;
        t[OpReserved] = ReservedHandler<P>;
        t[OpLoneNot] = LoneNotHandler<P>;
        return t;
    }();
    return table;
}

template <class P, class Handler>
double RunHandler(Handler handler, CExpressionBase* formula, nodElement* node, P* param) {
    try {
        P leftParam;
        P rightParam;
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

template <class P>
bool DispatchOperator(CExpressionBase* formula, nodElement* node, P* param, double* value) {
    if (!node || node->op == OpNone) {
        ReportCalcError(param, ErrMissingNode);
        *value = Missing;
        return true;
    }
    HandlerOf<P> handler = HandlerTable<P>()[node->op];
    if (!handler)
        return false;
    *value = RunHandler(handler, formula, node, param);
    return true;
}

} // namespace

OperatorHandler GetOperatorHandler(BYTE op) {
    return HandlerTable<CalcParam>()[op];
}

bool DispatchOperatorNode(CExpressionBase* formula, nodElement* node, CalcParam* param, double* value) {
    return DispatchOperator(formula, node, param, value);
}

bool DispatchColumnOperatorNode(CExpressionBase* formula, nodElement* node, ColumnParam* param,
                                double* value) {
    return DispatchOperator(formula, node, param, value);
}

double RunOperatorHandler(OperatorHandler handler, CExpressionBase* formula, nodElement* node,
                          CalcParam* param) {
    return RunHandler(handler, formula, node, param);
}
