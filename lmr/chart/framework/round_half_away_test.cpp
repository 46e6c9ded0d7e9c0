/*
 * Checks halves and their near neighbours on both sides of zero.
 */
#include "lmr/chart/framework/round_half_away.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundHalfAwayTest, HalvesGoAwayFromZero) {
    // 1e10 + 0.5 is exact in a double, so it is a true half.
    const struct {
        double value;
        double rounded;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2},  {-2.49, -2},
                 {0, 0},   {0.5, 1},   {-0.5, -1}, {1e10 + 0.5, 1e10 + 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfAway(c.value), c.rounded) << c.value;
}

} // namespace
