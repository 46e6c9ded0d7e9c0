#pragma once
// The bars the formula benchmarks evaluate: 1,000,000 bars, the size of a long minute history.
#include "common/formula/host_records.h"
#include "common/formula/seeded_random_test_support.h"

#include <algorithm>
#include <cstdint>
#include <vector>

constexpr int kBars = 1000000;

// The seed of the benchmarks' random walks (formula_testing::NextSeededRandom): the same bars on every
// machine.
constexpr uint64_t kBenchSeed = 88172645463325252ull;

// A day's bar at the close, with the walks' range around it and a volume from the random number.
inline StockDay BenchBarAt(DWORD date, LONG close, uint64_t random) {
    StockDay bar{};
    bar.date = date;
    bar.open = close - 20;
    bar.high = close + 50;
    bar.low = close - 60;
    bar.close = close;
    bar.volume = 1000 + static_cast<DWORD>(random % 5000);
    return bar;
}

// A random walk of prices with the day's range around each close.
inline std::vector<StockDay> BenchRandomWalk() {
    std::vector<StockDay> bars(kBars);
    uint64_t state = kBenchSeed;
    LONG close = 10000;
    for (int i = 0; i < kBars; ++i) {
        const uint64_t random = formula_testing::NextSeededRandom(state);
        close = std::max<LONG>(1000, close + static_cast<LONG>(random % 201) - 100);
        StockDay& bar = bars[static_cast<size_t>(i)];
        bar = BenchBarAt(20000101u + static_cast<DWORD>(i % 28), close, random);
        bar.amount = static_cast<LONG>(bar.volume) * 10;
    }
    return bars;
}
