// Bar indexes and time keys of the figure's bars, which are held in time order.
#include "lmr/chart/draw_tech_kline.h"

#include "common/stock/bar_records.h"

#include <algorithm>

// Finds the first bar at or after key by binary search. For dates 10, 20 and 30, key 15 gives
// index 1 and result 1, key 35 gives index 2 and -2, and key 5 gives 0 with *index untouched.
int CDrawTechKLine::TimeToIndex(double key, int* index) const {
    // The negated comparison also turns away a NaN key.
    if (bars == nullptr || dataCount <= 0 || !(key >= bars[0].date))
        return 0;
    const StockDay* end = bars + dataCount;
    const StockDay* found = std::lower_bound(static_cast<const StockDay*>(bars), end, key, [](const StockDay& bar, double t) { return bar.date < t; });
    if (found == end) {
        *index = dataCount - 1;
        return -2;
    }
    *index = static_cast<int>(found - static_cast<const StockDay*>(bars));
    return 1;
}

// An index outside the bars gives the nearest end's date, with 1 for before, 3 for past and 2 for
// a bar inside.
int CDrawTechKLine::IndexToTime(int index, double* key) const {
    if (bars == nullptr || dataCount <= 0)
        return 0;
    if (index < 0) {
        *key = bars[0].date;
        return 1;
    }
    if (index >= dataCount) {
        *key = bars[dataCount - 1].date;
        return 3;
    }
    *key = bars[index].date;
    return 2;
}
