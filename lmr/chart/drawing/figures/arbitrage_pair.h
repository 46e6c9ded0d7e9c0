#pragma once
// The two legs of an arbitrage pane and the spread series built from their bars: bar by bar the
// difference or the ratio of the legs' prices, in the first leg's price unit.
#include "common/stock/bar_records.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

class OverlayStockData;

// The pair an arbitrage pane shows; the pane owns it and it owns the legs' holders.
struct ArbitragePair {
    ArbitragePair();
    ~ArbitragePair();
    ArbitragePair(const ArbitragePair&) = delete;
    ArbitragePair& operator=(const ArbitragePair&) = delete;

    // Both holders emptied, so the next answers fill the legs again.
    void ResetLegs();

    std::unique_ptr<OverlayStockData> firstHolder;
    std::unique_ptr<OverlayStockData> secondHolder;
    StockUserInfo firstLeg;
    StockUserInfo secondLeg;
    // "+", "-", "*" or "/"; the spread bars know "-" and "/".
    CString relation;
    int firstReceived = 0;
    int secondReceived = 0;
};

// The legs' prices in their own units; 0 for an operator other than "-" or "/". A result outside
// 32 bits, and a ratio over a price of 0, is the field without a value.
LONG SpreadPrice(LONG first, LONG second, int firstUnit, int secondUnit, const CString& relation);

struct SpreadUnits {
    int first = 1;
    int second = 1;
};

// The spread of every bar of the first leg from its first partner on: a partner is the second
// leg's bar of the same time, else the last partner found.
std::vector<StockDay> BuildSpreadSeries(const OverlayStockData& first, const OverlayStockData& second,
                                        SpreadUnits units, const CString& relation);

// The newest spread bar of bars again from the legs' newest bars; with append a bar the legs have
// moved past (a later day, or a later slot of minutesPerBar minutes) adds one.
void UpdateLastSpreadBar(std::vector<StockDay>* bars, const OverlayStockData& first,
                         const OverlayStockData& second, SpreadUnits units, const CString& relation,
                         int append, int minutesPerBar);
