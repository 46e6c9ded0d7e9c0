// The date and time of each bar broken into its parts, the bar position and period, the real-time
// quote figures, and the date lookups REFDATE and DATETOSTR.
#include "common/formula/builtin_dated_bars.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/bourse_info.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace {

// Values from this limit on hold years since 1990, then MMDDhhmm; smaller ones are YYYYMMDD. 2
// January 2024 at 15:30 is 3401021530, the plain day 20240102.
constexpr DWORD kMinuteForm = 100000000;

// The cast keeps the low 32 bits, so the minute form reaches into 2032 at most (42 years after
// 1990).
DWORD PackedDate(double value) {
    return static_cast<DWORD>(TruncIndex(value));
}

// A packed date (YYYYMMDD, or years from 1990 followed by MMDDhhmm) as local calendar time; fields
// out of range are pulled to the first day, month or midnight, and 0 stands for no time.
time_t PackedDateToLocalTime(DWORD v) {
    if (v == 0)
        return 0;
    const DWORD packed = v;
    // Drops the years of the minute form and leaves a plain YYYYMMDD as it is. The upper four
    // digits then tell the forms apart: MMDD is at most 1231, a year is 1970 or later. 3401021530
    // leaves 1021530 and c = 102, while 20240102 gives c = 2024.
    v %= kMinuteForm;
    const DWORD c = v / 10000;
    std::tm fields{};
    if (c < 1970) {
        // The years were cut off v above, so they come from the untouched copy: 3401021530 /
        // 100000000 + 1990 = 2024.
        fields.tm_year = static_cast<int>(packed / kMinuteForm + 1990);
        fields.tm_mon = static_cast<int>(c / 100);
        fields.tm_mday = static_cast<int>(c % 100);
        fields.tm_hour = static_cast<int>(v % 10000 / 100);
        fields.tm_min = static_cast<int>(v % 100);
    } else if (c <= 2037) {
        fields.tm_year = static_cast<int>(c);
        fields.tm_mon = static_cast<int>(v % 10000 / 100);
        fields.tm_mday = static_cast<int>(v % 100);
    } else {
        // Years past 2037 all land on 1 January 2037: month and day stay 0 here and are pulled to
        // 1 below, and the last four digits are taken as hour and minute.
        fields.tm_year = 2037;
        fields.tm_hour = static_cast<int>(v % 10000 / 100);
        fields.tm_min = static_cast<int>(v % 100);
    }
    // Only the range 1 to 31 is checked, not the length of the month; mktime carries the surplus
    // over, so 20230231 becomes 3 March 2023.
    if (fields.tm_mday < 1 || fields.tm_mday > 31)
        fields.tm_mday = 1;
    if (fields.tm_mon < 1 || fields.tm_mon > 12)
        fields.tm_mon = 1;
    // Hour 24 and minute 60 pass on purpose of the comparison and are carried by mktime: 24:00
    // becomes midnight of the next day. Hour 25 becomes 0.
    if (fields.tm_hour > 24)
        fields.tm_hour = 0;
    if (fields.tm_min > 60)
        fields.tm_min = 0;
    // The checks above work on calendar numbers, so the shift to the bases of std::tm (years from
    // 1900, months from 0) has to come after them.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    // A negative value lets mktime find out itself whether daylight saving time applies on that
    // date.
    fields.tm_isdst = -1;
    const time_t t = std::mktime(&fields);
    return t == static_cast<time_t>(-1) ? 0 : t;
}

// The way through time_t and back fills in what the packed number lacks, such as the weekday, and
// gives the carried-over date. False means no time, and fields must not be used then.
bool LocalFields(DWORD v, std::tm& fields) {
    const time_t t = PackedDateToLocalTime(v);
    return t != 0 && localtime_r(&t, &fields);
}

// Turns the minute form into YYYYMMDD: 3401021530 gives 19900000 + 34 * 10000 + 102 = 20240102. A
// day form is answered unchanged.
double DatePart(DWORD v) {
    return v >= kMinuteForm ? 19900000.0 + v / kMinuteForm * 10000 + v % kMinuteForm / 10000 : v;
}
double YearPart(DWORD v) {
    return v >= kMinuteForm ? 1990 + v / kMinuteForm : v / 10000;
}
// 3401021530 / 1000000 = 3401, whose last two digits are month 1; 20240102 % 10000 / 100 gives the
// same.
double MonthPart(DWORD v) {
    return v >= kMinuteForm ? v / 1000000 % 100 : v % 10000 / 100;
}
double DayPart(DWORD v) {
    return v >= kMinuteForm ? v / 10000 % 100 : v % 100;
}
// The day form carries no time, so hour, minute and time answer 0 for it, the same as for
// midnight.
double HourPart(DWORD v) {
    return v >= kMinuteForm ? v / 100 % 100 : 0;
}
double MinutePart(DWORD v) {
    return v >= kMinuteForm ? v % 100 : 0;
}
// Written as hhmmss with the seconds always 0: 15:30 gives 15 * 10000 + 30 * 100 = 153000.
double TimePart(DWORD v) {
    return v >= kMinuteForm ? v / 100 % 100 * 10000 + v % 100 * 100 : 0;
}
// Monday is 1 and Sunday 7, where tm_wday counts Sunday as 0. A date without a time gives 0, which
// is no weekday.
double WeekdayPart(DWORD v) {
    std::tm fields{};
    if (!LocalFields(v, fields))
        return 0;
    return fields.tm_wday == 0 ? 7 : fields.tm_wday;
}
// %U counts weeks from Sunday, and the days before the year's first Sunday are week 0: 2 January
// 2024 gives 0, 7 January gives 1. Since 0 is a real answer, a date without a time gives missing
// instead.
double WeekOfYearPart(DWORD v) {
    std::tm fields{};
    char text[8] = {};
    if (!LocalFields(v, fields) || !std::strftime(text, sizeof text, "%U", &fields))
        return MissingValue;
    return std::atoi(text);
}

// The part of a date each field answers, in the order of the fields.
double (*const kDateParts[])(DWORD) = {DatePart,   YearPart, MonthPart,   DayPart,       HourPart,
                                       MinutePart, TimePart, WeekdayPart, WeekOfYearPart};
// Catches a field added without its function, but not a wrong order: the table is indexed by the
// value of DateField.
static_assert(std::size(kDateParts) == static_cast<size_t>(DateField::WeekOfYear) + 1);

// The end minute of the market's last trading session of the day, or -1.
int CloseMinute(const MarketKindEntry& entry) {
    int close = -1;
    for (const TradingPeriod& period : entry.periods) {
        // A -1 on either side ends the list, so periods after it are not looked at.
        if (period.open == -1 || period.close == -1)
            break;
        close = period.close;
    }
    return close;
}

template <class P> FormulaValue& QuoteFigure(FormulaValue& result, CExpression* expr, P* param, int index) {
    CUODataSource* source = P::GetDataSource(param, expr);
    return SetResultNumber(result, source ? source->GetFinanceValue(index, 0).value : MissingValue);
}

} // namespace

// The field of every bar's date, or of the one bar asked for; a missing date gives a missing field.
template <class P, DateField Field>
FormulaValue& BuiltinDateField(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    const auto part = kDateParts[static_cast<int>(Field)];
    return DatedBarFigures(result, expr, param, true,
                           [part](int, int, double date) { return part(PackedDate(date)); });
}

// A quote figure of the current instrument: the level N (1 to 3) picks one of three indexes.
template <class P, QuoteLevelFigures First>
FormulaValue& BuiltinQuoteLevel(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                                int* ok) {
    BuiltinArgOf<P> level;
    if (!EvaluateArgs(result, expr, args, param, ok, &level, 1))
        return result;
    const long long n = TruncIndex(level.number);
    // A level outside 1 to 3 would reach indexes belonging to other figures. The fraction is cut
    // before the test.
    if (IsMissing(level.number) || n < 1 || n > 3)
        return result;
    CUODataSource* source = P::GetDataSource(param, expr);
    // Level 1 reads First itself and level 3 reads First + 2, so the three indexes of a figure
    // must be consecutive.
    return SetResultNumber(result, source->GetFinanceValue(First + static_cast<int>(n) - 1, 0).value);
}

// Unit and count must both match a row exactly; any other pair gives 0, which the callers treat as
// no code. BuiltinCloseMinute accepts codes 1 to 9 only, so renumbering rows changes its answers
// too.
int PeriodCode(const CUODataSource& source) {
    struct Code {
        int unit;
        int count;
        int code;
    };
    static constexpr Code kCodes[] = {{192, 1, 1}, {192, 3, 2},  {48, 1, 3},   {192, 10, 4}, {48, 3, 5},
                                      {48, 6, 6},  {48, 12, 7},  {48, 24, 8},  {48, 48, 9},  {16, 1, 10},
                                      {16, 7, 11}, {16, 30, 12}, {16, 360, 13}};
    for (const Code& code : kCodes)
        if (code.unit == source.periodUnit && code.count == source.periodCount)
            return code.code;
    return 0;
}

template <class P>
FormulaValue& BuiltinBarPos(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    int n = 0;
    auto* out = MakeBarSeries(param, expr, n);
    if (!out)
        return SetResultNumber(result, MissingValue);
    // Positions count from 1: the first bar holds 1, the last one n.
    for (int i = 0; i < n; ++i)
        out[i].value = i + 1;
    return SeriesAnswer(result);
}

template <class P>
FormulaValue& BuiltinPeriod(FormulaValue& result, CExpression*, ExpressionNodeList*, P* param, int*) {
    const int code = param && param->dataSource ? PeriodCode(*param->dataSource) : 0;
    // One number for the whole calculation, not a series; code 0 is turned into missing.
    return SetResultNumber(result, code ? code : MissingValue);
}

template <class P>
FormulaValue& BuiltinCloseMinute(FormulaValue& result, CExpression*, ExpressionNodeList*, P* param, int*) {
    // Set first so that each early return below answers missing.
    SetResultNumber(result, MissingValue);
    CUODataSource* source = param ? param->dataSource : nullptr;
    const int code = source ? PeriodCode(*source) : 0;
    if (code < 1 || code > 9)
        return result;
    const MarketKindEntry* entry = source->GetMarketInfo();
    const auto* dates = source->GetSeries(SeriesDate);
    const int n = source->barCount;
    if (!entry || !dates || n < 1)
        return result;
    auto* out = MakeResultSeries(param, n);
    const int close = CloseMinute(*entry);
    // Without a close minute the loop does not run, and the series is answered with its elements
    // unwritten.
    for (int i = 0; out && close >= 0 && i < n; ++i) {
        const DWORD v = PackedDate(dates[i].value);
        // A date in day form has no time to measure from, so its bar is left out.
        if (IsMissing(dates[i].value) || v < kMinuteForm)
            continue;
        // The close of the bar's own day, or of the next day when the bar is past it.
        int minutes = close - static_cast<int>(HourPart(v) * 60 + MinutePart(v));
        // With a close at 15:00 (900), a bar at 14:30 (870) has 30 minutes left; one at 21:00
        // (1260) gives -360, and a day more makes 1080.
        if (minutes < 0)
            minutes += 24 * 60;
        out[i].value = minutes;
    }
    return out ? SeriesAnswer(result) : result;
}

// The value of X at the bar dated D, on every bar; 0 when no bar carries that date.
template <class P>
FormulaValue& BuiltinRefDate(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                             int* ok) {
    BuiltinArgOf<P> a[2];
    if (!EvaluateArgs(result, expr, args, param, ok, a, 2))
        return result;
    CUODataSource* source = P::GetDataSource(param, expr);
    const auto* dates = source->GetSeries(SeriesDate);
    const int n = source->barCount;
    if (!dates || n <= 0)
        return result;
    const double d = a[1].number;
    // The first match from the oldest bar wins. D is compared with the stored number itself, so on
    // bars dated in minute form it must be the full minute value; a YYYYMMDD finds nothing there.
    int found = 0;
    while (found < n && (IsMissing(dates[found].value) || dates[found].value != d))
        ++found;
    if (found == n)
        return SetResultNumber(result, 0);
    // X's own number stands in when its series does not reach the bar found.
    const double value = a[0].Count() > found ? a[0].Series()[found].value : a[0].number;
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    // Bars without a date are left unwritten.
    for (int i = 0; i < n; ++i)
        if (!IsMissing(dates[i].value))
            out[i].value = value;
    return SeriesAnswer(result);
}

// X with a text of its value read as a packed date, formatted by the text constant F.
FormulaValue& BuiltinDateToStr(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                               CalcParam* param, int* ok) {
    if (!args || args->GetCount() < 1) {
        if (ok)
            *ok = 0;
        return SetResultNumber(result, MissingValue);
    }
    // F is read from its node and not evaluated, so only a text constant will do; an expression
    // gives missing. EvaluateArgs below is therefore asked for X alone.
    nodElement* formatNode = args->GetAt(1);
    const CString* format =
        formatNode && (formatNode->nodeFlags & NodeIsText) ? formatNode->GetName() : nullptr;
    if (!format)
        return SetResultNumber(result, MissingValue);
    BuiltinArg x;
    if (!EvaluateArgs(result, expr, args, param, ok, &x, 1) || !x.IsSeries())
        return result;
    FormulaValue* out = MakeResultSeries(param, x.Count());
    if (!out)
        return result;
    for (int i = FirstValidIndex(x.Series(), x.Count()); i < x.Count(); ++i) {
        ValueAttachment* attachment = out[i].Attach(nullptr, TRUE);
        const double value = x.Series()[i].value;
        // The number is stored before the text is tried, so a bar whose date cannot be formatted
        // still carries its value.
        out[i].value = value;
        const time_t t = PackedDateToLocalTime(static_cast<DWORD>(TruncIndex(value)));
        std::tm fields{};
        char text[256] = {};
        // strftime returns 0 when the text does not fit into the 256 bytes with its terminator,
        // and the buffer's content is then unspecified, so no text is set. Times at or before the
        // epoch get none either.
        if (attachment && t > 0 && localtime_r(&t, &fields) &&
            std::strftime(text, sizeof text, format->GetString(), &fields))
            attachment->SetText(text);
    }
    return SeriesAnswer(result);
}

template <class P>
FormulaValue& BuiltinBuyVol(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    return QuoteFigure(result, expr, param, 23);
}
template <class P>
FormulaValue& BuiltinSellVol(FormulaValue& result, CExpression* expr, ExpressionNodeList*, P* param, int*) {
    return QuoteFigure(result, expr, param, 22);
}

// Answers 0 without evaluating its arguments, so their values have no effect.
template <class P>
FormulaValue& BuiltinZero(FormulaValue& result, CExpression*, ExpressionNodeList*, P*, int*) {
    return SetResultNumber(result, 0);
}

// BuiltinDateToStr is not in this list: it is no template and takes a CalcParam only.
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::Date);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::Year);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::Month);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::Day);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::Hour);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::Minute);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::Time);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::Weekday);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinDateField, DateField::WeekOfYear);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinQuoteLevel, AskPriceFigures);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinQuoteLevel, AskVolFigures);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinQuoteLevel, BidPriceFigures);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinQuoteLevel, BidVolFigures);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBarPos);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinPeriod);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinCloseMinute);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinRefDate);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinBuyVol);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinSellVol);
LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinZero);
