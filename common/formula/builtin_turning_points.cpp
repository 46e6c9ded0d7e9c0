// The zigzag line and the turning-point lookups PEAK, PEAKBARS, TROUGH and TROUGHBARS. Both rest on
// one pass that finds the turning points of a series, by a percentage or by an amount. Turning values
// are held as floats, as the point records always have been, so a line through 10.1 carries the
// float's value. The finders walk the present elements only: a missing element is no price, and
// taking its marker for one would draw a spike to it.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"

#include <vector>

namespace {

enum TurnKind : int32_t { TurnStart = 0, TurnPeak = 1, TurnTrough = 2 };

#pragma pack(push, 1)
struct ValueFoot {
    int32_t index;
    float value;
    int32_t kind;
};
#pragma pack(pop)
static_assert(sizeof(ValueFoot) == 12);

// The peak and trough tests of one finder: by percentage (threshold a fraction of the extreme) or
// by amount (threshold in the units of the series). The percentage peak also needs the low below x.
struct TurnTests {
    bool percent;
    float threshold;

    bool Peak(float high, float low, double x) const {
        return percent ? (high - x) / high > threshold && low < x && high > x
                       : high - x > threshold && high > x;
    }
    bool Trough(float low, double x) const {
        return percent ? (x - low) / low > threshold && low < x : x - low > threshold && low < x;
    }
};

// The turning points of x's present elements: the first present element as the start, the points
// found on the way, the pending extreme at the last present element, and that element itself when
// the last point lies before it.
template <class E> std::vector<ValueFoot> FindTurns(const E* x, int n, const TurnTests& tests) {
    std::vector<ValueFoot> points;
    int first = 0;
    while (first < n && IsMissing(x[first].value))
        ++first;
    int last = n - 1;
    while (last >= first && IsMissing(x[last].value))
        --last;
    if (first >= n)
        return points;
    float high = static_cast<float>(x[first].value);
    float low = high;
    int highIndex = first, lowIndex = first;
    int state = TurnStart;
    points.push_back({first, high, TurnStart});
    for (int i = first + 1; i <= last; ++i) {
        const double v = x[i].value;
        if (IsMissing(v))
            continue;
        if (tests.Peak(high, low, v) && state != TurnPeak) {
            points.push_back({highIndex, high, TurnPeak});
            high = low = static_cast<float>(v);
            highIndex = lowIndex = i;
            state = TurnPeak;
        }
        if (tests.Trough(low, v) && state != TurnTrough) {
            points.push_back({lowIndex, low, TurnTrough});
            high = low = static_cast<float>(v);
            highIndex = lowIndex = i;
            state = TurnTrough;
        }
        if (high < v) {
            high = static_cast<float>(v);
            highIndex = i;
        }
        if (low > v) {
            low = static_cast<float>(v);
            lowIndex = i;
        }
        if (i == last && state == TurnPeak)
            points.push_back({lowIndex, low, TurnTrough});
        else if (i == last && state == TurnTrough)
            points.push_back({highIndex, high, TurnPeak});
    }
    if (points.back().index < last)
        points.push_back({last, static_cast<float>(x[last].value), points.back().kind});
    return points;
}

// The finder a mode asks for: 1 by percentage, 0 by amount; false for any other mode.
bool TurnTestsFor(double mode, double threshold, TurnTests& tests) {
    if (mode != 0 && mode != 1)
        return false;
    tests.percent = mode == 1;
    tests.threshold = tests.percent ? static_cast<float>(threshold) / 100 : static_cast<float>(threshold);
    return true;
}

// The start ZIGZAG and the PEAK family share: no argument missing, X (the first) a series whose
// turning points are found with the threshold (the second) and the mode (the last). False when the
// call has its answer already: a plain X is itself, anything else leaves result as it is.
template <int Count, class P>
bool TurnsOfCall(FormulaValue& result, const WindowCall<Count, P>& call, std::vector<ValueFoot>& points) {
    if (!call.ready)
        return false;
    for (const BuiltinArgOf<P>& arg : call.args)
        if (IsMissing(arg.number))
            return false;
    const BuiltinArgOf<P>& x = call.args[0];
    if (!x.IsSeries()) {
        SetResultNumber(result, x.number);
        return false;
    }
    TurnTests tests;
    if (!TurnTestsFor(call.args[Count - 1].number, call.args[1].number, tests))
        return false;
    points = FindTurns(x.Series(), x.Count(), tests);
    return true;
}

} // namespace

// For every bar after the K-th most recent turning point of the kind, that point's value or the
// distance to it. The end point of the finder counts as a point of the kind before it.
template <class P, bool Peak, bool Bars>
FormulaValue& BuiltinTurnLookup(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                                int* ok) {
    constexpr TurnKind Kind = Peak ? TurnPeak : TurnTrough;
    if (!HasArgs(result, list, 4, ok))
        return result;
    WindowCall<4, P> call(result, expr, list, param, ok, false);
    std::vector<ValueFoot> points;
    if (!TurnsOfCall(result, call, points))
        return result;
    const BuiltinArgOf<P>& x = call.args[0];
    long long k = TruncIndex(call.args[2].number);
    if (points.empty() || static_cast<long long>(points.size()) < k)
        return result;
    const int n = x.Count();
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    k = k == 0 ? 1 : k < 0 ? -k : k;
    std::vector<ValueFoot> turns;
    for (size_t p = 1; p < points.size(); ++p)
        if (points[p].kind == Kind)
            turns.push_back(points[p]);
    turns.push_back({n, 0, Kind});
    for (long long f = k - 1; f + 1 < static_cast<long long>(turns.size()); ++f) {
        const ValueFoot& r = turns[static_cast<size_t>(f - k + 1)];
        for (long long bar = turns[static_cast<size_t>(f)].index;
             bar < turns[static_cast<size_t>(f) + 1].index; ++bar)
            out[bar].value = Bars ? static_cast<double>(bar - r.index) : r.value;
    }
    return SeriesAnswer(result);
}

// Straight lines between consecutive turning points.
template <class P>
FormulaValue& BuiltinZigZag(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok) {
    if (!HasArgs(result, args, 3, ok))
        return result;
    WindowCall<3, P> call(result, expr, args, param, ok, false);
    std::vector<ValueFoot> points;
    if (!TurnsOfCall(result, call, points))
        return result;
    const BuiltinArgOf<P>& x = call.args[0];
    if (points.empty())
        return result;
    auto* out = MakeResultSeries(param, x.Count());
    if (!out)
        return result;
    for (size_t i = 1; i < points.size(); ++i) {
        const ValueFoot& p = points[i - 1];
        const ValueFoot& q = points[i];
        out[p.index].value = p.value;
        out[q.index].value = q.value;
        const int span = q.index - p.index;
        for (int k = 1; k < span; ++k)
            out[p.index + k].value = p.value + (static_cast<double>(q.value) - p.value) / span * k;
    }
    return SeriesAnswer(result);
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinZigZag);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinTurnLookup, true, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinTurnLookup, true, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinTurnLookup, false, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinTurnLookup, false, true);
