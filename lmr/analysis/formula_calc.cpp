/*
 * Calls built-in formula functions directly and turns each result into a report cell. Both methods
 * preset a status, let the function change it, and read the returned number according to that
 * status: as a figure, as whole-number text or as a member's position.
 */
#include "lmr/analysis/formula_calc.h"

#include "common/formula/block_member_quote.h"
#include "common/formula/calc_param.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/code_info.h"

namespace {

constexpr int kWholeNumberStatus = -30000;
constexpr int kFigureStatus = -10000;
constexpr int kCountStatus = -20000;
// Differs from the three statuses above, so a function that leaves it alone yields a plain number
// for an interval and a position for a block.
constexpr int kPresetStatus = 1;

CalcCellValue NumberCell(double value) {
    CalcCellValue cell;
    if (!IsMissing(value)) {
        cell.kind = CalcCellValue::Number;
        cell.number = value;
    }
    return cell;
}

} // namespace

CUODataSource* CExpressionBaseEx::GetBoundDataSource() {
    if (!m_source)
        m_source = std::make_unique<CUODataSource>();
    return m_source.get();
}

CalcCellValue CFormulaCalc::IntervalValue(BuiltinImpl function, ExpressionNodeList* args) {
    if (!function)
        return {};
    CalcParam param;
    param.SetFlags(CalcSingleBar);
    int ok = kPresetStatus;
    FormulaValue result;
    function(result, &m_expression, args, &param, &ok);
    CalcCellValue cell = NumberCell(result.value);
    // With this status 12.0 becomes the text "12"; a missing value stays an empty cell.
    if (cell.kind == CalcCellValue::Number && ok == kWholeNumberStatus) {
        cell.kind = CalcCellValue::Text;
        cell.text.Format("%.0f", cell.number);
    }
    return cell;
}

CalcCellValue CFormulaCalc::BlockValue(BuiltinImpl function, BlockMemberList& members) {
    CalcCellValue cell;
    if (!function)
        return cell;
    nodElement node;
    node.op = OpOtherData;
    node.callData = &members;
    ExpressionNodeList args;
    args.GetArray().push_back(&node);
    int ok = kPresetStatus;
    FormulaValue result;
    function(result, &m_expression, &args, nullptr, &ok);
    // The node merely borrows the caller's list, so the link is cut before the node goes.
    node.callData = nullptr;
    const double value = result.value;
    if (ok == kFigureStatus) {
        cell = NumberCell(value);
    } else if (ok == kCountStatus) {
        cell = value == LowestValue ? CalcCellValue{} : NumberCell(value);
    } else if (!IsMissing(value) && value >= 0 && value < static_cast<double>(members.members.GetSize())) {
        // Any other status: the value is a member's position. A failure (missing, -1) or a position
        // outside the list names no member.
        const int position = static_cast<int>(value);
        if (const BlockMemberQuote* member = members.members[position]) {
            cell.kind = CalcCellValue::Member;
            cell.member = position;
            cell.text = CodeInfoToText(&member->code);
            cell.text.TrimRight(' ');
        }
    }
    // Emptied last, since the member's code is read above; a null function returns earlier and
    // leaves the list filled.
    members.members.RemoveAll();
    return cell;
}
