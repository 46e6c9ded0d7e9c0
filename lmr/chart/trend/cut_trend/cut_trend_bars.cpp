// The minute bars of the trend pane's slots, from which the indicator sub-chart is computed, and the
// minute details that replace them where the server sent one.
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"

#include <algorithm>
#include <array>

// Entries may be null, so callers must skip them as RunFormulas does; compareTrendFigure and the
// overlays are not in this list.
std::array<CDrawTechKLine*, 6> CCutStockTrend::FormulaFigures() const {
    return {trendFigure,       volumeFigure,       indicatorFigure,
            volumeRatioFigure, buySellPowerFigure, totalHoldingFigure};
}

// The result points into minuteBars and dataSource without owning them, so it is built anew for
// each update: an assign to minuteBars, as in DropSurplusDays, can move the array.
SeriesUpdate CCutStockTrend::MinuteBarsUpdate(int count) {
    SeriesUpdate update;
    update.count = count;
    update.bars = minuteBars.data();
    update.source = dataSource.get();
    return update;
}

// Merges the slots from start up to but not including end, which is clamped to pointCount, then
// reloads the source with bars 0 to end, not just the merged ones.
int CCutStockTrend::UpdateMinuteBars(int end, int start) {
    if (minutes.empty() || end <= 0 || start < 0)
        return 0;
    end = std::min(end, pointCount);
    for (int s = start; s < end; ++s) {
        StockDay& bar = minuteBars[static_cast<size_t>(s)];
        const LONG p = minutes[static_cast<size_t>(s)].price;
        bar.date = static_cast<DWORD>(GetSlotTime(s));
        // An open of 0 marks a bar not yet filled. A bar with open 100, high 105 and low 99 that
        // meets price 107 keeps its open and low, while high and close become 107.
        if (bar.open != 0) {
            bar.high = std::max(bar.high, p);
            bar.low = std::min(bar.low, p);
            bar.close = p;
        } else {
            bar.open = bar.high = bar.low = bar.close = p;
        }
        // The slot's volume replaces the bar's instead of adding to it, so merging an unchanged
        // slot twice alters nothing.
        bar.volume = static_cast<DWORD>(minuteVolume[static_cast<size_t>(s)]);
    }
    LoadBarSource(dataSource.get(), minuteBars.data(), end);
    return 1;
}

void CCutStockTrend::ComputeFormulas() {
    if (filledCount <= 0)
        return;
    // Just the newest slot is merged, slot 9 when filledCount is 10, so the earlier bars must be
    // up to date already; ComputeDayFormulas sees to that.
    UpdateMinuteBars(filledCount, std::max(filledCount - 1, 0));
    RunFormulas(0);
}

void CCutStockTrend::RunFormulas(int mode) {
    if (filledCount <= 0)
        return;
    const SeriesUpdate bars = MinuteBarsUpdate(filledCount);
    for (CDrawTechKLine* figure : FormulaFigures())
        if (figure != nullptr)
            figure->UpdateIndicatorData(bars, m_view, mode);
}

void CCutStockTrend::ComputeDayFormulas() {
    UpdateMinuteBars(filledCount, 0);
    ComputeFormulas();
}

void CCutStockTrend::SetMinuteDetails(std::vector<StockDay> records) {
    if (records.empty())
        return;
    // The binary search in ApplyMinuteDetails needs strictly rising dates. The stable sort lets
    // the first received of two valid records with equal dates win: 5, 3, 5 leaves 3 and the first
    // 5.
    std::stable_sort(records.begin(), records.end(),
                     [](const StockDay& a, const StockDay& b) { return a.date < b.date; });
    std::vector<StockDay> kept;
    for (const StockDay& record : records) {
        if (record.date == 0 || record.open == 0 || record.high == 0 || record.low == 0 || record.close == 0)
            continue;
        if (!kept.empty() && record.date <= kept.back().date)
            continue;
        kept.push_back(record);
    }
    minuteDetails = std::move(kept);
    ApplyMinuteDetails();
}

void CCutStockTrend::ApplyMinuteDetails() {
    if (minuteDetails.empty() || minuteBars.empty())
        return;
    const int count = std::min(filledCount, pointCount);
    for (int s = 0; s < count; ++s) {
        const auto at = static_cast<size_t>(s);
        const auto t = static_cast<DWORD>(GetSlotTime(s));
        const auto found = std::lower_bound(minuteDetails.begin(), minuteDetails.end(), t,
                                            [](const StockDay& bar, DWORD time) { return bar.date < time; });
        // A matching detail wins; otherwise a priced slot gives a flat bar and an unpriced one
        // repeats the bar before it. Slot 0 takes its own price even when that is zero, having no
        // bar before it.
        StockDay bar{};
        if (found != minuteDetails.end() && found->date == t) {
            bar = *found;
            bar.amount = 0;
            bar.settlement = 0;
        } else if (s == 0 || minutes[at].price != 0) {
            const LONG p = minutes[at].price;
            bar.open = bar.high = bar.low = bar.close = p;
            bar.volume = static_cast<DWORD>(minuteVolume[at]);
        } else {
            bar = minuteBars[at - 1];
        }
        bar.date = t;
        minuteBars[at] = bar;
    }
    LoadBarSource(dataSource.get(), minuteBars.data(), count);
    if (indicatorFigure != nullptr && count > 0)
        indicatorFigure->UpdateIndicatorData(MinuteBarsUpdate(count), m_view, 0);
}
