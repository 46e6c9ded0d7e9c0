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

// References and bar counters.
FormulaValue& BuiltinRef(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
FormulaValue& BuiltinRefX(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                          int* ok);
FormulaValue& BuiltinBackSet(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
FormulaValue& BuiltinFilter(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinBarsLast(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinBarsSince(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinBarStatus(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinCurrBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);
FormulaValue& BuiltinTotalBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok);

// Moving averages.
FormulaValue& BuiltinMa(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                        int* ok);
FormulaValue& BuiltinEma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
FormulaValue& BuiltinExpMa(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
FormulaValue& BuiltinMeMa(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                          int* ok);
FormulaValue& BuiltinSma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
FormulaValue& BuiltinDma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);

// Window statistics.
FormulaValue& BuiltinSum(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
FormulaValue& BuiltinCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
FormulaValue& BuiltinHhv(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
FormulaValue& BuiltinLlv(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
FormulaValue& BuiltinHhvBars(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
FormulaValue& BuiltinLlvBars(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
FormulaValue& BuiltinSumBars(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
FormulaValue& BuiltinMular(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
FormulaValue& BuiltinTopRange(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinLowRange(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinFindHigh(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinFindHighBars(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam* param, int* ok);
FormulaValue& BuiltinFindLow(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
FormulaValue& BuiltinFindLowBars(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam* param, int* ok);

// Dates and times of the bars, the bar position and period, and the real-time quote figures.
FormulaValue& BuiltinDate(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                          int* ok);
FormulaValue& BuiltinYear(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                          int* ok);
FormulaValue& BuiltinMonth(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
FormulaValue& BuiltinDay(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
FormulaValue& BuiltinHour(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                          int* ok);
FormulaValue& BuiltinMinute(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinTime(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                          int* ok);
FormulaValue& BuiltinWeekday(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
FormulaValue& BuiltinWeekOfYear(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok);
FormulaValue& BuiltinBarPos(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinPeriod(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinCloseMinute(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam* param, int* ok);
FormulaValue& BuiltinRefDate(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
FormulaValue& BuiltinDateToStr(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinAskPrice(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinAskVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinBidPrice(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinBidVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinBuyVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinSellVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
// ADVANCE, DECLINE, EXTDATA and ISBUYORDER: the plain 0, arguments unread.
FormulaValue& BuiltinZero(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                          int* ok);
FormulaValue& BuiltinNetValue(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
