#pragma once
// One day of minute series of a trend pane: the points and five value series, each as long as the
// record's point count.
#include "platform/base/win_types.h"

#include <array>
#include <vector>

#pragma pack(push, 1)
// The head of a day as the history-day answers carry it: the date (YYYYMMDD) first, then the previous
// close, then the day's further figures.
struct TrendDayHeader {
    LONG date;
    LONG prevClose;
    BYTE rest[116];
};
// The stored head of a history record: the day header and the record's own fields after it.
struct TrendHistoryHead {
    TrendDayHeader day;
    BYTE reserved[24];
};
#pragma pack(pop)
static_assert(sizeof(TrendDayHeader) == 124);
static_assert(sizeof(TrendHistoryHead) == 148);

struct TrendHistoryRecord {
    static constexpr SHORT kDayPoints = 241;
    static constexpr int kPointSize = 10;
    using Point = std::array<BYTE, kPointSize>;

    // Zeroes the record, head included; a day has 241 points.
    void Init();
    // Frees the series and copies in each source that is given, point count elements long.
    void SetSeries(const Point* points, const LONG* a, const LONG* b, const LONG* c, const LONG* d,
                   const LONG* e);
    void FreeSeries();

    TrendHistoryHead head{};
    SHORT pointCount = 0;
    std::vector<Point> points;
    std::vector<LONG> values[5];
};
