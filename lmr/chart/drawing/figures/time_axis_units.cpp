/*
 * Picks the time-axis step from the market code first and, where that does not settle it, from the
 * session length in the market table.
 */
#include "lmr/chart/drawing/figures/time_axis_units.h"

#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"

int GetTimeGridStep(const StockUserInfo* stock) {
    if (stock == nullptr)
        return 30;
    // Only the top four bits count: 0x1101 and 0x8100 are settled here without a table lookup.
    const WORD marketClass = stock->code.market & 0xF000;
    if (marketClass == 0x1000)
        return 30;
    if (marketClass == 0x8000)
        return 240;
    const MarketKindEntry* entry = GetMarketTypeEntry(stock->code.market);
    const int minutes = entry == nullptr ? 0 : entry->totalMinutes;
    if (minutes <= 0 || (minutes <= 240 && minutes % 30 == 0))
        return 30;
    if (minutes <= 240 && minutes % 35 == 0)
        return 35;
    // A session shorter than an hour would give no step at all, and the grid divides by it.
    const int step = (minutes + 1) / 60 * 10;
    // Whole hours are counted before the scaling: 270 minutes give 271 / 60 = 4 and a step of 40,
    // while 50 give 0 and fall back to 30.
    return step > 0 ? step : 30;
}

int GetVolumeDivisor(int kind) {
    const bool thousands = kind == 0 || (kind >= 2 && kind <= 11) || kind == 22 || kind == 23 || kind == 26;
    return thousands ? 1000 : 1;
}
