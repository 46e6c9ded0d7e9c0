/*
 * Fills and empties the series of one history day. The point count governs how many elements a
 * copy reads from each source, so it has to be set before the series are handed over.
 */
#include "lmr/chart/trend/trend_history_record.h"

namespace {

template <typename T> void CopyTrendSeries(std::vector<T>& out, const T* source, int count) {
    if (source != nullptr && count > 0)
        out.assign(source, source + count);
}

} // namespace

void TrendHistoryRecord::Init() {
    FreeSeries();
    head = TrendHistoryHead{};
    pointCount = kDayPoints;
}

void TrendHistoryRecord::SetSeries(const Point* pointSource, const LONG* a, const LONG* b, const LONG* c,
                                   const LONG* d, const LONG* e) {
    // Freeing first leaves a series without a source empty instead of holding the former day's
    // values. The sources must therefore not point into this record's own series.
    FreeSeries();
    CopyTrendSeries(points, pointSource, pointCount);
    const LONG* sources[] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i)
        CopyTrendSeries(values[i], sources[i], pointCount);
}

void TrendHistoryRecord::FreeSeries() {
    points.clear();
    points.shrink_to_fit();
    for (std::vector<LONG>& series : values) {
        series.clear();
        series.shrink_to_fit();
    }
}
