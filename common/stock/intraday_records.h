#pragma once
// The intraday records of the quote answers and the intraday file: a trade of the tick lists and a
// minute of the day's trend. Both are sent and stored, so their layout is fixed.
#include "platform/base/win_types.h"

#pragma pack(push, 1)
// One trade.
struct StockTick {
    // Minute index of the trading day (0 at the first minute).
    WORD minute;
    BYTE kind;
    signed char second;
    // Price units.
    LONG price;
    // Cumulative volume of the day.
    DWORD volume;
    LONG bid;
    LONG ask;
    // Trades of the day (open interest for futures).
    DWORD count;
};

// One minute of the day's trend in the intraday file; each trend answer sends some of its fields.
struct TrendMinute {
    LONG price;
    // Cumulative volume of the day.
    DWORD volume;
    LONG unused8;
    LONG buyPower;
    LONG sellPower;
    // Total holding (futures).
    LONG holding;
    // An index's rising, falling and unchanged issues.
    SHORT rising;
    SHORT falling;
    SHORT even;
    SHORT unused30;
    LONG lead;
};
#pragma pack(pop)
static_assert(sizeof(StockTick) == 24);
static_assert(sizeof(TrendMinute) == 36);
