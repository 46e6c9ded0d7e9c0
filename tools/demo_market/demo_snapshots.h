#pragma once
// The trade date's order-book snapshots of a stock, one at each trade of the day, as the "tend"
// block file (".bso") keeps them and the snapshot answer (0x0602) sends them.
#include "tools/demo_market/demo_model.h"

#include <vector>

#pragma pack(push, 1)
// One snapshot: the trade, and the five best bids and asks around it.
struct SnapshotRecord {
    // Minute index of the trading day.
    WORD time;
    // Shares per trading hand; 0 means 100.
    WORD hand;
    // Shares traded in the day up to this snapshot.
    DWORD volume;
    // Price units.
    LONG price;
    LONG previousClose;
    struct Level {
        LONG price;
        DWORD volume;
    };
    Level bids[5];
    Level asks[5];
};
#pragma pack(pop)
static_assert(sizeof(SnapshotRecord) == 96);

// The snapshots of the stock's bar on the trade date.
std::vector<SnapshotRecord> DemoDaySnapshots(const DemoModel& model, int instrument, const StockDay& bar);
