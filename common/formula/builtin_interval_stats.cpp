// Interval statistics: one number describing the bars the calling formula is bound to, all of them or
// the last N. They read the bound data source, not the call's record, and give no series.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNearZero = 0.0001;
constexpr int kDateStatus = -30000;

// The bars the statistics describe.
struct Interval {
    CUODataSource* source = nullptr;
    int n = 0;
    // The length of the tail asked for.
    long long tail = 0;

    const FormulaValue* Series(WORD id) const { return source ? source->GetSeries(id) : nullptr; }
};

// N of the call: a written number as it stands; any other first argument evaluated as a plain number
// (a series gives its last element), so that a parameter works too.
long long TailLength(CExpression* expr, ExpressionNodeList* args, CalcParam* param, long long fallback) {
    nodElement* node = args ? args->GetAt(0) : nullptr;
    if (!node)
        return fallback;
    if (node->op == OpNumber)
        return TruncIndex(node->leaf.number);
    return TruncIndex(PlainNumber(expr, node, param));
}

bool OpenInterval(Interval& interval, CExpression* expr, ExpressionNodeList* args, CalcParam* param,
                  long long defaultTail = -1) {
    interval.source = expr ? expr->GetBoundDataSource() : nullptr;
    if (!interval.source)
        return false;
    interval.n = interval.source->barCount;
    interval.tail = TailLength(expr, args, param, defaultTail < 0 ? interval.n : defaultTail);
    return true;
}

double OpenOf(const Interval& v) {
    const FormulaValue* open = v.Series(SeriesOpen);
    return open && v.tail > 0 && v.tail <= v.n ? open[v.n - v.tail].value : MissingValue;
}

double CloseOf(const Interval& v) {
    const FormulaValue* close = v.Series(SeriesClose);
    return close && v.n > 0 ? close[v.n - 1].value : MissingValue;
}

// The highest (Sign 1) or lowest (Sign -1) present element of the tail.
template <int Sign> double ExtremeOf(const Interval& v, WORD id) {
    const FormulaValue* x = v.Series(id);
    const long long k = std::min<long long>(v.tail, v.n);
    double best = MissingValue;
    for (long long j = 0; x && j < k; ++j) {
        const double value = x[v.n - 1 - j].value;
        if (!IsMissing(value) && (IsMissing(best) || value * Sign > best * Sign))
            best = value;
    }
    return best;
}

double SumOf(const Interval& v, WORD id) {
    const FormulaValue* x = v.Series(id);
    if (!x)
        return MissingValue;
    double sum = 0;
    SumPresent(x, std::max<long long>(v.n - v.tail, 0), v.n - 1, sum);
    return sum;
}

double DateOf(const Interval& v, long long bar) {
    const FormulaValue* date = v.Series(SeriesDate);
    return date && bar >= 0 && bar < v.n ? date[bar].value : MissingValue;
}

// Volume in percent of the circulating capital; an instrument without capital has no turnover.
double TurnoverOf(const Interval& v) {
    const double capital = v.source->GetCapital().value;
    if (capital == LowestValue || IsMissing(capital) || std::fabs(capital) <= kNearZero)
        return MissingValue;
    const double volume = SumOf(v, SeriesVolume);
    return IsMissing(volume) || volume == LowestValue ? MissingValue : volume * 100 / capital;
}

// The average volume of bars a-4 to a; 0 before bar 4.
double AverageVolume5(const Interval& v, long long a) {
    if (a <= 4)
        return 0;
    const FormulaValue* volume = v.Series(SeriesVolume);
    if (!volume || v.n <= 5 || a >= v.n)
        return MissingValue;
    double sum = 0;
    for (long long j = a - 4; j <= a; ++j)
        sum += volume[j].value;
    return sum / 5;
}

// Bar k's volume against the average of the five bars before it; 0 when that cannot be formed.
double VolumeRatio(const Interval& v, long long k) {
    const double average = AverageVolume5(v, k - 1);
    if (IsMissing(average) || average <= 0 || std::fabs(average) <= kNearZero)
        return 0;
    return v.Series(SeriesVolume)[k].value / average;
}

double QiangDuOf(const Interval& v) {
    const FormulaValue* close = v.Series(SeriesClose);
    if (!close)
        return MissingValue;
    double up = 0;
    double down = 0;
    // -1 stands for no close yet.
    double previous = -1;
    for (long long i = v.tail < v.n ? v.n - v.tail : 0; i < v.n; ++i) {
        const double c = close[i].value;
        if (IsMissing(c))
            continue;
        if (previous != -1) {
            const double d = c - previous;
            (d > 0 ? up : down) += d;
        }
        previous = c;
    }
    return std::fabs(up - down) < kNearZero ? MissingValue : (up + down) / (up - down) * 100;
}

double ChangeOf(const Interval& v) {
    const double open = OpenOf(v);
    const double close = CloseOf(v);
    if (IsMissing(open) || IsMissing(close) || std::fabs(open) <= kNearZero)
        return MissingValue;
    return (close - open) * 100 / open;
}

double RangeOf(const Interval& v) {
    const double high = ExtremeOf<1>(v, SeriesHigh);
    const double low = ExtremeOf<-1>(v, SeriesLow);
    if (IsMissing(high) || IsMissing(low) || std::fabs(low) <= kNearZero)
        return MissingValue;
    return (high - low) / low * 100;
}

// The average of the non-zero volume ratios of the tail's bars.
double VolumeRatioOf(const Interval& v) {
    const long long k = std::min<long long>(v.tail, v.n);
    if (k <= 0)
        return MissingValue;
    double sum = 0;
    int count = 0;
    for (long long j = 0; j < k; ++j) {
        const double ratio = VolumeRatio(v, v.n - 1 - j);
        if (ratio != 0) {
            sum += ratio;
            ++count;
        }
    }
    return count > 0 ? sum / count : MissingValue;
}

double HighOf(const Interval& v) {
    return ExtremeOf<1>(v, SeriesHigh);
}
double LowOf(const Interval& v) {
    return ExtremeOf<-1>(v, SeriesLow);
}
double VolumeOf(const Interval& v) {
    return SumOf(v, SeriesVolume);
}
double AmountOf(const Interval& v) {
    return SumOf(v, SeriesAmount);
}
double BeginDateOf(const Interval& v) {
    return v.tail > 0 ? DateOf(v, std::max<long long>(v.n - v.tail, 0)) : MissingValue;
}
double EndDateOf(const Interval& v) {
    return DateOf(v, v.n - 1);
}
double WholeTurnoverOf(const Interval& v) {
    Interval whole = v;
    whole.tail = v.n;
    return TurnoverOf(whole);
}

// How each interval figure is answered: the statistic, the tail taken when the call gives none (-1:
// all bars) and whether the answer is a date, which the caller is told through its status.
struct IntervalRule {
    IntervalFigure figure;
    double (*statistic)(const Interval&);
    long long defaultTail;
    bool date;
};

constexpr IntervalRule kIntervalRules[] = {
    {IntervalFigure::Open, OpenOf, -1, false},
    {IntervalFigure::Close, CloseOf, -1, false},
    {IntervalFigure::High, HighOf, -1, false},
    {IntervalFigure::Low, LowOf, -1, false},
    {IntervalFigure::Volume, VolumeOf, -1, false},
    {IntervalFigure::Amount, AmountOf, -1, false},
    {IntervalFigure::QiangDu, QiangDuOf, 5, false},
    {IntervalFigure::ZhangDieFuDu, ChangeOf, -1, false},
    {IntervalFigure::ZhengDangFuDu, RangeOf, -1, false},
    {IntervalFigure::HuanShouLv, TurnoverOf, -1, false},
    {IntervalFigure::ShiChangBiLi, WholeTurnoverOf, -1, false},
    {IntervalFigure::LiangBiFuDu, VolumeRatioOf, -1, false},
    {IntervalFigure::BeginDate, BeginDateOf, -1, true},
    {IntervalFigure::EndDate, EndDateOf, -1, true},
};

static_assert(InKeyOrder(kIntervalRules, &IntervalRule::figure), "the rules are looked up by figure");

} // namespace

FormulaValue& IntervalFigureAnswer(IntervalFigure figure, FormulaValue& result, CExpression* expr,
                                   ExpressionNodeList* args, CalcParam* param, int* ok) {
    const IntervalRule& rule = kIntervalRules[static_cast<int>(figure)];
    if (rule.date && ok)
        *ok = kDateStatus;
    Interval v;
    if (!OpenInterval(v, expr, args, param, rule.defaultTail))
        return SetResultNumber(result, MissingValue);
    return SetResultNumber(result, rule.statistic(v));
}
