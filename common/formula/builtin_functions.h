#pragma once
// The built-in function table of the formula language and the implementations bound in it so far.
// Every implementation follows the calling convention of BuiltinFunction, and is declared by it.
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
    template BuiltinFunction<CalcParam> name<CalcParam __VA_OPT__(, ) __VA_ARGS__>;                          \
    template BuiltinFunction<ColumnParam> name<ColumnParam __VA_OPT__(, ) __VA_ARGS__>

// True when every row of a table of rules stands at the position its key's value names, so that the
// table can be indexed by the key.
template <class Rule, size_t N, class Key> constexpr bool InKeyOrder(const Rule (&rules)[N], Key Rule::*key) {
    for (size_t i = 0; i < N; ++i)
        if (static_cast<size_t>(rules[i].*key) != i)
            return false;
    return true;
}

// One built-in of a family answered by one function that is told the member: Answer(Member, ...).
template <auto Answer, auto Member>
FormulaValue& BuiltinFamilyMember(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam* param, int* ok) {
    return Answer(Member, result, expr, args, param, ok);
}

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
template <class P> BuiltinFunction<P> BuiltinIf;
template <class P> BuiltinFunction<P> BuiltinWhile;
BuiltinFunction<CalcParam> BuiltinContinue;
BuiltinFunction<CalcParam> BuiltinBreak;
template <class P> BuiltinFunction<P> BuiltinOperator;
BuiltinFunction<CalcParam> BuiltinStrOut;
BuiltinFunction<CalcParam> BuiltinPlaySound;
// DLLINPUT and CM: "computed", with no series.
template <class P> BuiltinFunction<P> BuiltinComputed;
template <class P> BuiltinFunction<P> BuiltinRgb;
template <class P> BuiltinFunction<P> BuiltinColor;

// References and bar counters.
template <class P> BuiltinFunction<P> BuiltinRef;
template <class P> BuiltinFunction<P> BuiltinRefX;
template <class P> BuiltinFunction<P> BuiltinBackSet;
template <class P> BuiltinFunction<P> BuiltinFilter;
template <class P> BuiltinFunction<P> BuiltinBarsCount;
template <class P> BuiltinFunction<P> BuiltinBarsLast;
template <class P> BuiltinFunction<P> BuiltinBarsSince;
template <class P> BuiltinFunction<P> BuiltinBarStatus;
template <class P> BuiltinFunction<P> BuiltinCurrBarsCount;
template <class P> BuiltinFunction<P> BuiltinTotalBarsCount;

// Moving averages.
template <class P> BuiltinFunction<P> BuiltinMa;
// EMA, EXPMA and MEMA: one running average each, told apart by their smoothing step.
enum class Smoothing { Ema, ExpMa, MeMa };
template <class P, Smoothing K> BuiltinFunction<P> BuiltinExponentialAverage;
template <class P> BuiltinFunction<P> BuiltinSma;
// Two averages of one kind (EMA, EXPMA, MEMA or SMA) joined by an operator, each over a series with
// plain periods, in one pass over their bars (column evaluator): each running average is a chain of
// divisions, and two chains side by side take little more time than one. True with the operator's
// series in result; false when node is no such pair, and the caller evaluates it as usual.
bool SmoothingPairInOnePass(CExpression* expr, nodElement* node, ColumnParam* result);
template <class P> BuiltinFunction<P> BuiltinDma;

// Window statistics.
template <class P> BuiltinFunction<P> BuiltinSum;
template <class P> BuiltinFunction<P> BuiltinCount;
template <class P> BuiltinFunction<P> BuiltinSumBars;
template <class P> BuiltinFunction<P> BuiltinMular;
// HHV and LLV (High false), as values or (Bars) as the distances back to them.
template <class P, bool High, bool Bars> BuiltinFunction<P> BuiltinExtreme;
// TOPRANGE and LOWRANGE (High false).
template <class P, bool High> BuiltinFunction<P> BuiltinRangeRun;
// FINDHIGH and FINDLOW (High false), as values or (Bars) as the distances back to them.
template <class P, bool High, bool Bars> BuiltinFunction<P> BuiltinFindRanked;

// Dates and times of the bars, the bar position and period, and the real-time quote figures.
enum class DateField { Date, Year, Month, Day, Hour, Minute, Time, Weekday, WeekOfYear };
template <class P, DateField Field> BuiltinFunction<P> BuiltinDateField;
template <class P> BuiltinFunction<P> BuiltinBarPos;
template <class P> BuiltinFunction<P> BuiltinPeriod;
template <class P> BuiltinFunction<P> BuiltinCloseMinute;
template <class P> BuiltinFunction<P> BuiltinRefDate;
BuiltinFunction<CalcParam> BuiltinDateToStr;
// ASKPRICE, ASKVOL, BIDPRICE and BIDVOL: the first of the three finance figures a level picks from.
enum QuoteLevelFigures : int {
    AskPriceFigures = 34,
    AskVolFigures = 31,
    BidPriceFigures = 28,
    BidVolFigures = 25
};
template <class P, QuoteLevelFigures First> BuiltinFunction<P> BuiltinQuoteLevel;
template <class P> BuiltinFunction<P> BuiltinBuyVol;
template <class P> BuiltinFunction<P> BuiltinSellVol;
// ADVANCE, DECLINE, EXTDATA and ISBUYORDER: the plain 0, arguments unread; NETVALUE answers as NULL
// does.
template <class P> BuiltinFunction<P> BuiltinZero;

// Logic: the choices, the bounds tests and the bar tests. IF with three arguments is the If choice,
// reached through BuiltinIf; RANGE is BETWEEN (Inclusive) with exclusive bounds.
enum class ChoiceRule { If, IfN, IfElse };
template <class P, ChoiceRule Rule> BuiltinFunction<P> BuiltinChoice;
template <class P, bool Inclusive> BuiltinFunction<P> BuiltinBounds;
template <class P> BuiltinFunction<P> BuiltinNot;
template <class P> BuiltinFunction<P> BuiltinIsUp;
template <class P> BuiltinFunction<P> BuiltinIsDown;
template <class P> BuiltinFunction<P> BuiltinIsEqual;
template <class P> BuiltinFunction<P> BuiltinIsLastBar;

// Crossings, runs and look-back windows.
// CROSS and CROSSUP, or (Down) CROSSDOWN.
template <class P, bool Down> BuiltinFunction<P> BuiltinCrossing;
template <class P> BuiltinFunction<P> BuiltinLongCross;
template <class P> BuiltinFunction<P> BuiltinEvery;
template <class P> BuiltinFunction<P> BuiltinExist;
template <class P> BuiltinFunction<P> BuiltinNDay;
// UPNDAY (Up) and DOWNNDAY.
template <class P, bool Up> BuiltinFunction<P> BuiltinDirectionRun;
template <class P> BuiltinFunction<P> BuiltinLast;
template <class P> BuiltinFunction<P> BuiltinValueWhen;

// Maths with their own argument rules; the one-argument functions are BuiltinUnary below.
template <class P> BuiltinFunction<P> BuiltinAbs;
template <class P> BuiltinFunction<P> BuiltinCeiling;
// MAX (Larger) and MIN.
template <class P, bool Larger> BuiltinFunction<P> BuiltinLargerOrSmaller;
template <class P> BuiltinFunction<P> BuiltinMod;
template <class P> BuiltinFunction<P> BuiltinPow;
template <class P> BuiltinFunction<P> BuiltinRound2;
template <class P> BuiltinFunction<P> BuiltinRand;

// Dispersion over a window, the regression over bar indexes and the local extremes of the highs.
template <class P> BuiltinFunction<P> BuiltinAveDev;
template <class P> BuiltinFunction<P> BuiltinDevSq;
// STD and VAR over a sample, STDP and VARP over the whole population.
enum class Spread { Var, VarP, Std, StdP };
template <class P, Spread Kind> BuiltinFunction<P> BuiltinDispersion;
// FORCAST (Forecast) and SLOPE.
template <class P, bool Forecast> BuiltinFunction<P> BuiltinRegression;
// WAVEPEAK (Peak) and WAVEVALLEY; both read the highs.
template <class P, bool Peak> BuiltinFunction<P> BuiltinWaveExtreme;

// Turning points.
template <class P> BuiltinFunction<P> BuiltinZigZag;
// PEAK and TROUGH (Peak false), as values or (Bars) as the distances back to them.
template <class P, bool Peak, bool Bars> BuiltinFunction<P> BuiltinTurnLookup;

// Indicators. COST, a placeholder of the cost distribution, answers 0 as INDEXADV does; HLTCH, HLTHBQ
// and BUYSELL compute nothing and answer as NULL does.
template <class P> BuiltinFunction<P> BuiltinWinner;
// SAR, SARRISE and SARFALL.
enum class SarForm { Both, Rise, Fall };
template <SarForm Form> BuiltinFunction<CalcParam> BuiltinSar;
template <class P> BuiltinFunction<P> BuiltinEma2;
// HV (High) and LV.
template <class P, bool High> BuiltinFunction<P> BuiltinPriorExtreme;
template <class P> BuiltinFunction<P> BuiltinTsma;
template <class P> BuiltinFunction<P> BuiltinTrma;
template <class P> BuiltinFunction<P> BuiltinBarsLastCount;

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
template <class P, UnaryMathsKind Kind> BuiltinFunction<P> BuiltinUnary;

// Drawing functions: a series whose attachments say what the chart draws at which bar.
// DRAWICON, DRAWTEXT, DRAWNUMBER and DRAWNUMBEREX: the price line with a marker where the condition
// holds.
enum class DrawMarker { Icon, Text, Number, NumberEx };
FormulaValue& DrawMarkerAnswer(DrawMarker marker, FormulaValue& result, CExpression* expr,
                               ExpressionNodeList* args, CalcParam* param, int* ok);
BuiltinFunction<CalcParam> BuiltinKText;
BuiltinFunction<CalcParam> BuiltinPolyline;
BuiltinFunction<CalcParam> BuiltinStickLine;
BuiltinFunction<CalcParam> BuiltinDrawColumnChart;
BuiltinFunction<CalcParam> BuiltinDrawKLine;
BuiltinFunction<CalcParam> BuiltinDrawLine;
BuiltinFunction<CalcParam> BuiltinDrawSlopeLine;

// Coloured and partial lines, run marks and style attributes. LINETHICK1 to 7 leave the thickness
// mark in the caller's index.
BuiltinFunction<CalcParam> BuiltinDrawColorLine;
BuiltinFunction<CalcParam> BuiltinDrawColorKLine;
BuiltinFunction<CalcParam> BuiltinPartLine;
BuiltinFunction<CalcParam> BuiltinTdLine;
BuiltinFunction<CalcParam> BuiltinTdDrawNumber;
BuiltinFunction<CalcParam> BuiltinSetStyleColor;
constexpr LONG LineThickMark = 3;
template <class P, LONG Thickness>
FormulaValue& LineThick(FormulaValue& result, CExpression*, ExpressionNodeList*, P* param, int*) {
    return StyleKeyword(result, Thickness, param, LineThickMark);
}

// Line tools: the plain forms write the line, the drawing forms one segment per line.
BuiltinFunction<CalcParam> BuiltinHorizontalLine;
BuiltinFunction<CalcParam> BuiltinTrendLines;
BuiltinFunction<CalcParam> BuiltinAngleLine;
BuiltinFunction<CalcParam> BuiltinGoldenLine;
BuiltinFunction<CalcParam> BuiltinWaveRuler;
BuiltinFunction<CalcParam> BuiltinDrawHorizontalLine;
BuiltinFunction<CalcParam> BuiltinDrawTrendLine;
BuiltinFunction<CalcParam> BuiltinDrawAngleLine;
BuiltinFunction<CalcParam> BuiltinDrawGoldenLine;
BuiltinFunction<CalcParam> BuiltinDrawWaveRuler;

// Data from outside the instrument's bars. The INDEX names read the market index aligned to the
// bars; INDEXADV, INDEXDEC and VOLUNIT answer 0, PROFFIN and NULL missing.
FormulaValue& ReadIndexSeries(WORD dataId, FormulaValue& result, CExpression* expr, CalcParam* param);
template <WORD DataId>
FormulaValue& IndexSeries(FormulaValue& result, CExpression* expr, ExpressionNodeList*, CalcParam* param,
                          int*) {
    return ReadIndexSeries(DataId, result, expr, param);
}
template <class P> BuiltinFunction<P> BuiltinNoValueYet;
template <class P> BuiltinFunction<P> BuiltinProfFin;
template <class P> BuiltinFunction<P> BuiltinNull;
template <class P> BuiltinFunction<P> BuiltinCapital;
template <class P> BuiltinFunction<P> BuiltinDynaInfo;
template <class P> BuiltinFunction<P> BuiltinFinance;

// Interval statistics over the bars of the formula's bound data source: one number each, the
// figure's statistic over the last N bars (all of them when the call gives no N).
enum class IntervalFigure {
    Open,
    Close,
    High,
    Low,
    Volume,
    Amount,
    QiangDu,
    ZhangDieFuDu,
    ZhengDangFuDu,
    HuanShouLv,
    ShiChangBiLi,
    LiangBiFuDu,
    BeginDate,
    EndDate,
};
FormulaValue& IntervalFigureAnswer(IntervalFigure figure, FormulaValue& result, CExpression* expr,
                                   ExpressionNodeList* args, CalcParam* param, int* ok);
template <IntervalFigure Figure>
constexpr BuiltinImpl BuiltinInterval = BuiltinFamilyMember<IntervalFigureAnswer, Figure>;
constexpr BuiltinImpl BuiltinBetweenOpen = BuiltinInterval<IntervalFigure::Open>;
constexpr BuiltinImpl BuiltinBetweenClose = BuiltinInterval<IntervalFigure::Close>;
constexpr BuiltinImpl BuiltinBetweenHigh = BuiltinInterval<IntervalFigure::High>;
constexpr BuiltinImpl BuiltinBetweenLow = BuiltinInterval<IntervalFigure::Low>;
constexpr BuiltinImpl BuiltinBetweenVol = BuiltinInterval<IntervalFigure::Volume>;
constexpr BuiltinImpl BuiltinBetweenAmount = BuiltinInterval<IntervalFigure::Amount>;
constexpr BuiltinImpl BuiltinQiangDu = BuiltinInterval<IntervalFigure::QiangDu>;
constexpr BuiltinImpl BuiltinZhangDieFuDu = BuiltinInterval<IntervalFigure::ZhangDieFuDu>;
constexpr BuiltinImpl BuiltinZhengDangFuDu = BuiltinInterval<IntervalFigure::ZhengDangFuDu>;
constexpr BuiltinImpl BuiltinHuanShouLv = BuiltinInterval<IntervalFigure::HuanShouLv>;
constexpr BuiltinImpl BuiltinBetweenShiChangBiLi = BuiltinInterval<IntervalFigure::ShiChangBiLi>;
constexpr BuiltinImpl BuiltinLiangBiFuDu = BuiltinInterval<IntervalFigure::LiangBiFuDu>;
constexpr BuiltinImpl BuiltinBetweenBeginDate = BuiltinInterval<IntervalFigure::BeginDate>;
constexpr BuiltinImpl BuiltinBetweenEndDate = BuiltinInterval<IntervalFigure::EndDate>;
// CENTERPRICE has no figure of its own: it answers as NULL does.
constexpr BuiltinImpl BuiltinCenterPrice = BuiltinNull<CalcParam>;

// The period code of a data source's unit and count; 0 for a pair without one.
int PeriodCode(const CUODataSource& source);
BuiltinFunction<CalcParam> BuiltinImport;

// Block statistics over the member list the block report passes in the first argument node.
BuiltinFunction<CalcParam> BuiltinBkZhangDieFuDu;
BuiltinFunction<CalcParam> BuiltinBkQZhangDieFuDu;
BuiltinFunction<CalcParam> BuiltinBkVol;
BuiltinFunction<CalcParam> BuiltinBkAmount;
BuiltinFunction<CalcParam> BuiltinBkDeal;
BuiltinFunction<CalcParam> BuiltinBkHuanShouLv;
BuiltinFunction<CalcParam> BuiltinBkShiYing;
BuiltinFunction<CalcParam> BuiltinBkLingZhang;
BuiltinFunction<CalcParam> BuiltinBkLingDie;
BuiltinFunction<CalcParam> BuiltinBkNum;

// Professional finance figures of the instrument or of a block's average.
BuiltinFunction<CalcParam> BuiltinProfFinOn;
BuiltinFunction<CalcParam> BuiltinBlockCalc;
