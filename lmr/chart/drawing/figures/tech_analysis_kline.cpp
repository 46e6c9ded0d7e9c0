/*
 * Lets the chart's bars act as an indicator and computes the MIKE levels. For the bars, Calculate
 * leads to CalcRange, which takes the price range from the figure, adds margins and then has
 * OnRangeDone mark the lowest and highest bar. Drawing and hit testing are handed to the figure.
 * The MIKE object works the other way round: it fills its own series from the bars passed in and
 * takes nothing from the figure.
 */
#include "lmr/chart/drawing/figures/tech_analysis_kline.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/tables/command_ids.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CTechAnalysisKLine, CTechAnalysisObj)
IMPLEMENT_DYNCREATE(CTechAnalysisMIKE, CTechAnalysisObj)

namespace {

// The chart type of every K-line object: one value for the whole program.
int g_chartType = 0;
constexpr double kTopMargin = 0.12;
constexpr double kBottomMargin = 0.07;
// As the reset argument of CalcRange this value marks the extremes over the range passed in; other
// values mark them over the visible bars.
constexpr int kWholeRange = 2;

} // namespace

CTechAnalysisKLine::CTechAnalysisKLine() {
    m_nKind = 3;
    m_expr.name = "KLINE";
}

int CTechAnalysisKLine::GetChartType() const {
    return g_chartType;
}

// Changes the type for all K-line objects at once, not just this one.
void CTechAnalysisKLine::SetChartType(int type) {
    g_chartType = type;
}

// -1 asks for any type and always matches.
BOOL CTechAnalysisKLine::IsChartType(int type) const {
    return type == -1 || type == g_chartType;
}

void CTechAnalysisKLine::ResetBars() {
    m_lowBar = CDispMaxMinValue{-1, -1.0};
    m_highBar = CDispMaxMinValue{-1, -1.0};
}

// Without bars the range is reset; with a bad range or no figure the earlier range and marks stay.
// The lower margin is taken from the range already widened at the top: for prices 1000 to 1100 the
// maximum becomes 1112 and the minimum 1000 - 112 * 0.07 = 992.16.
void CTechAnalysisKLine::CalcRange(CDrawTechKLine* figure, int first, int end, int reset) {
    if (m_nBars == 0) {
        ResetRange();
        return;
    }
    if (!IsValidRange(first, end) || figure == nullptr)
        return;
    if (reset)
        ResetRange();
    int low = 0;
    m_maxValue = figure->GetPriceRange(first, end, &low);
    m_minValue = low;
    if (m_maxValue != kNoMax)
        m_maxValue += (m_maxValue - m_minValue) * kTopMargin;
    if (m_minValue != kNoMin)
        m_minValue -= (m_maxValue - m_minValue) * kBottomMargin;
    if (reset == kWholeRange)
        OnRangeDone(figure, first, end);
    else
        OnRangeDone(figure, figure->GetFirstVisible(), figure->GetVisibleEnd());
}

// Both marks go back to -1 before the search, so no extreme of an earlier range survives. A bad
// range returns before that and keeps them.
void CTechAnalysisKLine::OnRangeDone(CDrawTechKLine* figure, int first, int end) {
    if (m_nBars == 0) {
        ResetBars();
        return;
    }
    if (!IsValidRange(first, end) || figure == nullptr)
        return;
    ResetBars();
    figure->MarkLocalExtremes(first, end, &m_lowBar, &m_highBar, nullptr);
}

int CTechAnalysisKLine::Calculate(const StockDay*, int first, int end, int* mode, CDrawTechKLine* figure, int) {
    // A cursor pass runs over all bars but changes none: the range stays that of the bars shown, or
    // the scale would spread over the whole history whenever the cursor moves.
    if (mode != nullptr && *mode == 1)
        return 0;
    if (figure != nullptr)
        CalcRange(figure, first, end, 1);
    return 0;
}

void CTechAnalysisKLine::DrawLines(CDC* dc, int unused, CDrawTechKLine* figure, int first, int count) {
    if (figure == nullptr)
        return;
    BarState state;
    // Type 0 means that none was set yet, and candles are drawn.
    state.styleId = g_chartType != 0 ? g_chartType : kCandleChartCommand;
    figure->DrawBars(dc, unused, first, count, &state);
}

CTechAnalysisMIKE::CTechAnalysisMIKE() {
    m_nKind = 5;
    m_expr.name = "MIKE";
    m_pParams = {kDefaultPeriod};
    m_ppBuffers.resize(kSeriesCount);
    std::snprintf(m_szTitle, sizeof m_szTitle, "%s", "MIKE");
}

// Every value goes back to 0, also when the size stays the same. A negative count is taken as 0.
void CTechAnalysisMIKE::SizeBuffers(int n) {
    m_nBars = std::max(n, 0);
    for (std::vector<int>& buffer : m_ppBuffers)
        buffer.assign(static_cast<size_t>(m_nBars), 0);
}

int CTechAnalysisMIKE::Calculate(const StockDay* bars, int first, int end, int*, CDrawTechKLine*, int) {
    // The figure tells the bar count through SetBarCount, which sizes no own series: they follow it here.
    if (m_ppBuffers[kClose].size() != static_cast<size_t>(m_nBars))
        SizeBuffers(m_nBars);
    // The first parameter is a divisor below, so a period of 0 or less ends the calculation with
    // the series unchanged.
    if (bars == nullptr || !IsValidRange(first, end) || m_ppBuffers[kClose].size() < static_cast<size_t>(end) ||
        std::any_of(m_pParams.begin(), m_pParams.end(), [](int p) { return p <= 0; }))
        return 0;
    const long long n = m_pParams[0];
    for (int i = first; i < end; ++i) {
        const size_t at = static_cast<size_t>(i);
        // The window is the n bars before bar i, without bar i itself. With a period of 25, bars 0
        // to 24 get 0 and bar 25 is the first with levels, from bars 0 to 24.
        if (i < n) {
            for (std::vector<int>& buffer : m_ppBuffers)
                buffer[at] = 0;
            continue;
        }
        // Sums in 64 bits: large prices over long periods pass 32 bits.
        long long high = bars[i - n].high;
        long long low = bars[i - n].low;
        long long sum = 0;
        for (long long k = i - n; k < i; ++k) {
            high = std::max<long long>(high, bars[k].high);
            low = std::min<long long>(low, bars[k].low);
            sum += (static_cast<long long>(bars[k].high) + bars[k].low + bars[k].close) / 3;
        }
        // The sums stay multiplied by n until this one division, so a level is cut to a whole
        // number just once. With n = 2, sum 200, high 110 and low 95, the six levels are 105, 115,
        // 125, 90, 85 and 80.
        const auto level = [](long long numerator, long long divisor) { return static_cast<int>(numerator / divisor); };
        m_ppBuffers[kWR][at] = level(2 * sum - n * low, n);
        m_ppBuffers[kMR][at] = level(sum + n * high - n * low, n);
        m_ppBuffers[kSR][at] = level(2 * n * high - n * low, n);
        m_ppBuffers[kWS][at] = level(2 * sum - n * high, n);
        m_ppBuffers[kMS][at] = level(sum - n * high + n * low, n);
        m_ppBuffers[kSS][at] = level(2 * n * low - n * high, n);
        m_ppBuffers[kClose][at] = bars[i].close;
    }
    return kSeriesCount;
}

int CTechAnalysisKLine::HitTest(CDrawTechKLine* figure, int x, int y, int first, int count, DWORD flags,
                                CLineProperty** hitLine) {
    // A hit on the bars returns without writing hitLine; that is left to the line test of the base
    // class.
    if (figure == nullptr || !IsValidRange(first, first + count))
        return -1;
    // A pane in state 1 lets the bars be passed over: only the lines drawn with them are tested.
    const int bar = figure->IsPaneState1() ? -1 : figure->HitTestBars(x, y, first, count, flags);
    return bar != -1 ? bar : CTechAnalysisObj::HitTest(figure, x, y, first, count, flags, hitLine);
}
