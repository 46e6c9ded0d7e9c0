// Functions that judge a bar together with the bars before it: the crossings CROSS, CROSSDOWN and
// LONGCROSS, the runs EVERY, NDAY, UPNDAY and DOWNNDAY, and the look-backs EXIST, LAST and
// VALUEWHEN. Each treats missing bars its own way (EVERY keeps its count over them, LONGCROSS and
// NDAY start again, UPNDAY does not look), so the loops are kept apart. The look-backs keep the
// index of the last bar that decides their answer, so a window costs nothing whatever its length.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"

#include <algorithm>
#include <vector>

// 1 where a rises through b at bar i, from the bar after the first valid one; plain operands take
// their number on both bars.
template <class P, bool Down>
FormulaValue& BuiltinCrossing(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                              int* ok) {
    WindowCall<2, P> call(result, expr, list, param, ok, true);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& a = call.args[Down ? 1 : 0];
    const BuiltinArgOf<P>& b = call.args[Down ? 0 : 1];
    if (!a.IsSeries() && !b.IsSeries())
        return result;
    const int n = std::max(a.Count(), b.Count());
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    int first = 0;
    for (const BuiltinArgOf<P>* arg : {&a, &b})
        if (arg->IsSeries())
            first = std::max(first, FirstValidIndex(arg->Series(), arg->Count()));
    if (a.Count() == n && b.Count() == n) {
        // Two series over the same bars, as most calls are: read straight, with no test of kind or
        // length on each bar.
        const auto* x = a.Series();
        const auto* y = b.Series();
        for (int i = first + 1; i < n; ++i) {
            const double a0 = x[i - 1].value, a1 = x[i].value, b0 = y[i - 1].value, b1 = y[i].value;
            if (!IsMissing(a0) && !IsMissing(a1) && !IsMissing(b0) && !IsMissing(b1))
                out[i].value = a0 < b0 && a1 > b1;
        }
        return SeriesAnswer(result);
    }
    for (int i = first + 1; i < n; ++i) {
        const double a0 = a.AtBar(i - 1), a1 = a.AtBar(i), b0 = b.AtBar(i - 1), b1 = b.AtBar(i);
        if ((a.IsSeries() && (IsMissing(a0) || IsMissing(a1))) ||
            (b.IsSeries() && (IsMissing(b0) || IsMissing(b1))))
            continue;
        out[i].value = a0 < b0 && a1 > b1;
    }
    return SeriesAnswer(result);
}

namespace {

// What EVERY and EXIST share: a series X and a window N, neither missing, and a result over X's
// bars, whose element at bar i step(i, xi, ni, element) writes from X's and N's values there. The
// result is left as it is when the call has no answer.
template <class P, class Step>
FormulaValue& AlongSeriesAndWindow(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   P* param, int* ok, Step step) {
    WindowCall<2, P> call(result, expr, args, param, ok, false);
    const BuiltinArgOf<P>& x = call.args[0];
    const BuiltinArgOf<P>& n = call.args[1];
    if (!call.ready || IsMissing(x.number) || IsMissing(n.number) || !x.IsSeries())
        return result;
    auto* out = MakeResultSeries(param, x.Count());
    if (!out)
        return result;
    for (int i = 0; i < x.Count(); ++i)
        step(i, x.At(i), n.AtBar(i), out[i]);
    return SeriesAnswer(result);
}

// Whether the latest earlier 1 lies in EXIST's window of n bars ending at bar i (all bars when n
// reaches past the first one, none for n of 0 or less).
inline bool AnyOneWithin(long long lastOne, long long i, long long n) {
    if (lastOne < 0 || n <= 0)
        return false;
    return n > i || lastOne >= i - n + 1;
}

} // namespace

// Up (UPNDAY) or down runs of a series; every element takes part as its number.
template <class P, bool Up>
FormulaValue& BuiltinDirectionRun(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                                  int* ok) {
    WindowCall<2, P> call(result, expr, list, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& x = call.args[0];
    const double m = call.args[1].number;
    if (IsMissing(x.number) || IsMissing(m) || m <= 0)
        return result;
    if (!x.IsSeries())
        return SetResultNumber(result, 0);
    auto* out = MakeResultSeries(param, x.Count());
    if (!out || x.Count() <= 0)
        return result;
    long long run = 0;
    out[0].value = 0;
    for (int i = 1; i < x.Count(); ++i) {
        const bool step = Up ? x.At(i) > x.At(i - 1) : x.At(i) < x.At(i - 1);
        run = step ? run + 1 : 0;
        out[i].value = run >= m;
    }
    return SeriesAnswer(result);
}

namespace {

// The first bar from `from` on whose element is 0 or missing, for every bar; the end of the series
// counts as missing.
template <class E> std::vector<int> NextBreakBars(const E* x, int n) {
    std::vector<int> next(static_cast<size_t>(n) + 1);
    next[static_cast<size_t>(n)] = n;
    for (int k = n - 1; k >= 0; --k)
        next[static_cast<size_t>(k)] =
            IsMissing(x[k].value) || x[k].value == 0 ? k : next[static_cast<size_t>(k) + 1];
    return next;
}

// The first index below end, for an end that may be fractional: the bars k < end.
inline long long WindowEndBar(double end) {
    const double up = std::ceil(end);
    return TruncIndex(up);
}

} // namespace

// A bar with A or B missing starts the count below again.
template <class P>
FormulaValue& BuiltinLongCross(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok) {
    WindowCall<3, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& a = call.args[0];
    const BuiltinArgOf<P>& b = call.args[1];
    const double n = call.args[2].number;
    if (IsMissing(a.number) || IsMissing(b.number) || IsMissing(n) || !a.IsSeries())
        return result;
    auto* out = MakeResultSeries(param, a.Count());
    if (!out)
        return result;
    long long below = 0;
    for (int i = 0; i < a.Count(); ++i) {
        const double ai = a.At(i), bi = b.AtBar(i);
        if (IsMissing(ai) || IsMissing(bi)) {
            below = 0;
            continue;
        }
        if (ai < bi) {
            ++below;
            out[i].value = 0;
            continue;
        }
        out[i].value = ai > bi && below >= n - 1;
        below = 0;
    }
    return SeriesAnswer(result);
}

// A missing bar neither extends nor ends the run.
template <class P>
FormulaValue& BuiltinEvery(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok) {
    long long run = 0;
    return AlongSeriesAndWindow(result, expr, args, param, ok,
                                [&run](int, double xi, double ni, auto& element) {
                                    if (IsMissing(xi) || IsMissing(ni))
                                        return;
                                    run = xi != 0 ? run + 1 : 0;
                                    element.value = xi != 0 && run >= ni;
                                });
}

// Any non-zero value counts at the current bar; on the earlier bars of the window only the value 1.
template <class P>
FormulaValue& BuiltinExist(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok) {
    long long lastOne = -1;
    return AlongSeriesAndWindow(result, expr, args, param, ok,
                                [&lastOne](int i, double xi, double ni, auto& element) {
                                    if (!IsMissing(xi) && !IsMissing(ni))
                                        element.value = xi != 0 || AnyOneWithin(lastOne, i, TruncIndex(ni));
                                    if (xi == 1)
                                        lastOne = i;
                                });
}

// With two series a missing bar is 0 and starts the count again; with one, elements are compared as
// the numbers they are.
template <class P>
FormulaValue& BuiltinNDay(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok) {
    WindowCall<3, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& x = call.args[0];
    const BuiltinArgOf<P>& y = call.args[1];
    const double n = call.args[2].number;
    if (IsMissing(x.number) || IsMissing(y.number) || IsMissing(n) || n <= 0)
        return result;
    if (!x.IsSeries() && !y.IsSeries())
        return SetResultNumber(result, x.number > y.number);
    const int count = x.IsSeries() ? x.Count() : y.Count();
    const bool both = x.IsSeries() && y.IsSeries();
    auto* out = MakeResultSeries(param, count);
    if (!out)
        return result;
    long long run = 0;
    for (int i = 0; i < count; ++i) {
        const double xi = x.AtBar(i), yi = y.AtBar(i);
        if (both && (IsMissing(xi) || IsMissing(yi)))
            run = 0;
        else
            run = xi > yi ? run + 1 : 0;
        out[i].value = run >= n;
    }
    return SeriesAnswer(result);
}

// X held from A bars back up to, not including, B bars back. The scan of each window stops at its
// first 0 or missing element, which the table of next breaks gives at once.
template <class P>
FormulaValue& BuiltinLast(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok) {
    WindowCall<3, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& x = call.args[0];
    const BuiltinArgOf<P>& a = call.args[1];
    const BuiltinArgOf<P>& b = call.args[2];
    if (IsMissing(x.number) || IsMissing(a.number) || IsMissing(b.number))
        return result;
    if (!x.IsSeries())
        return SetResultNumber(result, x.number != 0);
    const int n = x.Count();
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    if (a.IsSeries() && b.IsSeries())
        return SeriesAnswer(result);
    if (!a.IsSeries() && !b.IsSeries() && b.number > a.number)
        return SetResultNumber(result, 0);
    const std::vector<int> next = NextBreakBars(x.Series(), n);
    for (int i = 0; i < n; ++i) {
        const double ai = a.AtBar(i), bi = b.AtBar(i);
        out[i].value = 0;
        if (i < ai || IsMissing(x.At(i)) || IsMissing(ai) || IsMissing(bi))
            continue;
        if ((a.IsSeries() && ai < bi) || (b.IsSeries() && bi > ai))
            continue;
        const long long s = a.IsSeries() ? i - TruncIndex(ai) : TruncIndex(i - ai);
        const long long e = b.IsSeries() ? i - TruncIndex(bi) : WindowEndBar(i - bi);
        if (s >= e || s < 0)
            continue;
        const long long stop = next[static_cast<size_t>(std::min<long long>(s, n))];
        if (stop >= e)
            out[i].value = 1;
        else
            out[i].value = stop > s && (stop == n || IsMissing(x.At(static_cast<int>(stop))));
    }
    return SeriesAnswer(result);
}

// X at the latest bar where C was true. A plain X with a series C (a shape with no set rule) is X
// from the first true bar on.
template <class P>
FormulaValue& BuiltinValueWhen(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok) {
    WindowCall<2, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& c = call.args[0];
    const BuiltinArgOf<P>& x = call.args[1];
    if (IsMissing(c.number) || IsMissing(x.number))
        return result;
    if (!c.IsSeries() && !x.IsSeries())
        return SetResultNumber(result, c.number != 0 ? x.number : MissingValue);
    if (!c.IsSeries()) {
        auto* out = MakeResultSeries(param, x.Count());
        if (!out || c.number == 0)
            return result;
        for (int i = 0; i < x.Count(); ++i)
            CopyElement(out[i], x.Series()[i]);
        return SeriesAnswer(result);
    }
    auto* out = MakeResultSeries(param, c.Count());
    if (!out)
        return result;
    long long hit = -1;
    for (int i = 0; i < c.Count(); ++i) {
        const double ci = c.At(i), xi = x.AtBar(i);
        if (IsMissing(ci) || IsMissing(xi))
            continue;
        if (ci != 0)
            hit = i;
        if (hit < 0)
            continue;
        if (x.IsSeries())
            CopyElement(out[i], x.Series()[hit]);
        else
            out[i].value = x.number;
    }
    return SeriesAnswer(result);
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinLongCross);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinEvery);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinExist);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinNDay);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinLast);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinValueWhen);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinCrossing, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinCrossing, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDirectionRun, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDirectionRun, false);
