// Bar indexes and time keys of the figure's bars for the drawing lines, whose anchors hold time
// keys as doubles: the figure's own date lookups, with keys outside the bars answered first.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include "common/stock/bar_records.h"

#include <cmath>

int CDrawTechKLine::TimeToIndex(double key, int* index) {
    if (bars == nullptr || dataCount <= 0 || !(key >= bars[0].date))
        return 0;
    if (key > bars[dataCount - 1].date) {
        *index = dataCount - 1;
        return -2;
    }
    // A key between two bars belongs to the later one.
    return FindBarByDate(static_cast<DWORD>(std::ceil(key)), index);
}

int CDrawTechKLine::IndexToTime(int index, double* key) {
    DWORD date = 0;
    const int found = GetBarDate(index, &date);
    if (found != 0)
        *key = date;
    return found;
}
