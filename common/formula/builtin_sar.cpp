// The parabolic stop-and-reverse SAR and its one-sided forms SARRISE and SARFALL. One pass over the
// bars: the stop follows the previous bar's high (rising) or low (falling) by a factor that grows by
// one step on every bar the trend lasts, up to the limit, and a bar that breaks through it reverses
// the trend to the extreme of the trend's bars.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

#include <algorithm>

namespace {

// The flag words SAR leaves on its elements for the two directions.
constexpr LONG kSarRisingFlags = 255;
constexpr LONG kSarFallingFlags = 65280;

// The highest high (or lowest low) of the present elements of bars from..to; the missing marker
// when none is present.
double SarExtreme(const FormulaValue* series, long long from, long long to, bool highest) {
    double best = MissingValue;
    for (long long k = std::max(from, 0LL); k <= to; ++k) {
        const double v = series[k].value;
        if (!IsMissing(v) && (IsMissing(best) || (highest ? v > best : v < best)))
            best = v;
    }
    return best;
}

struct SarState {
    long double sar = 0;
    int direction = 1;
    long long steps = 0;
    float increment = 0;
    float previousHigh = 0;
    float previousLow = 0;
};

// The start bar: the trend rises when the stop one step above the earlier lows still lies under
// this bar's low.
void StartSar(SarState& s, const FormulaValue* high, const FormulaValue* low, long long i, float step) {
    const double maxHigh = SarExtreme(high, 0, i - 1, true);
    const double minLow = SarExtreme(low, 0, i - 1, false);
    s.previousHigh = static_cast<float>(high[i - 1].value);
    s.previousLow = static_cast<float>(low[i - 1].value);
    const long double r = minLow + step * (high[i - 1].value - minLow);
    if (r > minLow && low[i].value >= r) {
        s.direction = 1;
        s.sar = r;
    } else {
        s.direction = -1;
        s.sar = std::max(maxHigh, high[i].value);
    }
}

void StepSar(SarState& s, const FormulaValue* high, const FormulaValue* low, long long i, float step,
             float largest) {
    s.increment = s.steps == 0 ? 0 : std::min(s.increment, largest);
    const float factor = step + s.increment;
    if (s.direction > 0) {
        const long double r = s.sar + factor * (s.previousHigh - s.sar);
        if (r > s.sar && r <= low[i].value) {
            s.sar = r;
            ++s.steps;
            s.increment = factor;
        } else {
            s.sar = SarExtreme(high, i - s.steps, i, true);
            s.direction = -1;
            s.increment = 0;
            s.steps = 0;
        }
    } else {
        const long double r = s.sar + factor * (s.previousLow - s.sar);
        if (r < s.sar && r >= high[i].value) {
            s.sar = r;
            ++s.steps;
            s.increment = factor;
        } else {
            s.sar = SarExtreme(low, i - s.steps, i, false);
            s.direction = 1;
            s.increment = 0;
            s.steps = 0;
        }
    }
    s.previousHigh = static_cast<float>(high[i].value);
    s.previousLow = static_cast<float>(low[i].value);
}

} // namespace

// N is the start bar (below 1 the first bar that has one before it); a fractional one has no start
// bar, and the bars after it step on from the resting state. A missing argument makes the call 0.
template <SarForm Form>
FormulaValue& BuiltinSar(FormulaValue& result, CExpression* expr, ExpressionNodeList* list, CalcParam* param,
                         int* ok) {
    if (!HasArgs(result, list, 3, ok))
        return result;
    WindowCall<3> call(result, expr, list, param, ok, false);
    if (!call.ready)
        return result;
    for (const BuiltinArg& arg : call.args) {
        if (IsMissing(arg.number)) {
            if (ok)
                *ok = -1;
            return SetResultNumber(result, 0);
        }
    }
    const float step = static_cast<float>(call.args[1].number / 100);
    const float limit = static_cast<float>(call.args[2].number / 100);
    const float largest = limit - step;
    CUODataSource* source = CalcParam::GetDataSource(param, expr);
    const FormulaValue* high = source->GetSeries(SeriesHigh);
    const FormulaValue* low = source->GetSeries(SeriesLow);
    if (!high || !low)
        return result;
    const int n = source->barCount;
    FormulaValue* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    const double start = std::max(call.args[0].number, 1.0);
    SarState s;
    for (long long i = 0; i < n; ++i) {
        const double bar = static_cast<double>(i);
        if (bar < start)
            continue;
        if (bar == start)
            StartSar(s, high, low, i, step);
        else
            StepSar(s, high, low, i, step, largest);
        const bool rising = s.direction > 0;
        if (Form == SarForm::Rise ? !rising : Form == SarForm::Fall ? rising : false)
            continue;
        out[i].value = FiniteOrMissing(static_cast<double>(s.sar));
        if (Form == SarForm::Both)
            out[i].flags = rising ? kSarRisingFlags : kSarFallingFlags;
    }
    if (ok)
        *ok = -1;
    return SeriesAnswer(result);
}

template FormulaValue& BuiltinSar<SarForm::Both>(FormulaValue&, CExpression*, ExpressionNodeList*, CalcParam*,
                                                 int*);
template FormulaValue& BuiltinSar<SarForm::Rise>(FormulaValue&, CExpression*, ExpressionNodeList*, CalcParam*,
                                                 int*);
template FormulaValue& BuiltinSar<SarForm::Fall>(FormulaValue&, CExpression*, ExpressionNodeList*, CalcParam*,
                                                 int*);
