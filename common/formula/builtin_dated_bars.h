#pragma once
// The walk the bar figures (DATE, YEAR ... WEEKOFYEAR, BARSTATUS, CURRBARSCOUNT, TOTALBARSCOUNT) share:
// a figure of every bar that has a date, or of the one bar a single-bar request asks for.
#include "common/formula/builtin_series.h"
#include "common/formula/uo_data_source.h"

// figure(i, n, date) with n the bar count, for every bar whose date is present; a bar without one
// stays missing. With oneBarNeedsDate a single-bar request for a bar without a date answers missing
// too. No data source, dates or bars give the plain missing value.
template <class P, class Figure>
FormulaValue& DatedBarFigures(FormulaValue& result, CExpression* expr, P* param, bool oneBarNeedsDate,
                              Figure figure) {
    CUODataSource* source = P::GetDataSource(param, expr);
    const auto* dates = source ? source->GetSeries(SeriesDate) : nullptr;
    const int n = source ? source->barCount : 0;
    if (!dates || n <= 0 || !param)
        return SetResultNumber(result, MissingValue);
    if (param->TestFlag(CalcSingleBar)) {
        const LONG i = param->index;
        if (i < 0 || i >= n || (oneBarNeedsDate && IsMissing(dates[i].value)))
            return SetResultNumber(result, MissingValue);
        return SetResultNumber(result, figure(static_cast<int>(i), n, dates[i].value));
    }
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return SetResultNumber(result, MissingValue);
    for (int i = 0; i < n; ++i)
        if (!IsMissing(dates[i].value))
            out[i].value = figure(i, n, dates[i].value);
    return SeriesAnswer(result);
}
