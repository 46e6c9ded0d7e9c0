// The maths functions. The one-argument ones share one loop and differ only by their rule row: the
// function, its domain, whether a plain number is computed at all and whether the data source must
// hold bars. ABS, MAX, MIN and MOD also answer single-bar requests. Integer steps truncate toward
// zero in double arithmetic, which agrees with a 32-bit truncation inside that range and stays
// right beyond it (amounts exceed 2^31).
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "platform/base/clock.h"

#include <algorithm>
#include <cstdint>

namespace {

// The logarithms divide by these constants rather than use the library's own bases: LOG(100) is
// 1.9999999722264892 and LN(100) 4.605173283670418, and saved formulas' results depend on it.
constexpr double kLnTen = 2.3025851249694824;
const double kLnE = std::log(2.71828);

// The rounding of ROUND and ROUND2: a little more than half of the last digit rounds away from zero.
// A product beyond the 64-bit range cannot be rounded and gives x back.
double RoundToDecimals(double x, long long digits) {
    if (x == 0)
        return 0;
    const double c = digits == 0 ? 1 : std::pow(10.0, static_cast<double>(digits));
    const double scaled = x > 0 ? x * c + 0.5000001 : x * c - 0.5000001;
    if (!(std::fabs(scaled) < 9223372036854775808.0))
        return x;
    return static_cast<double>(static_cast<long long>(scaled)) / c;
}

inline double SignOf(double x) {
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}

struct UnaryRule {
    double (*f)(double);
    bool (*inDomain)(double);
    bool plainComputed;
    bool needsBar;
};

bool AnyNumber(double) {
    return true;
}
bool UnitRange(double x) {
    return x >= -1 && x <= 1;
}
bool Positive(double x) {
    return x > 0;
}

constexpr UnaryRule RuleOf(UnaryMathsKind kind) {
    constexpr UnaryRule rules[] = {
        {[](double x) { return std::acos(x); }, UnitRange, true, false},
        {[](double x) { return std::asin(x); }, UnitRange, true, false},
        {[](double x) { return std::atan(x); }, AnyNumber, true, true},
        {[](double x) { return std::cos(x); }, AnyNumber, true, true},
        {[](double x) { return std::sin(x); }, AnyNumber, true, true},
        {[](double x) { return std::tan(x); }, AnyNumber, true, true},
        {[](double x) { return std::exp(x); }, AnyNumber, true, true},
        {[](double x) { return std::log(x) / kLnE; }, Positive, true, true},
        {[](double x) { return std::log(x) / kLnTen; }, Positive, true, true},
        {[](double x) { return std::sqrt(x); }, Positive, true, true},
        {[](double x) { return x * x; }, AnyNumber, true, false},
        {[](double x) { return std::floor(x); }, AnyNumber, true, false},
        {[](double x) { return std::trunc(x); }, AnyNumber, true, false},
        {[](double x) { return x - std::trunc(x); }, AnyNumber, true, false},
        {[](double x) { return RoundToDecimals(x, 0); }, AnyNumber, true, false},
        {SignOf, AnyNumber, true, false},
        {SignOf, AnyNumber, false, true},
        {[](double x) { return 0 - x; }, AnyNumber, false, true},
    };
    static_assert(std::size(rules) == UnaryReverse + 1, "one rule per kind, in kind order");
    return rules[kind];
}

// f over every present element in the domain of a series, or over a plain number.
template <class P, class F>
FormulaValue& ElementWise(FormulaValue& result, P* param, const BuiltinArgOf<P>& x, F f,
                          bool (*inDomain)(double), bool plainComputed) {
    if (!x.IsSeries()) {
        if (plainComputed && !IsMissing(x.number) && inDomain(x.number))
            SetResultNumber(result, FiniteOrMissing(f(x.number)));
        return result;
    }
    auto* out = MakeResultSeries(param, x.Count());
    if (!out)
        return result;
    for (int i = 0; i < x.Count(); ++i) {
        const double xi = x.At(i);
        if (!IsMissing(xi) && inDomain(xi))
            out[i].value = FiniteOrMissing(f(xi));
    }
    return SeriesAnswer(result);
}

// One pair of values of a two-argument function; missing when it has no answer.
using PairRule = double (*)(double, double);

// The answer at a single bar of a function that gives one: false when the call is no such request.
template <class P>
bool AnswerAtBar(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok,
                 PairRule rule) {
    if (!IsSingleBar(param))
        return false;
    double v[2];
    if (EvaluateAtBar(result, expr, list, param, ok, v, 2))
        SetResultNumber(result, IsMissing(v[0]) || IsMissing(v[1]) ? MissingValue : rule(v[0], v[1]));
    return true;
}

// A two-argument function element by element over the longer argument, or on two plain numbers
// (and at a single bar). writeBar fills one element from the two arguments' values at the bar; a
// plain operand is not tested for missing in the series form.
template <class P, class WriteBar>
FormulaValue& PairWise(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok,
                       PairRule rule, WriteBar writeBar) {
    if (AnswerAtBar(result, expr, list, param, ok, rule))
        return result;
    WindowCall<2, P> call(result, expr, list, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& a = call.args[0];
    const BuiltinArgOf<P>& b = call.args[1];
    if (!a.IsSeries() && !b.IsSeries())
        return SetResultNumber(result, IsMissing(a.number) || IsMissing(b.number) ? MissingValue
                                                                                  : rule(a.number, b.number));
    const int n = std::max(a.Count(), b.Count());
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    for (int i = 0; i < n; ++i) {
        const double ai = a.AtBar(i), bi = b.AtBar(i);
        if ((a.IsSeries() && IsMissing(ai)) || (b.IsSeries() && IsMissing(bi)))
            continue;
        writeBar(out[i], a, b, i);
    }
    return SeriesAnswer(result);
}

} // namespace

// MAX and MIN keep the chosen series element's flags (a series wins a tie with a plain number); a
// plain operand is not tested for missing, so as a number it wins every MAX and loses every MIN
// against an ordinary value.
template <class P, bool Larger>
FormulaValue& BuiltinLargerOrSmaller(FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                                     P* param, int* ok) {
    const auto pick = [](double a, double b) { return Larger ? (a > b ? a : b) : (a < b ? a : b); };
    return PairWise(result, expr, list, param, ok, pick,
                    [](ElementOf<P>& out, const BuiltinArgOf<P>& a, const BuiltinArgOf<P>& b, int i) {
                        const double ai = a.AtBar(i), bi = b.AtBar(i);
                        const bool takeA = Larger ? ai > bi : ai < bi;
                        const BuiltinArgOf<P>& chosen =
                            takeA || (a.IsSeries() && !b.IsSeries() && ai == bi) ? a : b;
                        if (chosen.IsSeries())
                            CopyElement(out, chosen.Series()[i]);
                        else
                            out.value = chosen.number;
                    });
}

namespace {

// The remainder of the truncated operands, its sign that of x; missing for a divisor that truncates
// to 0.
double Remainder(double x, double y) {
    const double divisor = std::trunc(y);
    if (divisor == 0)
        return MissingValue;
    return std::fmod(std::trunc(x), divisor) + 0.0;
}

// The multiple of s next to x: toward zero for a negative x and positive s, otherwise the first
// multiple beyond |x| (an exact multiple moves one step on).
double CeilingOf(double x, double s) {
    constexpr double kLargest = 1.7976931348623157e308;
    const double step = std::fabs(s);
    if ((x > 0 && s < 0) || step >= kLargest || s == 0)
        return MissingValue;
    const double size = std::fabs(x);
    if (x < 0 && s > 0)
        return -s * std::floor(size / s) + 0.0;
    // The quotient is close to n - 1; the two loops only mend its last bit.
    double n = std::max(1.0, std::floor(size / step) + 1);
    while (n > 1 && size < (n - 1) * step)
        --n;
    while (!(size < n * step) && n * step < kLargest)
        ++n;
    if (!(n * step < kLargest))
        return MissingValue;
    return s * n;
}

// One value of RAND: the generator is seeded from the clock's millisecond before every draw.
double RandomValue(double range) {
    const long long n = TruncIndex(range);
    if (n == 0)
        return MissingValue;
    const auto millis = static_cast<uint64_t>(platform::Clock().NowMicros() / 1000);
    uint32_t state = static_cast<uint32_t>(millis);
    state = state * 214013u + 2531011u;
    const long long r = (state >> 16) & 0x7FFF;
    return static_cast<double>(r % n + 1);
}

} // namespace

template <class P, UnaryMathsKind Kind>
FormulaValue& BuiltinUnary(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok) {
    // The rule is a constant of the kind, so its function is called directly on every element.
    constexpr UnaryRule rule = RuleOf(Kind);
    WindowCall<1, P> call(result, expr, args, param, ok, rule.needsBar);
    if (!call.ready)
        return result;
    return ElementWise(result, param, call.args[0], rule.f, rule.inDomain, rule.plainComputed);
}

// A plain number has an absolute value only at a single bar.
template <class P>
FormulaValue& BuiltinAbs(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    const auto abs = [](double x) { return std::fabs(x); };
    if (IsSingleBar(param)) {
        double x;
        if (EvaluateAtBar(result, expr, args, param, ok, &x, 1) && !IsMissing(x))
            SetResultNumber(result, abs(x));
        return result;
    }
    WindowCall<1, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    return ElementWise(result, param, call.args[0], abs, AnyNumber, false);
}

template <class P>
FormulaValue& BuiltinMod(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    return PairWise(result, expr, args, param, ok, Remainder,
                    [](ElementOf<P>& out, const BuiltinArgOf<P>& x, const BuiltinArgOf<P>& y, int i) {
                        out.value = Remainder(x.AtBar(i), y.AtBar(i));
                    });
}

template <class P>
FormulaValue& BuiltinCeiling(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok) {
    WindowCall<2, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& x = call.args[0];
    const BuiltinArgOf<P>& s = call.args[1];
    if (!x.IsSeries() && !s.IsSeries()) {
        if (!IsMissing(x.number) && !IsMissing(s.number))
            SetResultNumber(result, CeilingOf(x.number, s.number));
        return result;
    }
    const int n = x.IsSeries() ? x.Count() : s.Count();
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    for (int i = 0; i < n; ++i) {
        const double xi = x.AtBar(i), si = s.AtBar(i);
        if (!IsMissing(xi) && !IsMissing(si))
            out[i].value = CeilingOf(xi, si);
    }
    return SeriesAnswer(result);
}

// The exponent is whole (truncated) and a plain number; a series exponent has no answer.
template <class P>
FormulaValue& BuiltinPow(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    WindowCall<2, P> call(result, expr, args, param, ok, true);
    if (!call.ready || call.args[1].IsSeries())
        return result;
    const double exponent = static_cast<double>(TruncIndex(call.args[1].number));
    return ElementWise(
        result, param, call.args[0], [exponent](double x) { return std::pow(x, exponent); }, AnyNumber, true);
}

// Digit counts above 5 leave a series as it is; a negative one leaves it missing. A plain X takes
// any count from 0 up, and a series count only goes with a series X.
template <class P>
FormulaValue& BuiltinRound2(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok) {
    WindowCall<2, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& x = call.args[0];
    const BuiltinArgOf<P>& digits = call.args[1];
    if (IsMissing(x.number) || IsMissing(digits.number))
        return result;
    if (!x.IsSeries()) {
        if (!digits.IsSeries() && digits.number >= 0)
            SetResultNumber(result, RoundToDecimals(x.number, TruncIndex(digits.number)));
        return result;
    }
    auto* out = MakeResultSeries(param, x.Count());
    if (!out || (!digits.IsSeries() && digits.number < 0))
        return result;
    for (int i = 0; i < x.Count(); ++i) {
        const double xi = x.At(i), di = digits.AtBar(i);
        if (IsMissing(xi) || IsMissing(di) || di < 0)
            continue;
        if (di > 5)
            CopyElement(out[i], x.Series()[i]);
        else
            out[i].value = RoundToDecimals(xi, TruncIndex(di));
    }
    return SeriesAnswer(result);
}

template <class P>
FormulaValue& BuiltinRand(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok) {
    WindowCall<1, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& range = call.args[0];
    if (!range.IsSeries()) {
        if (!IsMissing(range.number))
            SetResultNumber(result, RandomValue(range.number));
        return result;
    }
    auto* out = MakeResultSeries(param, range.Count());
    if (!out)
        return result;
    for (int i = 0; i < range.Count(); ++i)
        if (!IsMissing(range.At(i)))
            out[i].value = RandomValue(range.At(i));
    return SeriesAnswer(result);
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinAbs);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinLargerOrSmaller, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinLargerOrSmaller, false);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinMod);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinCeiling);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinPow);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRound2);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRand);

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryAcos);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryAsin);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryAtan);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryCos);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnarySin);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryTan);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryExp);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryLn);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryLog);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnarySqrt);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnarySquare);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryFloor);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryIntPart);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryFracPart);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryRound);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnarySign);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnarySgn);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinUnary, UnaryReverse);
