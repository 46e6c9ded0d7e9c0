#pragma once
// The check shortly before a market opens on the next trading day, when the program re-initialises
// its market data. A market's window opens 8 minutes before its first session of the next trading
// day (15 minutes for the 0x5190 market) and lasts 2 minutes; Saturdays and Sundays never match.
#include "common/stock/code_info.h"

#include <cstdint>
#include <vector>

// What the check reads of one market.
struct PreOpenMarket {
    WORD market = 0;     // masked with 0xFFF0
    LONG tradeDate = 0;  // YYYYMMDD of the current trading day
    SHORT firstOpen = 0; // minute of the day its first session opens
    SHORT minuteOfDay = 0;
};

// True when the local time of the seconds lies inside a market's window.
bool IsInPreOpenWindow(int64_t nowSeconds, const std::vector<PreOpenMarket>& markets);
// The markets of the instruments as their descriptors describe them; instruments without a
// descriptor or kind entry are skipped.
std::vector<PreOpenMarket> DescribePreOpenMarkets(const std::vector<CodeInfo>& stocks);
// One instrument per market (market word & 0xFFF0), the first of each.
void AddPreOpenStock(std::vector<CodeInfo>& list, const CodeInfo& code);
