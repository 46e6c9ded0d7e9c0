#pragma once
// The arithmetic of the operators, one place for every loop that applies them: the element
// evaluator's operator nodes, the column evaluator's operator chains and the fused loops of the
// built-ins.
#include "common/formula/expression_node.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_value.h"

#include <cmath>
#include <type_traits>

// Comparisons and logic answer 0 for a missing operand of two plain numbers; arithmetic answers missing.
inline bool IsComparisonOrLogic(BYTE op) {
    return op != OpAdd && op != OpSubtract && op != OpMultiply && op != OpDivide && op != OpPower;
}

// One element of operator Op. Division by zero gives the missing marker; callers decide whether
// that is also an error. The logic operators test both operands without a branch, so that loops of
// them compile to vector instructions; the answer is the same.
template <NodeOp Op> inline double ApplyOp(double a, double b) {
    constexpr double kMissing = MissingValue;
    if constexpr (Op == OpAdd)
        return a + b;
    else if constexpr (Op == OpSubtract)
        return a - b;
    else if constexpr (Op == OpMultiply)
        return a * b;
    else if constexpr (Op == OpDivide)
        return b == 0 ? kMissing : a / b;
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
        return ((a != 0) | (b != 0)) ? 1.0 : 0.0;
    else if constexpr (Op == OpAnd)
        return ((a != 0) & (b != 0)) ? 1.0 : 0.0;
    else
        return kMissing;
}

// An element of a series operand with another operand: the operator's number where both are present
// and it is present itself, else missing. Written without branches, as almost every element is
// present and a loop of it then runs at the speed of the arithmetic.
template <NodeOp Op> inline double ApplyToPresent(double a, double b) {
    const double r = ApplyOp<Op>(a, b);
    return IsMissing(a) | IsMissing(b) | IsMissing(r) ? static_cast<double>(MissingValue) : r;
}

// Calls visit with the operator as a compile-time constant, so that a whole series is computed by
// one loop of one operator rather than by choosing the operator again for every element.
template <class Visit> inline auto VisitBinaryOp(BYTE op, Visit visit) {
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

// The binary operators, with the op codes the table of handlers gives them.
inline bool IsBinaryOperator(BYTE op) {
    switch (op) {
    case OpMultiply:
    case OpAdd:
    case OpSubtract:
    case OpDivide:
    case OpLess:
    case OpEqual:
    case OpGreater:
    case OpPower:
    case OpGreaterEqual:
    case OpLessEqual:
    case OpNotEqual:
    case OpOr:
    case OpAnd:
        return true;
    default:
        return false;
    }
}

inline bool IsUnaryOperator(BYTE op) {
    return op == OpNot || op == OpAbsolute;
}

// The operand node of a unary operator: ABS keeps it on the left, NOT on the right.
inline nodElement* UnaryOperand(const nodElement* node) {
    return node->op == OpAbsolute ? node->left : node->right;
}

// A binary operator on two plain numbers; division by zero is reported to a record that asks for it.
template <class P> double BinaryOfNumbers(BYTE op, double left, double right, const P* record) {
    if (IsMissing(left) || IsMissing(right))
        return IsComparisonOrLogic(op) ? 0.0 : static_cast<double>(MissingValue);
    if (op == OpDivide && right == 0) {
        ReportCalcError(record, ErrDivideByZero);
        return MissingValue;
    }
    return VisitBinaryOp(
        op, [left, right](auto constant) { return ApplyOp<decltype(constant)::value>(left, right); });
}

// A unary operator on a present number.
inline double ApplyUnary(BYTE op, double operand) {
    return op == OpAbsolute ? std::fabs(operand) : (operand == 0 ? 1.0 : 0.0);
}

// A unary operator on a plain number, missing included.
inline double UnaryOfNumber(BYTE op, double operand) {
    if (IsMissing(operand))
        return op == OpAbsolute ? static_cast<double>(MissingValue) : 0.0;
    return ApplyUnary(op, operand);
}
