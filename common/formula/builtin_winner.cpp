// WINNER: the share of the chip distribution held at or below a price. The distribution is a row of
// float buckets over the price range of all bars; the first bar spreads the whole capital evenly over
// its range, and every later bar lets its volume's share of the capital leave the old distribution
// and places that volume evenly over its own range. The arithmetic is in floats, where the buckets
// are kept, so the answers do not depend on the compiler's choice of precision.
#include "common/formula/builtin_functions.h"
#include "common/formula/builtin_series.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"

#include <algorithm>
#include <vector>

namespace {

// Integer part of a float, held within the int range.
inline long long WholePart(float value) {
    return TruncIndex(static_cast<double>(value));
}

class ChipDistribution {
public:
    // The price grid of the range top..bottom: buckets per price unit and the bucket count.
    ChipDistribution(float top, float bottom, float capital) : m_top(top), m_capital(capital) {
        const float d = top - bottom;
        m_scale = d < 10     ? 100.0f
                  : d < 20   ? 50.0f
                  : d < 40   ? 20.0f
                  : d < 100  ? 10.0f
                  : d < 1000 ? 1.0f
                             : 0.01f;
        m_count = WholePart(d * m_scale + 10.0f);
        m_base = WholePart(bottom * m_scale);
    }
    bool Usable() const { return m_count >= 1 && m_capital > 0; }
    void Allocate() { m_buckets.assign(static_cast<size_t>(m_count), 0.0f); }

    // One bar's turnover; the first bar places the whole capital.
    void Update(float high, float low, float volume, bool first) {
        if (!(volume > 0) || high > m_top)
            return;
        const long long offset = std::max(WholePart(low * m_scale + 0.5f), m_base) - m_base;
        const long long span = WholePart((high - low) * m_scale + 0.5f);
        if (span <= 0)
            return;
        float keep = 1 - volume / m_capital;
        if (keep < 0)
            keep = 0;
        if (keep >= 1)
            return;
        const float share = (first ? m_capital : volume) / static_cast<float>(span);
        for (float& bucket : m_buckets)
            bucket *= keep;
        // Rounding at the top of the range, or a low below the grid, must stay inside the row.
        const long long from = std::clamp(offset, 0LL, m_count);
        const long long to = std::clamp(offset + span, 0LL, m_count);
        for (long long k = from; k < to; ++k)
            m_buckets[static_cast<size_t>(k)] += share;
        const float total = SumTo(m_count - 1);
        if (!(total > 0))
            return;
        const float factor = m_capital / total;
        for (float& bucket : m_buckets)
            bucket *= factor;
    }

    // The share of the capital at or below price, capped at 1.
    double ShareAtOrBelow(float price, float bottom) const {
        if (price > m_top)
            return 1;
        if (price < bottom)
            return 0;
        const float held = SumTo(WholePart(price * m_scale) - m_base);
        return 1 - std::max(0.0f, 1 - held / m_capital);
    }

private:
    float SumTo(long long last) const {
        float sum = 0;
        for (long long k = 0; k <= std::min(last, m_count - 1); ++k)
            sum += m_buckets[static_cast<size_t>(k)];
        return sum;
    }

    float m_top;
    float m_capital;
    float m_scale = 1;
    long long m_count = 0;
    long long m_base = 0;
    std::vector<float> m_buckets;
};

// The highest high and lowest low of all bars, held to the grid's limits.
template <class E> void ChipHighLow(const E* high, const E* low, int n, float& top, float& bottom) {
    double highest = 0, lowest = 90000000;
    for (int i = 0; i < n; ++i) {
        if (!IsMissing(high[i].value))
            highest = std::max(highest, high[i].value);
        if (!IsMissing(low[i].value))
            lowest = std::min(lowest, low[i].value);
    }
    top = static_cast<float>(std::min(highest, 200000.0));
    bottom = static_cast<float>(std::max(lowest, 0.001));
}

} // namespace

// A missing price has no share (and an index, with no capital, no distribution).
template <class P>
FormulaValue& BuiltinWinner(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, P* param,
                            int* ok) {
    WindowCall<1, P> call(result, expr, args, param, ok, false);
    if (!call.ready)
        return result;
    CUODataSource* source = P::GetDataSource(param, expr);
    const auto* high = source->GetSeries(SeriesHigh);
    const auto* low = source->GetSeries(SeriesLow);
    const auto* volume = source->GetSeries(SeriesVolume);
    const int n = source->barCount;
    if (!high || !low || !volume || n <= 0)
        return result;
    const float capital = static_cast<float>(source->GetCapital().value);
    float top, bottom;
    ChipHighLow(high, low, n, top, bottom);
    ChipDistribution chips(top, bottom, capital);
    if (!chips.Usable())
        return result;
    auto* out = MakeResultSeries(param, n);
    if (!out)
        return result;
    chips.Allocate();
    const BuiltinArgOf<P>& price = call.args[0];
    for (int i = 0; i < n; ++i) {
        if (!IsMissing(high[i].value) && !IsMissing(low[i].value) && !IsMissing(volume[i].value))
            chips.Update(static_cast<float>(high[i].value), static_cast<float>(low[i].value),
                         static_cast<float>(volume[i].value), i == 0);
        const double x = price.AtBar(i);
        if (!IsMissing(x))
            out[i].value = FiniteOrMissing(chips.ShareAtOrBelow(static_cast<float>(x), bottom));
    }
    return SeriesAnswer(result);
}

LMR_BUILTIN_FOR_BOTH_EVALUATORS(BuiltinWinner);
