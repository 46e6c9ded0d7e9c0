#pragma once
// The evaluation record of the column evaluator and the element of its series. A column is a plain
// array of doubles, the missing marker inside it as in a FormulaValue: eight bytes a bar instead of a
// value, a flag word and an attachment pointer, so operators and built-ins run their loops over a
// third of the memory. Columns carry numbers only; whatever needs a flag word or an attachment per
// bar (drawings, texts, coloured lines) is evaluated by the element evaluator, and a column meets a
// FormulaValue series only where a result is written into an output line or a line is read back.
//
// ColumnParam has the members of CalcParam that operators and built-ins use, under the same names,
// so one template of each serves both evaluators with the same arithmetic.
#include "common/formula/calc_param.h"
#include "common/formula/formula_value.h"

class CExpressionBase;
class CUODataSource;
class FormulaColumnRun;

struct ColumnElement {
    double value;

    bool IsMissing() const { return ::IsMissing(value); }
    void SetDouble(double number) { value = number; }
};
static_assert(sizeof(ColumnElement) == sizeof(double), "a column is an array of doubles");

struct ColumnParam {
    using Element = ColumnElement;

    LONG index = 0;
    LONG flags = 0;
    ColumnElement* series = nullptr;
    LONG count = 0;
    CUODataSource* dataSource = nullptr;
    void* reportContext = nullptr;
    // The run the evaluation belongs to; children take it from their parent.
    FormulaColumnRun* run = nullptr;
    // The bar the columns start at: a statement whose readers need only its last bars computes those
    // over the bars from first on (column_tail.h), its quote series and earlier statements read from
    // there. Children take it from their parent.
    LONG first = 0;

    ColumnParam() = default;
    ColumnParam(const ColumnParam&) = delete;
    ColumnParam& operator=(const ColumnParam&) = delete;
    ~ColumnParam() { FreeResult(); }

    // As CalcParam's; the run stays.
    void Init(LONG initialFlags);
    void InitFrom(const ColumnParam* parent);

    LONG TestFlag(LONG mask) const { return flags & mask; }
    void AddFlag(LONG mask) { flags |= mask; }
    void ClearFlag(LONG mask) { flags &= ~mask; }

    void FreeResult();
    // As CalcParam::SetResult: n elements set to fill's value, an owned column of that size reused.
    void SetResult(int n, const FormulaValue& fill);
    // SetResult for a caller that writes every element itself: their values are left unset.
    void SizeResult(int n);
    void BorrowSeries(ColumnElement* storage, int n);
    // Hands the owned column to the caller, who releases it with ReleaseColumn; null when borrowed.
    ColumnElement* TakeSeries();
    // An owned column of n elements becomes the result.
    void AdoptSeries(ColumnElement* owned, int n);

    static CUODataSource* GetDataSource(const ColumnParam* param, CExpressionBase* expression);
};

inline bool WantsErrorReports(const ColumnParam* param) {
    return !param || param->TestFlag(CalcReportErrors);
}
void ReportCalcError(const ColumnParam* param, int code);

// An element copied as the element evaluator copies one: a column has no flags to carry.
inline void CopyElement(ColumnElement& to, const ColumnElement& from) {
    to.value = from.value;
}
