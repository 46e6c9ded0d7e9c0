// Coloured lines, coloured K-lines, partial lines, the level and count marks over long runs, and the
// thickness and style-colour attributes.
#include "common/formula/builtin_drawing.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/output_line.h"
#include "platform/base/cstring.h"

#include <algorithm>

namespace {

constexpr LONG kStyleColourMark = 5;
// A run of the condition is marked when it is this long and does not end before this bar.
constexpr int kShortestMarkedRun = 9;

// The colour a condition value gives a bar; a missing condition gives none.
LONG BarColour(double condition, double whenTrue, double whenFalse) {
    if (IsMissing(condition))
        return MissingValue;
    return DrawWord(condition != 0 ? whenTrue : whenFalse);
}

// Calls mark(first, last) for every run of the condition that is long enough and ends late enough.
template <class Mark> void ForEachMarkedRun(const BuiltinArg& condition, int n, Mark mark) {
    int length = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && DrawCondition(condition.At(i))) {
            ++length;
            continue;
        }
        if (length >= kShortestMarkedRun && i - 1 >= kShortestMarkedRun)
            mark(i - length, i - 1);
        length = 0;
    }
}

} // namespace

FormulaValue& BuiltinDrawColorLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok) {
    BuiltinArg a[4];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 4, 4))
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& price = a[1];
    if (!condition.IsSeries() && !price.IsSeries())
        return SetResultNumber(result, price.number);
    const int n = std::max(condition.Count(), price.Count());
    FormulaValue* out = MakeResultSeries(param, n);
    for (int i = 0; out && i < n; ++i) {
        out[i].value = price.AtBar(i);
        out[i].flags = BarColour(condition.AtBar(i), a[2].AtBar(i), a[3].AtBar(i));
    }
    return result;
}

// The close line's values where they are present, and the code asking for coloured or plain K-lines.
FormulaValue& BuiltinDrawColorKLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok) {
    BuiltinArg a[2];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 2, 1))
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& switched = a[1];
    if (IsMissing(condition.number) || IsMissing(switched.number) || !condition.IsSeries() ||
        switched.IsSeries())
        return result;
    param->index = switched.number != 0 ? kColouredKLine : kPlainKLine;
    const int n = condition.Count();
    FormulaValue* out = MakeResultSeries(param, n);
    for (int i = 0; out && i < n; ++i)
        if (!IsMissing(condition.At(i)))
            out[i].SetDouble(condition.At(i));
    return SeriesAnswer(result);
}

// The price where the condition holds, from the first bar the condition (or, for a single condition,
// the price) has a value.
FormulaValue& BuiltinPartLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok) {
    BuiltinArg a[2];
    int n = 0;
    if (!EvaluateConditionPrice(result, expr, args, param, ok, a, n))
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& price = a[1];
    FormulaValue* out = MakeResultSeries(param, n);
    const BuiltinArg& leading = condition.IsSeries() ? condition : price;
    for (int i = FirstValidIndex(leading.Series(), leading.Count()); out && i < n; ++i) {
        const double p = price.AtBar(i);
        if (DrawCondition(condition.AtBar(i)) && !IsMissing(p))
            out[i].SetDouble(p);
    }
    return result;
}

// A level over every long run: the larger (direction 1) or smaller of price 1 on the run's first bar
// and price 2 on the bar before it. A run from the first bar has no bar before it and takes price 1.
FormulaValue& BuiltinTdLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok) {
    BuiltinArg a[4];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 4, 4))
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& first = a[1];
    const BuiltinArg& second = a[2];
    if (!condition.IsSeries() || !first.IsSeries() || !second.IsSeries() || a[3].IsSeries())
        return result;
    const int n = std::max({condition.Count(), first.Count(), second.Count()});
    FormulaValue* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    const bool upper = a[3].number == 1;
    ForEachMarkedRun(condition, n, [&](int from, int to) {
        const double own = first.At(from);
        const double before = from > 0 ? second.At(from - 1) : own;
        const double level = upper ? std::max(own, before) : std::min(own, before);
        for (int i = from; i <= to; ++i)
            out[i].SetDouble(level);
    });
    return SeriesAnswer(result);
}

// The price line with the count 1, 2, ... written on every bar of each long run.
FormulaValue& BuiltinTdDrawNumber(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam* param, int* ok) {
    BuiltinArg a[2];
    int n = 0;
    FormulaValue* out = EvaluateDrawingAlong(result, expr, args, param, ok, a, 2, n);
    if (!out)
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& price = a[1];
    for (int i = 0; i < price.Count(); ++i)
        CopyElement(out[i], price.Series()[i]);
    ForEachMarkedRun(condition, n, [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (ValueAttachment* attachment = out[i].Attach(nullptr, TRUE)) {
                CString count;
                count.Format("%d", i - from + 1);
                attachment->kind = AttachText;
                attachment->SetText(count);
            }
    });
    return SeriesAnswer(result);
}

// One element: the colour as its value, and the style with the kind of mark the style left.
FormulaValue& BuiltinSetStyleColor(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok) {
    BuiltinArg a[2];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 2, 2))
        return result;
    FormulaValue* out = MakeResultSeries(param, 1);
    if (!out)
        return result;
    if (ValueAttachment* attachment = out[0].Attach(nullptr, TRUE)) {
        attachment->number = a[0].number;
        attachment->kind = static_cast<BYTE>(a[0].child.index & 0xFF);
    }
    out[0].SetDouble(a[1].number);
    param->index = kStyleColourMark;
    return result;
}
