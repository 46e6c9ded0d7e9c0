// The moving averages: MA, EMA, EXPMA, MEMA, SMA and DMA. Each is one pass over the data. MA with a
// fixed period slides its window's sum and sums a window afresh at regular steps, so the rounding of
// the sliding never builds up with the length of the series.
// Averages write values only: the flags the data carries (its colours) stay behind, whatever the period.
#include "common/formula/binary_ops.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/value_kinds.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The average of a window, written when any of its elements is present.
template <class E>
inline void WindowAverage(const E* x, long long from, long long to, double divisor, E& out) {
    double sum;
    if (SumPresent(x, from, to, sum))
        out.value = sum / divisor;
}

// The sum and count of the present elements of one window, changed element by element in bar
// order, an element taken off by subtracting it.
struct WindowTotal {
    double sum = 0;
    long long present = 0;

    void Add(double v) {
        if (!IsMissing(v)) {
            sum += v;
            ++present;
        }
    }
    void Remove(double v) {
        if (!IsMissing(v)) {
            sum -= v;
            --present;
        }
    }
};

// Windows slid between two sums made afresh.
constexpr long long kFreshSumEvery = 64;

// The sum and the number of present elements of a window [from, to] that only moves forward.
template <class E> class SlidingWindowSum {
public:
    explicit SlidingWindowSum(const E* x) : m_x(x) {}

    // Moves the window to [from, to]; every kFreshSumEvery moves the window is summed afresh.
    void MoveTo(long long from, long long to) {
        if (--m_movesToFresh <= 0 || from > m_to) {
            Refresh(from, to);
            return;
        }
        for (; m_to < to;)
            m_total.Add(m_x[++m_to].value);
        for (; m_from < from; ++m_from)
            m_total.Remove(m_x[m_from].value);
    }
    bool AnyPresent() const { return m_total.present > 0; }
    double Sum() const { return m_total.sum; }

private:
    void Refresh(long long from, long long to) {
        m_movesToFresh = kFreshSumEvery;
        m_from = from;
        m_to = to;
        m_total = {};
        for (long long j = from; j <= to; ++j)
            m_total.Add(m_x[j].value);
    }

    const E* m_x;
    long long m_from = 0;
    long long m_to = -1;
    long long m_movesToFresh = 0;
    WindowTotal m_total;
};

// Stretches of windows that run side by side in IntegralPeriodAverages.
constexpr int kStretchesSideBySide = 4;

// Two quotients in one instruction: the divider is the slowest step of a sliding average, and a
// quotient is the same bits whichever instruction makes it.
typedef double DividedPair __attribute__((vector_size(16)));

// The averages of the windows of Stretches stretches at one step, written where a window has a
// present element.
template <int Stretches, class E>
inline void WriteAverages(const WindowTotal (&totals)[Stretches], const long long (&bars)[Stretches],
                          double divisor, E* out) {
    double quotients[Stretches];
    if constexpr (Stretches % 2 == 0) {
#pragma GCC unroll 4
        for (int s = 0; s < Stretches; s += 2) {
            const DividedPair pair = DividedPair{totals[s].sum, totals[s + 1].sum} / divisor;
            quotients[s] = pair[0];
            quotients[s + 1] = pair[1];
        }
    } else {
        for (int s = 0; s < Stretches; ++s)
            quotients[s] = totals[s].sum / divisor;
    }
#pragma GCC unroll 4
    for (int s = 0; s < Stretches; ++s)
        if (totals[s].present > 0)
            out[bars[s]].value = quotients[s];
}

// The average of every window of w = m + 1 bars ending at a bar from start on, for a whole m of 1 or
// more, as SlidingWindowSum gives it: a stretch of kFreshSumEvery windows starts with a sum made
// afresh and slides it bar by bar. Stretches depend on nothing of one another, so Stretches of them
// run side by side and the processor adds and divides for several at once; each is summed in the
// same order as alone, so the numbers are the same bit for bit.
template <int Stretches, class E>
void SlideStretches(const E* x, long long first, long long end, long long m, E* out) {
    const double divisor = static_cast<double>(m) + 1;
    WindowTotal totals[Stretches];
    long long bars[Stretches];
#pragma GCC unroll 4
    for (int s = 0; s < Stretches; ++s)
        bars[s] = first + s * kFreshSumEvery;
    for (long long j = -m; j <= 0; ++j) {
#pragma GCC unroll 4
        for (int s = 0; s < Stretches; ++s)
            totals[s].Add(x[bars[s] + j].value);
    }
    WriteAverages(totals, bars, divisor, out);
    for (long long k = 1; k < kFreshSumEvery && first + k < end; ++k) {
#pragma GCC unroll 4
        for (int s = 0; s < Stretches; ++s) {
            const long long i = ++bars[s];
            totals[s].Add(x[i].value);
            totals[s].Remove(x[i - m - 1].value);
        }
        WriteAverages(totals, bars, divisor, out);
    }
}

// Whether any lane of the pairs noted held the missing marker. The test stays in vector registers
// where the processor has them: it runs once for every element a sliding average adds.
class MissingLanes {
public:
#if defined(__SSE2__)
    void Note(DividedPair lanes) {
        m_met = _mm_or_pd(m_met, _mm_cmpeq_pd(lanes, _mm_set1_pd(MissingValue)));
    }
    bool Any() const {
        return _mm_movemask_pd(m_met) != 0;
    }

private:
    __m128d m_met = _mm_setzero_pd();
#else
    void Note(DividedPair lanes) {
        m_met = m_met || IsMissing(lanes[0]) || IsMissing(lanes[1]);
    }
    bool Any() const {
        return m_met;
    }

private:
    bool m_met = false;
#endif
};

// SlideStretches of 2 * kPairs stretches for windows that hold no missing element: every
// window is whole, so every average is written, and the sums step two by two in vector lanes, each
// lane added, taken off and divided in the same order as one stretch alone. False when an element
// met is missing: the averages written are then wrong and the caller computes them again.
template <int kPairs, class E> bool SlideWholeStretches(const E* x, long long first, long long m, E* out) {
    constexpr long long kStep = kFreshSumEvery;
    const double divisor = static_cast<double>(m) + 1;
    const E* in[kPairs];
    E* to[kPairs];
    DividedPair sums[kPairs];
    MissingLanes met;
#pragma GCC unroll 4
    for (int p = 0; p < kPairs; ++p) {
        in[p] = x + first + 2 * p * kStep;
        to[p] = out + first + 2 * p * kStep;
        sums[p] = DividedPair{0, 0};
    }
    // Every element a window takes off was added before, so the elements added are all that are met.
    for (long long j = -m; j <= 0; ++j) {
#pragma GCC unroll 4
        for (int p = 0; p < kPairs; ++p) {
            const DividedPair added = {in[p][j].value, in[p][kStep + j].value};
            met.Note(added);
            sums[p] += added;
        }
    }
    const auto write = [&](int p, long long k) {
        const DividedPair quotients = sums[p] / divisor;
        to[p][k].value = quotients[0];
        to[p][kStep + k].value = quotients[1];
    };
#pragma GCC unroll 4
    for (int p = 0; p < kPairs; ++p)
        write(p, 0);
    for (long long k = 1; k < kStep; ++k) {
#pragma GCC unroll 4
        for (int p = 0; p < kPairs; ++p) {
            const DividedPair added = {in[p][k].value, in[p][kStep + k].value};
            met.Note(added);
            sums[p] += added;
            sums[p] -= DividedPair{in[p][k - m - 1].value, in[p][kStep + k - m - 1].value};
            write(p, k);
        }
    }
    return !met.Any();
}

// Writes every value of out[start..count).
template <class E>
void IntegralPeriodAverages(const E* x, long long start, long long count, long long m, E* out) {
    constexpr long long kGroup = kFreshSumEvery * kStretchesSideBySide;
    long long first = start;
    for (; first + kGroup <= count; first += kGroup) {
        if (SlideWholeStretches<kStretchesSideBySide / 2>(x, first, m, out))
            continue;
        FillMissing(out, first, first + kGroup);
        SlideStretches<kStretchesSideBySide>(x, first, first + kFreshSumEvery, m, out);
    }
    // The whole stretches left, fewer than a group, still run two by two; a short series, such as a
    // year of day bars, has no whole group at all.
    static_assert(kStretchesSideBySide == 4);
    if (first + 2 * kFreshSumEvery <= count) {
        if (!SlideWholeStretches<1>(x, first, m, out)) {
            FillMissing(out, first, first + 2 * kFreshSumEvery);
            SlideStretches<2>(x, first, first + kFreshSumEvery, m, out);
        }
        first += 2 * kFreshSumEvery;
    }
    FillMissing(out, first, count);
    for (; first < count; first += kFreshSumEvery)
        SlideStretches<1>(x, first, count, m, out);
}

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

// One running average: the first bar that is not skipped only seeds it, every later one is
// written. A period whose divisor is 0 leaves its bars missing.
template <Smoothing K> struct Smoother {
    bool seeded = false;
    double r = 0;

    // The average after x at period p; true, with it in value, for a bar that is written. Inlined into
    // the pair's loop, so that the two chains of divisions overlap.
    [[gnu::always_inline]] bool Next(double x, double p, double& value) {
        if (IsMissing(x) || SmoothingDivisor<K>(p) == 0)
            return false;
        if (!seeded) {
            r = SmoothingFirst<K>(x, p);
            seeded = true;
            return false;
        }
        r = SmoothingStep<K>(r, x, p);
        value = r;
        return true;
    }
};

// The arguments of a smoothing call, X and the period; false when the call answers a plain number.
template <class P>
bool SmoothingArguments(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param, int* ok,
                        BuiltinArgOf<P> (&a)[2]) {
    return EvaluateArgs(result, expr, args, param, ok, a, 2) && !IsMissing(a[0].number) &&
           !IsMissing(a[1].number) && a[0].IsSeries();
}

} // namespace

template <class P, Smoothing K>
FormulaValue& BuiltinExponentialAverage(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                        P* param, int* ok) {
    BuiltinArgOf<P> a[2];
    if (!SmoothingArguments(result, expr, args, param, ok, a))
        return result;
    const auto [x, n, out] = MakeResultAlong(param, a[0]);
    if (!out)
        return result;
    const BuiltinArgOf<P>& period = a[1];
    const double fixed = static_cast<double>(TruncIndex(period.number));
    Smoother<K> smoother;
    for (int i = 0; i < n; ++i) {
        double p = fixed;
        if (period.IsSeries()) {
            const double ni = period.At(i);
            if (IsMissing(ni))
                continue;
            p = static_cast<double>(TruncIndex(ni));
        }
        double value;
        if (smoother.Next(x[i].value, p, value))
            out[i].value = value;
    }
    return SeriesAnswer(result);
}

namespace {

// SMA's running average of weight M in N: the first bar not skipped seeds it (equal to X there)
// and is not written.
struct WeightedSmoother {
    double n = 0;
    double m = 0;
    bool seeded = false;
    double r = 0;

    [[gnu::always_inline]] bool Next(double x, double& value) {
        if (IsMissing(x))
            return false;
        if (!seeded) {
            r = (x * m + x * (n - m)) / n;
            seeded = true;
            return false;
        }
        r = (x * m + r * (n - m)) / n;
        value = r;
        return true;
    }
};

// SMA's period and weight, truncated, from the caller's own record; false when they give no average.
template <class P>
bool WeightedPeriod(CExpression* expr, ExpressionNodeList* args, P* param, WeightedSmoother& smoother) {
    nodElement* periodNode = args->GetAt(1);
    nodElement* weightNode = args->GetAt(2);
    if (!periodNode || !weightNode)
        return false;
    smoother.n = static_cast<double>(TruncIndex(EvaluateNode(expr, periodNode, param)));
    smoother.m = static_cast<double>(TruncIndex(EvaluateNode(expr, weightNode, param)));
    return smoother.n > 0 && smoother.m > 0 && smoother.n >= smoother.m;
}

// An exponential average of a fixed period, stepped as WeightedSmoother is.
template <Smoothing K> struct FixedPeriodSmoother {
    Smoother<K> smoother;
    double p = 0;

    [[gnu::always_inline]] bool Next(double x, double& value) { return smoother.Next(x, p, value); }
};

enum class PairKind { Ema, ExpMa, MeMa, Sma };

// The average a call node makes over a series with fixed periods, evaluated: its data, its
// periods, and which average it is.
struct SmoothingCall {
    PairKind kind = PairKind::Ema;
    BuiltinArgOf<ColumnParam> args[2];
    WeightedSmoother weighted;

    // False when node is no EMA, EXPMA, MEMA or SMA call, or one that does not average a series
    // with fixed periods.
    bool Evaluate(CExpression* expr, nodElement* node, ColumnParam* param) {
        auto* call = node && node->op == OpCall ? dynamic_cast<FunctionParam*>(node->callData) : nullptr;
        if (!call || !call->function)
            return false;
        FormulaValue result;
        int ok = -1;
        switch (call->function->id) {
        case kEmaId:
            kind = PairKind::Ema;
            break;
        case kExpMaId:
            kind = PairKind::ExpMa;
            break;
        case kMeMaId:
            kind = PairKind::MeMa;
            break;
        case kSmaId:
            kind = PairKind::Sma;
            return EvaluateArgs(result, expr, call->arguments, param, &ok, args, 1) &&
                   SourceBars(param, expr) > 0 && WeightedPeriod(expr, call->arguments, param, weighted) &&
                   !IsMissing(args[0].number) && args[0].Count() > 0;
        default:
            return false;
        }
        return SmoothingArguments(result, expr, call->arguments, param, &ok, args) && !args[1].IsSeries() &&
               args[0].Count() > 0;
    }
    const ColumnElement* Data() const { return args[0].Series(); }
    int Count() const { return args[0].Count(); }

    template <Smoothing K> FixedPeriodSmoother<K> Exponential() const {
        FixedPeriodSmoother<K> smoother;
        smoother.p = static_cast<double>(TruncIndex(args[1].number));
        return smoother;
    }

    // The function ids of the averages in the built-in table.
    static constexpr WORD kEmaId = 251;
    static constexpr WORD kExpMaId = 273;
    static constexpr WORD kMeMaId = 274;
    static constexpr WORD kSmaId = 258;
};

// Both averages and the operator over their common bars, one bar at a time.
template <NodeOp Op, class Stepper>
void SmoothPair(Stepper first, Stepper second, const ColumnElement* x, const ColumnElement* y, int common,
                ColumnElement* out) {
    for (int i = 0; i < common; ++i) {
        double a = MissingValue;
        double b = MissingValue;
        first.Next(x[i].value, a);
        second.Next(y[i].value, b);
        out[i].value = ApplyToPresent<Op>(a, b);
    }
}

template <class Stepper>
void SmoothPairWith(BYTE op, Stepper first, Stepper second, const SmoothingCall& left,
                    const SmoothingCall& right, int common, ColumnElement* out) {
    VisitBinaryOp(op, [&](auto constant) {
        SmoothPair<decltype(constant)::value>(first, second, left.Data(), right.Data(), common, out);
    });
}

} // namespace

template <class P>
FormulaValue& BuiltinMa(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                        int* ok) {
    // The sliding averages write every bar they reach, so the others alone are made missing.
    return OverwriteFromDataAndPeriod(result, expr, args, param, ok, [](const auto& call) {
        auto* out = call.out;
        const auto* x = call.x;
        const long long count = call.count;
        const auto& period = call.period;
        if (!period.IsSeries()) {
            const double m = std::max(period.number, 1.0) - 1;
            const long long start = std::max(0LL, TruncIndex(FirstValidIndex(x, call.count) + m));
            if (m >= 1 && m == std::floor(m) && m < static_cast<double>(count)) {
                FillMissing(out, 0, std::min(start, count));
                IntegralPeriodAverages(x, start, count, static_cast<long long>(m), out);
                FillMissing(out, count, call.n);
                return;
            }
            FillMissing(out, 0, call.n);
            SlidingWindowSum window(x);
            for (long long i = start; i < count; ++i) {
                const long long from = TruncIndex(static_cast<double>(i) - m);
                if (from < 0)
                    continue;
                window.MoveTo(from, i);
                if (window.AnyPresent())
                    out[i].value = window.Sum() / (m + 1);
            }
            return;
        }
        FillMissing(out, 0, call.n);
        for (int i = FirstValidIndex(period.Series(), period.Count()); i < call.n; ++i) {
            const double ni = period.At(i);
            const long long p = IsMissing(ni) ? 1 : std::max(TruncIndex(ni), 1LL);
            const long long from = i - p + 1;
            if (from >= 0 && i < count)
                WindowAverage(x, from, i, static_cast<double>(p), out[i]);
        }
    });
}

// The period and weight are plain numbers taken from the caller's own record.
template <class P>
FormulaValue& BuiltinSma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    BuiltinArgOf<P> a;
    if (!EvaluateArgs(result, expr, args, param, ok, &a, 1) || SourceBars(param, expr) <= 0 || !param)
        return result;
    WeightedSmoother smoother;
    if (!WeightedPeriod(expr, args, param, smoother) || IsMissing(a.number) || !a.IsSeries())
        return result;
    const auto* x = a.Series();
    auto* out = MakeResultSeries(param, a.Count());
    if (!out)
        return result;
    for (int i = 0; i < a.Count(); ++i) {
        double value;
        if (smoother.Next(x[i].value, value))
            out[i].value = value;
    }
    return SeriesAnswer(result);
}

template <class P>
FormulaValue& BuiltinDma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    return FillFromDataAndPeriod(result, expr, args, param, ok, [](const auto& call) {
        const auto& factor = call.period;
        bool seeded = false;
        double r = 0;
        for (int i = 0; i < call.n; ++i) {
            const double xi = call.data.At(i);
            const double ai = factor.IsSeries() ? factor.At(i) : factor.number;
            if (IsMissing(xi) || (factor.IsSeries() && IsMissing(ai)))
                continue;
            if (!seeded) {
                r = xi;
                seeded = true;
            }
            r = r * (1 - ai) + xi * ai;
            call.out[i].value = r;
        }
    });
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinMa);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinExponentialAverage, Smoothing::Ema);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinExponentialAverage, Smoothing::ExpMa);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinExponentialAverage, Smoothing::MeMa);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinSma);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDma);

bool SmoothingPairInOnePass(CExpression* expr, nodElement* node, ColumnParam* result) {
    if (!node || !result || !IsBinaryOperator(node->op))
        return false;
    // The cheap test first: most operator nodes are no pair of averages.
    for (nodElement* operand : {node->left, node->right})
        if (!operand || operand->op != OpCall)
            return false;
    ColumnParam leftRecord;
    ColumnParam rightRecord;
    leftRecord.InitFrom(result);
    rightRecord.InitFrom(result);
    SmoothingCall left;
    SmoothingCall right;
    if (!left.Evaluate(expr, node->left, &leftRecord) || !right.Evaluate(expr, node->right, &rightRecord) ||
        left.kind != right.kind)
        return false;
    const int common = std::min(left.Count(), right.Count());
    const int count = std::max(left.Count(), right.Count());
    result->SizeResult(count);
    if (!result->series)
        return false;
    std::fill(result->series + common, result->series + count, ColumnElement{MissingValue});
    ColumnElement* out = result->series;
    const BYTE op = node->op;
    switch (left.kind) {
    case PairKind::Ema:
        SmoothPairWith(op, left.Exponential<Smoothing::Ema>(), right.Exponential<Smoothing::Ema>(), left,
                       right, common, out);
        break;
    case PairKind::ExpMa:
        SmoothPairWith(op, left.Exponential<Smoothing::ExpMa>(), right.Exponential<Smoothing::ExpMa>(), left,
                       right, common, out);
        break;
    case PairKind::MeMa:
        SmoothPairWith(op, left.Exponential<Smoothing::MeMa>(), right.Exponential<Smoothing::MeMa>(), left,
                       right, common, out);
        break;
    case PairKind::Sma:
        SmoothPairWith(op, left.weighted, right.weighted, left, right, common, out);
        break;
    }
    return true;
}
