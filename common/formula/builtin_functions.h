#pragma once
// The built-in function table of the formula language and the implementations bound in it so far.
// Every implementation follows the calling convention of BuiltinImpl.
#include "common/formula/builtin_impl.h"
#include "common/formula/calc_param.h"
#include "common/formula/column_param.h"

class CMapVariabile;
class CUODataSource;
struct nodElement;

// A built-in that has a column form is one template over its evaluation record, defined once and
// instantiated for both evaluators (column_evaluator.h) after its definition with this macro; the
// arguments after the name are the template's own, for one built-in that serves several names.
#define LMR_BUILTIN_FOR_BOTH_EVALUATORS(name, ...)                                                           \
    template FormulaValue& name<CalcParam __VA_OPT__(, ) __VA_ARGS__>(                                       \
        FormulaValue&, CExpression*, ExpressionNodeList*, CalcParam*, int*);                                 \
    template FormulaValue& name<ColumnParam __VA_OPT__(, ) __VA_ARGS__>(                                     \
        FormulaValue&, CExpression*, ExpressionNodeList*, ColumnParam*, int*)

// Puts one entry per built-in name into *table, in table order: 272 names.
void RegisterBuiltinFunctions(CMapVariabile** table);

// result becomes the plain number: standard flags, no attachment.
FormulaValue& SetResultNumber(FormulaValue& result, double number);

// Quote series (OPEN ... SETTLE): the data source's series of a data id, lent to the caller.
FormulaValue& ReadQuoteSeries(WORD dataId, FormulaValue& result, CExpression* expr, CalcParam* param);
FormulaValue& ReadQuoteSeries(WORD dataId, FormulaValue& result, CExpression* expr, ColumnParam* param);
template <class P, WORD DataId>
FormulaValue& QuoteSeries(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    return ReadQuoteSeries(DataId, result, expr, param);
}

// Style keywords: the number shown, and for colours (1) and pen styles (2) the attribute mark left in
// the caller's index.
constexpr LONG ColourMark = 1;
constexpr LONG PenStyleMark = 2;
template <class P> FormulaValue& StyleKeyword(FormulaValue& result, double value, P* param, LONG mark);
template <class P, LONG Value>
FormulaValue& StyleConstant(FormulaValue& result, CExpression*, ExpressionNodeList*, P* param, int*) {
    return StyleKeyword(result, Value, param, 0);
}
template <class P, LONG Value>
FormulaValue& ColourConstant(FormulaValue& result, CExpression*, ExpressionNodeList*, P* param, int*) {
    return StyleKeyword(result, Value, param, ColourMark);
}
template <class P, LONG Value>
FormulaValue& PenStyleConstant(FormulaValue& result, CExpression*, ExpressionNodeList*, P* param, int*) {
    return StyleKeyword(result, Value, param, PenStyleMark);
}

// Control and output keywords.
template <class P>
FormulaValue& BuiltinIf(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param, int* ok);
template <class P>
FormulaValue& BuiltinWhile(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok);
FormulaValue& BuiltinContinue(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinBreak(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
template <class P>
FormulaValue& BuiltinOperator(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok);
FormulaValue& BuiltinStrOut(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinPlaySound(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
template <class P>
FormulaValue& BuiltinDllInput(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok);
template <class P>
FormulaValue& BuiltinRgb(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);
template <class P>
FormulaValue& BuiltinColor(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok);

// References and bar counters.
template <class P>
FormulaValue& BuiltinRef(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);
template <class P>
FormulaValue& BuiltinRefX(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
template <class P>
FormulaValue& BuiltinBackSet(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
template <class P>
FormulaValue& BuiltinFilter(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok);
template <class P>
FormulaValue& BuiltinBarsLast(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok);
template <class P>
FormulaValue& BuiltinBarsSince(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok);
template <class P>
FormulaValue& BuiltinBarStatus(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok);
template <class P>
FormulaValue& BuiltinCurrBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   P* param, int* ok);
template <class P>
FormulaValue& BuiltinTotalBarsCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    P* param, int* ok);

// Moving averages.
template <class P>
FormulaValue& BuiltinMa(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param, int* ok);
// EMA, EXPMA and MEMA: one running average each, told apart by their smoothing step.
enum class Smoothing { Ema, ExpMa, MeMa };
template <class P, Smoothing K>
FormulaValue& BuiltinExponentialAverage(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                        P* param, int* ok);
template <class P>
FormulaValue& BuiltinSma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);
// Two averages of one kind (EMA, EXPMA, MEMA or SMA) joined by an operator, each over a series with
// plain periods, in one pass over their bars (column evaluator): each running average is a chain of
// divisions, and two chains side by side take little more time than one. True with the operator's
// series in result; false when node is no such pair, and the caller evaluates it as usual.
bool SmoothingPairInOnePass(CExpression* expr, nodElement* node, ColumnParam* result);
template <class P>
FormulaValue& BuiltinDma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);

// Window statistics.
template <class P>
FormulaValue& BuiltinSum(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);
template <class P>
FormulaValue& BuiltinCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok);
template <class P>
FormulaValue& BuiltinSumBars(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
template <class P>
FormulaValue& BuiltinMular(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok);
// HHV and LLV (High false), as values or (Bars) as the distances back to them.
template <class P, bool High, bool Bars>
FormulaValue& BuiltinExtreme(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
// TOPRANGE and LOWRANGE (High false).
template <class P, bool High>
FormulaValue& BuiltinRangeRun(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok);
// FINDHIGH and FINDLOW (High false), as values or (Bars) as the distances back to them.
template <class P, bool High, bool Bars>
FormulaValue& BuiltinFindRanked(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                int* ok);

// Dates and times of the bars, the bar position and period, and the real-time quote figures.
enum class DateField { Date, Year, Month, Day, Hour, Minute, Time, Weekday, WeekOfYear };
template <class P, DateField Field>
FormulaValue& BuiltinDateField(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok);
template <class P>
FormulaValue& BuiltinBarPos(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinPeriod(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinCloseMinute(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                 int* ok);
template <class P>
FormulaValue& BuiltinRefDate(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
FormulaValue& BuiltinDateToStr(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
// ASKPRICE, ASKVOL, BIDPRICE and BIDVOL: the first of the three finance figures a level picks from.
enum QuoteLevelFigures : int {
    AskPriceFigures = 34,
    AskVolFigures = 31,
    BidPriceFigures = 28,
    BidVolFigures = 25
};
template <class P, QuoteLevelFigures First>
FormulaValue& BuiltinQuoteLevel(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                int* ok);
template <class P>
FormulaValue& BuiltinBuyVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinSellVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
// ADVANCE, DECLINE, EXTDATA and ISBUYORDER: the plain 0, arguments unread.
template <class P>
FormulaValue& BuiltinZero(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
template <class P>
FormulaValue& BuiltinNetValue(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok);

// Logic: the choices, the bounds tests and the bar tests. IF with three arguments is the If choice,
// reached through BuiltinIf; RANGE is BETWEEN (Inclusive) with exclusive bounds.
enum class ChoiceRule { If, IfN, IfElse };
template <class P, ChoiceRule Rule>
FormulaValue& BuiltinChoice(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P, bool Inclusive>
FormulaValue& BuiltinBounds(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinNot(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);
template <class P>
FormulaValue& BuiltinIsUp(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
template <class P>
FormulaValue& BuiltinIsDown(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinIsEqual(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
template <class P>
FormulaValue& BuiltinIsLastBar(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok);

// Crossings, runs and look-back windows.
// CROSS and CROSSUP, or (Down) CROSSDOWN.
template <class P, bool Down>
FormulaValue& BuiltinCrossing(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok);
template <class P>
FormulaValue& BuiltinLongCross(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok);
template <class P>
FormulaValue& BuiltinEvery(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok);
template <class P>
FormulaValue& BuiltinExist(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok);
template <class P>
FormulaValue& BuiltinNDay(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
// UPNDAY (Up) and DOWNNDAY.
template <class P, bool Up>
FormulaValue& BuiltinDirectionRun(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                  int* ok);
template <class P>
FormulaValue& BuiltinLast(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
template <class P>
FormulaValue& BuiltinValueWhen(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                               int* ok);

// Maths with their own argument rules; the one-argument functions are BuiltinUnary below.
template <class P>
FormulaValue& BuiltinAbs(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);
template <class P>
FormulaValue& BuiltinCeiling(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
// MAX (Larger) and MIN.
template <class P, bool Larger>
FormulaValue& BuiltinLargerOrSmaller(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                     P* param, int* ok);
template <class P>
FormulaValue& BuiltinMod(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);
template <class P>
FormulaValue& BuiltinPow(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                         int* ok);
template <class P>
FormulaValue& BuiltinRound2(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinRand(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);

// Dispersion over a window, the regression over bar indexes and the local extremes of the highs.
template <class P>
FormulaValue& BuiltinAveDev(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinDevSq(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok);
// STD and VAR over a sample, STDP and VARP over the whole population.
enum class Spread { Var, VarP, Std, StdP };
template <class P, Spread Kind>
FormulaValue& BuiltinDispersion(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                int* ok);
// FORCAST (Forecast) and SLOPE.
template <class P, bool Forecast>
FormulaValue& BuiltinRegression(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                int* ok);
// WAVEPEAK (Peak) and WAVEVALLEY; both read the highs.
template <class P, bool Peak>
FormulaValue& BuiltinWaveExtreme(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                 int* ok);

// Turning points.
template <class P>
FormulaValue& BuiltinZigZag(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
// PEAK and TROUGH (Peak false), as values or (Bars) as the distances back to them.
template <class P, bool Peak, bool Bars>
FormulaValue& BuiltinTurnLookup(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                int* ok);

// Indicators. BuiltinNoFigure answers the entries that compute nothing (HLTCH, HLTHBQ, BUYSELL).
template <class P>
FormulaValue& BuiltinWinner(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok);
template <class P>
FormulaValue& BuiltinCost(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
// SAR, SARRISE and SARFALL.
enum class SarForm { Both, Rise, Fall };
template <SarForm Form>
FormulaValue& BuiltinSar(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                         int* ok);
template <class P>
FormulaValue& BuiltinEma2(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
// HV (High) and LV.
template <class P, bool High>
FormulaValue& BuiltinPriorExtreme(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                  int* ok);
template <class P>
FormulaValue& BuiltinTsma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
template <class P>
FormulaValue& BuiltinTrma(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
template <class P>
FormulaValue& BuiltinBarsLastCount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   P* param, int* ok);
template <class P>
FormulaValue& BuiltinNoFigure(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok);
template <class P>
FormulaValue& BuiltinCm(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param, int* ok);

// The one-argument maths functions, by kind; each kind's domain and plain-number rule is kept with
// its function.
enum UnaryMathsKind {
    UnaryAcos,
    UnaryAsin,
    UnaryAtan,
    UnaryCos,
    UnarySin,
    UnaryTan,
    UnaryExp,
    UnaryLn,
    UnaryLog,
    UnarySqrt,
    UnarySquare,
    UnaryFloor,
    UnaryIntPart,
    UnaryFracPart,
    UnaryRound,
    UnarySign,
    UnarySgn,
    UnaryReverse,
};
template <class P, UnaryMathsKind Kind>
FormulaValue& BuiltinUnary(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                           int* ok);

// Drawing functions: a series whose attachments say what the chart draws at which bar.
FormulaValue& BuiltinDrawIcon(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinDrawText(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinDrawNumber(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok);
FormulaValue& BuiltinDrawNumberEx(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam* param, int* ok);
FormulaValue& BuiltinKText(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
FormulaValue& BuiltinPolyline(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinStickLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinDrawColumnChart(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                     CalcParam* param, int* ok);
FormulaValue& BuiltinDrawKLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinDrawLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinDrawSlopeLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);

// Coloured and partial lines, run marks and style attributes. LINETHICK1 to 7 leave the thickness
// mark in the caller's index.
FormulaValue& BuiltinDrawColorLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);
FormulaValue& BuiltinDrawColorKLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok);
FormulaValue& BuiltinPartLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinTdLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinTdDrawNumber(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam* param, int* ok);
FormulaValue& BuiltinSetStyleColor(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);
constexpr LONG LineThickMark = 3;
template <class P, LONG Thickness>
FormulaValue& LineThick(FormulaValue& result, CExpression*, ExpressionNodeList*, P* param, int*) {
    return StyleKeyword(result, Thickness, param, LineThickMark);
}

// Line tools: the plain forms write the line, the drawing forms one segment per line.
FormulaValue& BuiltinHorizontalLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok);
FormulaValue& BuiltinTrendLines(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok);
FormulaValue& BuiltinAngleLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinGoldenLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok);
FormulaValue& BuiltinWaveRuler(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinDrawHorizontalLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                        CalcParam* param, int* ok);
FormulaValue& BuiltinDrawTrendLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);
FormulaValue& BuiltinDrawAngleLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);
FormulaValue& BuiltinDrawGoldenLine(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok);
FormulaValue& BuiltinDrawWaveRuler(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);

// Data from outside the instrument's bars. The INDEX names read the market index aligned to the
// bars; INDEXADV, INDEXDEC and VOLUNIT answer 0, PROFFIN and NULL missing.
FormulaValue& ReadIndexSeries(WORD dataId, FormulaValue& result, CExpression* expr, CalcParam* param);
template <WORD DataId>
FormulaValue& IndexSeries(FormulaValue& result, CExpression* expr, ExpressionNodeList*, CalcParam* param,
                          int*) {
    return ReadIndexSeries(DataId, result, expr, param);
}
template <class P>
FormulaValue& BuiltinNoValueYet(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                int* ok);
template <class P>
FormulaValue& BuiltinProfFin(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
template <class P>
FormulaValue& BuiltinNull(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                          int* ok);
template <class P>
FormulaValue& BuiltinCapital(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);
template <class P>
FormulaValue& BuiltinDynaInfo(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                              int* ok);
template <class P>
FormulaValue& BuiltinFinance(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok);

// Interval statistics over the bars of the formula's bound data source: one number each.
FormulaValue& BuiltinBetweenOpen(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam* param, int* ok);
FormulaValue& BuiltinBetweenClose(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam* param, int* ok);
FormulaValue& BuiltinBetweenHigh(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam* param, int* ok);
FormulaValue& BuiltinBetweenLow(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok);
FormulaValue& BuiltinBetweenVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok);
FormulaValue& BuiltinBetweenAmount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);
FormulaValue& BuiltinQiangDu(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                             CalcParam* param, int* ok);
FormulaValue& BuiltinZhangDieFuDu(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam* param, int* ok);
FormulaValue& BuiltinZhengDangFuDu(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                   CalcParam* param, int* ok);
FormulaValue& BuiltinHuanShouLv(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                CalcParam* param, int* ok);
FormulaValue& BuiltinBetweenShiChangBiLi(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                         CalcParam* param, int* ok);
FormulaValue& BuiltinLiangBiFuDu(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam* param, int* ok);
FormulaValue& BuiltinBetweenBeginDate(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                      CalcParam* param, int* ok);
FormulaValue& BuiltinBetweenEndDate(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok);
FormulaValue& BuiltinCenterPrice(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam* param, int* ok);

// The period code of a data source's unit and count; 0 for a pair without one.
int PeriodCode(const CUODataSource& source);
FormulaValue& BuiltinImport(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);

// Block statistics over the member list the block report passes in the first argument node.
FormulaValue& BuiltinBkZhangDieFuDu(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam* param, int* ok);
FormulaValue& BuiltinBkQZhangDieFuDu(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                     CalcParam* param, int* ok);
FormulaValue& BuiltinBkVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);
FormulaValue& BuiltinBkAmount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                              CalcParam* param, int* ok);
FormulaValue& BuiltinBkDeal(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok);
FormulaValue& BuiltinBkHuanShouLv(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam* param, int* ok);
FormulaValue& BuiltinBkShiYing(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinBkLingZhang(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam* param, int* ok);
FormulaValue& BuiltinBkLingDie(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinBkNum(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                           CalcParam* param, int* ok);

// Professional finance figures of the instrument or of a block's average.
FormulaValue& BuiltinProfFinOn(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
FormulaValue& BuiltinBlockCalc(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok);
