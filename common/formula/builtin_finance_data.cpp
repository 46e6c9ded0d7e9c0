// Professional finance figures of the instrument (PROFFINON) or of a block's average (BLOCKCALC),
// through the data source's finance lookups.
#include "common/formula/builtin_drawing.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/finance_report_context.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"
#include "platform/base/cstring.h"

#include <cstring>

namespace {

// The arguments after the item name, in the order both functions share from the first date on.
struct FinanceArgs {
    CString item;
    int firstDate = 0;
    int lastDate = 0;
    CalcParam dates;
    int yearOffset = 0;
};

CString TextArg(ExpressionNodeList* args, int position) {
    const CString* text = QuotedText(args, position);
    return text ? *text : CString();
}

int NumberArg(CExpression* expr, ExpressionNodeList* args, int position, CalcParam* param) {
    nodElement* node = args->GetAt(position);
    return node ? static_cast<int>(TruncIndex(PlainNumber(expr, node, param))) : 0;
}

// Reads item, first date, last date, dates and year offset from position first on; the report
// context, when there is one, gives the two dates.
void ReadFinanceArgs(FinanceArgs& out, CExpression* expr, ExpressionNodeList* args, int first,
                     CalcParam* param) {
    out.item = TextArg(args, 0);
    out.firstDate = NumberArg(expr, args, first, param);
    out.lastDate = NumberArg(expr, args, first + 1, param);
    out.dates.InitFrom(param);
    if (nodElement* node = args->GetAt(first + 2))
        expr->CalcNode(node, &out.dates);
    out.yearOffset = NumberArg(expr, args, first + 3, param);
    if (const auto* context = static_cast<const FinanceReportContext*>(param->reportContext)) {
        out.firstDate = context->firstDate;
        out.lastDate = context->lastDate;
    }
}

CString ContextBlock(const CalcParam* param) {
    const auto* context = param ? static_cast<const FinanceReportContext*>(param->reportContext) : nullptr;
    if (!context)
        return CString();
    return CString(context->blockName,
                   static_cast<int>(strnlen(context->blockName, sizeof(context->blockName))));
}

// The common start: the empty call, the data source, the expression and the item name.
CUODataSource* FinanceSource(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok) {
    if (!HasArgs(result, args, 1, ok) || !expr || !param || !QuotedText(args, 0))
        return nullptr;
    return CalcParam::GetDataSource(param, expr);
}

} // namespace

FormulaValue& BuiltinProfFinOn(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok) {
    CUODataSource* source = FinanceSource(result, expr, args, param, ok);
    if (!source)
        return result;
    FinanceArgs a;
    ReadFinanceArgs(a, expr, args, 1, param);
    CString code = TextArg(args, 5);
    if (const auto* context = static_cast<const FinanceReportContext*>(param->reportContext)) {
        code = CodeInfoToText(&context->code);
        code.TrimRight(' ');
    }
    const CString block = ContextBlock(param);
    const double value = block.IsEmpty()
                             ? source->GetProfFinanceSeries(a.item, a.firstDate, a.lastDate, &a.dates,
                                                            a.yearOffset, code, param)
                             : source->GetBlockFinanceSeries(a.item, block, a.firstDate, a.lastDate, &a.dates,
                                                             a.yearOffset, param);
    return SetResultNumber(result, value);
}

FormulaValue& BuiltinBlockCalc(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok) {
    CUODataSource* source = FinanceSource(result, expr, args, param, ok);
    if (!source)
        return result;
    CString block = TextArg(args, 1);
    if (block.IsEmpty())
        block = ContextBlock(param);
    if (block.IsEmpty())
        return result;
    FinanceArgs a;
    ReadFinanceArgs(a, expr, args, 2, param);
    return SetResultNumber(result, source->GetBlockFinanceSeries(a.item, block, a.firstDate, a.lastDate,
                                                                 &a.dates, a.yearOffset, param));
}
