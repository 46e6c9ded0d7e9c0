// The trend pane's slot series: allocated for a day (or the tick list), and grown when the multi-day
// trend opens an earlier day in front of the held ones.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"

#include <algorithm>

// Sizes the parallel per-slot arrays of the pane so that one index means the same minute in each
// of them. AllocateDaySeries starts afresh with zeroed slots, while GrowSeries enlarges the arrays
// and can open a gap in the middle. Both ask IsSeriesCountRefused before changing anything: past
// kMostDays - 1 days a count must be a multiple of pointsPerDay. Both then pass the new pointCount
// on to the line maps and figures.
BOOL CCutStockTrend::IsSeriesCountRefused(int count) const {
    const int day = std::max(pointsPerDay, 1);
    return count > (kMostDays - 1) * day && count % day != 0;
}

// Returns pointers to the members, so callers resize them in place. An int series listed here
// takes part in both allocation and growth.
std::vector<std::vector<int>*> CCutStockTrend::DaySeries() {
    return {&minuteVolume, &minuteAvgPrice, &minuteVolumeRatio, &minuteBuyPower, &minuteSellPower, &minuteHolding};
}

void CCutStockTrend::AllocateDaySeries(int count) {
    count = std::max(count, 0);
    // A refused count returns before filledCount or any array is touched, so the old series stays
    // usable.
    if (IsSeriesCountRefused(count))
        return;
    filledCount = 0;
    pointCount = count;
    // The day heads go too, so a caller has to add them after allocating.
    dayHeads.clear();
    const auto n = static_cast<size_t>(pointCount);
    minutes.assign(n, TrendMinuteRecord{0, 0, 0});
    for (std::vector<int>* series : DaySeries())
        series->assign(n, 0);
    minuteBars.assign(n, StockDay{});
    lineMap.ResizeAll(pointCount);
    compareLineMap.ResizeAll(pointCount);
    for (CUODrawObj* object : m_arFigures)
        static_cast<CDrawTechKLine*>(object)->SetDataCount(pointCount);
}

namespace {

// The series grown to count slots: the first `at` kept, the rest behind an opening of add slots when
// moved, else dropped.
template <typename T>
void TrendSeriesGrow(std::vector<T>* series, size_t count, size_t at, size_t add, bool move) {
    std::vector<T> grown(count, T{});
    const size_t head = std::min({at, series->size(), count});
    std::copy_n(series->begin(), head, grown.begin());
    if (move && head < series->size()) {
        // With at 0, add 241 and 241 old slots, dest is 241: the old values land in slots 241 to
        // 481 and slots 0 to 240 stay zero.
        const size_t dest = std::min(head + add, count);
        const size_t tail = std::min(series->size() - head, count - dest);
        std::copy_n(series->begin() + static_cast<std::ptrdiff_t>(head), tail,
                    grown.begin() + static_cast<std::ptrdiff_t>(dest));
    }
    series->swap(grown);
}

} // namespace

void CCutStockTrend::GrowSeries(int add, int need, int at, int keep) {
    // Growth also happens when the need exactly fills the series: 240 filled, 1 needed and 241
    // slots is not below the limit.
    if (filledCount + need < pointCount || add < 1 || IsSeriesCountRefused(pointCount + add))
        return;
    pointCount += add;
    const auto count = static_cast<size_t>(pointCount);
    const auto filled = static_cast<size_t>(std::max(filledCount, 0));
    const bool atEnd = at < 0;
    const size_t from = atEnd ? filled : static_cast<size_t>(at);
    const auto grow = [&](auto* series, bool move) {
        TrendSeriesGrow(series, count, from, static_cast<size_t>(add), !atEnd && move);
    };
    grow(&minutes, keep != 0);
    // The holdings behind the opening move even when keep is 0; the other int series then lose
    // what lay there. With a negative at nothing is moved, since the opening starts at the filled
    // end.
    for (std::vector<int>* series : DaySeries())
        grow(series, keep != 0 || series == &minuteHolding);
    minuteBars.assign(count, StockDay{});
    lineMap.ResizeAll(pointCount);
    compareLineMap.ResizeAll(pointCount);
    for (CUODrawObj* object : m_arFigures)
        static_cast<CDrawTechKLine*>(object)->SetDataCount(pointCount);
    RedrawPane();
}

