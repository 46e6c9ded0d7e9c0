/*
 * Checks the day count that stands in without a positive setting.
 */
#include "lmr/chart/drawing/figures/chart_icons.h"

#include <gtest/gtest.h>

TEST(ChartIconsTest, MultiDayCountFallsBackToTen) {
    EXPECT_EQ(10, GetMultiDayCount());
}
