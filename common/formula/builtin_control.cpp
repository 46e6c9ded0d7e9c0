// Control, output and style keywords: the loop keywords, the text and sound outputs, the
// placeholders, and the colour and pen-style builders.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "platform/base/cstring.h"

#include <cctype>

namespace {

constexpr BYTE kSoundRequest = 12;

// An empty call: the call node's value is then missing whatever the result holds.
FormulaValue& EmptyCall(FormulaValue& result, int* ok) {
    if (ok)
        *ok = 0;
    return SetResultNumber(result, MissingValue);
}

// The text a constant argument carries ('...' texts and colour texts), or null.
const CString* ArgumentText(ExpressionNodeList* args, int position) {
    nodElement* node = args ? args->GetAt(position) : nullptr;
    return node ? node->GetName() : nullptr;
}

// One hexadecimal pair, read as far as its digits go; 0 when it does not start with one.
int HexPair(const char* text) {
    int value = 0;
    for (int i = 0; i < 2 && std::isxdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(text[i]))
                                  ? text[i] - '0'
                                  : std::toupper(text[i]) - 'A' + 10);
    return value;
}

template <class P> void Mark(P* param, LONG mark) {
    if (param)
        param->index = mark;
}

} // namespace

template <class P> FormulaValue& StyleKeyword(FormulaValue& result, double value, P* param, LONG mark) {
    if (mark)
        Mark(param, mark);
    return SetResultNumber(result, value);
}

// The condition of a loop or of an IF block: a copy of X, whose own value says whether any bar is
// still true (a missing bar counts as true).
template <class P>
FormulaValue& BuiltinWhile(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok) {
    if (!args || args->GetCount() < 1)
        return EmptyCall(result, ok);
    nodElement* condition = args->GetAt(0);
    if (!condition || !expr)
        return SetResultNumber(result, MissingValue);
    P x;
    x.InitFrom(param);
    const double value = EvaluateNode(expr, condition, &x);
    if (!x.series)
        return SetResultNumber(result, value);
    if (!param)
        return SetResultNumber(result, MissingValue);
    param->SetResult(x.count, FormulaValue());
    bool anyTrue = false;
    for (int i = 0; param->series && i < x.count; ++i) {
        CopyElement(param->series[i], x.series[i]);
        anyTrue = anyTrue || x.series[i].value != 0;
    }
    return SetResultNumber(result, anyTrue ? SeriesResult : 0);
}

// IF with one argument is the condition of an IF block and answers as WHILE does; with three it is
// the choice of the logic functions.
template <class P>
FormulaValue& BuiltinIf(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                        int* ok) {
    if (args && args->GetCount() == 1)
        return BuiltinWhile(result, expr, args, param, ok);
    return BuiltinChoice<P, ChoiceRule::If>(result, expr, args, param, ok);
}

FormulaValue& BuiltinContinue(FormulaValue& result, CExpression*, ExpressionNodeList*, CalcParam*, int*) {
    return SetResultNumber(result, ContinueSignal);
}

FormulaValue& BuiltinBreak(FormulaValue& result, CExpression*, ExpressionNodeList*, CalcParam*, int*) {
    return SetResultNumber(result, BreakSignal);
}

template <class P>
FormulaValue& BuiltinOperator(FormulaValue& result, CExpression*, ExpressionNodeList*, P*, int*) {
    return SetResultNumber(result, 1);
}

// Answers "computed" without a series, the call the number 1610612735: nothing is loaded or called.
template <class P>
FormulaValue& BuiltinComputed(FormulaValue& result, CExpression*, ExpressionNodeList*, P*, int*) {
    return SetResultNumber(result, SeriesResult);
}

// One element per argument, each carrying the argument's text; the arguments are not evaluated.
FormulaValue& BuiltinStrOut(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok) {
    if (!args || args->GetCount() < 1 || !expr || !param)
        return EmptyCall(result, ok);
    const int count = args->GetCount();
    param->SetResult(count, FormulaValue());
    for (int i = 0; param->series && i < count; ++i) {
        if (const CString* text = ArgumentText(args, i)) {
            if (ValueAttachment* attachment = param->series[i].Attach(nullptr, TRUE))
                attachment->SetText(*text);
        }
    }
    return SetResultNumber(result, SeriesResult);
}

// A sound request at the last bar when the condition holds there.
FormulaValue& BuiltinPlaySound(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok) {
    if (!args || args->GetCount() < 2)
        return EmptyCall(result, ok);
    SetResultNumber(result, MissingValue);
    nodElement* conditionNode = args->GetAt(0);
    nodElement* soundNode = args->GetAt(1);
    if (!expr || !param || !conditionNode || !soundNode || !CalcParam::GetDataSource(param, expr))
        return result;
    CalcParam condition;
    condition.InitFrom(param);
    expr->CalcNode(conditionNode, &condition);
    CalcParam sound;
    sound.InitFrom(param);
    expr->CalcNode(soundNode, &sound);
    const int n = condition.count;
    if (!condition.series || n <= 0)
        return result;
    param->SetResult(n, FormulaValue());
    param->AddFlag(CalcDrawResult);
    const double last = condition.series[n - 1].value;
    if (!param->series || IsMissing(last) || last == 0)
        return result;
    ValueAttachment* request = param->series[n - 1].Attach(nullptr, TRUE);
    if (!request)
        return result;
    request->kind = kSoundRequest;
    const CString* name = soundNode->GetName();
    if ((soundNode->nodeFlags & NodeIsText) && name && !name->IsEmpty()) {
        request->SetText(*name);
        request->number = last;
        param->series[n - 1].value = last;
    }
    return result;
}

template <class P>
FormulaValue& BuiltinRgb(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok) {
    if (!args || args->GetCount() < 3)
        return EmptyCall(result, ok);
    Mark(param, ColourMark);
    if (!expr)
        return SetResultNumber(result, MissingValue);
    // Blue, green, red, in that order, each with the caller's own record; the low byte of each.
    int parts[3] = {};
    for (int i = 2; i >= 0; --i) {
        const double value = args->GetAt(i) ? EvaluateNode(expr, args->GetAt(i), param) : 0;
        parts[i] = static_cast<int>(static_cast<long long>(value)) & 0xFF;
    }
    return SetResultNumber(result, parts[0] + 256 * parts[1] + 65536 * parts[2]);
}

template <class P>
FormulaValue& BuiltinColor(FormulaValue& result, CExpression*, ExpressionNodeList* args, P* param, int* ok) {
    if (!args || args->GetCount() < 1)
        return EmptyCall(result, ok);
    const CString* text = ArgumentText(args, 0);
    if (!text || text->GetLength() < 6)
        return SetResultNumber(result, 0);
    Mark(param, ColourMark);
    const char* digits = text->GetString();
    return SetResultNumber(result, HexPair(digits) + 256 * HexPair(digits + 2) + 65536 * HexPair(digits + 4));
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinWhile);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinIf);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinOperator);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinComputed);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRgb);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinColor);
template FormulaValue& StyleKeyword(FormulaValue&, double, CalcParam*, LONG);
template FormulaValue& StyleKeyword(FormulaValue&, double, ColumnParam*, LONG);
