/*
 * Checks the capacity limits of the signal arrays, the deep copy of a request and the bars per day
 * of each period.
 */
#include "common/tradetest/exch_calc_request.h"

#include "common/formula/formula_value.h"

#include <gtest/gtest.h>

namespace {

TEST(ExchSignalArraysTest, SeriesAreCheckedAgainstTheCapacity) {
    TExchSignalArrays arrays;
    EXPECT_FALSE(arrays.IsValid());
    ASSERT_TRUE(arrays.Allocate(3));
    FormulaValue values[4] = {1.0, 2.0, 3.0, 4.0};
    // Four values exceed the capacity of 3, so the call is refused and the count stays 0.
    EXPECT_EQ(arrays.SetSeries(values, 4, 1), 0);
    EXPECT_EQ(arrays.counts[1], 0);
    EXPECT_EQ(arrays.SetSeries(values, 3, 1), 1);
    EXPECT_EQ(arrays.SetSeries(values + 1, 2, 7), 1); // anything else is line 1
    EXPECT_EQ(arrays.counts[0], 2);
    // The series began at values + 1, so entry 1 holds the third value, 3.0.
    EXPECT_EQ(arrays.lines[0][1].value, 3.0);
    EXPECT_EQ(arrays.SetSeries(nullptr, 1, 2), 0);
    EXPECT_TRUE(arrays.IsValid());

    TExchSignalArrays copy;
    ASSERT_EQ(copy.CopyFrom(&arrays), 1);
    EXPECT_EQ(copy.capacity, 3);
    EXPECT_EQ(copy.counts[1], 3);
    EXPECT_EQ(copy.lines[1][2].value, 3.0);
    EXPECT_EQ(copy.CopyFrom(nullptr), 0);
    EXPECT_FALSE(TExchSignalArrays().Allocate(0));
    EXPECT_FALSE(TExchSignalArrays().Allocate(kMaxSignalCapacity + 1));
}

TEST(ExchCalcRequestTest, ACopyOwnsItsBarsAndSeries) {
    StockDay bars[2] = {};
    bars[1].close = 1234;
    TExchCalcRequest request;
    request.barCount = 5;
    request.lineName2 = "MA5";
    // The bars live on the stack and the request merely borrows them, so its ownership flag stays
    // false and its destructor leaves them alone.
    request.dayRecords = bars;
    request.dayRecordCount = 2;
    request.signals = new TExchSignalArrays;
    request.signals->Allocate(5);
    FormulaValue ones[2] = {1.0, 1.0};
    request.signals->SetSeries(ones, 2, 0);

    TExchCalcRequest copy(request);
    // A different address shows that the copy holds its own bars, which its destructor deletes.
    ASSERT_NE(copy.dayRecords, bars);
    EXPECT_EQ(copy.dayRecordCount, 2);
    EXPECT_EQ(copy.dayRecords[1].close, 1234);
    EXPECT_EQ(copy.lineName2, "MA5");
    ASSERT_NE(copy.signals, nullptr);
    EXPECT_EQ(copy.signals->counts[0], 2);
    request.Release(0); // the bars are the caller's
    EXPECT_EQ(request.signals, nullptr);
}

TEST(ExchCalcRequestTest, BarsPerDayFollowThePeriod) {
    const int expected[] = {240, 48, 16, 8, 4, 1, 1, 1};
    for (int period = 1; period <= 8; ++period)
        EXPECT_EQ(BarsPerDayOfPeriod(period), expected[period - 1]) << period;
}

} // namespace
