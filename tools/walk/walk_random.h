#pragma once
// The walk's dice: splitmix64 from the seed, with its own ways to a range, so that one seed gives
// the same walk with every compiler and library (the standard distributions differ between them).
#include <cstddef>
#include <cstdint>
#include <vector>

class WalkRandom {
public:
    explicit WalkRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; 0 when n is 0.
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
    bool Percent(int chance) { return static_cast<int>(Below(100)) < chance; }
    // The index of a weight, each index as likely as its weight; 0 when all are 0.
    size_t Weighted(const std::vector<int>& weights) {
        int total = 0;
        for (int weight : weights)
            total += weight;
        int pick = static_cast<int>(Below(static_cast<size_t>(total)));
        for (size_t i = 0; i < weights.size(); ++i) {
            if (pick < weights[i])
                return i;
            pick -= weights[i];
        }
        return 0;
    }

private:
    uint64_t state_;
};
