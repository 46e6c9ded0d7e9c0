#pragma once
// One day of minute series of a trend pane: the points and five value series, each as long as the
// record's point count.
#include "platform/base/win_types.h"

#include <array>
#include <vector>

struct TrendHistoryRecord {
    static constexpr SHORT kDayPoints = 241;
    static constexpr int kPointSize = 10;
    using Point = std::array<BYTE, kPointSize>;

    // Zeroes the record; a day has 241 points.
    void Init();
    // Frees the series and copies in each source that is given, point count elements long.
    void SetSeries(const Point* points, const LONG* a, const LONG* b, const LONG* c, const LONG* d,
                   const LONG* e);
    void FreeSeries();

    SHORT pointCount = 0;
    std::vector<Point> points;
    std::vector<LONG> values[5];
};
