// Figures over a window of earlier bars: SUM, COUNT, SUMBARS, MULAR, the extremes HHV and LLV with
// their distances, the runs TOPRANGE and LOWRANGE, and the ranked FINDHIGH family. Windows that
// slide by whole bars are kept incrementally (a running total, a running count, a monotonic queue
// of candidates), so a series costs one pass whatever its period.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"

#include <algorithm>
#include <vector>

namespace {

// x added count times, one addition after another; growing the count bar by bar extends the last
// sum, which gives exactly what a fresh loop would.
class RepeatedSum {
public:
    explicit RepeatedSum(double x) : m_x(x) {}
    double Of(long long count) {
        if (count < m_count) {
            m_count = 0;
            m_sum = 0;
        }
        for (; m_count < count; ++m_count)
            m_sum += m_x;
        return m_sum;
    }

private:
    double m_x;
    long long m_count = 0;
    double m_sum = 0;
};

// Window start of SUM's period p at bar i: from the first bar for 0 or when it reaches before it.
inline long long SumStart(long long i, double p) {
    const long long j = TruncIndex(static_cast<double>(i) - (p - 1));
    return p == 0 || j < 0 ? 0 : j;
}

template <class P>
FormulaValue& SumOfScalar(FormulaValue& result, P* param, double x, const BuiltinArgOf<P>& period, int bars) {
    if (!period.IsSeries() && (IsMissing(x) || IsMissing(period.number)))
        return result;
    const int n = period.IsSeries() ? period.Count() : bars;
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    if (period.IsSeries() ? IsMissing(x) || x < 0 : period.number < 0)
        return SeriesAnswer(result);
    RepeatedSum sum(x);
    for (int i = 0; i < n; ++i) {
        if (!period.IsSeries()) {
            out[i].value = sum.Of(i - SumStart(i, period.number) + 1);
            continue;
        }
        const double ni = period.At(i);
        const long long p = TruncIndex(ni);
        if (IsMissing(ni) || p < 0)
            continue;
        const long long j = p == 0 || i - p + 1 < 0 ? 0 : i - p + 1;
        out[i].value = sum.Of(i - j + 1);
    }
    return SeriesAnswer(result);
}

// A sliding window's candidates for its best element, best first. An element is dropped from the
// back when a newer one beats it; an equal newer one queues behind it, so the front is the earliest
// of equal bests. Each bar enters once, so the queue needs no more room than the bars.
template <bool High> class BestQueue {
public:
    explicit BestQueue(int bars) : m_index(static_cast<size_t>(std::max(bars, 1))) {}
    template <class E> void Push(const E* x, int i) {
        while (m_tail > m_head && Beats(x[i].value, x[m_index[m_tail - 1]].value))
            --m_tail;
        m_index[m_tail++] = i;
    }
    void DropBefore(long long j) {
        while (m_head < m_tail && m_index[m_head] < j)
            ++m_head;
    }
    bool Empty() const { return m_head == m_tail; }
    int Front() const { return m_index[m_head]; }
    static bool Beats(double a, double b) { return High ? a > b : a < b; }

private:
    std::vector<int> m_index;
    size_t m_head = 0;
    size_t m_tail = 0;
};

// Which elements an extreme looks at. The highest value starts below every price and so takes a
// missing element as the highest; its distance form and both lowest forms pass missing elements by.
template <bool High, bool Bars> inline bool Candidate(double v) {
    if constexpr (High)
        return v > LowestValue && !(Bars && IsMissing(v));
    return v < MissingValue;
}

// Window start of an extreme for period p at bar i; below 0 leaves the bar missing.
template <bool Bars> inline long long ExtremeStart(long long i, double p) {
    if constexpr (Bars)
        return p <= 0 ? 0 : TruncIndex(static_cast<double>(i) - p + 1);
    return p <= 0 || p > static_cast<double>(i) ? 0 : TruncIndex(static_cast<double>(i) - p + 1);
}

template <bool Bars, class E> inline void WriteExtreme(E& out, const E* x, long long i, long long best) {
    out.value = Bars ? static_cast<double>(i - best) : x[best].value;
}

inline bool Counts(double v) {
    return !IsMissing(v) && v != 0;
}

struct Ranked {
    double value;
    int bar;
};

} // namespace

template <class P, bool High, bool Bars>
FormulaValue& BuiltinExtreme(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                             int* ok) {
    return FillFromDataAndPeriod(result, expr, list, param, ok, [](const auto& call) {
        auto* out = call.out;
        const auto* x = call.x;
        const int count = call.count;
        const auto& period = call.period;
        if (!period.IsSeries()) {
            const double p = period.number;
            const int start = FirstValidIndex(x, count);
            BestQueue<High> queue(count);
            for (int i = 0; i < count; ++i) {
                if (Candidate<High, Bars>(x[i].value))
                    queue.Push(x, i);
                if (i < start)
                    continue;
                const long long j = ExtremeStart<Bars>(i, p);
                queue.DropBefore(j);
                if (j >= 0 && !queue.Empty())
                    WriteExtreme<Bars>(out[i], x, i, queue.Front());
            }
            return;
        }
        for (int i = 0; i < count; ++i) {
            const double p = period.At(i);
            if (IsMissing(p))
                continue;
            const long long j = ExtremeStart<Bars>(i, p);
            long long best = -1;
            for (long long k = std::max(j, 0LL); j >= 0 && k <= i; ++k)
                if (Candidate<High, Bars>(x[k].value) &&
                    (best < 0 || BestQueue<High>::Beats(x[k].value, x[best].value)))
                    best = k;
            if (best >= 0)
                WriteExtreme<Bars>(out[i], x, i, best);
        }
    });
}

// Run lengths of TOPRANGE (High) and LOWRANGE: how far back the earlier bars stay at most (more
// than) the current one. The stack keeps the bars that can still end a run.
template <class P, bool High>
FormulaValue& BuiltinRangeRun(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                              int* ok) {
    WindowCall<1, P> call(result, expr, list, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& arg = call.args[0];
    if (!arg.IsSeries())
        return SetResultNumber(result, IsMissing(arg.number) ? MissingValue : 0);
    const auto [x, n, out] = MakeResultAlong(param, arg);
    if (!out)
        return result;
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double v = x[i].value;
        // An earlier bar continues the run while it is at most (TOPRANGE) or above (LOWRANGE) v.
        auto continues = [&, bars = x](int k) { return High ? bars[k].value <= v : bars[k].value > v; };
        while (!stack.empty() && continues(stack.back()))
            stack.pop_back();
        out[i].value = IsMissing(v) ? 0 : i - (stack.empty() ? 0 : stack.back() + 1);
        stack.push_back(i);
    }
    return SeriesAnswer(result);
}

// FINDHIGH and its siblings: High ranks descending; Bars answers the distance of the ranked bar.
template <class P, bool High, bool Bars>
FormulaValue& BuiltinFindRanked(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                                int* ok) {
    WindowCall<4, P> call(result, expr, list, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& var = call.args[0];
    const double back = call.args[1].number;
    const double span = call.args[2].number;
    const double rank = call.args[3].number;
    for (const BuiltinArgOf<P>& arg : call.args)
        if (IsMissing(arg.number))
            return result;
    const long long h = TruncIndex(rank) - 1;
    if (h < 0 || call.args[1].IsSeries() || call.args[2].IsSeries() || call.args[3].IsSeries())
        return result;
    if (!var.IsSeries())
        return SetResultNumber(result, var.number);
    const auto [x, n, out] = MakeResultAlong(param, var);
    if (!out)
        return result;
    std::vector<Ranked> records;
    const auto before = [](const Ranked& a, const Ranked& b) {
        if (a.value != b.value)
            return High ? a.value > b.value : a.value < b.value;
        return a.bar < b.bar;
    };
    for (long long i = std::max(0LL, TruncIndex(rank + back - 1)); i < n; ++i) {
        if (IsMissing(x[i].value))
            continue;
        const double b = static_cast<double>(i) - back;
        const long long d = span > b ? TruncIndex(b) : TruncIndex(span - 1);
        if (d < 0 || d < h)
            continue;
        records.clear();
        for (long long k = d; k >= 0; --k) {
            const long long bar = TruncIndex(b - static_cast<double>(k));
            // A window reaching past the last bar (a negative distance back) has nothing to rank.
            if (bar < 0 || bar >= n)
                break;
            records.push_back({x[bar].value, static_cast<int>(bar)});
        }
        if (records.size() != static_cast<size_t>(d + 1))
            continue;
        std::nth_element(records.begin(), records.begin() + h, records.end(), before);
        const Ranked& pick = records[static_cast<size_t>(h)];
        out[i].value = Bars ? static_cast<double>(i - pick.bar) : pick.value;
    }
    return SeriesAnswer(result);
}

template <class P>
FormulaValue& BuiltinSum(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    WindowCall<2, P> call(result, expr, args, param, ok, true);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& data = call.args[0];
    const BuiltinArgOf<P>& period = call.args[1];
    if (!data.IsSeries())
        return SumOfScalar(result, param, data.number, period, SourceBars(param, expr));
    const int n = std::max(data.Count(), period.Count());
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    const auto* x = data.Series();
    const int count = data.Count();
    if (!period.IsSeries()) {
        const double p = period.number;
        if (IsMissing(p) || p < 0)
            return SeriesAnswer(result);
        double total = 0;
        bool any = false;
        for (int i = 0; i < count; ++i) {
            double sum;
            if (p == 0) {
                if (!IsMissing(x[i].value)) {
                    total += x[i].value;
                    any = true;
                }
                if (any)
                    out[i].value = total;
            } else if (SumPresent(x, SumStart(i, p), i, sum)) {
                out[i].value = sum;
            }
        }
        return SeriesAnswer(result);
    }
    for (int i = 0; i < n && i < count; ++i) {
        const double ni = period.At(i);
        const long long p = TruncIndex(ni);
        if (IsMissing(ni) || p < 0)
            continue;
        double sum;
        if (SumPresent(x, p == 0 || i - p + 1 < 0 ? 0 : i - p + 1, i, sum))
            out[i].value = sum;
    }
    return SeriesAnswer(result);
}

template <class P>
FormulaValue& BuiltinCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok) {
    return FillFromDataAndPeriod(result, expr, args, param, ok, [&](const auto& call) {
        auto* out = call.out;
        const auto* x = call.x;
        const int count = call.count;
        const auto& period = call.period;
        if (!period.IsSeries()) {
            if (!WindowStartKept(param, expr, args->GetAt(0), x, count))
                return false;
            const double m = std::max(period.number, 1.0) - 1;
            const long long start = TruncIndex(FirstValidIndex(x, count) + m);
            // Bars from `from` to i that count; the window start only moves forward.
            long long from = 0;
            int hits = 0;
            for (int i = 0; i < count; ++i) {
                hits += Counts(x[i].value);
                if (i < start)
                    continue;
                const long long j = m > 0 ? TruncIndex(static_cast<double>(i) - m) : 0;
                if (j < 0)
                    continue;
                for (; from < j; ++from)
                    hits -= Counts(x[from].value);
                if (hits > 0)
                    out[i].value = hits;
            }
            return true;
        }
        for (int i = FirstValidIndex(period.Series(), period.Count()); i < count; ++i) {
            const double ni = period.At(i);
            const long long p = IsMissing(ni) ? 0 : TruncIndex(ni);
            const long long j = p <= 0 ? 0 : i - p;
            if (j < 0)
                continue;
            int hits = 0;
            for (long long k = j; k <= i; ++k)
                hits += Counts(x[k].value);
            if (hits > 0)
                out[i].value = hits;
        }
        return true;
    });
}

template <class P>
FormulaValue& BuiltinSumBars(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok) {
    return FillFromDataAndPeriod(result, expr, args, param, ok, [](const auto& call) {
        const auto* x = call.x;
        const auto& target = call.period;
        const int start = target.IsSeries() ? 0 : FirstValidIndex(x, call.count);
        for (int i = start; i < call.count; ++i) {
            const double a = target.IsSeries() ? target.At(i) : target.number;
            if (target.IsSeries() && IsMissing(a))
                continue;
            double sum = 0;
            int bars = 0;
            for (int k = i; k >= 0; --k) {
                if (!IsMissing(x[k].value)) {
                    sum += x[k].value;
                    ++bars;
                }
                if (sum >= a) {
                    call.out[i].value = bars;
                    break;
                }
            }
        }
    });
}

// A period as a series has no product: the answer is the plain 0.
template <class P>
FormulaValue& BuiltinMular(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok) {
    WindowCall<2, P> call(result, expr, args, param, ok, true);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& data = call.args[0];
    const BuiltinArgOf<P>& period = call.args[1];
    const int bars = SourceBars(param, expr);
    auto* out = MakeResultSeries(param, bars);
    if (!out)
        return result;
    if (period.IsSeries())
        return SetResultNumber(result, 0);
    const double n = period.number;
    const long long factors = std::max(TruncIndex(n), 0LL);
    double power = 1;
    for (long long k = 0; !data.IsSeries() && k < factors; ++k)
        power *= data.number;
    const int end = data.IsSeries() ? std::min(data.Count(), bars) : bars;
    for (int i = 0; i < end; ++i) {
        if (n - 1 > i) {
            out[i].value = 0;
            continue;
        }
        if (!data.IsSeries()) {
            out[i].value = power;
            continue;
        }
        double product = 1;
        for (long long k = 0; k < factors; ++k) {
            const double v = data.Series()[i - k].value;
            product *= IsMissing(v) ? 1 : v;
        }
        out[i].value = product;
    }
    return SeriesAnswer(result);
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinSum);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinCount);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinSumBars);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinMular);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinExtreme, true, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinExtreme, false, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinExtreme, true, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinExtreme, false, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRangeRun, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRangeRun, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinFindRanked, true, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinFindRanked, true, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinFindRanked, false, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinFindRanked, false, true);
