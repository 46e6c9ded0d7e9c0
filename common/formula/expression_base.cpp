/*
 * Evaluates a formula's root and stores the answer in an output line. CalcRoot goes through the
 * virtual GetRootNode and CalcNode, so a derived class supplies the tree and its values.
 * EvaluateInto then takes one of three paths: a number spread over the range, a series written
 * into the line's elements, or a line resized to the whole result.
 */
#include "common/formula/expression_base.h"

#include "common/formula/calc_param.h"
#include "common/formula/formula_value.h"
#include "common/formula/output_line.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CExpressionBase, CObject)

double CExpressionBase::CalcNode(nodElement*, CalcParam*) {
    return MissingValue;
}

CUODataSource* CExpressionBase::GetBoundDataSource() {
    return nullptr;
}

nodElement* CExpressionBase::GetRootNode() {
    return nullptr;
}

int CExpressionBase::RunCommand(WORD, WORD, LPCSTR, WORD) {
    return -1;
}

int CExpressionBase::CalcRoot(double* out, CalcParam* param) {
    nodElement* root = GetRootNode();
    if (!root)
        return -1;
    *out = CalcNode(root, param);
    return 0;
}

namespace {

bool MaskAllows(const CalcParam* mask, int position) {
    if (!mask)
        return true;
    // Only a null mask allows everything; a given mask blocks where it has no series or ends too
    // early.
    if (!mask->series || position >= mask->count)
        return false;
    const double flag = mask->series[position].value;
    return !IsMissing(flag) && flag != 0;
}

// The line takes a result series of its own size instead of a copy of it, and the result record
// frees the line's old series. Where the result is missing the line keeps what it held, exactly as
// when present elements are copied over it.
void TakeResultSeries(CLineProperty* line, CalcParam& result) {
    FormulaValue* previous = line->series;
    FormulaValue* taken = result.series;
    for (int i = 0; i < line->count; ++i) {
        FormulaValue& element = taken[i];
        if (!element.IsMissing())
            continue;
        element.Release();
        element.value = previous[i].value;
        element.flags = previous[i].flags;
        element.attachment = previous[i].attachment;
        // The attachment moves to the taken element. Left here as well, it would have two owners,
        // since previous goes back into the record that frees it.
        previous[i].attachment = nullptr;
    }
    line->series = taken;
    result.series = previous;
}

} // namespace

int CExpressionBase::EvaluateInto(CLineProperty* line, int first, int end, CalcParam* mask, int* subResult) {
    if (!line || first < 0)
        return 0;
    // Elements written from here on may take attachments.
    line->plainSeries = nullptr;
    CalcParam param;
    param.Init(0);
    param.dataSource = line->dataSource;
    double value = MissingValue;
    if (CalcRoot(&value, &param) != 0)
        return 0;
    line->CopyDrawFlag(CalcDrawResult, param.flags);

    if (!AnswersWithSeries(value, param.series != nullptr)) {
        const int limit = NumberAnswerEnd(line, value, first, end);
        for (int i = first; i < limit; ++i) {
            if (MaskAllows(mask, i))
                line->series[i] = FormulaValue(value);
        }
        return 1;
    }
    if (WriteReaches(line, first, end)) {
        const int limit = std::min(WritableEnd(line, end), param.count);
        // Swapping fits only when the result replaces the entire line and the record owns its
        // series. A range of 1 to 4 in a line of 5, or a borrowed series, is copied element by
        // element instead.
        if (!mask && first == 0 && limit == line->count && line->capacity == line->count &&
            param.count == line->count && !param.TestFlag(CalcBorrowedSeries)) {
            TakeResultSeries(line, param);
        } else {
            for (int i = first; i < limit; ++i) {
                if (!param.series[i].IsMissing() && MaskAllows(mask, i))
                    line->series[i].Assign(&param.series[i]);
            }
        }
        // With a result of 5 elements, an end of 4 leaves int1 alone and an end of 5 passes the
        // mark on.
        if (!mask && end == param.count && IsKLineMark(param.index))
            line->int1 = param.index;
        return 1;
    }
    // On this path the mask is an output: it is sized to the result, starts out missing and
    // receives the same present elements as the line.
    if (mask)
        mask->SetResult(param.count, FormulaValue());
    if (subResult)
        *subResult = param.count;
    line->SetSeriesSize(param.count, 0);
    for (int i = 0; i < std::min(param.count, line->count); ++i) {
        if (param.series[i].IsMissing())
            continue;
        line->series[i].Assign(&param.series[i]);
        if (mask && mask->series && i < mask->count)
            mask->series[i].Assign(&param.series[i]);
    }
    return 1;
}
