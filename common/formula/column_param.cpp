/*
 * Manages the memory behind a column result. Whether the column is owned or borrowed is held in
 * the CalcBorrowedSeries bit of flags, so that bit, series and count have to change together.
 * Init, SizeResult and AdoptSeries drop an old column through FreeResult, while TakeSeries moves
 * ownership out without releasing.
 */
#include "common/formula/column_param.h"

#include "common/formula/column_pool.h"
#include "common/formula/formula_errors.h"
#include "common/formula/system_fun.h"

#include <algorithm>

void ColumnParam::Init(LONG initialFlags) {
    // Must come before flags is overwritten: the borrowed bit in the old flags decides whether the
    // column is released.
    FreeResult();
    index = 0;
    flags = initialFlags;
    dataSource = nullptr;
    reportContext = nullptr;
}

void ColumnParam::InitFrom(const ColumnParam* parent) {
    Init(0);
    if (parent) {
        dataSource = parent->dataSource;
        reportContext = parent->reportContext;
        run = parent->run;
        first = parent->first;
    }
}

void ColumnParam::FreeResult() {
    if (series && !TestFlag(CalcBorrowedSeries))
        ReleaseColumn(series);
    series = nullptr;
    count = 0;
    ClearFlag(CalcBorrowedSeries);
}

void ColumnParam::SetResult(int n, const FormulaValue& fill) {
    SizeResult(n);
    if (series)
        std::fill(series, series + count, ColumnElement{fill.value});
}

void ColumnParam::SizeResult(int n) {
    if (n <= 0) {
        FreeResult();
        return;
    }
    // An owned column of 100 elements is kept for n = 100; a borrowed one of 100 is replaced, so
    // results are not written into the lender's storage.
    if (n != count || TestFlag(CalcBorrowedSeries)) {
        FreeResult();
        series = AcquireColumn(n);
        if (series)
            count = n;
    }
}

void ColumnParam::BorrowSeries(ColumnElement* storage, int n) {
    BorrowResult(*this, storage, n);
}

ColumnElement* ColumnParam::TakeSeries() {
    if (TestFlag(CalcBorrowedSeries))
        return nullptr;
    ColumnElement* taken = series;
    series = nullptr;
    count = 0;
    return taken;
}

void ColumnParam::AdoptSeries(ColumnElement* owned, int n) {
    FreeResult();
    series = owned;
    count = owned ? n : 0;
}

CUODataSource* ColumnParam::GetDataSource(const ColumnParam* param, CExpressionBase* expression) {
    return EvaluationDataSource(param ? param->dataSource : nullptr, expression);
}

void ReportCalcError(const ColumnParam* param, int code) {
    if (WantsErrorReports(param))
        ReportError(new nodErrorInfo(code, -1, -1, "", ""));
}
