/*
 * Manages the result series of an evaluation record and finds the data source an evaluation reads.
 * A series is given up through FreeResult before its pointer is replaced, and the borrowed flag
 * decides there whether the host frees it or the record merely forgets it.
 */
#include "common/formula/calc_param.h"

#include "common/formula/expression_base.h"
#include "common/formula/system_fun.h"

void CalcParam::Init(LONG initialFlags) {
    // Must come before the flags are overwritten: without the borrowed flag, FreeResult would hand
    // the lender's storage to HostFree.
    Destroy();
    index = 0;
    value.SetDouble(0.0);
    flags = initialFlags;
    dataSource = nullptr;
    reportContext = nullptr;
}

void CalcParam::InitFrom(const CalcParam* parent) {
    Init(0);
    if (parent) {
        dataSource = parent->dataSource;
        reportContext = parent->reportContext;
    }
}

void CalcParam::Destroy() {
    FreeResult();
    value.Release();
}

void CalcParam::FreeResult() {
    if (series && !TestFlag(CalcBorrowedSeries) && HostFree)
        HostFree(series, HostSeries);
    series = nullptr;
    count = 0;
    // Cleared last, since the test above needs it; a series allocated later then counts as owned.
    ClearFlag(CalcBorrowedSeries);
}

void CalcParam::SetResult(int n, const FormulaValue& fill) {
    if (n <= 0) {
        FreeResult();
        return;
    }
    bool filled = false;
    // A borrowed series is replaced even when the size matches, because refilling it would
    // overwrite the lender's values. If the allocation fails, count stays at the 0 that FreeResult
    // left.
    if (n != count || TestFlag(CalcBorrowedSeries)) {
        FreeResult();
        if (HostAlloc)
            series = static_cast<FormulaValue*>(HostAlloc(n, HostSeries));
        if (series)
            count = n;
        // The host makes every element of a new series missing.
        filled = IsMissing(fill.value) && fill.flags == MissingValue;
    }
    if (series && !filled)
        FormulaValue::FillSeries(series, count, fill);
}

void CalcParam::BorrowSeries(FormulaValue* storage, int n) {
    BorrowResult(*this, storage, n);
}

CUODataSource* EvaluationDataSource(CUODataSource* own, CExpressionBase* expression) {
    if (own)
        return own;
    if (expression) {
        if (CUODataSource* bound = expression->GetBoundDataSource())
            return bound;
    }
    return GetDefaultDataSource();
}

CUODataSource* CalcParam::GetDataSource(const CalcParam* param, CExpressionBase* expression) {
    return EvaluationDataSource(param ? param->dataSource : nullptr, expression);
}

nodElement* ExpressionNodeList::GetAt(int position) const {
    // An unmade array counts as 0 elements, so this check also keeps the null m_nodes from being
    // dereferenced.
    if (position < 0 || position >= GetCount())
        return nullptr;
    return (*m_nodes)[static_cast<size_t>(position)];
}

std::vector<nodElement*>& ExpressionNodeList::GetArray() {
    if (!m_nodes)
        m_nodes = std::make_unique<std::vector<nodElement*>>();
    return *m_nodes;
}
