/*
 * Turns a list of keys into one 64-bit draw by chaining SplitMix64, and maps draws into ranges.
 */
#include "tools/demo_market/demo_random.h"

uint64_t SplitMix64(uint64_t state) {
    uint64_t z = state + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t DemoDraw(std::initializer_list<uint64_t> keys) {
    uint64_t state = 0x6A09E667F3BCC908ull;
    for (uint64_t key : keys)
        state = SplitMix64(state ^ key);
    return state;
}

int64_t DemoDrawBetween(uint64_t draw, int64_t low, int64_t high) {
    if (high <= low)
        return low;
    // From 3 to 7 the span is 5, so draw 12 gives 3 + 2 = 5.
    const uint64_t span = static_cast<uint64_t>(high - low) + 1;
    return low + static_cast<int64_t>(draw % span);
}
