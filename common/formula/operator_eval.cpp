/*
 * Evaluates operator nodes through a table of handlers indexed by the node's op, with one table
 * for the element evaluator's record type and a smaller one for the column evaluator's. A dispatch
 * first settles a null node or an empty op, then looks up the handler and runs it with two fresh
 * operand records. Operator handlers call back into the formula's CalcNode for their children, so
 * evaluation recurses through here. A result is either a plain number or the series marker, with
 * the series itself in the caller's record.
 */
#include "common/formula/operator_eval.h"

#include "common/formula/binary_ops.h"
#include "common/formula/calc_param.h"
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

// out is a fresh series (every element missing): an element receives the operator's number where
// both operands are present, and stays missing otherwise.
template <NodeOp Op>
void SeriesWithSeries(const FormulaValue* a, const FormulaValue* b, int n, FormulaValue* out) {
    // Op is a template argument, so the operator is chosen once outside the loop and not again for
    // each bar. n must not exceed the length of either operand or of out.
    for (int i = 0; i < n; ++i)
        out[i].value = ApplyToPresent<Op>(a[i].value, b[i].value);
}

template <NodeOp Op>
void SeriesWithScalar(const FormulaValue* a, int n, double scalar, bool seriesOnLeft, FormulaValue* out) {
    // seriesOnLeft preserves the operand order, which matters for subtraction, division, power and
    // ordered comparisons: 10 - {1, 3} must give {9, 7}, not {-9, -7}.
    for (int i = 0; i < n; ++i)
        out[i].value =
            seriesOnLeft ? ApplyToPresent<Op>(a[i].value, scalar) : ApplyToPresent<Op>(scalar, a[i].value);
}

// Both children are evaluated, left first, even for AND and OR, so there is no short circuit.
double BinaryHandler(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                     double* right, CalcParam* leftParam, CalcParam* rightParam) {
    *left = formula->CalcNode(node->left, leftParam);
    *right = formula->CalcNode(node->right, rightParam);
    const BYTE op = node->op;
    const bool leftSeries = leftParam->series != nullptr;
    const bool rightSeries = rightParam->series != nullptr;
    if (!leftSeries && !rightSeries)
        return BinaryOfNumbers(op, *left, *right, result);
    // A caller that gave no record has nowhere to receive a series.
    if (!result)
        return Missing;
    // The result takes the longer length but is filled only over the common one: {1, 2, 3, 4} +
    // {10, 20} gives four elements, the last two missing.
    const int length = std::max(leftParam->count, rightParam->count);
    result->SetResult(length, FormulaValue());
    if (!result->series)
        return Series;
    if (leftSeries && rightSeries) {
        const int common = std::min(leftParam->count, rightParam->count);
        VisitBinaryOp(op, [&](auto constant) {
            SeriesWithSeries<decltype(constant)::value>(leftParam->series, rightParam->series, common,
                                                        result->series);
        });
        return Series;
    }
    // The operand roles follow the record that actually holds the series, not the scalars a child
    // returned: a child may leave a series and still return a number.
    const CalcParam* seriesParam = leftSeries ? leftParam : rightParam;
    const double scalar = leftSeries ? *right : *left;
    // A missing scalar leaves the whole result missing, even for comparisons, which give 0 for two
    // plain numbers. The series marker is refused too, because a child can return it without a
    // series in its record and it is no number to compute with.
    if (IsMissing(scalar) || scalar == Series)
        return Series;
    VisitBinaryOp(op, [&](auto constant) {
        SeriesWithScalar<decltype(constant)::value>(seriesParam->series, seriesParam->count, scalar,
                                                    leftSeries, result->series);
    });
    return Series;
}

// The operand uses the left record and scalar whichever child UnaryOperand picks; the right ones
// stay unused.
double UnaryHandler(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left, double*,
                    CalcParam* leftParam, CalcParam*) {
    const BYTE op = node->op;
    *left = formula->CalcNode(UnaryOperand(node), leftParam);
    if (leftParam->series) {
        if (!result)
            return Missing;
        result->SetResult(leftParam->count, FormulaValue());
        if (!result->series)
            return Series;
        for (int i = 0; i < leftParam->count; ++i) {
            const double element = leftParam->series[i].value;
            // Skipped elements stay missing, so NOT of a missing bar is missing although NOT of a
            // missing number is 0.
            if (!IsMissing(element))
                result->series[i].SetDouble(ApplyUnary(op, element));
        }
        return Series;
    }
    return UnaryOfNumber(op, *left);
}

template <class P> double NumberHandler(nodElement* node, P*, CExpressionBase*, double*, double*, P*, P*) {
    return node->leaf.number;
}

// Answers 0 without evaluating the node's children.
template <class P> double SequenceHandler(nodElement*, P*, CExpressionBase*, double*, double*, P*, P*) {
    return 0.0;
}

template <class P> double ReservedHandler(nodElement*, P*, CExpressionBase*, double*, double*, P*, P*) {
    return Missing;
}

// Answers 0 rather than missing, so an enclosing operator goes on computing with a number.
template <class P> double LoneNotHandler(nodElement*, P* result, CExpressionBase*, double*, double*, P*, P*) {
    ReportCalcError(result, ErrLoneNot);
    return 0.0;
}

template <class P> using HandlerOf = double (*)(nodElement*, P*, CExpressionBase*, double*, double*, P*, P*);

// Built once per record type, on first use. Entries not assigned below stay null, and a null entry
// is how DispatchOperator recognises an op it must leave to the formula.
template <class P> const std::array<HandlerOf<P>, 256>& HandlerTable() {
    static const std::array<HandlerOf<P>, 256> table = [] {
        std::array<HandlerOf<P>, 256> t{};
        // The column evaluator computes operators in chains of its own (column_chains.h).
        if constexpr (std::is_same_v<P, CalcParam>) {
            for (BYTE op : {OpMultiply, OpAdd, OpSubtract, OpDivide, OpLess, OpEqual, OpGreater, OpPower,
                            OpGreaterEqual, OpLessEqual, OpNotEqual, OpOr, OpAnd})
                t[op] = BinaryHandler;
            t[OpNot] = UnaryHandler;
            t[OpAbsolute] = UnaryHandler;
        }
        // These four suit both evaluators because they evaluate no child and use the record only
        // to report an error.
        t[OpNumber] = NumberHandler<P>;
        t[OpSequence] = SequenceHandler<P>;
        t[OpReserved] = ReservedHandler<P>;
        t[OpLoneNot] = LoneNotHandler<P>;
        return t;
    }();
    return table;
}

// An exception from a child's evaluation ends at the nearest operator above it, which answers
// missing while the rest of the tree carries on.
template <class P, class Handler>
double RunHandler(Handler handler, CExpressionBase* formula, nodElement* node, P* param) {
    return RunWithOperands(param, [&](P* leftParam, P* rightParam, double* left, double* right) {
        return handler(node, param, formula, left, right, leftParam, rightParam);
    });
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

bool DispatchOperatorNode(CExpressionBase* formula, nodElement* node, CalcParam* param, double* value) {
    return DispatchOperator(formula, node, param, value);
}

// Binary and unary operators have no entry in the column table, so they return false here and are
// left to the caller.
bool DispatchColumnOperatorNode(CExpressionBase* formula, nodElement* node, ColumnParam* param,
                                double* value) {
    return DispatchOperator(formula, node, param, value);
}

// Bypasses the table and the node checks, so the node must be one the handler can read.
double RunOperatorHandler(OperatorHandler handler, CExpressionBase* formula, nodElement* node,
                          CalcParam* param) {
    return RunHandler(handler, formula, node, param);
}
