/*
 * Checks IsServerPeriod with the capability bit clear and then set, for listed and unlisted
 * multiples and for a unit without a list.
 */
#include "common/store/server_capability.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerPeriodTest, OnlyWithTheCapabilityBitAndOnlyTheStandardMultiples) {
    ServerCapabilityWord = 0;
    EXPECT_EQ(0, IsServerPeriod(16, 90)) << "bit clear";
    ServerCapabilityWord = kServerServesStandardPeriods;
    const struct {
        WORD unit;
        int multiple;
        int served;
    } cases[] = {{16, 90, 1}, {16, 360, 1}, {16, 2, 0},  {48, 12, 1}, {48, 36, 0},
                 {192, 1, 1}, {192, 0, 1},  {192, 3, 0}, {224, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.served, IsServerPeriod(c.unit, c.multiple)) << c.unit << " " << c.multiple;
    // The word is shared by the whole process, so it is cleared for tests that run later.
    ServerCapabilityWord = 0;
}

} // namespace
