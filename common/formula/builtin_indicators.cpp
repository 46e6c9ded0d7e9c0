// The special averages and counters of the financial statistics: EMA2 (linearly weighted), TSMA
// (the regression line one bar ahead), TRMA (triangular), the prior-window extremes HV and LV and
// BARSLASTCOUNT; and the entries that compute nothing (COST, HLTCH, HLTHBQ, BUYSELL, CM). EMA2 and
// TSMA sum every window afresh in bar order, so their bits do not depend on the series' length; a
// window holding a missing element has no meaningful sum and stays missing.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// 1 * x[i - n + 1] + 2 * x[i - n + 2] + ... + n * x[i], added in that order; false when an element
// of the window is missing.
template <class E> bool WeightedSum(const E* x, long long i, long long n, double& sum) {
    sum = 0;
    for (long long w = 1; w <= n; ++w) {
        const double v = x[i - n + w].value;
        if (IsMissing(v))
            return false;
        sum += static_cast<double>(w) * v;
    }
    return true;
}

inline double TriangularNumber(long long n) {
    const double d = static_cast<double>(n);
    return d * (d + 1) / 2;
}

// The regression line of the h bars ending at i, evaluated at bar i + 1; g is the count the sums are
// divided by, the period as given.
template <class E> bool LineAhead(const E* x, long long i, long long h, double g, double& value) {
    double sy = 0, sxy = 0, sx = 0, sx2 = 0;
    for (long long k = i - h + 1; k <= i; ++k) {
        const double v = x[k].value;
        if (IsMissing(v))
            return false;
        const double bar = static_cast<double>(k);
        sy += v;
        sxy += bar * v;
        sx += bar;
        sx2 += bar * bar;
    }
    const double b = (sxy - sx * sy / g) / (sx2 - sx * sx / g);
    const double a = sy / g - b * sx / g;
    value = FiniteOrMissing(a + b * static_cast<double>(i + 1));
    return true;
}

// The data series and the period argument of EMA2, TSMA and HV/LV; ready is false when result
// already holds the answer.
template <class P> struct AverageCall {
    WindowCall<2, P> call;
    bool ready = false;

    AverageCall(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok,
                bool needsBars)
        : call(result, expr, list, param, ok, needsBars) {
        ready = call.ready && !IsMissing(call.args[0].number) && !IsMissing(call.args[1].number);
    }
    const BuiltinArgOf<P>& Data() const { return call.args[0]; }
    const BuiltinArgOf<P>& Period() const { return call.args[1]; }
};

// Candidates for the best element of the bars before the current one, best first; an equal newer
// element displaces an older one, so the front is the nearest of equal bests, as a scan from the
// current bar backwards finds it.
template <bool High> class NearestBestQueue {
public:
    template <class E> void Push(const E* x, long long i) {
        while (!m_bars.empty() && !Beats(x[m_bars.back()].value, x[i].value))
            m_bars.pop_back();
        m_bars.push_back(i);
    }
    void DropBefore(long long j) {
        while (!m_bars.empty() && m_bars.front() < j)
            m_bars.pop_front();
    }
    bool Empty() const { return m_bars.empty(); }
    long long Front() const { return m_bars.front(); }
    static bool Beats(double a, double b) { return High ? a > b : a < b; }

private:
    std::deque<long long> m_bars;
};

// How many bars before bar i the window of period n reaches: n itself when below i, all earlier bars
// for a period reaching past the first bar or for -1, none for 0 or below -1.
inline long long PriorWindow(long long n, long long i) {
    if (n >= 0 && n < i)
        return n;
    if (n >= i || n == -1)
        return i;
    return 0;
}

} // namespace

// HV and LV start at a value every price beats (the smallest positive double for HV), so a bar
// with no earlier bars in its window keeps it.
template <class P, bool High>
FormulaValue& BuiltinPriorExtreme(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                                  int* ok) {
    AverageCall c(result, expr, list, param, ok, false);
    if (!c.ready)
        return result;
    const BuiltinArgOf<P>& data = c.Data();
    const BuiltinArgOf<P>& period = c.Period();
    if (!data.IsSeries())
        return SetResultNumber(result, data.number);
    const auto [x, n, out] = MakeResultAlong(param, data);
    if (!out)
        return result;
    const double start = High ? 2.2250738585072014e-308 : 1.7976931348623157e308;
    const auto write = [&, bars = x, answer = out](long long i, long long best) {
        if (best >= 0 && NearestBestQueue<High>::Beats(bars[best].value, start))
            CopyElement(answer[i], bars[best]);
        else
            answer[i].value = start;
    };
    if (!period.IsSeries()) {
        const long long p = TruncIndex(period.number);
        NearestBestQueue<High> queue;
        for (long long i = 0; i < n; ++i) {
            const long long w = PriorWindow(p, i);
            queue.DropBefore(i - w);
            if (!IsMissing(x[i].value))
                write(i, w > 0 && !queue.Empty() ? queue.Front() : -1);
            if (!IsMissing(x[i].value))
                queue.Push(x, i);
        }
        return SeriesAnswer(result);
    }
    for (long long i = 0; i < n; ++i) {
        const double pi = period.At(static_cast<int>(i));
        if (IsMissing(x[i].value) || IsMissing(pi))
            continue;
        long long best = -1;
        for (long long k = i - 1; k >= i - PriorWindow(TruncIndex(pi), i); --k)
            if (!IsMissing(x[k].value) &&
                (best < 0 || NearestBestQueue<High>::Beats(x[k].value, x[best].value)))
                best = k;
        write(i, best);
    }
    return SeriesAnswer(result);
}

namespace {

// One simple-average pass of TRMA over x into out: a period of 1 or less copies the element; a
// longer one averages each window inside the series that holds a present element. With a period per
// bar the pass starts at the period series' first valid bar, with one period at the data's.
template <class P>
void AveragePass(const ElementOf<P>* x, int n, const BuiltinArgOf<P>& period, long long (*half)(long long),
                 ElementOf<P>* out) {
    const int firstData = FirstValidIndex(x, n);
    const int start = period.IsSeries() ? FirstValidIndex(period.Series(), period.Count()) : firstData;
    for (long long i = start; i < n; ++i) {
        const double pi = period.AtBar(static_cast<int>(i));
        const long long p = IsMissing(pi) ? 1 : half(TruncIndex(pi));
        if (p <= 1) {
            if (!IsMissing(x[i].value))
                out[i].value = x[i].value;
            continue;
        }
        if (!period.IsSeries() && i < firstData + p - 1)
            continue;
        double sum;
        if (i - p + 1 >= 0 && SumPresent(x, i - p + 1, i, sum))
            out[i].value = sum / static_cast<double>(p);
    }
}

long long FirstHalf(long long q) {
    return q % 2 == 0 ? q / 2 : (q + 1) / 2;
}
long long SecondHalf(long long q) {
    return q % 2 == 0 ? q / 2 + 1 : (q + 1) / 2;
}

} // namespace

template <class P>
FormulaValue& BuiltinEma2(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok) {
    AverageCall c(result, expr, args, param, ok, false);
    if (!c.ready || !c.Data().IsSeries())
        return result;
    const auto [x, n, out] = MakeResultAlong(param, c.Data());
    if (!out)
        return result;
    for (long long i = 0; i < n; ++i) {
        const double pi = c.Period().AtBar(static_cast<int>(i));
        const long long p = TruncIndex(pi);
        // A single period is compared as given, a period per bar once truncated.
        const double reach = c.Period().IsSeries() ? static_cast<double>(p) - 1 : pi - 1;
        double sum;
        if (IsMissing(x[i].value) || IsMissing(pi) || p < 1 || static_cast<double>(i) < reach ||
            !WeightedSum(x, i, p, sum))
            continue;
        out[i].value = FiniteOrMissing(sum / TriangularNumber(p));
    }
    return SeriesAnswer(result);
}

// A regression needs two points: periods below 2 leave their bars missing.
template <class P>
FormulaValue& BuiltinTsma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok) {
    AverageCall c(result, expr, args, param, ok, true);
    if (!c.ready)
        return result;
    if (!c.Data().IsSeries())
        return SetResultNumber(result, c.Data().number);
    const auto [x, n, out] = MakeResultAlong(param, c.Data());
    if (!out)
        return result;
    for (long long i = 0; i < n; ++i) {
        const double g = c.Period().AtBar(static_cast<int>(i));
        double value;
        if (IsMissing(g) || g < 2 || static_cast<double>(i + 1) < g)
            continue;
        if (LineAhead(x, i, TruncIndex(g), g, value))
            out[i].value = value;
    }
    return SeriesAnswer(result);
}

// MA(MA(X, P1), P2) with the halves of the period; only a series X has one.
template <class P>
FormulaValue& BuiltinTrma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok) {
    WindowCall<2, P> call(result, expr, args, param, ok, true);
    const BuiltinArgOf<P>& data = call.args[0];
    if (!call.ready || !data.IsSeries() || (!call.args[1].IsSeries() && IsMissing(call.args[1].number)))
        return result;
    const int n = data.Count();
    std::vector<ElementOf<P>> first(static_cast<size_t>(n), ElementOf<P>{static_cast<double>(MissingValue)});
    AveragePass(data.Series(), n, call.args[1], FirstHalf, first.data());
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    AveragePass(first.data(), n, call.args[1], SecondHalf, out);
    return SeriesAnswer(result);
}

// Consecutive bars up to the current one where X holds; missing bars are passed over.
template <class P>
FormulaValue& BuiltinBarsLastCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   P* param, int* ok) {
    WindowCall<1, P> call(result, expr, args, param, ok, false);
    const BuiltinArgOf<P>& x = call.args[0];
    if (!call.ready || IsMissing(x.number) || (!x.IsSeries() && x.number == 0))
        return result;
    const int n = x.IsSeries() ? x.Count() : SourceBars(param, expr);
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    long long run = 0;
    for (int i = 0; i < n; ++i) {
        const double xi = x.AtBar(i);
        if (IsMissing(xi))
            continue;
        run = xi == 0 ? 0 : run + 1;
        out[i].value = static_cast<double>(run);
    }
    return SeriesAnswer(result);
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinEma2);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinTsma);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinTrma);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBarsLastCount);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinPriorExtreme, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinPriorExtreme, false);
