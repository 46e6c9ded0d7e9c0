// Dispersion over a window (AVEDEV, DEVSQ, STD, STDP, VAR, VARP), the regression over bar indexes
// (FORCAST, SLOPE) and the local extremes of the highs (WAVEPEAK, WAVEVALLEY). Every window is summed
// afresh in bar order: a rolling sum would change the last bits of the results users compare.
// Windows divide by the period, not by the number of present elements.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

#include <algorithm>

namespace {

// The data series and whole period of a dispersion call; ready is false when result already holds
// the answer (missing).
template <class P> struct DispersionCall {
    WindowCall<2, P> call;
    const ElementOf<P>* x = nullptr;
    int n = 0;
    long long period = 0;
    ElementOf<P>* out = nullptr;

    DispersionCall(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok)
        : call(result, expr, list, param, ok, true) {
        const BuiltinArgOf<P>& data = call.args[0];
        const double p = call.args[1].number;
        if (!call.ready || IsMissing(p) || TruncIndex(p) <= 0 || IsMissing(data.number) || !data.IsSeries())
            return;
        x = data.Series();
        n = data.Count();
        period = TruncIndex(p);
        out = MakeResultSeries(param, n);
    }
};

// Sums of the present elements of x[from..to] and of their squares.
template <class E>
inline void SumAndSquares(const E* x, long long from, long long to, double& sum, double& squares) {
    sum = 0;
    squares = 0;
    for (long long k = from; k <= to; ++k) {
        const double v = x[k].value;
        if (!IsMissing(v)) {
            sum += v;
            squares += v * v;
        }
    }
}

} // namespace

template <class P, Spread Kind>
FormulaValue& BuiltinDispersion(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                                int* ok) {
    DispersionCall c(result, expr, list, param, ok);
    if (!c.out)
        return result;
    const double p = static_cast<double>(c.period);
    // The sample divisor as a double: p * (p - 1) overflows an int beyond 46341.
    const double divisor = Kind == Spread::Var || Kind == Spread::Std ? p * (p - 1) : p * p;
    const long long first = Kind == Spread::Std ? FirstValidIndex(c.x, c.n) : 0;
    for (long long i = first + c.period - 1; i < c.n; ++i) {
        double s, q;
        SumAndSquares(c.x, i - c.period + 1, i, s, q);
        if (q != 0)
            q *= p;
        if (s == 0 || s * s == 0 || q == 0)
            continue;
        const double variance = (q - s * s) / divisor;
        c.out[i].value =
            FiniteOrMissing(Kind == Spread::Var || Kind == Spread::VarP ? variance : std::sqrt(variance));
    }
    return SeriesAnswer(result);
}

namespace {

// The regression sums of the present elements of data over the bars from..to, k the bar index.
struct RegressionSums {
    double k = 0, kk = 0, y = 0, ky = 0;
    bool any = false;

    template <class P> RegressionSums(const BuiltinArgOf<P>& data, long long from, long long to) {
        for (long long j = from; j <= to; ++j) {
            const double v = data.At(static_cast<int>(j));
            if (IsMissing(v))
                continue;
            const double bar = static_cast<double>(j);
            k += bar;
            kk += bar * bar;
            y += v;
            ky += bar * v;
            any = true;
        }
    }
};

// FORCAST writes the line's value at the window's last bar, SLOPE its slope.
template <bool Forecast, class E>
inline void WriteRegression(E& out, const RegressionSums& s, double n, long long i) {
    const double b = (n * s.ky - s.k * s.y) / (n * s.kk - s.k * s.k);
    const double a = s.y / n - b * (s.k / n);
    out.value = FiniteOrMissing(Forecast ? a + b * static_cast<double>(i) : b);
}

} // namespace

// Two series: the second is a period per bar. One series: it is the data and the other argument the
// period, in either order. A single period of 1 or less has no line to draw.
template <class P, bool Forecast>
FormulaValue& BuiltinRegression(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                                int* ok) {
    return FillFromDataAndPeriod(result, expr, list, param, ok, [](const auto& call) {
        const auto& data = call.data;
        const auto& period = call.period;
        const int n = call.n;
        if (period.IsSeries()) {
            for (int i = FirstValidIndex(period.Series(), period.Count()); i < n; ++i) {
                const double pi = period.At(i);
                const long long p = IsMissing(pi) ? 1 : TruncIndex(pi);
                if (p < 2 || i - p + 1 < 0)
                    continue;
                const RegressionSums sums(data, i - p + 1, i);
                if (sums.any)
                    WriteRegression<Forecast>(call.out[i], sums, static_cast<double>(p), i);
            }
            return;
        }
        const double p = period.number;
        const double w = std::max(p, 1.0) - 1;
        if (w <= 0)
            return;
        const double first = FirstValidIndex(call.x, call.count);
        for (long long i = TruncIndex(first + w); i < n; ++i) {
            const long long from = TruncIndex(static_cast<double>(i) - w);
            if (from < 0)
                continue;
            const RegressionSums sums(data, from, i);
            if (sums.any)
                WriteRegression<Forecast>(call.out[i], sums, p, i);
        }
    });
}

// 1 where no present high within p bars on either side is beyond this bar's high (above it for
// WAVEPEAK, below it for WAVEVALLEY); equal highs do not count.
template <class P, bool Peak>
FormulaValue& BuiltinWaveExtreme(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                                 int* ok) {
    WindowCall<1, P> call(result, expr, list, param, ok, true);
    CUODataSource* source = P::GetDataSource(param, expr);
    const auto* high = source ? source->GetSeries(SeriesHigh) : nullptr;
    const BuiltinArgOf<P>& period = call.args[0];
    if (!call.ready || IsMissing(period.number) || !high)
        return result;
    const int n = source->barCount;
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    const auto beyond = [](double neighbour, double h) {
        return !IsMissing(neighbour) && (Peak ? neighbour > h : neighbour < h);
    };
    for (int i = 0; i < n; ++i) {
        const double h = high[i].value;
        const double p = period.AtBar(i);
        if (IsMissing(h) || IsMissing(p))
            continue;
        const long long after = n - 1 - i;
        const long long back = p < i + 1 ? TruncIndex(p) : i;
        const long long ahead = p < static_cast<double>(after) ? TruncIndex(p) : after;
        bool extreme = true;
        for (long long k = i - 1; extreme && k >= i - back; --k)
            extreme = !beyond(high[k].value, h);
        for (long long k = i + 1; extreme && k <= i + ahead; ++k)
            extreme = !beyond(high[k].value, h);
        out[i].value = extreme;
    }
    return SeriesAnswer(result);
}

// Only from a period of 2 on; a window summing to 0, or without deviation, stays missing.
template <class P>
FormulaValue& BuiltinAveDev(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok) {
    DispersionCall c(result, expr, args, param, ok);
    if (!c.out || c.period < 2)
        return c.out ? SeriesAnswer(result) : result;
    const double p = static_cast<double>(c.period);
    for (long long i = c.period - 1; i < c.n; ++i) {
        double s;
        if (IsMissing(c.x[i].value) || !SumPresent(c.x, i - c.period + 1, i, s) || s == 0)
            continue;
        const double mean = s / p;
        double deviation = 0;
        for (long long k = i - c.period + 1; k <= i; ++k)
            if (!IsMissing(c.x[k].value))
                deviation += std::fabs(c.x[k].value - mean);
        if (deviation != 0)
            c.out[i].value = FiniteOrMissing(deviation / p);
    }
    return SeriesAnswer(result);
}

// A window whose mean is exactly 0 stays missing; a constant one gives 0.
template <class P>
FormulaValue& BuiltinDevSq(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok) {
    DispersionCall c(result, expr, args, param, ok);
    if (!c.out)
        return result;
    const double p = static_cast<double>(c.period);
    for (long long i = c.period - 1; i < c.n; ++i) {
        double s = 0;
        SumPresent(c.x, i - c.period + 1, i, s);
        const double mean = s / p;
        if (mean == 0)
            continue;
        double squares = 0;
        for (long long k = i - c.period + 1; k <= i; ++k)
            if (!IsMissing(c.x[k].value))
                squares += (c.x[k].value - mean) * (c.x[k].value - mean);
        c.out[i].value = FiniteOrMissing(squares);
    }
    return SeriesAnswer(result);
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinAveDev);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDevSq);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDispersion, Spread::Std);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDispersion, Spread::StdP);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDispersion, Spread::Var);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDispersion, Spread::VarP);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRegression, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRegression, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinWaveExtreme, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinWaveExtreme, false);
