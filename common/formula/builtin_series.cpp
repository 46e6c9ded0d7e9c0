#include "common/formula/builtin_series.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

#include <algorithm>
#include <cmath>

int FirstValidIndex(const FormulaValue* series, int count) {
    if (!series || count <= 0)
        return 0;
    for (int i = 0; i < count; ++i)
        if (!IsMissing(series[i].value))
            return i;
    return count;
}

namespace {

// The checks every call with arguments makes before evaluating any of them.
bool ArgumentsPresent(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                      int* ok, int count) {
    SetResultNumber(result, MissingValue);
    if (!list || list->GetCount() < 1) {
        if (ok)
            *ok = 0;
        return false;
    }
    if (!expr || !CalcParam::GetDataSource(param, expr))
        return false;
    for (int i = 0; i < count; ++i)
        if (!list->GetAt(i))
            return false;
    return true;
}

} // namespace

bool EvaluateArgs(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                  int* ok, BuiltinArg* args, int count) {
    if (!ArgumentsPresent(result, expr, list, param, ok, count))
        return false;
    for (int i = 0; i < count; ++i) {
        args[i].child.InitFrom(param);
        args[i].number = expr->CalcNode(list->GetAt(i), &args[i].child);
    }
    return true;
}

bool EvaluateAtBar(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                   int* ok, double* values, int count) {
    if (!ArgumentsPresent(result, expr, list, param, ok, count))
        return false;
    for (int i = 0; i < count; ++i) {
        values[i] = expr->CalcNode(list->GetAt(i), param);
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

bool HasArgs(FormulaValue& result, ExpressionNodeList* list, int count, int* ok) {
    SetResultNumber(result, MissingValue);
    if (list && list->GetCount() >= count)
        return true;
    if (ok)
        *ok = 0;
    return false;
}

int SourceBars(CalcParam* param, CExpression* expr) {
    CUODataSource* source = CalcParam::GetDataSource(param, expr);
    return source ? source->barCount : 0;
}

FormulaValue* MakeResultSeries(CalcParam* param, int n) {
    if (!param)
        return nullptr;
    param->SetResult(n, FormulaValue());
    return param->series;
}

FormulaValue* MakeBarSeries(CalcParam* param, CExpression* expr, int& bars) {
    bars = SourceBars(param, expr);
    return bars > 0 ? MakeResultSeries(param, bars) : nullptr;
}

FormulaValue& SeriesAnswer(FormulaValue& result) {
    return SetResultNumber(result, SeriesResult);
}

bool ResolveRoles(const BuiltinArg& first, const BuiltinArg& second, bool swap, DataAndPeriod& roles) {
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

double PlainNumber(CExpression* expr, nodElement* node, CalcParam* param) {
    if (!expr || !node)
        return MissingValue;
    CalcParam child;
    child.InitFrom(param);
    const double value = expr->CalcNode(node, &child);
    if (!child.series)
        return value;
    return child.count > 0 ? child.series[child.count - 1].value : MissingValue;
}
