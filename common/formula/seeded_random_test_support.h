#pragma once
// The seeded random numbers (xorshift) that tests make their bars from: the same bars on every
// machine and every run.
#include <cstdint>

namespace formula_testing {

// The number after state, which becomes it.
inline uint64_t NextSeededRandom(uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

} // namespace formula_testing
