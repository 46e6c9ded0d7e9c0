/*
 * Implements the non-template helpers behind the series built-ins: evaluating a node, checking a
 * call's arguments and data source, and setting the answer. Overloads for CalcParam and
 * ColumnParam forward to one shared template, so both evaluators apply the same checks. Failures
 * leave result missing, and an empty call also writes 0 to ok.
 */
#include "common/formula/builtin_series.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/column_tail.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

double EvaluateNode(CExpression* expr, nodElement* node, CalcParam* param) {
    return expr->CalcNode(node, param);
}

double EvaluateNode(CExpression* expr, nodElement* node, ColumnParam* param) {
    return CalcColumnNode(expr, node, param);
}

namespace {

template <class P>
bool CheckArgumentsPresent(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, P* param,
                           int* ok, int count) {
    // Set first, so each early return below already holds the failure value.
    SetResultNumber(result, MissingValue);
    if (!list || list->GetCount() < 1) {
        if (ok)
            *ok = 0;
        return false;
    }
    // From here on a failure leaves ok as the caller set it, which tells it from an empty call.
    if (!expr || !P::GetDataSource(param, expr))
        return false;
    for (int i = 0; i < count; ++i)
        if (!list->GetAt(i))
            return false;
    return true;
}

template <class P> int CountSourceBars(P* param, CExpression* expr) {
    CUODataSource* source = P::GetDataSource(param, expr);
    return source ? source->barCount : 0;
}

} // namespace

bool ArgumentsPresent(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                      int* ok, int count) {
    return CheckArgumentsPresent(result, expr, list, param, ok, count);
}

bool ArgumentsPresent(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, ColumnParam* param,
                      int* ok, int count) {
    return CheckArgumentsPresent(result, expr, list, param, ok, count);
}

int SourceBars(CalcParam* param, CExpression* expr) {
    return CountSourceBars(param, expr);
}

int SourceBars(ColumnParam* param, CExpression* expr) {
    return CountSourceBars(param, expr);
}

bool WindowStartKept(ColumnParam* param, CExpression* expr, const nodElement* data, const ColumnElement* x,
                     int count) {
    if (!param || param->first == 0)
        return true;
    // A negative reach never qualifies. With a reach of 3, a first present element at index 2
    // keeps the columns and one at index 4 gives them up.
    const long long reach = NodeReach(expr, data);
    if (reach >= 0 && FirstValidIndex(x, count) <= reach)
        return true;
    if (param->run)
        param->run->GiveUp();
    return false;
}

bool HasArgs(FormulaValue& result, ExpressionNodeList* list, int count, int* ok) {
    SetResultNumber(result, MissingValue);
    if (list && list->GetCount() >= count)
        return true;
    if (ok)
        *ok = 0;
    return false;
}

FormulaValue& SeriesAnswer(FormulaValue& result) {
    return SetResultNumber(result, SeriesResult);
}
