// Line tools: horizontal, trend, angle, golden-section and wave-ruler lines through the bars a formula
// marks, either written into the line bar by bar or drawn as one segment per line.
#include "common/formula/builtin_drawing.h"

#include "common/formula/builtin_functions.h"

#include <algorithm>

namespace {

enum class ToolShape { Horizontal, Trend, Angle, Golden, Wave };

// The arguments of one tool in their roles, and the line through the points found from a start bar.
struct LineTool {
    ToolShape shape;
    BuiltinArg args[8];
    int n = 0;
    double ratio = 0;
    LONG colour = 0;
    // The points of the current line: start, end point, third point.
    int start = -1;
    int end = -1;
    int third = -1;

    explicit LineTool(ToolShape kind) : shape(kind) {}

    const BuiltinArg& StartWhen() const { return args[0]; }
    const BuiltinArg& StartPrice() const { return args[1]; }
    int PointCount() const { return shape == ToolShape::Horizontal ? 0 : (shape == ToolShape::Wave ? 2 : 1); }

    // The next bar from from on where condition 1 holds and price 1 is present; -1 when none.
    int NextStart(int from) const {
        for (int i = from; i < n; ++i)
            if (DrawCondition(StartWhen().At(i)) && !IsMissing(StartPrice().At(i)))
                return i;
        return -1;
    }
    int NextTrue(const BuiltinArg& condition, int from) const {
        for (int i = from; i < n; ++i)
            if (DrawCondition(condition.At(i)))
                return i;
        return -1;
    }
    // Finds the points after start; the last of them, or -1 when one is missing.
    int FindPoints() {
        end = third = -1;
        if (PointCount() == 0)
            return start;
        end = NextTrue(args[2], start + 1);
        if (end < 0 || PointCount() == 1)
            return end;
        third = NextTrue(args[4], end + 1);
        return third;
    }

    double A() const { return StartPrice().At(start); }
    double B() const { return args[3].At(end); }
    // The line's value at bar t.
    double At(long long t) const {
        const double a = A();
        switch (shape) {
        case ToolShape::Horizontal:
            return a;
        case ToolShape::Trend:
            return a + (B() - a) / (end - start) * (t - start);
        case ToolShape::Angle: {
            const double u = a + (B() - a) * ratio;
            return a + (u - a) / (end - start) * (t - start);
        }
        case ToolShape::Golden:
            return B() + (a - B()) * ratio;
        case ToolShape::Wave:
            return args[5].At(third) + (B() - a) * ratio;
        }
        return MissingValue;
    }
};

// Evaluates the arguments; false (result holding the answer) unless every condition and price is a
// series. ratioAt and colourAt are the positions of those single values, -1 for none.
bool PrepareLineTool(LineTool& tool, FormulaValue& result, CExpression* expr, ExpressionNodeList* list,
                     CalcParam* param, int* ok, int count, int ratioAt, int colourAt) {
    if (!EvaluateDrawArgs(result, expr, list, param, ok, tool.args, count, count))
        return false;
    const int lines = 2 * (tool.PointCount() + 1);
    for (int k = 0; k < lines; ++k)
        if (!tool.args[k].IsSeries())
            return false;
    tool.n = std::max(tool.args[0].Count(), tool.args[1].Count());
    if (ratioAt >= 0)
        tool.ratio = std::clamp(tool.args[ratioAt].number, 0.0, 1.0);
    if (colourAt >= 0)
        tool.colour = DrawWord(tool.args[colourAt].number);
    return true;
}

// The plain form: each line written over its bars up to the next start; the line after the last
// start is never written.
FormulaValue& PlainLineTool(ToolShape shape, FormulaValue& result, CExpression* expr,
                            ExpressionNodeList* list, CalcParam* param, int* ok, int count, int ratioAt) {
    LineTool tool(shape);
    if (!PrepareLineTool(tool, result, expr, list, param, ok, count, ratioAt, -1))
        return result;
    FormulaValue* out = MakeResultSeries(param, tool.n);
    if (!out)
        return result;
    tool.start = tool.NextStart(0);
    while (tool.start >= 0) {
        const int last = tool.FindPoints();
        const int next = last < 0 ? -1 : tool.NextStart(last + 1);
        if (next < 0)
            break;
        for (int t = tool.start; t < next; ++t) {
            if (shape == ToolShape::Horizontal)
                CopyElement(out[t], tool.StartPrice().Series()[tool.start]);
            else
                out[t].SetDouble(tool.At(t));
        }
        tool.start = next;
    }
    return SeriesAnswer(result);
}

// The drawing form: one line attachment per start bar, reaching to the next start or to the last bar.
FormulaValue& DrawnLineTool(ToolShape shape, FormulaValue& result, CExpression* expr,
                            ExpressionNodeList* list, CalcParam* param, int* ok, int count, int ratioAt,
                            bool answersSeries) {
    constexpr BYTE kToolExpand = 8;
    LineTool tool(shape);
    if (!PrepareLineTool(tool, result, expr, list, param, ok, count, ratioAt, count - 1))
        return result;
    const int n = tool.n;
    FormulaValue* out = MakeDrawingSeries(param, n);
    if (!out)
        return result;
    for (tool.start = tool.NextStart(0); tool.start >= 0 && tool.start != n - 1;) {
        const int i = tool.start;
        CopyElement(out[i], tool.StartPrice().Series()[i]);
        ValueAttachment* attachment = out[i].Attach(nullptr, TRUE);
        if (!attachment)
            break;
        attachment->kind = AttachLine;
        attachment->param3 = kToolExpand;
        const int last = tool.FindPoints();
        if (shape == ToolShape::Golden || shape == ToolShape::Wave)
            out[i].value = last < 0 ? 0 : tool.At(i);
        if (last < 0)
            break;
        const int next = tool.NextStart(last + 1);
        long long reach = next;
        if (next < 0) {
            const bool needsEndAtLast = shape == ToolShape::Angle || shape == ToolShape::Golden;
            if (needsEndAtLast && !DrawCondition(tool.args[2].At(n - 1)))
                break;
            reach = n - 1;
        }
        SetDrawDistance(*attachment, reach - i);
        attachment->number = tool.At(reach);
        attachment->extra = tool.colour;
        if (next < 0)
            break;
        tool.start = next;
    }
    return answersSeries ? SeriesAnswer(result) : result;
}

} // namespace

FormulaValue& BuiltinHorizontalLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok) {
    return PlainLineTool(ToolShape::Horizontal, result, expr, args, param, ok, 2, -1);
}

FormulaValue& BuiltinTrendLines(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok) {
    return PlainLineTool(ToolShape::Trend, result, expr, args, param, ok, 4, -1);
}

FormulaValue& BuiltinAngleLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok) {
    return PlainLineTool(ToolShape::Angle, result, expr, args, param, ok, 5, 4);
}

FormulaValue& BuiltinGoldenLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok) {
    return PlainLineTool(ToolShape::Golden, result, expr, args, param, ok, 5, 4);
}

FormulaValue& BuiltinWaveRuler(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok) {
    return PlainLineTool(ToolShape::Wave, result, expr, args, param, ok, 7, 6);
}

FormulaValue& BuiltinDrawHorizontalLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                        CalcParam* param, int* ok) {
    return DrawnLineTool(ToolShape::Horizontal, result, expr, args, param, ok, 3, -1, false);
}

FormulaValue& BuiltinDrawTrendLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok) {
    return DrawnLineTool(ToolShape::Trend, result, expr, args, param, ok, 5, -1, false);
}

FormulaValue& BuiltinDrawAngleLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok) {
    return DrawnLineTool(ToolShape::Angle, result, expr, args, param, ok, 6, 4, true);
}

FormulaValue& BuiltinDrawGoldenLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok) {
    return DrawnLineTool(ToolShape::Golden, result, expr, args, param, ok, 6, 4, true);
}

FormulaValue& BuiltinDrawWaveRuler(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok) {
    return DrawnLineTool(ToolShape::Wave, result, expr, args, param, ok, 8, 6, true);
}
