// IMPORT: the open, high, low or close of a longer period of the same instrument on every bar of the
// current one, or a series shifted by N bars within the same period.
#include "common/formula/builtin_import.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"
#include "platform/base/cstring.h"

#include <chrono>

namespace {

namespace chr = std::chrono;

// Splits the two date forms of a bar. Below it a number is yyyymmdd; from it on, the number is
// years since 1990 times 100000000 plus MMDDhhmm, so 3403151030 is 2024-03-15 10:30.
constexpr long long kMinuteForm = 100000000;
// Instruments of this market trade through the weekend.
constexpr WORD kAllWeekMarket = 0x8800;

// 2024-03-15 becomes 20240315. Such numbers sort like the dates themselves, which the binary
// search in FindDateIndex depends on.
int PackDay(const chr::year_month_day& day) {
    return static_cast<int>(day.year()) * 10000 + static_cast<int>(static_cast<unsigned>(day.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(day.day()));
}

// A calendar date of a yyyymmdd number; not ok() when it is none.
chr::year_month_day DayOf(int d) {
    return chr::year_month_day{chr::year(d / 10000), chr::month(static_cast<unsigned>(d / 100 % 100)),
                               chr::day(static_cast<unsigned>(d % 100))};
}

bool IsCalendarDay(int d) {
    const chr::year_month_day date = DayOf(d);
    return date.ok() && date.year() >= chr::year{1900};
}

struct NamedCode {
    const char* name;
    int code;
};

// Matches the node's name without evaluating it, ignoring case. 0 stands for no node, no name or
// no match, so a table must not use 0 as a code.
int CodeOfName(const nodElement* node, const NamedCode* table, int size) {
    const CString* name = node ? const_cast<nodElement*>(node)->GetName() : nullptr;
    for (int i = 0; name && i < size; ++i)
        if (name->CompareNoCase(table[i].name) == 0)
            return table[i].code;
    return 0;
}

// The same period: F moved N bars to the right.
FormulaValue& ShiftedSeries(FormulaValue& result, CalcParam* param, const BuiltinArg& field,
                            long long shift) {
    if (!field.IsSeries())
        return result;
    const int c = field.Count();
    FormulaValue* out = MakeResultSeries(param, c);
    // With a shift of 2, bar 2 takes bar 0 and bars 0 and 1 are not written. A shift of c or more
    // copies nothing. Starting at k = 0 needs shift >= 0, which BuiltinImport has checked.
    for (long long k = 0; out && shift + k < c; ++k)
        if (!IsMissing(field.At(static_cast<int>(k))))
            CopyElement(out[shift + k], field.Series()[k]);
    return SeriesAnswer(result);
}

// Every bar takes the longer-period bar its key falls in, N bars back; false when a bar's date is no
// calendar date (the series is then dropped: no partial answer).
bool ImportLonger(CalcParam* param, CUODataSource& own, CUODataSource& source, int code, WORD dataId,
                  long long shift) {
    const int n = source.barCount;
    const FormulaValue* dates = source.GetSeries(SeriesDate);
    // Used without a null check: the call is made only after IsOtherPeriodCurrent(code) has
    // answered true.
    CUODataSource* longer = own.otherPeriod;
    const int m = longer->barCount;
    const FormulaValue* keys = longer->GetSeries(SeriesDate);
    const FormulaValue* values = longer->GetSeries(dataId);
    if (n <= 0 || m <= 0 || !dates || !keys || !values)
        return false;
    const int boundary = static_cast<int>(own.QueryFigureState());
    const int fx = own.GetRequest()->code.market == kAllWeekMarket ? 1 : 0;
    FormulaValue* out = MakeResultSeries(param, n);
    for (int o = 0; out && o < n; ++o) {
        const int d = TradingDayOfBar(TruncIndex(dates[o].value), boundary, fx);
        if (d == -1)
            continue;
        // Only a yyyymmdd bar date can fail here. An impossible date in minute form comes back as
        // 0, gets key 0 below and merely leaves its bar unfilled.
        if (d > 0 && !IsCalendarDay(d))
            return false;
        const int key = PeriodKeyOfDate(d, code, fx);
        if (key == 0)
            continue;
        int below = -1;
        int p = FindDateIndex(key, keys, m, &below);
        if (p < 0) {
            if (below < 1)
                continue;
            // No bar is dated exactly at the key, so the nearest earlier one serves: a week whose
            // bar is dated Thursday 20240314 is still found from the Friday key 20240315.
            p = below;
        }
        // Bars that would need history before the first longer bar stay unfilled. As shift is not
        // negative, the index cannot pass the end.
        if (p - shift >= 0)
            CopyElement(out[o], values[p - shift]);
    }
    return out != nullptr;
}

} // namespace

// Gives the yyyymmdd day a bar belongs to: -1 for an empty date, 0 for a minute-form date that is
// impossible. Numbers below kMinuteForm pass through unchecked, so callers must validate them.
int TradingDayOfBar(long long t, int boundary, int fx) {
    if (t == 0)
        return -1;
    if (t < kMinuteForm)
        return t;
    // 8000 years after 1990 is 9990, which keeps the year at four digits and the sum below within
    // int.
    if (t < 0 || t / kMinuteForm > 8000)
        return 0;
    const int day = static_cast<int>(19900000 + t / kMinuteForm * 10000 + t % kMinuteForm / 10000);
    if (!IsCalendarDay(day))
        return 0;
    const chr::year_month_day date = DayOf(day);
    const int minute = static_cast<int>(t / 100 % 100 * 60 + t % 100);
    // Bars up to and including the boundary minute count to the day before. With a boundary of
    // 150, a bar at 01:00 (minute 60) on Monday 20240318 belongs to Friday 20240315, or to Sunday
    // 20240317 when fx is 1.
    if (minute > boundary)
        return day;
    const chr::sys_days own{date};
    const bool monday = chr::weekday{own} == chr::Monday;
    return PackDay(chr::year_month_day{own - chr::days{fx == 0 && monday ? 3 : 1}});
}

// Maps a day to the date that identifies its week, month or year, so that all days of one period
// share a key. 0 means no key: a bad date or an unknown code.
int PeriodKeyOfDate(int d, int code, int fx) {
    if (d <= 0)
        return 0;
    if (!IsCalendarDay(d))
        return 0;
    const chr::year_month_day date = DayOf(d);
    const chr::sys_days day{date};
    chr::sys_days key;
    switch (code) {
    case 10:
        return d;
    case 11: {
        // Sunday starts the week; its Friday is the key.
        const unsigned weekday = chr::weekday{day}.c_encoding();
        // Wednesday 20240313 moves 2 days on to 20240315, Saturday 20240316 moves back to the same
        // Friday, and Sunday 20240317 goes on to 20240322.
        key = weekday == 6 ? day - chr::days{1} : day + chr::days{5 - static_cast<int>(weekday)};
        return PackDay(chr::year_month_day{key});
    }
    case 12:
        key = chr::sys_days{chr::year_month_day_last{date.year(), chr::month_day_last{date.month()}}};
        break;
    case 13:
        key = chr::sys_days{chr::year_month_day{date.year(), chr::December, chr::day{31}}};
        break;
    default:
        return 0;
    }
    // A month or year end on a weekend moves back to Friday: 20240331 is a Sunday, so March 2024
    // has the key 20240329. With fx set it stays 20240331.
    if (fx == 0) {
        const chr::weekday weekday{key};
        if (weekday == chr::Saturday)
            key -= chr::days{1};
        else if (weekday == chr::Sunday)
            key -= chr::days{2};
    }
    return PackDay(chr::year_month_day{key});
}

// Binary search, so dates must ascend. On a miss, below gets the index of the last date before the
// key, or -1 if there is none; on a hit it stays -1. For 20240105, 20240112, 20240119 and key
// 20240115, below is 1.
int FindDateIndex(int key, const FormulaValue* dates, int count, int* below) {
    if (below)
        *below = -1;
    if (!dates || count < 1)
        return -1;
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const long long date = TruncIndex(dates[middle].value);
        if (date == key)
            return middle;
        if (date < key)
            low = middle + 1;
        else
            high = middle - 1;
    }
    if (below)
        *below = high;
    return -1;
}

FormulaValue& BuiltinImport(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                            CalcParam* param, int* ok) {
    static constexpr NamedCode kPeriods[] = {{"DAY", 10}, {"WEEKDAY", 11}, {"MONTH", 12}, {"YEAR", 13}};
    static constexpr NamedCode kFields[] = {{"OPEN", SeriesOpen}, {"O", SeriesOpen},     {"H", SeriesHigh},
                                            {"HIGH", SeriesHigh}, {"LOW", SeriesLow},    {"L", SeriesLow},
                                            {"C", SeriesClose},   {"CLOSE", SeriesClose}};
    if (!HasArgs(result, args, 3, ok) || !expr || !param)
        return result;
    const int code = CodeOfName(args->GetAt(0), kPeriods, 4);
    CUODataSource* own = param->dataSource;
    const int current = own ? PeriodCode(*own) : 0;
    // Codes grow with the length of the period, so this refuses a shorter one: DAY (10) on weekly
    // bars (11) has no answer.
    if (code == 0 || current == 0 || code < current)
        return result;
    const WORD dataId = static_cast<WORD>(CodeOfName(args->GetAt(2), kFields, 8));
    BuiltinArg a[3];
    if (dataId == 0 || !EvaluateArgs(result, expr, args, param, ok, a, 3))
        return result;
    const BuiltinArg& shift = a[1];
    const BuiltinArg& field = a[2];
    // Tested before truncation, so -0.5 is refused too. A negative shift would index outside the
    // arrays in both branches below.
    if (IsMissing(shift.number) || IsMissing(field.number) || shift.number < 0)
        return result;
    const long long n = TruncIndex(shift.number);
    if (code == current)
        return ShiftedSeries(result, param, field, n);
    // The longer period is only requested here and this evaluation ends without a series; the
    // import runs in an evaluation that finds the period current.
    if (!own->IsOtherPeriodCurrent(code)) {
        own->SetOtherPeriod(code);
        return result;
    }
    CUODataSource* source = CalcParam::GetDataSource(param, expr);
    // ImportLonger can fail after filling some bars, so the series is released here.
    if (!source || !ImportLonger(param, *own, *source, code, dataId, n))
        param->FreeResult();
    return result;
}
