#pragma once
// The bars the formula benchmarks evaluate: 1,000,000 bars, the size of a long minute history.
#include "common/formula/host_records.h"

#include <algorithm>
#include <cstdint>
#include <vector>

constexpr int kBars = 1000000;

// A random walk of prices with the day's range around each close.
inline std::vector<StockDay> BenchRandomWalk() {
    std::vector<StockDay> bars(kBars);
    uint64_t state = 88172645463325252ull;
    LONG close = 10000;
    for (int i = 0; i < kBars; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        close = std::max<LONG>(1000, close + static_cast<LONG>(state % 201) - 100);
        StockDay& bar = bars[static_cast<size_t>(i)];
        bar.date = 20000101u + static_cast<DWORD>(i % 28);
        bar.open = close - 20;
        bar.high = close + 50;
        bar.low = close - 60;
        bar.close = close;
        bar.volume = 1000 + static_cast<DWORD>(state % 5000);
        bar.amount = static_cast<LONG>(bar.volume) * 10;
    }
    return bars;
}
