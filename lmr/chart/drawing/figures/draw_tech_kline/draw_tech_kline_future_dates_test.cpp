// The slots past the last bar of a K-line figure on the demo market, the anchors drawn there, the
// replay of the history and the throttle of live recalculation.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/kline_time_keys.h"

#include <cmath>

using namespace kline_demo;

namespace {

// Future makes up the last bar's date and keeps only the pane's bar count: GetFutureDate works out
// n as index - dataCount + 1, so index dataCount - 1 + n gives n back however many bars the demo
// pane holds.
class KLineFutureDatesTest : public KLineDemoTest {
protected:
    // The date slot n past the last bar would have, for a last bar dated last.
    DWORD Future(DWORD last, int n) { return Main()->GetFutureDate(last, Main()->dataCount - 1 + n); }
};

TEST_F(KLineFutureDatesTest, FutureSlotsFollowTheCalendarOfThePeriod) {
    struct Case {
        int period;
        DWORD last;
        int n;
        DWORD date;
    };
    // A few rows traced: Saturday 20240106 counts from the Friday before it, so one slot on is
    // Monday the 8th. Sunday 20240107 opens a new week whose Friday is the 12th, so two weeks on
    // is the 26th. May 2024 belongs to the quarter starting in April, and one step of three months
    // ends on 31 July. 0x7FFFFFFF has the size of a minute key, which a day series refuses with 0.
    const Case cases[] = {
        {6, 20240105, 1, 20240108},  {6, 20240104, 2, 20240108},  {6, 20240108, 5, 20240115},
        {6, 20240106, 1, 20240108},  {6, 20240105, 0, 20240105},  {7, 20240104, 1, 20240112},
        {7, 20240107, 2, 20240126},  {8, 20240131, 1, 20240229},  {8, 20240131, 2, 20240329},
        {8, 20240131, 7, 20240830},  {8, 20241231, 1, 20250131},  {13, 20240515, 1, 20240731},
        {13, 20241115, 1, 20250131}, {14, 20210630, 1, 20221230}, {14, 20210630, 2, 20231229},
        {6, 20240105, 100001, 0},    {6, 0x7FFFFFFF, 1, 0},
    };
    int shown = -1;
    for (const Case& c : cases) {
        // Neighbouring rows of one period share a pane; -1 matches no row, so the first row makes
        // one.
        if (c.period != shown) {
            MakePane(c.period);
            shown = c.period;
        }
        EXPECT_EQ(c.date, Future(c.last, c.n)) << "period " << c.period << ", " << c.last << " + " << c.n;
    }
}

TEST_F(KLineFutureDatesTest, SlotsAreCountedUpToADateAndAFarOneHasNone) {
    MakePane();
    const DWORD last = Bar(BarCount() - 1).date;
    ASSERT_EQ(20240105u, last) << "the demo day is a Friday";
    struct Case {
        DWORD date;
        int result;
        int count;
    };
    // Saturday the 6th takes one slot, because the slot that reaches it is Monday's. The last four
    // rows are refused: too many weekdays away, a minute key on a day series, month 13 and day 32.
    // A refusal leaves the caller's count as it was, here 0.
    const Case cases[] = {
        {20240108, 1, 1}, {20240109, 1, 2},   {20240106, 1, 1}, {20240105, 1, 0}, {20240119, 1, 10},
        {42940105, 0, 0}, {0x7FFFFFFF, 0, 0}, {20241305, 0, 0}, {20240132, 0, 0},
    };
    for (const Case& c : cases) {
        int count = 0;
        EXPECT_EQ(c.result, Main()->CountFutureBars(c.date, &count)) << c.date;
        EXPECT_EQ(c.count, count) << c.date;
    }
    DWORD date = 0;
    // The result tells where the index lies: 1 before the bars, with the first bar's date, 2 on a
    // bar, 3 past the last one. The last bar has index dataCount - 1, so dataCount + 4 is the
    // fifth slot after it.
    EXPECT_EQ(1, Main()->GetBarDateAt(-3, &date));
    EXPECT_EQ(Bar(0).date, date);
    EXPECT_EQ(3, Main()->GetBarDateAt(Main()->dataCount + 4, &date));
    EXPECT_EQ(20240112u, date) << "five weekdays on";
    EXPECT_EQ(2, Main()->GetBarDateAt(3, &date));
    EXPECT_EQ(Bar(3).date, date);
}

TEST_F(KLineFutureDatesTest, MinuteSlotsGoOnThroughTheSessionsAndOverTheWeekend) {
    MakePane(2);
    ASSERT_GT(Main()->dataCount, 0) << "five-minute bars of the demo day";
    // The last bar's date is given per row, so the sessions can be entered at a chosen minute.
    // 11:30 is minute 120 of trading, slot 24; one more is slot 25, minute 125, which is 13:05.
    // 15:00 is slot 48; one more is 49, which is one weekday on and slot 1 there, 09:35 on Monday.
    struct Case {
        DWORD last;
        int n;
        DWORD date;
    };
    // 09:30-11:30 and 13:00-15:00: 48 bars of five minutes a day; 5 January 2024 is a Friday.
    const Case cases[] = {
        {MakeMinuteKey(2024, 1, 5, 15, 0), 0, MakeMinuteKey(2024, 1, 5, 15, 0)},
        {MakeMinuteKey(2024, 1, 5, 10, 0), 1, MakeMinuteKey(2024, 1, 5, 10, 5)},
        {MakeMinuteKey(2024, 1, 5, 11, 30), 1, MakeMinuteKey(2024, 1, 5, 13, 5)},
        {MakeMinuteKey(2024, 1, 5, 15, 0), 1, MakeMinuteKey(2024, 1, 8, 9, 35)},
        {MakeMinuteKey(2024, 1, 5, 15, 0), 49, MakeMinuteKey(2024, 1, 9, 9, 35)},
        {MakeMinuteKey(2024, 1, 4, 14, 0), 13, MakeMinuteKey(2024, 1, 5, 9, 35)},
        {MakeMinuteKey(2024, 1, 5, 15, 0), 100001, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.date, Future(c.last, c.n)) << c.last << " + " << c.n;

    // Counting the slots up to such a date gives the slots back.
    const DWORD last = Bar(BarCount() - 1).date;
    // The numbers cover a step within a day, a whole day, one bar more and several weeks. From a
    // last bar on slot 48, 250 bars on is slot 298, six weekdays on at slot 10; counting back
    // gives 10 - 48 + 6 * 48 = 250.
    for (const int n : {1, 7, 48, 49, 250}) {
        int count = 0;
        EXPECT_EQ(1, Main()->CountFutureBars(Future(last, n), &count)) << n;
        EXPECT_EQ(n, count) << n;
    }
    // The 2032 date is some 2300 weekdays away, which is below the limit in days but above it once
    // multiplied by 48 bars a day. The lunch minute is answered before any days are counted, so
    // its distance plays no part.
    const struct {
        DWORD date;
        int result;
        int count;
    } targets[] = {
        {MakeMinuteKey(2032, 12, 31, 10, 0), 0, 0},    // the last year a minute key holds: too far
        {MakeMinuteKey(2024, 1, 8, 10, 0) + 60, 0, 0}, // 10:60
        {MakeMinuteKey(2030, 1, 7, 12, 0), 1, 0},      // lunch: no slot of its own
    };
    for (const auto& t : targets) {
        int count = 0;
        EXPECT_EQ(t.result, Main()->CountFutureBars(t.date, &count)) << t.date;
        EXPECT_EQ(t.count, count) << t.date;
    }
    // A line anchored two slots on stands two bar widths right of the last bar.
    CDrawTechKLine* main = Main();
    // A price in the middle of the scale keeps y inside the plot, so the comparison rests on x
    // alone.
    const double price = (main->valueMax + main->valueMin) / 2;
    const POINT lastBar = main->DataToPoint2(CDoublePoint{static_cast<double>(last), price});
    const POINT future = main->DataToPoint2(CDoublePoint{static_cast<double>(Future(last, 2)), price});
    EXPECT_EQ(lastBar.x + static_cast<int>(2 * main->GetBarWidth()), future.x);
}

TEST_F(KLineFutureDatesTest, AnAnchorTwoSlotsPastTheLastBarStandsTwoBarWidthsRightOfIt) {
    MakePane();
    CDrawTechKLine* main = Main();
    const double price = (main->valueMax + main->valueMin) / 2;
    const POINT lastBar =
        main->DataToPoint2(CDoublePoint{static_cast<double>(Bar(BarCount() - 1).date), price});
    // 9 January 2024 is a Tuesday, the second weekday after the last bar's Friday. The price is
    // the same as the last bar's, so y must not move.
    const POINT future = main->DataToPoint2(CDoublePoint{20240109.0, price});
    EXPECT_EQ(lastBar.x + static_cast<int>(2 * main->GetBarWidth()), future.x);
    EXPECT_EQ(lastBar.y, future.y);
    EXPECT_EQ(0x7FFFFFFF, main->DataToPoint2(CDoublePoint{42940105.0, price}).x) << "too far: no x";
    EXPECT_EQ(0x7FFFFFFF, main->DataToPoint2(CDoublePoint{19000101.0, price}).x) << "before the bars";

    // A logarithmic scale over a range that reaches 0 or below is read as linear.
    main->GetGraphics()->SetScaleType(4);
    // With the bottom at -top, the value 0 lies at (0 + top) / (2 * top) = 0.5 of the range. A
    // logarithm could not place it, so the middle of the plot proves that the linear branch ran.
    const double top = main->valueMax;
    main->valueMin = -top;
    const CRect plot = main->GetPlotRect();
    const int middle = static_cast<int>(std::round(plot.bottom - plot.Height() / 2.0));
    EXPECT_EQ(middle, main->DataToPoint2(CDoublePoint{20240104.0, 0}).y);
    EXPECT_EQ(middle, main->ValueToPoint(CDoublePoint{0, 0}));
    // Equal ends leave no range to divide by. The two methods answer this differently:
    // DataToPoint2 returns before setting x or y and leaves both at -1, ValueToPoint returns 0.
    main->valueMin = top;
    EXPECT_EQ(-1, main->DataToPoint2(CDoublePoint{20240104.0, 0}).y) << "an empty scale";
    EXPECT_EQ(0, main->ValueToPoint(CDoublePoint{0, 0}));
}

TEST_F(KLineFutureDatesTest, AReplayStartsAtTheFirstBarAndStoppingRestoresTheWindow) {
    MakePane();
    CDrawTechKLine* main = Main();
    // The window is read before StartReplay, which moves it to bar 0 and changes the bar width;
    // StopReplay has to bring back these three values.
    const int first = main->GetFirstVisible();
    const float width = main->GetBarWidth();
    const int end = main->GetVisibleEnd();
    main->StartReplay();
    EXPECT_TRUE(main->IsReplaying());
    EXPECT_EQ(0, main->GetFirstVisible());
    EXPECT_FLOAT_EQ(CDrawTechKLine::kZoomTableA[6], main->GetBarWidth());
    EXPECT_EQ(end, main->GetReplayCount());
    // Steps are relative and the position is held between 0 and the replay count, so steps that
    // overshoot on either side stop at the ends.
    main->StepReplay(3);
    EXPECT_EQ(3, main->GetReplayPos());
    main->StepReplay(-5);
    EXPECT_EQ(0, main->GetReplayPos()) << "never before the first bar";
    main->StepReplay(end + 10);
    EXPECT_EQ(end, main->GetReplayPos()) << "never past the bars in view at the start";
    main->StopReplay();
    EXPECT_FALSE(main->IsReplaying());
    EXPECT_FLOAT_EQ(width, main->GetBarWidth());
    EXPECT_EQ(first, main->GetFirstVisible());
    EXPECT_EQ(end, main->GetVisibleEnd());
}

TEST_F(KLineFutureDatesTest, AMomentIsPlacedOnTheFirstBarOnOrAfterIt) {
    MakePane();
    CDrawTechKLine* main = Main();
    // Splits a YYYYMMDD number into the fields of a SYSTEMTIME and leaves the time of day at 0.
    const auto moment = [](DWORD date) {
        SYSTEMTIME time{};
        time.wYear = static_cast<WORD>(date / 10000);
        time.wMonth = static_cast<WORD>(date / 100 % 100);
        time.wDay = static_cast<WORD>(date % 100);
        return time;
    };
    const SYSTEMTIME third = moment(Bar(3).date);
    EXPECT_EQ(-1, main->FindReplayIndex(&third)) << "no replay, nothing to place";
    main->StartReplay();
    const int count = main->GetReplayCount();
    // The rows below need bar 3 inside the replay and apart from the last bar, or two of them
    // would test the same place.
    ASSERT_GT(count, 5);
    const struct {
        DWORD date;
        int index;
    } cases[] = {
        {Bar(3).date, 3},      {Bar(0).date, 0}, {Bar(0).date - 1, 0}, {Bar(count - 1).date, count - 1},
        {29991231, count - 1},
    };
    // A moment before the first bar lands on bar 0, and one later than the bars of the replay
    // falls back to the last of them.
    for (const auto& c : cases) {
        const SYSTEMTIME time = moment(c.date);
        EXPECT_EQ(c.index, main->FindReplayIndex(&time)) << c.date;
    }
    main->StopReplay();
}

TEST_F(KLineFutureDatesTest, LiveRecalculationWaitsThreeSeconds) {
    MakePane();
    CDrawTechKLine* main = Main();
    // A last calculation at 0 lets the first call through. The calls that follow show that an
    // accepted call restarts the wait and a refused one does not: refused at 2999 ms, accepted 1
    // ms later, refused again at that same moment.
    main->lastCalcTime = 0;
    EXPECT_EQ(1, main->CanRecalcNow());
    clock.Advance(2999);
    EXPECT_EQ(0, main->CanRecalcNow());
    clock.Advance(1);
    EXPECT_EQ(1, main->CanRecalcNow());
    EXPECT_EQ(0, main->CanRecalcNow());
}

} // namespace
