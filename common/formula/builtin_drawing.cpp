// Drawing functions: markers (icons, texts, numbers), K-line texts, polylines, sticks, columns,
// K-line bars, segments between two conditions and sloped lines. Each fills a series whose
// attachments tell the chart what to draw at which bar.
#include "common/formula/builtin_drawing.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/expression_node.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cmath>

// Builds the answer of the drawing functions below, which reach it directly or through
// DrawingAlong and DrawingOverEither. CalcDrawResult goes on param only once the series exists, so
// a failed allocation returns null and adds no flag.
FormulaValue* MakeDrawingSeries(CalcParam* param, int n) {
    FormulaValue* out = MakeResultSeries(param, n);
    if (out)
        param->AddFlag(CalcDrawResult);
    return out;
}

// Gives the quoted text at a 0-based argument position, or null when the list or node is absent,
// the node is not a text, or the text is empty. Callers therefore need a single null test, and an
// empty text counts as none given. They only read the string and do not free it.
const CString* QuotedText(ExpressionNodeList* list, int position) {
    const nodElement* node = list ? list->GetAt(position) : nullptr;
    if (!node || !(node->nodeFlags & NodeIsText))
        return nullptr;
    const CString* text = const_cast<nodElement*>(node)->GetName();
    return text && !text->IsEmpty() ? text : nullptr;
}

// The argument count is checked before anything is evaluated. Here needed is the fewest arguments
// a call may have, while count is how many slots of args are to be filled, so args must have room
// for count entries. On false the callers return result at once.
bool EvaluateDrawArgs(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                      int* ok, BuiltinArg* args, int count, int needed) {
    return HasArgs(result, list, needed, ok) && EvaluateArgs(result, expr, list, param, ok, args, count);
}

// Besides evaluating the pair, this asks for a data source with bars and for at least one of the
// two to be a series, since two plain numbers give no bar count. bars is written only on success;
// it is the longer of the two, so a loop up to it can run past the end of the shorter series.
bool EvaluateConditionPrice(FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                            CalcParam* param, int* ok, BuiltinArg (&args)[2], int& bars) {
    if (!EvaluateDrawArgs(result, expr, list, param, ok, args, 2, 1) || SourceBars(param, expr) <= 0)
        return false;
    if (!args[0].IsSeries() && !args[1].IsSeries())
        return false;
    bars = std::max(args[0].Count(), args[1].Count());
    return true;
}

// Both arguments must be series here, where DrawingOverEither accepts one. Null means either a
// plain argument or a failed allocation, and callers treat the two alike; bars has a usable value
// only when a series comes back.
FormulaValue* DrawingAlong(CalcParam* param, const BuiltinArg& condition, const BuiltinArg& price,
                           int& bars) {
    if (!condition.IsSeries() || !price.IsSeries())
        return nullptr;
    bars = std::max(condition.Count(), price.Count());
    return MakeDrawingSeries(param, bars);
}

// Accepts a plain number on one side, so the caller has to test IsSeries before it touches
// Series() of either argument.
FormulaValue* DrawingOverEither(CalcParam* param, const BuiltinArg& condition, const BuiltinArg& price,
                                int& bars) {
    if (!condition.IsSeries() && !price.IsSeries())
        return nullptr;
    bars = std::max(condition.Count(), price.Count());
    return MakeDrawingSeries(param, bars);
}

// All count arguments are required, and count must be at least 2 because the first two are read as
// condition and price. Any further arguments are left in args for the caller.
FormulaValue* EvaluateDrawingAlong(FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                                   CalcParam* param, int* ok, BuiltinArg* args, int count, int& bars) {
    if (!EvaluateDrawArgs(result, expr, list, param, ok, args, count, count))
        return nullptr;
    return DrawingAlong(param, args[0], args[1], bars);
}

// Moves the fraction left one digit at a time until what remains is within 0.0001 of a whole
// number. 1.25 gives 2.5, then 25, so the answer is 2. The upper bound catches fractions stored
// slightly low: that of 2.3 becomes 2.99999..., which counts as 3 and gives 1. A whole number also
// answers 1, so 3 is written as 3.0, and 1/3 never settles and answers 10.
int CountDecimals(double x) {
    const double whole = std::fabs(x);
    double f = whole - std::trunc(whole);
    for (int k = 1; k <= 10; ++k) {
        f *= 10;
        const double d = f - std::trunc(f);
        if (d < 0.0001 || d > 0.9999)
            return k;
    }
    return 10;
}

namespace {

// More decimals than a double carries would only show noise.
constexpr int kMostDrawDecimals = 15;

// What a marker draws at one bar, filled into its fresh attachment.
using MarkerPayload = void (*)(ValueAttachment& attachment, int bar, const BuiltinArg* args,
                               ExpressionNodeList* list);

// The marker rule: the price line, and a marker where the condition holds.
FormulaValue& DrawMarkers(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                          int* ok, int count, int needed, MarkerPayload payload) {
    // Four slots are the most a row of kMarkerRules may ask for; a rule with a larger count needs
    // a larger array here.
    BuiltinArg a[4];
    if (!EvaluateDrawArgs(result, expr, list, param, ok, a, count, needed))
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& price = a[1];
    int n = 0;
    FormulaValue* out = DrawingOverEither(param, condition, price, n);
    if (!out)
        return result;
    for (int i = 0; i < n; ++i) {
        bool marked = false;
        // With a price series, each of its bars is copied whether marked or not, so the line stays
        // complete. A condition series alone then decides the marks, even on a bar without a
        // price, while a plain condition marks only the bars that have one. With a plain price,
        // only the bars where the condition holds receive the number and the rest stay missing.
        if (price.IsSeries()) {
            // n is the longer of the two counts, so the price series may end before the loop does.
            if (i < price.Count())
                CopyElement(out[i], price.Series()[i]);
            marked = condition.IsSeries() ? DrawCondition(condition.At(i))
                                          : DrawCondition(condition.number) && !IsMissing(price.At(i));
        } else if (DrawCondition(condition.At(i))) {
            out[i].SetDouble(price.number);
            marked = true;
        }
        if (marked)
            if (ValueAttachment* attachment = out[i].Attach(nullptr, TRUE))
                payload(*attachment, i, a, list);
    }
    return SeriesAnswer(result);
}

void IconPayload(ValueAttachment& attachment, int, const BuiltinArg* args, ExpressionNodeList*) {
    attachment.kind = AttachIcon;
    attachment.param1 = DrawByte(args[2].number);
}

void TextPayload(ValueAttachment& attachment, int, const BuiltinArg*, ExpressionNodeList* list) {
    attachment.kind = AttachText;
    if (const CString* text = QuotedText(list, 2))
        attachment.SetText(*text);
}

// The number of the bar written with decimals places; the missing marker gets no text, as it is no
// number to show.
void WriteNumber(ValueAttachment& attachment, int bar, const BuiltinArg* args, ExpressionNodeList* list,
                 int decimals) {
    attachment.kind = AttachText;
    // A quoted third argument wins over its numeric value: the text is shown as it stands and
    // decimals plays no part.
    if (const CString* text = QuotedText(list, 2)) {
        attachment.SetText(*text);
        return;
    }
    const double number = args[2].AtBar(bar);
    if (IsMissing(number))
        return;
    // A negative count asks for as many places as the number itself needs, so NUMBER style markers
    // can differ from bar to bar: 2.5 gets one place and 2.25 gets two.
    if (decimals < 0)
        decimals = CountDecimals(number);
    CString text;
    text.Format("%.*f", decimals, number);
    attachment.SetText(text);
}

void NumberPayload(ValueAttachment& attachment, int bar, const BuiltinArg* args, ExpressionNodeList* list) {
    WriteNumber(attachment, bar, args, list, -1);
}

void NumberExPayload(ValueAttachment& attachment, int bar, const BuiltinArg* args, ExpressionNodeList* list) {
    const long long asked = TruncIndex(args[3].number);
    // A negative request falls back to 2 places and a large one is cut to kMostDrawDecimals, so -1
    // gives 2 and 20 gives 15. The minimum is taken in 64 bits before the cast, as a huge request
    // would not fit an int. The result is never negative, so WriteNumber does not count places
    // itself.
    const int decimals = asked < 0 ? 2 : static_cast<int>(std::min<long long>(asked, kMostDrawDecimals));
    WriteNumber(attachment, bar, args, list, decimals);
}

// The stick fields of STICKLINE and DRAWCOLUMNCHART.
ValueAttachment* AttachStickTo(FormulaValue& element, double width, double empty, double otherEnd) {
    // The element's own value is one end of the stick and number is the other, so the caller sets
    // the value separately. The attachment is returned for callers that add more to it, such as
    // the column colour, and is null when none could be attached.
    ValueAttachment* attachment = element.Attach(nullptr, TRUE);
    if (attachment) {
        attachment->kind = AttachStick;
        attachment->param1 = DrawByte(width);
        attachment->param2 = DrawByte(empty);
        attachment->number = otherEnd;
    }
    return attachment;
}

// A single condition of DRAWCOLUMNCHART holds unless it is 0 (a missing one holds).
bool ColumnCondition(const BuiltinArg& arg, int bar) {
    return arg.IsSeries() ? DrawCondition(arg.At(bar)) : arg.number != 0;
}

// How each marker is drawn: the arguments evaluated, how many of them a call needs, and what the
// marker shows.
struct MarkerRule {
    DrawMarker marker;
    int count;
    int needed;
    MarkerPayload payload;
};

// DrawMarkerAnswer uses the marker's enum value as the row index, so a new marker needs its row at
// the matching position. Where needed is below count, the third argument may be left out of the
// call.
constexpr MarkerRule kMarkerRules[] = {
    {DrawMarker::Icon, 3, 2, IconPayload},
    {DrawMarker::Text, 3, 2, TextPayload},
    {DrawMarker::Number, 3, 2, NumberPayload},
    {DrawMarker::NumberEx, 4, 4, NumberExPayload},
};

static_assert(InKeyOrder(kMarkerRules, &MarkerRule::marker), "the rules are looked up by marker");

} // namespace

FormulaValue& DrawMarkerAnswer(DrawMarker marker, FormulaValue& result, CExpression* expr,
                               ExpressionNodeList* args, CalcParam* param, int* ok) {
    const MarkerRule& rule = kMarkerRules[static_cast<int>(marker)];
    return DrawMarkers(result, expr, args, param, ok, rule.count, rule.needed, rule.payload);
}

// The text drawn shift bars away from the bar whose condition holds.
FormulaValue& BuiltinKText(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok) {
    BuiltinArg a[6];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 6, 6))
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& price = a[2];
    int n = 0;
    FormulaValue* out = DrawingOverEither(param, condition, price, n);
    if (!out)
        return result;
    const CString* text = QuotedText(args, 5);
    const long long shift = TruncIndex(a[1].number);
    // With only one of the two a series, the answer is still a series, but it carries neither
    // price nor text.
    if (condition.IsSeries() && price.IsSeries()) {
        for (int i = 0; i < n; ++i) {
            if (i < price.Count())
                CopyElement(out[i], price.Series()[i]);
            // The sum is taken in 64 bits and checked before it is used as an index. With a shift
            // of -2, a hit on bar 5 writes at bar 3, and one on bar 1 would land on -1 and is
            // dropped. The shift is the same for the whole series, so two hits never share a
            // target.
            const long long target = i + shift;
            if (!text || !DrawCondition(condition.At(i)) || target < 0 || target >= n)
                continue;
            if (ValueAttachment* attachment = out[target].Attach(nullptr, TRUE)) {
                attachment->kind = AttachText;
                attachment->SetText(*text);
                attachment->param1 = DrawByte(a[3].number + 10);
                attachment->extra = DrawWord(a[4].number);
            }
        }
    }
    return SeriesAnswer(result);
}

FormulaValue& BuiltinPolyline(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok) {
    BuiltinArg a[2];
    int n = 0;
    if (!EvaluateConditionPrice(result, expr, args, param, ok, a, n))
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& price = a[1];
    FormulaValue* out = MakeDrawingSeries(param, n);
    if (!out)
        return result;
    // A plain condition that does not hold answers a series with all bars missing, not a plain
    // number.
    if (!condition.IsSeries() && !DrawCondition(condition.number))
        return SeriesAnswer(result);
    for (int i = 0; i < n; ++i) {
        const double p = price.AtBar(i);
        // Skipped bars keep the missing value and get no attachment. With a condition of 1 and
        // prices 3, missing, 4, bars 0 and 2 become points of the polyline and bar 1 stays empty.
        if (!DrawCondition(condition.AtBar(i)) || IsMissing(p))
            continue;
        if (price.IsSeries())
            CopyElement(out[i], price.Series()[i]);
        else
            out[i].SetDouble(p);
        if (ValueAttachment* attachment = out[i].Attach(nullptr, TRUE))
            attachment->kind = AttachPolyline;
    }
    return SeriesAnswer(result);
}

FormulaValue& BuiltinStickLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok) {
    BuiltinArg a[5];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 5, 2))
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& first = a[1];
    const BuiltinArg& second = a[2];
    if (!condition.IsSeries())
        return result;
    const int n = std::max(condition.Count(), first.Count());
    FormulaValue* out = MakeDrawingSeries(param, n);
    if (!out)
        return result;
    for (int i = 0; i < n; ++i) {
        if (!DrawCondition(condition.At(i)))
            continue;
        // The missing test applies only when both ends are series; a plain end has a value for
        // every bar.
        if (first.IsSeries() && second.IsSeries() && (IsMissing(first.At(i)) || IsMissing(second.At(i))))
            continue;
        // The anchor is the end stored as the element's value. The first price is preferred, and
        // the second takes over only when it alone is a series: with prices 10 and C, the element
        // holds C and the attachment's number holds 10.
        const BuiltinArg& anchor = first.IsSeries() || !second.IsSeries() ? first : second;
        // The comparison is by address, which works because anchor is a reference to one of the
        // two arguments. Making anchor a copy would always pick first as the other end.
        const BuiltinArg& other = &anchor == &first ? second : first;
        if (anchor.IsSeries()) {
            if (i < anchor.Count())
                CopyElement(out[i], anchor.Series()[i]);
        } else {
            out[i].SetDouble(anchor.number);
        }
        AttachStickTo(out[i], a[3].number, a[4].number, other.AtBar(i));
    }
    return SeriesAnswer(result);
}

// Columns from 0, up and red where the condition holds, down and green elsewhere; every bar has one.
FormulaValue& BuiltinDrawColumnChart(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                     CalcParam* param, int* ok) {
    constexpr LONG kRed = 255;
    constexpr LONG kGreen = 65280;
    BuiltinArg a[3];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 3, 3))
        return result;
    const BuiltinArg& height = a[0];
    // A height series sets the length alone, whatever the conditions' lengths; a plain height
    // takes the longer of the two conditions.
    const int n = height.IsSeries() ? height.Count() : std::max(a[1].Count(), a[2].Count());
    if (!height.IsSeries() && !a[1].IsSeries() && !a[2].IsSeries())
        return result;
    FormulaValue* out = MakeDrawingSeries(param, n);
    for (int i = 0; out && i < n; ++i) {
        const double x = height.AtBar(i);
        // The second argument chooses the sign and the third, below, chooses the colour, so the
        // two can disagree: height 5 with a false second and a true third argument gives a red
        // column at -5. Adding to or subtracting from 0 also keeps a negative zero out of the
        // result.
        out[i].SetDouble(ColumnCondition(a[1], i) ? x + 0 : 0 - x);
        if (ValueAttachment* attachment = AttachStickTo(out[i], 8, 0, 0))
            attachment->extra = ColumnCondition(a[2], i) ? kRed : kGreen;
    }
    return result;
}

FormulaValue& BuiltinDrawKLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok) {
    BuiltinArg a[4];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 4, 4))
        return result;
    const BuiltinArg& high = a[0];
    const BuiltinArg& open = a[1];
    const BuiltinArg& low = a[2];
    const BuiltinArg& close = a[3];
    // A bar needs all four prices, so one plain argument is enough to end the call without a
    // drawing.
    if (!high.IsSeries() || !open.IsSeries() || !low.IsSeries() || !close.IsSeries())
        return result;
    const int n = std::max({high.Count(), open.Count(), low.Count(), close.Count()});
    FormulaValue* out = MakeDrawingSeries(param, n);
    for (int i = 0; out && i < n; ++i) {
        if (i < close.Count())
            CopyElement(out[i], close.Series()[i]);
        ValueAttachment* attachment = out[i].Attach(nullptr, TRUE);
        if (!attachment)
            continue;
        attachment->kind = AttachKLine;
        attachment->param1 = 2;
        // The close is the element's own value and the other three prices go into the attachment's
        // series. They are stored as open, high, low, which differs from the argument order high,
        // open, low, close, so a reader of the series must follow these indexes.
        if (FormulaValue* bar = attachment->AllocSeries(3)) {
            bar[0].SetDouble(open.At(i));
            bar[1].SetDouble(high.At(i));
            bar[2].SetDouble(low.At(i));
        }
    }
    return result;
}

// A segment from each bar where condition 1 holds to the next bar where condition 2 does; bars up to
// that end start no segment.
FormulaValue& BuiltinDrawLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok) {
    BuiltinArg a[5];
    if (!EvaluateDrawArgs(result, expr, args, param, ok, a, 5, 2))
        return result;
    const BuiltinArg& startWhen = a[0];
    const BuiltinArg& startPrice = a[1];
    const BuiltinArg& endWhen = a[2];
    const BuiltinArg& endPrice = a[3];
    if (!endWhen.IsSeries() || !endPrice.IsSeries())
        return result;
    int n = 0;
    FormulaValue* out = DrawingAlong(param, startWhen, startPrice, n);
    if (!out)
        return result;
    for (int i = 0; i < n; ++i) {
        if (!DrawCondition(startWhen.At(i)) || IsMissing(startPrice.At(i)))
            continue;
        CopyElement(out[i], startPrice.Series()[i]);
        ValueAttachment* attachment = out[i].Attach(nullptr, TRUE);
        if (!attachment)
            continue;
        attachment->kind = AttachLine;
        attachment->param3 = DrawByte(a[4].number);
        // The search begins one bar later, so an end condition on the start bar itself is not used
        // and a segment spans at least one bar.
        int end = i + 1;
        while (end < n && !DrawCondition(endWhen.At(end)))
            ++end;
        // With no end after this bar there is none after a later one either, so the walk can stop.
        if (end >= n)
            break;
        SetDrawDistance(*attachment, end - i);
        attachment->number = endPrice.At(end);
        // The loop's own step then moves past the end bar. With starts on bars 2, 4 and 6 and an
        // end on 6, one segment of distance 4 begins at bar 2, and the next start looked at is bar
        // 7.
        i = end;
    }
    return SeriesAnswer(result);
}

FormulaValue& BuiltinDrawSlopeLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok) {
    BuiltinArg a[6];
    int n = 0;
    FormulaValue* out = EvaluateDrawingAlong(result, expr, args, param, ok, a, 6, n);
    if (!out)
        return result;
    const BuiltinArg& condition = a[0];
    const BuiltinArg& price = a[1];
    // The last bar is left out, so a line never starts there, and a series of one bar draws
    // nothing.
    for (int i = 0; i < n - 1; ++i) {
        if (!DrawCondition(condition.At(i)) || IsMissing(price.At(i)))
            continue;
        CopyElement(out[i], price.Series()[i]);
        if (ValueAttachment* attachment = out[i].Attach(nullptr, TRUE)) {
            attachment->kind = AttachSlopeLine;
            // This value is read bar by bar and may be a series. The distance and the two style
            // values after it come from the plain number and are the same for each line drawn.
            attachment->number = a[2].AtBar(i);
            SetDrawDistance(*attachment, TruncIndex(a[3].number));
            attachment->param3 = DrawByte(a[4].number);
            attachment->extra = DrawWord(a[5].number);
        }
    }
    return result;
}
