#pragma once
// The built-in function table of the formula language and the implementations bound in it so far.
// Every implementation follows the calling convention of BuiltinImpl.
#include "common/formula/builtin_impl.h"
#include "common/formula/calc_param.h"

class CMapVariabile;

// Puts one entry per built-in name into *table, in table order: 272 names.
void RegisterBuiltinFunctions(CMapVariabile** table);

// result becomes the plain number: standard flags, no attachment.
FormulaValue& SetResultNumber(FormulaValue& result, double number);

// Names whose family is not built yet answer the missing value.
FormulaValue& UnboundBuiltin(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);

// Quote series (OPEN ... SETTLE): the data source's series of a data id, lent to the caller.
FormulaValue& ReadQuoteSeries(WORD dataId, FormulaValue& result, CExpression* expr, CalcParam* param);
template <WORD DataId>
FormulaValue& QuoteSeries(FormulaValue& result, CExpression* expr, ExpressionNodeList*, CalcParam* param,
                          int*) {
    return ReadQuoteSeries(DataId, result, expr, param);
}

// Style keywords: the number shown, and for colours (1) and pen styles (2) the attribute mark left in
// the caller's index.
constexpr LONG ColourMark = 1;
constexpr LONG PenStyleMark = 2;
FormulaValue& StyleKeyword(FormulaValue& result, double value, CalcParam* param, LONG mark);
template <LONG Value>
FormulaValue& StyleConstant(FormulaValue& result, CExpression*, ExpressionNodeList*, CalcParam* param, int*) {
    return StyleKeyword(result, Value, param, 0);
}
template <LONG Value>
FormulaValue& ColourConstant(FormulaValue& result, CExpression*, ExpressionNodeList*, CalcParam* param,
                             int*) {
    return StyleKeyword(result, Value, param, ColourMark);
}
template <LONG Value>
FormulaValue& PenStyleConstant(FormulaValue& result, CExpression*, ExpressionNodeList*, CalcParam* param,
                               int*) {
    return StyleKeyword(result, Value, param, PenStyleMark);
}

// Control and output keywords.
FormulaValue& BuiltinIf(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                        int* ok);
FormulaValue& BuiltinWhile(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
FormulaValue& BuiltinContinue(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinBreak(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
FormulaValue& BuiltinOperator(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinStrOut(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinPlaySound(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinDllInput(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinRgb(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
FormulaValue& BuiltinColor(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
