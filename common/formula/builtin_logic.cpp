// The logic functions: the choices IF, IFN and IFELSE, the bounds tests BETWEEN and RANGE, NOT, the
// bar tests ISUP, ISDOWN and ISEQUAL, and ISLASTBAR. Each choice has its own rule for a missing
// condition (IF takes the false branch, IFN the first one, IFELSE gives missing); they are kept
// apart on purpose.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

#include <algorithm>

namespace {

// Any present value other than 0 holds, negative ones included.
inline bool ConditionHolds(double condition) {
    return !IsMissing(condition) && condition != 0;
}

// Whether the bar takes the first branch (A); IfElse decides missing conditions before asking.
template <ChoiceRule Rule> inline bool TakesFirst(double condition) {
    // IFN negates the whole test, missing case included, so a condition of 0 or a missing one
    // gives A, where IF gives B.
    return Rule == ChoiceRule::IfN ? !ConditionHolds(condition) : ConditionHolds(condition);
}

// The one-value form, for a single bar or three plain numbers.
template <ChoiceRule Rule> double ChooseNumber(double c, double a, double b) {
    // For IFELSE a missing value in either branch counts, even in the one not taken: condition 1,
    // A 5 and B missing give missing, not 5.
    if (Rule == ChoiceRule::IfElse && (IsMissing(c) || IsMissing(a) || IsMissing(b)))
        return MissingValue;
    return TakesFirst<Rule>(c) ? a : b;
}

// Element i of a branch: a series element with its flags, or the plain number.
template <class P> inline void TakeBranch(ElementOf<P>& out, const BuiltinArgOf<P>& branch, int i) {
    // A plain number sets only the value. Beyond the end of a shorter series the element keeps
    // what it was made with.
    if (!branch.IsSeries())
        out.value = branch.number;
    else if (i < branch.Count())
        CopyElement(out, branch.Series()[i]);
}

} // namespace

template <class P, ChoiceRule Rule>
FormulaValue& BuiltinChoice(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                            int* ok) {
    // A single bar is answered before any window is set up: the three arguments are evaluated at
    // that bar and no series is made. If that fails, result stays as EvaluateAtBar left it.
    if (IsSingleBar(param)) {
        double v[3];
        if (EvaluateAtBar(result, expr, list, param, ok, v, 3))
            SetResultNumber(result, ChooseNumber<Rule>(v[0], v[1], v[2]));
        return result;
    }
    WindowCall<3, P> call(result, expr, list, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>& c = call.args[0];
    const BuiltinArgOf<P>& a = call.args[1];
    const BuiltinArgOf<P>& b = call.args[2];
    // One series among the three is enough for a series answer. With a plain condition 1, A 5 and
    // a series as B, the answer is a series of 5s and not the number 5.
    if (!c.IsSeries() && !a.IsSeries() && !b.IsSeries())
        return SetResultNumber(result, ChooseNumber<Rule>(c.number, a.number, b.number));
    // The longest argument sets the length, so a short branch does not cut off bars that the other
    // one can still fill.
    const int n = std::max({c.Count(), a.Count(), b.Count()});
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    for (int i = 0; i < n; ++i) {
        const double ci = c.AtBar(i);
        // The skipped bar stays as the new series holds it. Only series branches are tested here,
        // each at its own bar and whether or not it would be taken.
        if (Rule == ChoiceRule::IfElse &&
            (IsMissing(ci) || (a.IsSeries() && IsMissing(a.At(i))) || (b.IsSeries() && IsMissing(b.At(i)))))
            continue;
        TakeBranch(out[i], TakesFirst<Rule>(ci) ? a : b, i);
    }
    return SeriesAnswer(result);
}

namespace {

// BETWEEN (inclusive bounds) and RANGE (exclusive ones). The bounds are never reordered.
template <bool Inclusive> inline bool Within(double x, double low, double high) {
    // With x and the lower bound both 3 and the upper bound 5, the inclusive form holds and the
    // exclusive one does not. Bounds given as 10 and 1 hold for no x.
    return Inclusive ? low <= x && x <= high : low < x && x < high;
}

} // namespace

template <class P, bool Inclusive>
FormulaValue& BuiltinBounds(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                            int* ok) {
    WindowCall<3, P> call(result, expr, list, param, ok, false);
    if (!call.ready)
        return result;
    const BuiltinArgOf<P>* first = nullptr;
    for (const BuiltinArgOf<P>& arg : call.args) {
        // A missing plain number would spoil every bar, so the call ends here and no series is
        // made.
        if (!arg.IsSeries() && IsMissing(arg.number))
            return result;
        // The first series in argument order sets the length of the answer, not the longest as in
        // BuiltinChoice.
        if (!first && arg.IsSeries())
            first = &arg;
    }
    const BuiltinArgOf<P>& x = call.args[0];
    const BuiltinArgOf<P>& low = call.args[1];
    const BuiltinArgOf<P>& high = call.args[2];
    if (!first)
        return SetResultNumber(result, Within<Inclusive>(x.number, low.number, high.number));
    const int n = first->Count();
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    for (int i = 0; i < n; ++i) {
        const double xi = x.AtBar(i), li = low.AtBar(i), hi = high.AtBar(i);
        // The missing marker compares like an ordinary number, so it has to be sorted out before
        // the bounds test; otherwise the bar would get a 0 or 1 it has no data for.
        if (IsMissing(xi) || IsMissing(li) || IsMissing(hi))
            continue;
        out[i].value = Within<Inclusive>(xi, li, hi);
    }
    return SeriesAnswer(result);
}

namespace {

enum class BarTest { Up, Down, Equal };

// The comparison becomes 1 or 0. A bar with open and close both 10 gives 0 for up, 0 for down and
// 1 for equal, and the equality is exact, with no tolerance.
template <BarTest Test> inline double CompareBar(double open, double close) {
    if (Test == BarTest::Up)
        return close > open;
    if (Test == BarTest::Down)
        return close < open;
    return close == open;
}

// Close against open, bar by bar or at the one bar asked for.
template <BarTest Test, class P> FormulaValue& OpenClose(FormulaValue& result, CExpression* expr, P* param) {
    // Missing is set first, so that each early return below answers with it: no source, no open or
    // close series, no bars, or an index outside them.
    SetResultNumber(result, MissingValue);
    CUODataSource* source = P::GetDataSource(param, expr);
    const auto* open = source ? source->GetSeries(SeriesOpen) : nullptr;
    const auto* close = source ? source->GetSeries(SeriesClose) : nullptr;
    const int n = source ? source->barCount : 0;
    if (!open || !close || n <= 0)
        return result;
    if (IsSingleBar(param)) {
        const LONG b = param->index;
        // The index comes from the caller and is checked against the bar count before either
        // series is read.
        if (b >= 0 && b < n && !IsMissing(open[b].value) && !IsMissing(close[b].value))
            SetResultNumber(result, CompareBar<Test>(open[b].value, close[b].value));
        return result;
    }
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    // A bar lacking either price is left unset, which keeps it apart from a bar that was compared
    // and gave 0.
    for (int i = 0; i < n; ++i)
        if (!IsMissing(open[i].value) && !IsMissing(close[i].value))
            out[i].value = CompareBar<Test>(open[i].value, close[i].value);
    return SeriesAnswer(result);
}

} // namespace

// Only a series has an answer: NOT of a plain number is missing.
template <class P>
FormulaValue& BuiltinNot(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    WindowCall<1, P> call(result, expr, args, param, ok, true);
    const BuiltinArgOf<P>& x = call.args[0];
    // The call must be ready before x is asked anything; until then only a reference to it has
    // been taken.
    if (!call.ready || !x.IsSeries())
        return result;
    auto* out = MakeResultSeries(param, x.Count());
    if (!out)
        return result;
    // 0 becomes 1 and any other present value becomes 0, so 2.5 gives 0. A missing element stays
    // missing instead of counting as false.
    for (int i = 0; i < x.Count(); ++i)
        if (!IsMissing(x.At(i)))
            out[i].value = x.At(i) == 0;
    return SeriesAnswer(result);
}

// The answer comes from the bars of the data source alone, so the argument list and the status are
// left unnamed and untouched.
template <class P>
FormulaValue& BuiltinIsUp(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    return OpenClose<BarTest::Up>(result, expr, param);
}

template <class P>
FormulaValue& BuiltinIsDown(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    return OpenClose<BarTest::Down>(result, expr, param);
}

template <class P>
FormulaValue& BuiltinIsEqual(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    return OpenClose<BarTest::Equal>(result, expr, param);
}

template <class P>
FormulaValue& BuiltinIsLastBar(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    // MakeBarSeries reports the number of bars through n, which is only used once a series has
    // been returned.
    int n = 0;
    auto* out = MakeBarSeries(param, expr, n);
    if (!out)
        return SetResultNumber(result, MissingValue);
    // Each bar gets a value, whatever its prices: three bars give 0, 0, 1.
    for (int i = 0; i < n; ++i)
        out[i].value = i == n - 1;
    return SeriesAnswer(result);
}

// The template bodies are defined in this source file, so the versions that other source files
// link against have to be instantiated here, for each evaluator's parameter type.
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinNot);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinIsUp);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinIsDown);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinIsEqual);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinIsLastBar);
// The rule is a template argument, so each choice needs its own line; a new ChoiceRule needs one
// as well.
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinChoice, ChoiceRule::If);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinChoice, ChoiceRule::IfN);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinChoice, ChoiceRule::IfElse);
// true gives the inclusive bounds of BETWEEN, false the exclusive ones of RANGE.
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBounds, true);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBounds, false);
