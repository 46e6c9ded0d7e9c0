#pragma once
// What the series built-ins (references, averages, window statistics, time parts, logic, maths,
// statistics and indicators) share: evaluating an argument into its own child record, making the
// result series, and the small numeric rules (truncation, the first present element, finite
// results) their loops are written with.
//
// Each of these built-ins is one template over its evaluation record: with CalcParam it reads and
// writes FormulaValue series (the element evaluator), with ColumnParam columns of doubles (the column
// evaluator). Both instantiations run the same code, so they give the same numbers bit for bit.
#include "common/formula/builtin_impl.h"
#include "common/formula/calc_param.h"
#include "common/formula/column_param.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

struct nodElement;

// The node's value in the evaluator of the record: a series result stays in param.
double EvaluateNode(CExpression* expr, nodElement* node, CalcParam* param);
double EvaluateNode(CExpression* expr, nodElement* node, ColumnParam* param);

// The element type of a record's series.
template <class P> using ElementOf = typename P::Element;

// Index of the first element that is not missing; count when all are; 0 for no series.
template <class E> int FirstValidIndex(const E* series, int count) {
    if (!series || count <= 0)
        return 0;
    for (int i = 0; i < count; ++i)
        if (!IsMissing(series[i].value))
            return i;
    return count;
}

// A double truncated toward zero, held within the int range so that huge periods (the missing
// marker among them) stay ordinary numbers.
inline long long TruncIndex(double value) {
    constexpr double kLimit = 4294967296.0;
    if (std::isnan(value))
        return 0;
    if (value >= kLimit)
        return static_cast<long long>(kLimit);
    if (value <= -kLimit)
        return -static_cast<long long>(kLimit);
    return static_cast<long long>(value);
}

// One argument of a call, evaluated into a child record of the caller's.
template <class P> struct BuiltinArgOf {
    P child;
    double number = MissingValue;

    bool IsSeries() const { return child.series != nullptr; }
    const ElementOf<P>* Series() const { return child.series; }
    int Count() const { return child.series ? child.count : 0; }
    // Element i, or missing beyond the series.
    double At(int i) const { return i >= 0 && i < Count() ? child.series[i].value : MissingValue; }
    // Element i of a series, or the plain number on every bar.
    double AtBar(int i) const { return IsSeries() ? At(i) : number; }
};
using BuiltinArg = BuiltinArgOf<CalcParam>;

// The checks every call with arguments makes before evaluating any of them.
bool ArgumentsPresent(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                      int* ok, int count);
bool ArgumentsPresent(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, ColumnParam* param,
                      int* ok, int count);

// The preamble of a call with arguments: too few of them makes an empty call (0 in *ok); a missing
// subtree, formula or data source a failed one. On success the first count arguments are evaluated
// into args[0..count-1] and true is returned; otherwise result holds the failure value.
template <class P>
bool EvaluateArgs(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok,
                  BuiltinArgOf<P>* args, int count) {
    if (!ArgumentsPresent(result, expr, list, param, ok, count))
        return false;
    for (int i = 0; i < count; ++i) {
        args[i].child.InitFrom(param);
        args[i].number = EvaluateNode(expr, list->GetAt(i), &args[i].child);
    }
    return true;
}

// A request for one bar's value only.
template <class P> inline bool IsSingleBar(const P* param) {
    return param && param->TestFlag(CalcSingleBar);
}

// The preamble of a single-bar request: the same failures as EvaluateArgs, but each argument is
// evaluated with the caller's own record, so every one comes back as the number at the bar asked for
// (an argument that still answers with a series gives its element at that bar).
template <class P>
bool EvaluateAtBar(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok,
                   double* values, int count) {
    if (!ArgumentsPresent(result, expr, list, param, ok, count))
        return false;
    for (int i = 0; i < count; ++i) {
        values[i] = EvaluateNode(expr, list->GetAt(i), param);
        // An argument that has no single-bar form answers with its whole series: it stands for its
        // element at the bar asked for, and the series is not the caller's answer.
        if (param->series) {
            const LONG bar = param->index;
            values[i] = bar >= 0 && bar < param->count ? param->series[bar].value : MissingValue;
            param->FreeResult();
        }
    }
    return true;
}

// The data source's bar count, 0 without one.
int SourceBars(CalcParam* param, CExpression* expr);
int SourceBars(ColumnParam* param, CExpression* expr);

// The arguments of a call with a fixed number of them, and the data source requirements they were
// checked against.
template <int Count, class P = CalcParam> struct WindowCall {
    BuiltinArgOf<P> args[Count];
    bool ready = false;

    WindowCall(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok,
               bool needsBars) {
        ready = EvaluateArgs(result, expr, list, param, ok, args, Count) &&
                (!needsBars || SourceBars(param, expr) > 0);
    }
};

// Gives param a result series of n missing elements; null when none could be made.
template <class P> ElementOf<P>* MakeResultSeries(P* param, int n) {
    if (!param)
        return nullptr;
    param->SetResult(n, FormulaValue());
    return param->series;
}

// A result computed element by element along a series argument: the argument's elements and count,
// and the result series of as many missing elements (null when none could be made).
template <class P> struct ResultAlong {
    const ElementOf<P>* x;
    int n;
    ElementOf<P>* out;
};
template <class P> ResultAlong<P> MakeResultAlong(P* param, const BuiltinArgOf<P>& arg) {
    const int n = arg.Count();
    return {arg.Series(), n, MakeResultSeries(param, n)};
}

// MakeResultSeries for a caller that writes every value itself: a column's values are left unset,
// elements are made missing as MakeResultSeries makes them (their flags need it).
inline ColumnElement* MakeResultToOverwrite(ColumnParam* param, int n) {
    if (!param)
        return nullptr;
    param->SizeResult(n);
    return param->series;
}
template <class P> ElementOf<P>* MakeResultToOverwrite(P* param, int n) {
    return MakeResultSeries(param, n);
}

// Whether a window of m + 1 bars whose results start m bars after its data's first present bar gives,
// over the bars from the run's first bar on (ColumnParam::first), what it gives over all bars at the
// bars its readers need. Those lie at least m bars plus the reach of the data's node past the first
// bar, so it does when the data's first present bar there lies within that reach: the first present
// bar over all bars is then no later than it. Otherwise the statement gives up its columns.
inline bool WindowStartKept(CalcParam*, CExpression*, const nodElement*, const FormulaValue*, int) {
    return true;
}
bool WindowStartKept(ColumnParam* param, CExpression* expr, const nodElement* data, const ColumnElement* x,
                     int count);

// Sets the values of out[from..to) missing.
template <class E> void FillMissing(E* out, long long from, long long to) {
    for (long long i = from; i < to; ++i)
        out[i].value = MissingValue;
}

// Gives param a result series over every bar of the data source (bars is their count); null when
// the source has no bars or no series could be made.
template <class P> ElementOf<P>* MakeBarSeries(P* param, CExpression* expr, int& bars) {
    bars = SourceBars(param, expr);
    return bars > 0 ? MakeResultSeries(param, bars) : nullptr;
}

// Value and flags; an element never shares its attachment.
inline void CopyElement(FormulaValue& to, const FormulaValue& from) {
    to.value = from.value;
    to.flags = from.flags;
}

// A computed number as a result holds it: a value that is not finite (an overflow, a division by
// zero) becomes missing, so charts, comparisons and selections only ever meet a number or missing.
inline double FiniteOrMissing(double value) {
    return std::isfinite(value) ? value : static_cast<double>(MissingValue);
}

// The empty-call rule for a function that needs at least count arguments: fewer writes 0 to *ok and
// leaves result missing.
bool HasArgs(FormulaValue& result, ExpressionNodeList* list, int count, int* ok);

// result becomes the series answer.
FormulaValue& SeriesAnswer(FormulaValue& result);

// The two arguments of a data-and-period function in the roles they play: the series is the data
// and the other the period, also when the call gives them the other way round.
template <class P> struct DataAndPeriodOf {
    const BuiltinArgOf<P>* data = nullptr;
    const BuiltinArgOf<P>* period = nullptr;
    // The larger of the two counts.
    int n = 0;
};
using DataAndPeriod = DataAndPeriodOf<CalcParam>;
// False for two scalars. With swap false, a scalar first argument leaves data null and period the
// series.
template <class P>
bool ResolveRoles(const BuiltinArgOf<P>& first, const BuiltinArgOf<P>& second, bool swap,
                  DataAndPeriodOf<P>& roles) {
    if (!first.IsSeries() && !second.IsSeries())
        return false;
    roles.n = std::max(first.Count(), second.Count());
    if (first.IsSeries() || !swap) {
        roles.data = first.IsSeries() ? &first : nullptr;
        roles.period = &second;
    } else {
        roles.data = &second;
        roles.period = &first;
    }
    return true;
}

// The two evaluated arguments of a data-and-period call and its result series; ready is false when
// the call already has its answer in result.
template <class P> struct PairCall {
    BuiltinArgOf<P> args[2];
    DataAndPeriodOf<P> roles;
    ElementOf<P>* out = nullptr;
    bool ready = false;

    // With Overwrite the result's values are left as MakeResultToOverwrite leaves them.
    struct Overwrite {};
    PairCall(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok,
             bool swap) {
        if (Evaluate(result, expr, list, param, ok, swap))
            out = MakeResultSeries(param, roles.n);
        ready = out != nullptr;
    }
    PairCall(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok, bool swap,
             Overwrite) {
        if (Evaluate(result, expr, list, param, ok, swap))
            out = MakeResultToOverwrite(param, roles.n);
        ready = out != nullptr;
    }

private:
    bool Evaluate(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param, int* ok,
                  bool swap) {
        return EvaluateArgs(result, expr, list, param, ok, args, 2) && SourceBars(param, expr) > 0 &&
               ResolveRoles(args[0], args[1], swap, roles);
    }
};

// What the body of a data-and-period built-in reads: the arguments in their roles, the data's
// elements (count of them, never more than the result holds) and the result series of n elements.
template <class P> struct DataAndPeriodBody {
    const BuiltinArgOf<P>& data;
    const BuiltinArgOf<P>& period;
    const ElementOf<P>* x;
    int count;
    int n;
    ElementOf<P>* out;
};

// A data-and-period built-in, either argument order: fill(body) writes the result series and the
// answer is that series. A fill that returns bool gives up with false, which leaves result as it is;
// so does a call that already has its answer.
template <class P, class Fill>
FormulaValue& FillPairCall(FormulaValue& result, PairCall<P>& call, Fill fill) {
    if (!call.ready)
        return result;
    const DataAndPeriodBody<P> body{*call.roles.data,
                                    *call.roles.period,
                                    call.roles.data->Series(),
                                    std::min(call.roles.data->Count(), call.roles.n),
                                    call.roles.n,
                                    call.out};
    if constexpr (std::is_same_v<decltype(fill(body)), bool>) {
        if (!fill(body))
            return result;
    } else {
        fill(body);
    }
    return SeriesAnswer(result);
}
template <class P, class Fill>
FormulaValue& FillFromDataAndPeriod(FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                                    P* param, int* ok, Fill fill) {
    PairCall<P> call(result, expr, list, param, ok, true);
    return FillPairCall(result, call, fill);
}
// The same for a body that writes every element of the result itself.
template <class P, class Fill>
FormulaValue& OverwriteFromDataAndPeriod(FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                                         P* param, int* ok, Fill fill) {
    PairCall<P> call(result, expr, list, param, ok, true, typename PairCall<P>::Overwrite{});
    return FillPairCall(result, call, fill);
}

// Sum of the present elements of x[from..to] in bar order; false when none is present.
template <class E> inline bool SumPresent(const E* x, long long from, long long to, double& sum) {
    bool any = false;
    sum = 0;
    for (long long j = from; j <= to; ++j) {
        const double v = x[j].value;
        if (!IsMissing(v)) {
            sum += v;
            any = true;
        }
    }
    return any;
}

// A subtree evaluated as one plain number: a series stands for its last element.
template <class P> double PlainNumber(CExpression* expr, nodElement* node, P* param) {
    if (!expr || !node)
        return MissingValue;
    P child;
    child.InitFrom(param);
    const double value = EvaluateNode(expr, node, &child);
    if (!child.series)
        return value;
    return child.count > 0 ? child.series[child.count - 1].value : MissingValue;
}
