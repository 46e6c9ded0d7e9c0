#pragma once
// The kinds of instrument the demo markets hold and what each kind decides: how far a day moves
// and between which limits, how the live walk steps, which trading sessions make up its day, and in
// which units its volumes and amounts are counted.
#include "common/stock/bourse_info.h"
#include "platform/base/win_types.h"

#include <vector>

enum class DemoClass {
    // Shanghai and Shenzhen A shares and their market indexes.
    ExchangeStock,
    ExchangeIndex,
    // The Shanghai block indexes (kind 14), each over the members of one system block.
    BlockIndex,
    // Commodity futures contracts and the continuous contract of each commodity, and the same of the
    // stock-index future, which keeps the exchange's sessions.
    Future,
    IndexFuture,
    HongKongStock,
    HongKongIndex,
    // Currency pairs and precious metals, quoted with a bid and an ask.
    Forex,
};

struct DemoClassTraits {
    // The widest close-to-close move of a day, in thousandths.
    int dayMovePerMille;
    // The day's price limits either side of the reference, in thousandths; 0 for none.
    int limitPerMille;
    // The live walk moves by the previous close over this, at least by the tick.
    int stepDivisor;
    LONG tick;
    // Dividends and bonus shares.
    bool exRights;
    // The trading sessions of the day, minutes since midnight.
    const std::vector<TradingPeriod>* sessions;
};

const DemoClassTraits& DemoTraitsOf(DemoClass cls);

// A price on the class's tick: the nearest one, or the nearest inside a limit (at or below an upper
// limit, at or above a lower one). Exchange shares trade in whole fen, as their quotes show them.
LONG DemoNearestTick(DemoClass cls, LONG price);
LONG DemoTickAtOrBelow(DemoClass cls, LONG price);
LONG DemoTickAtOrAbove(DemoClass cls, LONG price);

// The points of a day: the opening point and one for every trading minute.
int DemoDayPointsOf(DemoClass cls);
// Minutes since midnight at a point of the day.
int DemoPointClockOf(DemoClass cls, int point);
// The point of the day a clock minute (minutes since midnight) falls in: the last whose minute has
// begun, the opening point before the first session and the last point after the close.
int DemoPointAtClock(DemoClass cls, int minuteOfDay);

// Whether the class is counted over other instruments rather than walked itself.
bool IsDemoIndexClass(DemoClass cls);
// Whether the class trades contracts with open interest and a settlement price.
bool IsDemoFutureClass(DemoClass cls);
// The Hong Kong stocks and their index: their ticks carry a trade type where others count trades.
bool IsDemoHongKongClass(DemoClass cls);
// Whether the walk, the day paths and the bars count the class's volume in hands of 100 shares: the
// shares and indexes of the exchanges; the others count their own units.
bool DemoCountsHands(DemoClass cls);
// A volume of the demo's count as the quote, trend and trade records of the class carry it, and the
// five-day volume of its code table: shares for the classes counted in hands, as every reader of
// those takes them.
DWORD DemoRecordVolume(DemoClass cls, DWORD volume);
