#include "common/stock/minute_axis.h"

#include "common/stock/bourse_test_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string AxisTimeText(WORD market, int index, BOOL clamp = FALSE) {
    CTime time;
    if (!MinuteIndexToTime(time, market, index, clamp))
        return "none";
    return static_cast<LPCSTR>(time.Format("%Y-%m-%d %H:%M"));
}

// A night market of its own key, trading from 21:00 past midnight and in three day sessions.
void RegisterNightMarket(WORD key, LONG tradeDate) {
    std::vector<DemoKind> kinds = DemoFuturesKinds();
    kinds[0].market = key;
    CUOBourseInfo* market = BuildDemoMarket(key, "夜盘", kinds);
    market->tradeDate = tradeDate;
    RegisterBourseInfo(market);
}

class MinuteAxisTest : public DemoMarketsTest {};

TEST_F(MinuteAxisTest, IndexesOfTheExchangeDay) {
    EXPECT_EQ("2024-01-05 09:30", AxisTimeText(0x1101, 0));
    EXPECT_EQ("2024-01-05 11:30", AxisTimeText(0x1101, 120));
    EXPECT_EQ("2024-01-05 13:01", AxisTimeText(0x1101, 121));
    EXPECT_EQ("2024-01-05 15:00", AxisTimeText(0x1101, 235, TRUE)) << "the last ten minutes clamp to the end";
    EXPECT_EQ("2024-01-05 14:55", AxisTimeText(0x1101, 235));
    EXPECT_EQ("none", AxisTimeText(0x1101, 241));
    EXPECT_EQ("none", AxisTimeText(0x3100, 0)) << "no descriptor";
}

TEST_F(MinuteAxisTest, NightSessionsMoveToTheirCalendarDay) {
    RegisterNightMarket(0x5900, 20240105);
    EXPECT_EQ("2024-01-05 22:00", AxisTimeText(0x5900, 60)) << "group A, Friday night";
    EXPECT_EQ("2024-01-06 09:30", AxisTimeText(0x5900, 360)) << "inside the second period: one day on";
    EXPECT_EQ("2024-01-08 13:45", AxisTimeText(0x5900, 480)) << "after the second period: Monday";
    RegisterNightMarket(0x4180, 20240105);
    EXPECT_EQ("2024-01-08 13:45", AxisTimeText(0x4180, 480)) << "group B, Friday";
    EXPECT_EQ("2024-01-05 00:30", AxisTimeText(0x4180, 210));
    GetBourseInfo(0x4000)->tradeDate = 20240104;
    EXPECT_EQ("2024-01-04 21:00", AxisTimeText(0x4000, 0));
    EXPECT_EQ("2024-01-05 00:30", AxisTimeText(0x4000, 210)) << "past midnight on a Thursday";
    EXPECT_EQ("2024-01-05 13:45", AxisTimeText(0x4000, 480));
}

TEST_F(MinuteAxisTest, ClockTimesToIndexes) {
    EXPECT_EQ(0, ClockTimeToMinuteIndex(0x1101, 930));
    EXPECT_EQ(60, ClockTimeToMinuteIndex(0x1101, 1030));
    EXPECT_EQ(150, ClockTimeToMinuteIndex(0x1101, 1330));
    EXPECT_EQ(0, ClockTimeToMinuteIndex(0x1101, 1200)) << "in no period";
    EXPECT_EQ(41, ClockTimeToMinuteIndex(0x8000, 2500)) << "2500 is read as 0041";
    EXPECT_EQ(0, ClockTimeToMinuteIndex(0x3100, 930));
}

TEST_F(MinuteAxisTest, TwoPeriodFormsOfTheDayMarkets) {
    const struct {
        int minute;
        int index;
    } toIndex[] = {{500, 0},   {570, 0},   {600, 30},  {720, 120},
                   {780, 120}, {800, 140}, {900, 240}, {1000, 240}};
    for (const auto& c : toIndex)
        EXPECT_EQ(c.index, ClockMinuteToIndex(0x1101, c.minute)) << c.minute;
    EXPECT_EQ(600, IndexToClockMinute(0x1101, 30));
    EXPECT_EQ(781, IndexToClockMinute(0x1101, 121));
    int nextDay = 0;
    EXPECT_EQ(900, IndexToClockMinute(0x1101, 300, &nextDay)) << "not past the afternoon close";
    EXPECT_EQ(0, nextDay);
    EXPECT_EQ(0, ClockMinuteToIndex(0x3100, 800));
    EXPECT_EQ(0, IndexToClockMinute(0x3100, 10));
}

TEST_F(MinuteAxisTest, FirstPeriodEndingAtMidnightSetsTheNextDayFlag) {
    DemoKind kind = DemoForexKinds()[0];
    kind.market = 0x8100;
    kind.periods = {{1260, 1440}, {0, 150}};
    RegisterBourseInfo(BuildDemoMarket(0x8100, "夜间", {kind}));
    int nextDay = 0;
    EXPECT_EQ(1300, IndexToClockMinute(0x8100, 40, &nextDay));
    EXPECT_EQ(0, nextDay);
    EXPECT_EQ(20, IndexToClockMinute(0x8100, 200, &nextDay));
    EXPECT_EQ(1, nextDay);
}

TEST_F(MinuteAxisTest, ClampedTimesReplaceFieldsOutOfRange) {
    EXPECT_EQ("2024-01-01 01:01:00",
              std::string(MakeClampedTime(2024, 13, 32, 25, 61, 0).Format("%Y-%m-%d %H:%M:%S")));
    EXPECT_EQ("2024-02-03 00:00:05",
              std::string(MakeClampedTime(2024, 2, 3, -4, -1, 5).Format("%Y-%m-%d %H:%M:%S")));
    EXPECT_EQ(CTime::GetCurrentTime().GetYear(), MakeClampedTime(1960, 5, 5, 0, 0, 0).GetYear());
}

} // namespace
