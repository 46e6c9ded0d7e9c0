#include "common/formula/column_chains.h"

#include "common/formula/binary_ops.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/column_pool.h"
#include "platform/base/exception.h"

#include <algorithm>
#include <array>

namespace {

constexpr double kMissing = MissingValue;

// Bars a strip holds: the buffers of a chain of several operators stay in the first-level cache.
constexpr int kStripBars = 256;
// The nodes a chain takes in.
constexpr int kMaxTerms = 32;

// One node of a chain as evaluated so far.
struct Term {
    enum Kind { Number, Series, Operator } kind = Number;
    BYTE op = 0;
    // A plain number; for a series without a column, the value of every element.
    double number = kMissing;
    const ColumnElement* column = nullptr;
    int count = 0;
    int left = -1;
    int right = -1;
    // The strip buffer of a series or an operator.
    int buffer = -1;
    // The record holding a series' column, when the chain made it.
    ColumnParam* record = nullptr;
};

class Chain {
public:
    Chain(CExpression* formula, ColumnParam* param) : m_formula(formula), m_param(param) {}
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    ~Chain() { ReleaseColumn(m_buffers); }

    // The term of node, built bottom up; -1 when the chain has no room left.
    int Build(nodElement* node, bool top);
    const Term& At(int term) const { return m_terms[static_cast<size_t>(term)]; }
    // The root operator's elements into out, strip by strip; false when no buffers could be had.
    bool Compute(int root, ColumnElement* out);
    // The record of a series term, null for any other term.
    ColumnParam* RecordOf(int term) const { return At(term).record; }

private:
    int Add(const Term& term);
    int Leaf(nodElement* node);
    int NumberTerm(double value) { return Add(Term{Term::Number, 0, value}); }
    // An operator over a series: a constant series when a plain operand has no number, a plain
    // SeriesResult when the series has no elements (as the element evaluator's empty result).
    int OperatorTerm(BYTE op, int left, int right);
    // Values of term for bars [begin, end): a pointer into its column, or into a buffer.
    const double* Values(int term, int begin, int end);

    CExpression* m_formula;
    ColumnParam* m_param;
    // Operators below the chain's top report to a record of their own, as their element forms do.
    ColumnParam m_nested;
    std::array<Term, kMaxTerms> m_terms;
    int m_termCount = 0;
    std::array<ColumnParam, kMaxTerms> m_leaves;
    int m_leafCount = 0;
    int m_bufferCount = 0;
    // One strip for every term that has a buffer, from the column pool: chains nest as deep as the
    // formula does, too deep for buffers on the stack.
    ColumnElement* m_buffers = nullptr;
};

int Chain::Add(const Term& term) {
    if (m_termCount == kMaxTerms)
        return -1;
    Term& added = m_terms[static_cast<size_t>(m_termCount)];
    added = term;
    if (added.kind != Term::Number)
        added.buffer = m_bufferCount++;
    return m_termCount++;
}

int Chain::Leaf(nodElement* node) {
    if (m_leafCount == kMaxTerms || m_termCount == kMaxTerms)
        return -1;
    ColumnParam& leaf = m_leaves[static_cast<size_t>(m_leafCount++)];
    leaf.InitFrom(m_param);
    const double value = CalcColumnNode(m_formula, node, &leaf);
    if (!leaf.series)
        return NumberTerm(value);
    Term term{Term::Series};
    term.column = leaf.series;
    term.count = leaf.count;
    term.record = &leaf;
    return Add(term);
}

int Chain::OperatorTerm(BYTE op, int left, int right) {
    const Term& a = At(left);
    const Term* b = right >= 0 ? &At(right) : nullptr;
    const int count =
        std::max(a.kind == Term::Number ? 0 : a.count, !b || b->kind == Term::Number ? 0 : b->count);
    if (count <= 0)
        return NumberTerm(SeriesResult);
    const Term* number = a.kind == Term::Number ? &a : (b && b->kind == Term::Number ? b : nullptr);
    if (number && (IsMissing(number->number) || number->number == SeriesResult)) {
        Term constant{Term::Series, 0, kMissing};
        constant.count = count;
        return Add(constant);
    }
    Term term{Term::Operator, op};
    term.count = count;
    term.left = left;
    term.right = right;
    return Add(term);
}

int Chain::Build(nodElement* node, bool top) {
    const ColumnParam* record = top ? m_param : &m_nested;
    if (IsBinaryOperator(node->op)) {
        if (m_leafCount < kMaxTerms) {
            ColumnParam& pair = m_leaves[static_cast<size_t>(m_leafCount)];
            pair.InitFrom(m_param);
            if (SmoothingPairInOnePass(m_formula, node, &pair)) {
                ++m_leafCount;
                Term term{Term::Series};
                term.column = pair.series;
                term.count = pair.count;
                term.record = &pair;
                return Add(term);
            }
        }
        const int left = Build(node->left, false);
        const int right = left < 0 ? -1 : Build(node->right, false);
        if (right < 0)
            return -1;
        if (At(left).kind == Term::Number && At(right).kind == Term::Number)
            return NumberTerm(BinaryOfNumbers(node->op, At(left).number, At(right).number, record));
        return OperatorTerm(node->op, left, right);
    }
    if (IsUnaryOperator(node->op)) {
        const int operand = Build(UnaryOperand(node), false);
        if (operand < 0)
            return -1;
        if (At(operand).kind == Term::Number)
            return NumberTerm(UnaryOfNumber(node->op, At(operand).number));
        return OperatorTerm(node->op, operand, -1);
    }
    return Leaf(node);
}

const double* Chain::Values(int index, int begin, int end) {
    const Term& term = At(index);
    if (term.kind == Term::Series && term.column && end <= term.count)
        return &term.column[begin].value;
    double* out = &m_buffers[static_cast<size_t>(term.buffer) * kStripBars].value;
    if (term.kind == Term::Series) {
        for (int i = begin; i < end; ++i)
            out[i - begin] = term.column && i < term.count ? term.column[i].value : term.number;
        return out;
    }
    const int n = end - begin;
    const Term& a = At(term.left);
    if (term.right < 0) {
        const double* x = Values(term.left, begin, end);
        for (int i = 0; i < n; ++i)
            out[i] = IsMissing(x[i]) ? kMissing : ApplyUnary(term.op, x[i]);
        return out;
    }
    const Term& b = At(term.right);
    // A plain operand is the same on every bar; the series operands are read strip by strip.
    const double* x = a.kind == Term::Number ? nullptr : Values(term.left, begin, end);
    const double* y = b.kind == Term::Number ? nullptr : Values(term.right, begin, end);
    VisitBinaryOp(term.op, [&](auto constant) {
        constexpr NodeOp Op = decltype(constant)::value;
        if (!x) {
            for (int i = 0; i < n; ++i)
                out[i] = ApplyToPresent<Op>(a.number, y[i]);
        } else if (!y) {
            for (int i = 0; i < n; ++i)
                out[i] = ApplyToPresent<Op>(x[i], b.number);
        } else {
            for (int i = 0; i < n; ++i)
                out[i] = ApplyToPresent<Op>(x[i], y[i]);
        }
    });
    return out;
}

bool Chain::Compute(int root, ColumnElement* out) {
    m_buffers = AcquireColumn(static_cast<std::ptrdiff_t>(m_bufferCount) * kStripBars);
    if (!m_buffers)
        return false;
    const int count = At(root).count;
    for (int begin = 0; begin < count; begin += kStripBars) {
        const int end = std::min(count, begin + kStripBars);
        const double* values = Values(root, begin, end);
        for (int i = begin; i < end; ++i)
            out[i].value = values[i - begin];
    }
    return true;
}

} // namespace

double CalcColumnOperators(CExpression* formula, nodElement* node, ColumnParam* param) {
    try {
        Chain chain(formula, param);
        const int root = chain.Build(node, true);
        if (root < 0) {
            // A chain past its room: rare enough that by elements is the answer.
            if (param && param->run)
                param->run->GiveUp();
            return kMissing;
        }
        const Term& term = chain.At(root);
        if (term.kind == Term::Number)
            return term.number;
        // A caller that gave no record has nowhere to receive a series.
        if (!param)
            return kMissing;
        // The whole chain was one fused pass: its column is the result as it stands.
        if (ColumnParam* record = chain.RecordOf(root)) {
            param->TakeResultOf(*record);
            return SeriesResult;
        }
        param->SizeResult(term.count);
        if (param->series && !chain.Compute(root, param->series))
            param->FreeResult();
        return SeriesResult;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return kMissing;
}
