/*
 * Checks that a history record copies the series it is given over all 241 points, leaves a series
 * without a source empty, and drops what it held when a later call brings no sources.
 */
#include "lmr/chart/trend/trend_history_record.h"

#include <gtest/gtest.h>

TEST(TrendHistoryRecordTest, SeriesAreCopiedForTheDaysPointsAndFreed) {
    TrendHistoryRecord record;
    record.Init();
    EXPECT_EQ(241, record.pointCount);
    std::vector<TrendHistoryRecord::Point> points(241);
    // The last byte of the last point shows that the copy reaches the very end.
    points[240][9] = 7;
    std::vector<LONG> prices(241, 5);
    record.SetSeries(points.data(), prices.data(), nullptr, prices.data(), nullptr, nullptr);
    ASSERT_EQ(241u, record.points.size());
    EXPECT_EQ(7, record.points[240][9]);
    EXPECT_EQ(241u, record.values[0].size());
    EXPECT_TRUE(record.values[1].empty());
    EXPECT_EQ(5, record.values[2][240]);
    record.SetSeries(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(record.points.empty());
    EXPECT_TRUE(record.values[0].empty());
}
