#include "common/formula/column_chains.h"

#include "common/formula/binary_ops.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/column_pool.h"
#include "common/formula/formula_definition.h"
#include "platform/base/exception.h"

#include <algorithm>

namespace {

constexpr double kMissing = MissingValue;

// Bars a strip holds: the buffers of a chain of several operators stay in the first-level cache.
constexpr int kStripBars = 256;

class Chain {
public:
    Chain(CExpression* formula, ColumnParam* param, ChainScratch& scratch)
        : m_formula(formula), m_param(param), m_scratch(scratch), m_base(scratch.terms.size()) {}
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    ~Chain() {
        for (size_t i = m_base; i < m_scratch.terms.size(); ++i)
            ReleaseColumn(m_scratch.terms[i].owned);
        m_scratch.terms.resize(m_base);
    }

    // The term of node, built bottom up.
    int Build(nodElement* node, bool top);
    ChainTerm& At(int term) { return m_scratch.terms[static_cast<size_t>(term)]; }
    // The root operator's elements into out, strip by strip.
    void Compute(int root, ColumnElement* out);

private:
    int Add(ChainTerm term);
    // A name, call or number, evaluated; a series it made is the chain's.
    int Leaf(nodElement* node);
    int NumberTerm(double value);
    int SeriesTerm(ColumnParam& evaluated);
    // An operator over a series: a constant series when a plain operand has no number, a plain
    // SeriesResult when the series has no elements (as the element evaluator's empty result).
    int OperatorTerm(BYTE op, int left, int right);
    // Values of term for bars [begin, end): a pointer into its column, or into its buffer.
    const double* Values(int term, int begin, int end);

    CExpression* m_formula;
    ColumnParam* m_param;
    ChainScratch& m_scratch;
    size_t m_base;
    int m_buffers = 0;
    // Operators below the chain's top report to a record of their own, as their element forms do.
    ColumnParam m_nested;
};

int Chain::Add(ChainTerm term) {
    if (term.kind != ChainTerm::Number)
        term.buffer = m_buffers++;
    m_scratch.terms.push_back(term);
    return static_cast<int>(m_scratch.terms.size()) - 1;
}

int Chain::NumberTerm(double value) {
    ChainTerm term;
    term.number = value;
    return Add(term);
}

int Chain::SeriesTerm(ColumnParam& evaluated) {
    ChainTerm term;
    term.kind = ChainTerm::Series;
    term.column = evaluated.series;
    term.count = evaluated.count;
    term.owned = evaluated.TakeSeries();
    return Add(term);
}

int Chain::Leaf(nodElement* node) {
    ColumnParam leaf;
    leaf.InitFrom(m_param);
    const double value = CalcColumnNode(m_formula, node, &leaf);
    return leaf.series ? SeriesTerm(leaf) : NumberTerm(value);
}

int Chain::OperatorTerm(BYTE op, int left, int right) {
    const ChainTerm& a = At(left);
    const ChainTerm* b = right >= 0 ? &At(right) : nullptr;
    const int count = std::max(a.kind == ChainTerm::Number ? 0 : a.count,
                               !b || b->kind == ChainTerm::Number ? 0 : b->count);
    if (count <= 0)
        return NumberTerm(SeriesResult);
    ChainTerm term;
    term.count = count;
    const ChainTerm* number =
        a.kind == ChainTerm::Number ? &a : (b && b->kind == ChainTerm::Number ? b : nullptr);
    if (number && (IsMissing(number->number) || number->number == SeriesResult)) {
        term.kind = ChainTerm::Series;
        return Add(term);
    }
    term.kind = ChainTerm::Operator;
    term.op = op;
    term.left = left;
    term.right = right;
    return Add(term);
}

int Chain::Build(nodElement* node, bool top) {
    const ColumnParam* record = top ? m_param : &m_nested;
    if (IsBinaryOperator(node->op)) {
        ColumnParam pair;
        pair.InitFrom(m_param);
        if (SmoothingPairInOnePass(m_formula, node, &pair))
            return SeriesTerm(pair);
        const int left = Build(node->left, false);
        const int right = Build(node->right, false);
        if (At(left).kind == ChainTerm::Number && At(right).kind == ChainTerm::Number)
            return NumberTerm(BinaryOfNumbers(node->op, At(left).number, At(right).number, record));
        return OperatorTerm(node->op, left, right);
    }
    if (IsUnaryOperator(node->op)) {
        const int operand = Build(UnaryOperand(node), false);
        if (At(operand).kind == ChainTerm::Number)
            return NumberTerm(UnaryOfNumber(node->op, At(operand).number));
        return OperatorTerm(node->op, operand, -1);
    }
    return Leaf(node);
}

const double* Chain::Values(int index, int begin, int end) {
    const ChainTerm& term = At(index);
    if (term.kind == ChainTerm::Series && term.column && end <= term.count)
        return &term.column[begin].value;
    double* out = &m_scratch.strips[static_cast<size_t>(term.buffer) * kStripBars].value;
    if (term.kind == ChainTerm::Series) {
        for (int i = begin; i < end; ++i)
            out[i - begin] = term.column && i < term.count ? term.column[i].value : term.number;
        return out;
    }
    const int n = end - begin;
    const BYTE op = term.op;
    if (term.right < 0) {
        const double* x = Values(term.left, begin, end);
        for (int i = 0; i < n; ++i)
            out[i] = IsMissing(x[i]) ? kMissing : ApplyUnary(op, x[i]);
        return out;
    }
    // A plain operand is the same on every bar; the series operands are read strip by strip.
    const ChainTerm& a = At(term.left);
    const ChainTerm& b = At(term.right);
    const double* x = a.kind == ChainTerm::Number ? nullptr : Values(term.left, begin, end);
    const double* y = b.kind == ChainTerm::Number ? nullptr : Values(term.right, begin, end);
    const double left = a.number;
    const double right = b.number;
    VisitBinaryOp(op, [&](auto constant) {
        constexpr NodeOp Op = decltype(constant)::value;
        if (!x) {
            for (int i = 0; i < n; ++i)
                out[i] = ApplyToPresent<Op>(left, y[i]);
        } else if (!y) {
            for (int i = 0; i < n; ++i)
                out[i] = ApplyToPresent<Op>(x[i], right);
        } else {
            for (int i = 0; i < n; ++i)
                out[i] = ApplyToPresent<Op>(x[i], y[i]);
        }
    });
    return out;
}

void Chain::Compute(int root, ColumnElement* out) {
    const size_t strips = static_cast<size_t>(m_buffers) * kStripBars;
    if (m_scratch.strips.size() < strips)
        m_scratch.strips.resize(strips);
    const int count = At(root).count;
    for (int begin = 0; begin < count; begin += kStripBars) {
        const int end = std::min(count, begin + kStripBars);
        const double* values = Values(root, begin, end);
        std::copy(values, values + (end - begin), &out[begin].value);
    }
}

} // namespace

double CalcColumnOperators(CExpression* formula, nodElement* node, ColumnParam* param) {
    try {
        ChainScratch own;
        Chain chain(formula, param, param && param->run ? param->run->Chains() : own);
        const int root = chain.Build(node, true);
        ChainTerm& term = chain.At(root);
        if (term.kind == ChainTerm::Number)
            return term.number;
        // A caller that gave no record has nowhere to receive a series.
        if (!param)
            return kMissing;
        // The whole chain was one fused pass: its column is the result as it stands.
        if (term.owned && term.count > 0) {
            param->AdoptSeries(term.owned, term.count);
            term.owned = nullptr;
            return SeriesResult;
        }
        param->SizeResult(term.count);
        if (param->series)
            chain.Compute(root, param->series);
        return SeriesResult;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return kMissing;
}
