// The moving averages: MA, EMA, EXPMA, MEMA, SMA and DMA. Each is one pass over the data. MA with a
// fixed period slides its window's sum and sums a window afresh at regular steps, so the rounding of
// the sliding never builds up with the length of the series.
// Averages write values only: the flags the data carries (its colours) stay behind, whatever the period.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"

#include <algorithm>

namespace {

// The average of a window, written when any of its elements is present.
inline void WindowAverage(const FormulaValue* x, long long from, long long to, double divisor,
                          FormulaValue& out) {
    double sum;
    if (SumPresent(x, from, to, sum))
        out.value = sum / divisor;
}

// Windows slid between two sums made afresh.
constexpr long long kFreshSumEvery = 64;

// The sum and the number of present elements of a window [from, to] that only moves forward.
class SlidingWindowSum {
public:
    explicit SlidingWindowSum(const FormulaValue* x) : m_x(x) {}

    // Moves the window to [from, to]; every kFreshSumEvery moves the window is summed afresh.
    void MoveTo(long long from, long long to) {
        if (--m_movesToFresh <= 0 || from > m_to) {
            Refresh(from, to);
            return;
        }
        for (; m_to < to;)
            Add(m_x[++m_to].value, 1);
        for (; m_from < from; ++m_from)
            Add(m_x[m_from].value, -1);
    }
    bool AnyPresent() const { return m_present > 0; }
    double Sum() const { return m_sum; }

private:
    void Add(double v, int sign) {
        if (IsMissing(v))
            return;
        m_sum += sign * v;
        m_present += sign;
    }
    void Refresh(long long from, long long to) {
        m_movesToFresh = kFreshSumEvery;
        m_from = from;
        m_to = to;
        m_sum = 0;
        m_present = 0;
        for (long long j = from; j <= to; ++j)
            Add(m_x[j].value, 1);
    }

    const FormulaValue* m_x;
    long long m_from = 0;
    long long m_to = -1;
    long long m_movesToFresh = 0;
    double m_sum = 0;
    long long m_present = 0;
};

enum class Smoothing { Ema, ExpMa, MeMa };

// The divisor of one step; a step with a divisor of 0 is skipped.
template <Smoothing K> inline double SmoothingDivisor(double p) {
    return K == Smoothing::Ema ? p + 1 : p;
}
template <Smoothing K> inline double SmoothingFirst(double x, double p) {
    if constexpr (K == Smoothing::MeMa)
        return x;
    return (x * (p - 1) + 2 * x) / SmoothingDivisor<K>(p);
}
template <Smoothing K> inline double SmoothingStep(double r, double x, double p) {
    if constexpr (K == Smoothing::MeMa)
        return (r * (p - 1) + x) / p;
    return (r * (p - 1) + 2 * x) / SmoothingDivisor<K>(p);
}

// The first bar that is not skipped only seeds the running value; every later one is written. A
// period whose divisor is 0 leaves its bars missing.
template <Smoothing K>
FormulaValue& ExponentialAverage(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam* param, int* ok) {
    BuiltinArg a[2];
    if (!EvaluateArgs(result, expr, args, param, ok, a, 2))
        return result;
    if (IsMissing(a[0].number) || IsMissing(a[1].number) || !a[0].IsSeries())
        return result;
    const FormulaValue* x = a[0].Series();
    const int n = a[0].Count();
    FormulaValue* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    const BuiltinArg& period = a[1];
    const double fixed = static_cast<double>(TruncIndex(period.number));
    bool seeded = false;
    double r = 0;
    for (int i = 0; i < n; ++i) {
        double p = fixed;
        if (period.IsSeries()) {
            const double ni = period.At(i);
            if (IsMissing(ni))
                continue;
            p = static_cast<double>(TruncIndex(ni));
        }
        const double xi = x[i].value;
        if (IsMissing(xi) || SmoothingDivisor<K>(p) == 0)
            continue;
        if (!seeded) {
            r = SmoothingFirst<K>(xi, p);
            seeded = true;
            continue;
        }
        r = SmoothingStep<K>(r, xi, p);
        out[i].value = r;
    }
    return SeriesAnswer(result);
}

} // namespace

FormulaValue& BuiltinMa(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                        int* ok) {
    PairCall call(result, expr, args, param, ok, true);
    if (!call.ready)
        return result;
    const DataAndPeriod& roles = call.roles;
    FormulaValue* out = call.out;
    const FormulaValue* x = roles.data->Series();
    const long long count = std::min(roles.data->Count(), roles.n);
    const BuiltinArg& period = *roles.period;
    if (!period.IsSeries()) {
        const double m = std::max(period.number, 1.0) - 1;
        const long long start = std::max(0LL, TruncIndex(FirstValidIndex(x, roles.data->Count()) + m));
        SlidingWindowSum window(x);
        for (long long i = start; i < count; ++i) {
            const long long from = TruncIndex(static_cast<double>(i) - m);
            if (from < 0)
                continue;
            window.MoveTo(from, i);
            if (window.AnyPresent())
                out[i].value = window.Sum() / (m + 1);
        }
        return SeriesAnswer(result);
    }
    for (int i = FirstValidIndex(period.Series(), period.Count()); i < roles.n; ++i) {
        const double ni = period.At(i);
        const long long p = IsMissing(ni) ? 1 : std::max(TruncIndex(ni), 1LL);
        const long long from = i - p + 1;
        if (from >= 0 && i < count)
            WindowAverage(x, from, i, static_cast<double>(p), out[i]);
    }
    return SeriesAnswer(result);
}

FormulaValue& BuiltinEma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok) {
    return ExponentialAverage<Smoothing::Ema>(result, expr, args, param, ok);
}

FormulaValue& BuiltinExpMa(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok) {
    return ExponentialAverage<Smoothing::ExpMa>(result, expr, args, param, ok);
}

FormulaValue& BuiltinMeMa(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                          int* ok) {
    return ExponentialAverage<Smoothing::MeMa>(result, expr, args, param, ok);
}

// The period and weight are plain numbers taken from the caller's own record.
FormulaValue& BuiltinSma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok) {
    BuiltinArg a;
    if (!EvaluateArgs(result, expr, args, param, ok, &a, 1) || SourceBars(param, expr) <= 0 || !param)
        return result;
    nodElement* periodNode = args->GetAt(1);
    nodElement* weightNode = args->GetAt(2);
    if (!periodNode || !weightNode)
        return result;
    const double n = static_cast<double>(TruncIndex(expr->CalcNode(periodNode, param)));
    const double m = static_cast<double>(TruncIndex(expr->CalcNode(weightNode, param)));
    if (n <= 0 || m <= 0 || n < m || IsMissing(a.number) || !a.IsSeries())
        return result;
    const FormulaValue* x = a.Series();
    FormulaValue* out = MakeResultSeries(param, a.Count());
    if (!out)
        return result;
    bool seeded = false;
    double r = 0;
    for (int i = 0; i < a.Count(); ++i) {
        const double xi = x[i].value;
        if (IsMissing(xi))
            continue;
        if (!seeded) {
            r = (xi * m + xi * (n - m)) / n;
            seeded = true;
            continue;
        }
        r = (xi * m + r * (n - m)) / n;
        out[i].value = r;
    }
    return SeriesAnswer(result);
}

FormulaValue& BuiltinDma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok) {
    PairCall call(result, expr, args, param, ok, true);
    if (!call.ready)
        return result;
    const DataAndPeriod& roles = call.roles;
    FormulaValue* out = call.out;
    const BuiltinArg& data = *roles.data;
    const BuiltinArg& factor = *roles.period;
    bool seeded = false;
    double r = 0;
    for (int i = 0; i < roles.n; ++i) {
        const double xi = data.At(i);
        const double ai = factor.IsSeries() ? factor.At(i) : factor.number;
        if (IsMissing(xi) || (factor.IsSeries() && IsMissing(ai)))
            continue;
        if (!seeded) {
            r = xi;
            seeded = true;
        }
        r = r * (1 - ai) + xi * ai;
        out[i].value = r;
    }
    return SeriesAnswer(result);
}
