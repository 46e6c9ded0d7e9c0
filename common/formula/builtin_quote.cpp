// The quote series of the data source: open, high, low, close, volume, amount and settlement.
#include "common/formula/builtin_functions.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

// Answers a quote series for two kinds of calling record, CalcParam with whole elements and
// ColumnParam with plain columns. Each version finds the data source through the record and lends
// it the source's own array, so the bars are not copied. A missing source, series or record gives
// the missing number.
FormulaValue& ReadQuoteSeries(WORD dataId, FormulaValue& result, CExpression* expr, CalcParam* param) {
    CUODataSource* source = CalcParam::GetDataSource(param, expr);
    FormulaValue* series = source ? source->GetSeries(dataId) : nullptr;
    if (!series || !param)
        return SetResultNumber(result, MissingValue);
    const int bars = source->barCount;
    if (param->TestFlag(CalcSingleBar)) {
        if (param->index < 0 || param->index >= bars)
            return SetResultNumber(result, MissingValue);
        // A single-bar call gets the number and flags of its own bar, and no array is lent.
        SetResultNumber(result, series[param->index].value);
        result.flags = series[param->index].flags;
        return result;
    }
    // The source's own array, not a copy: the caller must not free it.
    param->BorrowSeries(series, bars);
    return SetResultNumber(result, SeriesResult);
}

FormulaValue& ReadQuoteSeries(WORD dataId, FormulaValue& result, CExpression* expr, ColumnParam* param) {
    CUODataSource* source = ColumnParam::GetDataSource(param, expr);
    bool plain = true;
    const ColumnElement* column = source ? source->GetColumn(dataId, plain) : nullptr;
    if (!column || !param)
        return SetResultNumber(result, MissingValue);
    if (!plain) {
        param->run->GiveUp();
        return SetResultNumber(result, MissingValue);
    }
    // A start at or past the last bar would lend a length of zero or less.
    if (param->first >= source->barCount) {
        param->run->GiveUp();
        return SetResultNumber(result, MissingValue);
    }
    // Element 0 of the lent column is bar first: with first 100 and 250 bars the record gets 150
    // elements. The cast only fits the parameter type; the memory still belongs to the source.
    param->BorrowSeries(const_cast<ColumnElement*>(column) + param->first, source->barCount - param->first);
    return SetResultNumber(result, SeriesResult);
}
