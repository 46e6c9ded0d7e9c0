#pragma once
// One round trip in a futures contract: margins, fee, values, net profit and its rate, the
// break-even closing price and the two target prices, each kept in single precision before the
// next step uses it, as the calculator shows them.
#include "lmr/tools/trading/futures_calc_settings.h"

struct FuturesCalcValues {
    // Inputs.
    float openPrice = 0;
    float closePrice = 0;
    float hands = 0;
    // Results.
    float openMargin = 0;
    float closeMargin = 0;
    float fee = 0;
    float openValue = 0;
    float closeValue = 0;
    float profit = 0;
    float profitRate = 0;
    float breakEven = 0;
    float minProfitPrice = 0;
    float maxLossPrice = 0;
};

// Fills the results for the variety and the settings' direction and targets. No hands give no
// break-even price: false, and nothing changes. Without margin or fee the rate is 0.
bool CalculateFutures(const CFSItem& item, const FuturesCalcSettings& settings, FuturesCalcValues* values);
