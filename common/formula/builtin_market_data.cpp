// Data from outside the instrument's own bars: the market index aligned to them, the real-time quote
// and finance figures, and the names kept for old formulas that answer a fixed value.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The index every instrument's market is compared with; the data source swaps in its own exchange's
// index where that differs.
constexpr WORD kIndexRequestType = 0x0412;
constexpr char kMarketIndexCode[] = "1A0001";

// The data source of the call, or null.
template <class P> CUODataSource* CallSource(CExpression* expr, P* param) {
    return expr ? P::GetDataSource(param, expr) : nullptr;
}

// The single number of the first argument, truncated; false when there is none.
template <class P> bool FigureNumber(CExpression* expr, ExpressionNodeList* args, P* param, int& number) {
    nodElement* node = args ? args->GetAt(0) : nullptr;
    if (!node || !expr)
        return false;
    number = static_cast<int>(TruncIndex(PlainNumber(expr, node, param)));
    return true;
}

// The figure a numbered lookup gives for the call's first argument.
template <class P>
FormulaValue& FigureOf(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param, int* ok,
                       FormulaValue (*lookup)(CUODataSource&, int)) {
    if (!HasArgs(result, args, 1, ok))
        return result;
    CUODataSource* source = CallSource(expr, param);
    int number = 0;
    if (!source || !FigureNumber(expr, args, param, number))
        return result;
    return SetResultNumber(result, lookup(*source, number).value);
}

} // namespace

FormulaValue& ReadIndexSeries(WORD dataId, FormulaValue& result, CExpression* expr, CalcParam* param) {
    SetResultNumber(result, MissingValue);
    CUODataSource* host = CallSource(expr, param);
    if (!host || !param)
        return result;
    DataSourceRequest request{};
    request.head.type = kIndexRequestType;
    std::memcpy(request.code.code, kMarketIndexCode,
                std::min(sizeof(request.code.code), sizeof(kMarketIndexCode) - 1));
    auto index = std::make_unique<CUODataSource>(&request);
    index->SetHostSource(host);
    index->LoadAlignedToHost("");
    const auto* series = index->GetSeries(dataId);
    if (!series)
        return result;
    const int n = index->barCount;
    if (IsSingleBar(param)) {
        if (param->index >= 0 && param->index < n) {
            SetResultNumber(result, series[param->index].value);
            result.flags = series[param->index].flags;
        }
        return result;
    }
    auto* out = MakeResultSeries(param, n);
    for (int i = 0; out && i < n; ++i)
        CopyElement(out[i], series[i]);
    return SeriesAnswer(result);
}

template <class P>
FormulaValue& BuiltinNoValueYet(FormulaValue& result, CExpression*, ExpressionNodeList*, P*, int* ok) {
    if (ok)
        *ok = -1;
    return SetResultNumber(result, 0);
}

template <class P>
FormulaValue& BuiltinProfFin(FormulaValue& result, CExpression*, ExpressionNodeList*, P*, int* ok) {
    if (ok)
        *ok = 0;
    return SetResultNumber(result, MissingValue);
}

template <class P>
FormulaValue& BuiltinNull(FormulaValue& result, CExpression*, ExpressionNodeList*, P*, int*) {
    return SetResultNumber(result, MissingValue);
}

template <class P>
FormulaValue& BuiltinCapital(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    CUODataSource* source = CallSource(expr, param);
    return SetResultNumber(result, source ? source->GetCapital().value : MissingValue);
}

template <class P>
FormulaValue& BuiltinDynaInfo(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok) {
    return FigureOf(result, expr, args, param, ok,
                    [](CUODataSource& source, int number) { return source.GetFinanceValue(number, 0); });
}

template <class P>
FormulaValue& BuiltinFinance(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok) {
    return FigureOf(result, expr, args, param, ok,
                    [](CUODataSource& source, int number) { return source.GetFinanceItemByNumber(number); });
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinNoValueYet);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinProfFin);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinNull);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinCapital);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDynaInfo);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinFinance);
