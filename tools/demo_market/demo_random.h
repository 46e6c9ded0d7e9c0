#pragma once
// The demo market's one random source: SplitMix64, keyed by the values that name a draw (seed,
// instrument, day or step), so every value depends only on its key and never on the order of the
// draws, the clock or the library version.
#include <cstdint>
#include <initializer_list>

// The SplitMix64 output that follows state.
uint64_t SplitMix64(uint64_t state);

// A draw named by its keys: each key is mixed in turn.
uint64_t DemoDraw(std::initializer_list<uint64_t> keys);

// A value in [low, high] from a draw; high below low gives low.
int64_t DemoDrawBetween(uint64_t draw, int64_t low, int64_t high);
