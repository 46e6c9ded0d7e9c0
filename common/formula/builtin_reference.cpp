// Looking back and forward along the bars: REF, REFX, BACKSET, FILTER, the bar counters and the bar
// position figures.
#include "common/formula/builtin_dated_bars.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

#include <algorithm>

namespace {

// The bar counters: one argument that must be a series, over a data source with bars, and a result
// series as long as it, which fill(x, out, count) writes. The result is left as it is when either is
// missing.
template <class P, class Fill>
FormulaValue& FillFromSeriesArgument(FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                                     P* param, int* ok, Fill fill) {
    BuiltinArgOf<P> arg;
    if (!EvaluateArgs(result, expr, list, param, ok, &arg, 1) || SourceBars(param, expr) <= 0)
        return result;
    // An argument that is a plain number has no series, so out stays null and fill is never run.
    const auto* x = arg.Series();
    auto* out = x ? MakeResultSeries(param, arg.Count()) : nullptr;
    if (!out)
        return result;
    fill(x, out, arg.Count());
    return SeriesAnswer(result);
}

} // namespace

// Copies X from N bars back; a negative N looks forward. Bars whose source lies outside the data
// are not written.
template <class P>
FormulaValue& BuiltinRef(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    return FillFromDataAndPeriod(result, expr, args, param, ok, [](const auto& call) {
        const auto& period = call.period;
        const long long n = call.n;
        const long long count = call.count;
        if (!period.IsSeries()) {
            if (!IsMissing(period.number)) {
                const long long k = TruncIndex(period.number);
                // Both bounds keep i - k inside the data, so the loop needs no test. With 10 bars,
                // k = 3 writes bars 3 to 9 from 0 to 6, and k = -2 writes bars 0 to 7 from 2 to 9.
                const long long end = std::min(n, count + k);
                for (long long i = std::max(0LL, k); i < end; ++i)
                    CopyElement(call.out[i], call.x[i - k]);
            }
            return;
        }
        for (long long i = 0; i < n; ++i) {
            const double back = period.At(static_cast<int>(i));
            if (IsMissing(back))
                continue;
            // With a period series each bar looks back by its own distance, so j can land anywhere
            // and is tested at both ends.
            const long long j = i - TruncIndex(back);
            if (j >= 0 && j < n && j < count)
                CopyElement(call.out[i], call.x[j]);
        }
    });
}

// A reference past the last bar reads the last bar; one before the first bar reads nothing.
template <class P>
FormulaValue& BuiltinRefX(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok) {
    PairCall call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& data = call.args[0];
    const BuiltinArgOf<P>& ahead = call.args[1];
    if (!data.IsSeries())
        return SetResultNumber(result, MissingValue);
    const auto* x = data.Series();
    const long long n = call.roles.n;
    for (long long i = 0; i < n; ++i) {
        const double step = ahead.IsSeries() ? ahead.At(static_cast<int>(i)) : ahead.number;
        if (IsMissing(step))
            continue;
        // The step is added to the bar number before truncation, so a fractional step is cut as a
        // position: -1.5 at bar 4 gives 2.5 and reads bar 2. With 10 bars, a step of 5 at bar 8
        // gives 13 and reads bar 9.
        const long long k = std::min(TruncIndex(step + static_cast<double>(i)), n - 1);
        // The clamp is to the result's length, so the data's own length still needs its test.
        if (k >= 0 && k < data.Count())
            call.out[i].value = x[k].value;
    }
    return SeriesAnswer(result);
}

// Each nonzero X marks with 1 the N bars ending at it, and a zero X writes 0 on its own bar. A
// later window may turn that 0 into 1, but never the reverse, since a zero is written before any
// window reaches its bar.
template <class P>
FormulaValue& BuiltinBackSet(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok) {
    return FillFromDataAndPeriod(result, expr, args, param, ok, [](const auto& call) {
        const auto& data = call.data;
        const auto& period = call.period;
        // The bars from coveredFrom to coveredTo are already marked; a later window that starts
        // inside them only marks the bars after them.
        long long coveredFrom = 0;
        // An end before the start makes the covered range empty until the first window.
        long long coveredTo = -1;
        for (int i = 0; i < call.n; ++i) {
            const double xi = data.At(i);
            const double ni = period.IsSeries() ? period.At(i) : period.number;
            if (IsMissing(xi) || IsMissing(ni))
                continue;
            if (xi == 0) {
                call.out[i].value = 0;
                continue;
            }
            const long long p = TruncIndex(ni);
            const long long j = i - p + 1;
            // A window that would begin before the first bar marks nothing, not even its own bar:
            // a period of 5 at bar 3 is dropped whole.
            if (p <= 0 || j < 0)
                continue;
            // With bars 2 to 5 covered, a signal at bar 7 with period 4 starts at 4 and marks only
            // 6 and 7. A window starting before coveredFrom is marked in full, because the bars
            // ahead of the range are not known to be marked. With a fixed period no bar is visited
            // twice.
            const long long from = j >= coveredFrom ? std::max(j, coveredTo + 1) : j;
            // Bars with missing data inside the window stay unmarked.
            for (long long k = from; k <= i; ++k)
                if (!IsMissing(data.At(static_cast<int>(k))))
                    call.out[k].value = 1;
            coveredFrom = j;
            coveredTo = i;
        }
    });
}

// A scalar period blanks N bars after a signal, a series period N - 1.
template <class P>
FormulaValue& BuiltinFilter(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok) {
    return FillFromDataAndPeriod(result, expr, args, param, ok, [](const auto& call) {
        const auto& period = call.period;
        const int n = call.n;
        auto* out = call.out;
        const auto* x = call.x;
        const int count = call.count;
        if (!period.IsSeries()) {
            const double m = std::max(period.number, 1.0) - 1;
            for (int i = 0; i < n && i < count;) {
                // A period of 1 or less blanks nothing and passes X through as it is, not reduced
                // to 0 or 1.
                if (m <= 0) {
                    if (!IsMissing(x[i].value))
                        CopyElement(out[i], x[i]);
                    ++i;
                    continue;
                }
                const double xi = x[i].value;
                out[i].value = IsMissing(xi) || xi == 0 ? 0 : 1;
                ++i;
                if (out[i - 1].value == 0)
                    continue;
                // With N = 3 a signal at bar 4 writes 0 on bars 5, 6 and 7, and bar 8 is the next
                // that can signal. The blanked bars' own X is not looked at, so signals there do
                // not extend the blanking. The period is not truncated here: 2.5 also blanks three
                // bars.
                for (int blanked = 0; blanked < m + 1 && i < n; ++blanked, ++i)
                    out[i].value = 0;
            }
            return;
        }
        // Bars before the first present period are not written; a period missing later counts as
        // 1.
        for (int i = FirstValidIndex(period.Series(), period.Count()); i < n;) {
            const double ni = period.At(i);
            const long long a = IsMissing(ni) ? 1 : std::max(TruncIndex(ni), 1LL);
            // The loop runs to n, which may pass the data's count, so X is read through At here
            // and the direct copy below has its own test.
            const double xi = call.data.At(i);
            if (a == 1) {
                if (i < count)
                    CopyElement(out[i], x[i]);
                ++i;
                continue;
            }
            out[i].value = IsMissing(xi) || xi == 0 ? 0 : 1;
            ++i;
            if (out[i - 1].value == 0)
                continue;
            // The period at the signal bar alone sets the length: 3 at bar 4 blanks bars 5 and 6,
            // and bar 7 can signal again.
            for (long long blanked = 0; blanked < a - 1 && i < n; ++blanked, ++i)
                out[i].value = 0;
        }
    });
}

// Numbers the present bars from 1. A missing bar is neither written nor counted, so missing, 5,
// missing, 7 gives 1 at the second bar and 2 at the fourth.
template <class P>
FormulaValue& BuiltinBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok) {
    return FillFromSeriesArgument(result, expr, args, param, ok, [](const auto* x, auto* out, int count) {
        int counted = 0;
        for (int i = 0; i < count; ++i)
            if (!IsMissing(x[i].value))
                out[i].value = ++counted;
    });
}

// Counts bars from the latest nonzero X, that bar itself being 1; before the first one the answer
// is 0. X of 0, 1, 0, 0, 1 gives 0, 1, 2, 3, 1. Missing bars do not advance the count.
template <class P>
FormulaValue& BuiltinBarsLast(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok) {
    return FillFromSeriesArgument(result, expr, args, param, ok, [](const auto* x, auto* out, int count) {
        double since = 0;
        bool seen = false;
        for (int i = 0; i < count; ++i) {
            const double xi = x[i].value;
            if (IsMissing(xi))
                continue;
            if (xi != 0) {
                since = 1;
                seen = true;
            } else if (seen) {
                since += 1;
            }
            out[i].value = since;
        }
    });
}

template <class P>
FormulaValue& BuiltinBarsSince(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok) {
    return FillFromSeriesArgument(result, expr, args, param, ok, [](const auto* x, auto* out, int count) {
        // A negative count means no nonzero X has been met, and such bars are not written. The
        // first one raises it to 0, and later ones do not restart it: 0, 1, 0, 1 gives nothing, 0,
        // 1, 2.
        double since = -1;
        for (int i = 0; i < count; ++i) {
            const double xi = x[i].value;
            if (IsMissing(xi) || (since < 0 && xi == 0))
                continue;
            out[i].value = ++since;
        }
    });
}

template <class P>
FormulaValue& BuiltinBarStatus(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    return DatedBarFigures(result, expr, param, false, [](int i, int n, double) -> double {
        // The first bar is tested before the last, so a series of one bar gives 1, not 2.
        return i == 0 ? 1 : i == n - 1 ? 2 : 0;
    });
}

template <class P>
FormulaValue& BuiltinCurrBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param,
                                   int*) {
    // The number of bars after this one: five bars give 4, 3, 2, 1, 0.
    return DatedBarFigures(result, expr, param, false,
                           [](int i, int n, double) -> double { return n - 1 - i; });
}

template <class P>
FormulaValue& BuiltinTotalBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param,
                                    int*) {
    // The same figure on every bar, one less than the number of bars: five bars give 4.
    return DatedBarFigures(result, expr, param, false, [](int, int n, double) -> double { return n - 1; });
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRef);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRefX);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBackSet);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinFilter);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBarsCount);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBarsLast);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBarsSince);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBarStatus);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinCurrBarsCount);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinTotalBarsCount);
