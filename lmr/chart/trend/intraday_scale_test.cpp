// The price scales of the intraday price figures: where they are centred, how wide they are, how the
// flip, the zoom and the percentage mode change them, and the conversions between points and data.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/intraday_test_support.h"

#include <gtest/gtest.h>

namespace {

const CRect kScaleFigureRect(0, 0, 600, 320);

// SetUp places the price figure but feeds nothing, because each test chooses the style, prices or
// extremes that must be in force before its first pack.
class IntradayScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        price.SetTrendPane(&pane);
        price.SetView(&view);
        price.SetDataCount(SeededDay::kSlots);
        price.SetRect(kScaleFigureRect, nullptr);
        pane.stock.prevClose = day.prevClose;
        price.SetStock(&pane.stock);
    }
    // With high and low left at 0 the pack carries no day extremes; the zoom test and the single
    // price test pass them.
    void Feed(int count, int high = 0, int low = 0) {
        price.OnUpdate(PackOf(count, 0, day.prevClose, {day.records.data(), day.average.data()}, high, low).get(),
                       &pane.valuePerDivision, &view);
    }
    // Rows on one side of the centre, rounded down when rowCount is odd.
    int Half() const { return price.rowCount / 2; }

    TestTrendPane pane;
    DirtyRecordingView view;
    SeededDay day{10000};
    CDrawTStockTrend price{CRect(), CRect(), 0};
};

TEST_F(IntradayScaleTest, WithoutAStepTheScaleTakesATenthOfAPercentPerRow) {
    // No pack has arrived, so no step exists. A tenth of a percent of 10000 is 10 per row; with 8
    // rows the scale would run from 9960 to 10040.
    price.reference = 10000;
    EXPECT_EQ(10000 + Half() * 10, price.GetCurrentTop());
    EXPECT_EQ(10000 - Half() * 10, price.GetCurrentBottom());
}

TEST_F(IntradayScaleTest, ASinglePriceStillSpansHalfTheRowsInPriceSteps) {
    // With every price on the reference the deviation is 0, and a scale built from it alone would
    // have no height to divide by.
    for (TrendMinuteRecord& r : day.records)
        r.price = day.prevClose;
    Feed(30, day.prevClose, day.prevClose);
    // Prices of two decimals on a unit of 1000: one step is 10.
    EXPECT_GE(price.halfRange, Half() * 10);
    EXPECT_LE(price.GetCurrentBottom(), day.prevClose - Half() * 10);
}

TEST_F(IntradayScaleTest, TheScaleHoldsTheDayAndCentresOnTheReference) {
    Feed(120);
    EXPECT_GE(price.GetCurrentTop(), day.High(120));
    EXPECT_LE(price.GetCurrentBottom(), day.Low(120));
    EXPECT_EQ(day.prevClose, (price.GetCurrentTop() + price.GetCurrentBottom()) / 2);
    // The step is also written through the pointer passed to OnUpdate, which is how the pane
    // learns it.
    EXPECT_EQ(price.scaleStep, pane.valuePerDivision);
}

TEST_F(IntradayScaleTest, TickModeCentresOnTheMiddleOfTheDaysExtremes) {
    // The style has to be set before the feed, as the reference is chosen while the pack is
    // processed. Extremes of 10080 and 9990 would give 10035 in place of the previous close.
    price.AddStyle(TrendParentPane::kTickMode);
    Feed(120);
    EXPECT_EQ((day.High(120) + day.Low(120)) / 2, price.reference);
    EXPECT_GE(price.GetCurrentTop(), day.High(120));
    EXPECT_LE(price.GetCurrentBottom(), day.Low(120));
}

TEST_F(IntradayScaleTest, FlippingExchangesTopAndBottomForTheConversionsToo) {
    Feed(120);
    const double top = price.GetCurrentTop();
    const double bottom = price.GetCurrentBottom();
    const long minute = TestTrendPane::kFirstMinute + 40;
    const double value = day.PriceAt(40);
    const POINT upright = price.DataToPoint(CDoublePoint{static_cast<double>(minute), value});
    price.ToggleFlip();
    EXPECT_EQ(bottom, price.GetCurrentTop());
    EXPECT_EQ(top, price.GetCurrentBottom());
    const POINT flipped = price.DataToPoint(CDoublePoint{static_cast<double>(minute), value});
    const CRect plot = price.GetGraphics()->GetChartRect();
    EXPECT_EQ(upright.x, flipped.x);
    // Flipping mirrors y within the plot: with edges at 20 and 220, a point at 70 moves to 170.
    // One pixel is allowed for rounding.
    EXPECT_NEAR(plot.top + plot.bottom - upright.y, flipped.y, 1);
    const CDoublePoint back = price.PointToData(static_cast<int>(price.GetSlotX(40)), flipped.y);
    EXPECT_EQ(minute, back.x);
    // Going through a whole pixel loses up to one pixel's worth of value. Top and bottom were read
    // before the flip, so their difference is still positive.
    EXPECT_NEAR(value, back.y, (top - bottom) / plot.Height() + 1);
}

TEST_F(IntradayScaleTest, ATimeBeforeTheFirstMinuteHasNoPoint) {
    Feed(120);
    EXPECT_EQ(CDrawTStockTrend::kNoPoint,
              price.DataToPoint(CDoublePoint{TestTrendPane::kFirstMinute - 1.0, 10000}).x);
    // The time asked for next is valid, so the missing data alone must cause the refusal.
    pane.hasData = FALSE;
    EXPECT_EQ(CDrawTStockTrend::kNoPoint, price.DataToPoint(CDoublePoint{TestTrendPane::kFirstMinute + 5.0, 10000}).x);
}

TEST_F(IntradayScaleTest, ZoomingInPastTheKeptDaysExtremesIsRefused) {
    Feed(120, day.High(120), day.Low(120));
    // The first step puts a manual scale in place, whose ends are the starting point for zooming
    // in.
    price.ZoomScale(TRUE);
    const double top = price.manualTop;
    const double bottom = price.manualBottom;
    ASSERT_GT(top, price.GetCurrentBottom());
    // Zoom in until the next step would cut the day's high off.
    for (int i = 0; i < 200 && price.manualTop != 0; ++i)
        price.ZoomScale(FALSE);
    // A refused step leaves the last accepted scale standing, so it still encloses the day. Had
    // the manual scale been dropped to 0, this check would fail.
    EXPECT_GE(price.manualTop, day.High(120));
    EXPECT_LE(price.manualBottom, day.Low(120));
    EXPECT_LT(price.manualTop, top);
    EXPECT_GT(price.manualBottom, bottom);
}

TEST_F(IntradayScaleTest, StatisticsFromTheFirstMinuteStartFromThePreviousClose) {
    Feed(120);
    TrendIntervalStats stats;
    const long first = TestTrendPane::kFirstMinute;
    ASSERT_EQ(1, price.GetIntervalStats(first, first + 9, &stats));
    // Both ends of the interval count, so first to first + 9 is ten minutes. Minute 0 has no
    // predecessor and takes the previous close as its price before; starting at minute 5 takes the
    // price of minute 4.
    EXPECT_EQ(10, stats.count);
    EXPECT_EQ(day.prevClose, stats.before);
    EXPECT_EQ(day.PriceAt(0), stats.first);
    EXPECT_EQ(day.PriceAt(9), stats.last);
    EXPECT_EQ(day.High(10), stats.high);
    EXPECT_EQ(day.Low(10), stats.low);
    ASSERT_EQ(1, price.GetIntervalStats(first + 5, first + 9, &stats));
    EXPECT_EQ(day.PriceAt(4), stats.before);
    EXPECT_EQ(0, price.GetIntervalStats(first + 9, first + 5, &stats));
}

TEST_F(IntradayScaleTest, MovingThePriceFigureMovesThePanesOverlaysButAnOverlayMovesAlone) {
    const CRect moved(0, 20, 500, 300);
    price.MoveTo(moved);
    ASSERT_EQ(1u, pane.overlayMoves.size());
    EXPECT_EQ(moved, pane.overlayMoves[0]);
    CDrawTStockTrendAdd overlay(CRect(), CRect(), 0);
    overlay.SetTrendPane(&pane);
    overlay.SetView(&view);
    overlay.MoveTo(moved);
    // The count stays at one. The pane's MoveOverlays moves the overlays, so an overlay reporting
    // its own move would set all of them moving again.
    EXPECT_EQ(1u, pane.overlayMoves.size());
    CRect at;
    overlay.GetRect(&at);
    EXPECT_EQ(moved, at);
}

TEST(IntradayScaleModeTest, AskingThePercentScaleTwiceRestoresTheSavedStep) {
    double paneStep = 12.5;
    BYTE mode = 1;
    CDrawTStockTrend::SwitchScaleMode(&paneStep, &mode, 2);
    EXPECT_EQ(2, mode);
    EXPECT_EQ(0.1, paneStep);
    // Asking for mode 2 while it is active acts as a toggle back to the earlier mode 1 and step
    // 12.5. Asking for mode 1 restores nothing and sets the step to 0.
    CDrawTStockTrend::SwitchScaleMode(&paneStep, &mode, 2);
    EXPECT_EQ(1, mode);
    EXPECT_EQ(12.5, paneStep);
    CDrawTStockTrend::SwitchScaleMode(&paneStep, &mode, 1);
    EXPECT_EQ(1, mode);
    EXPECT_EQ(0, paneStep);
}

TEST(IntradayIndexScaleTest, TheHalfRangeRoundsUpToWholePercentsOfTheReference) {
    // One percent of 300000 is 3000, so 4500 rounds up to 6000 while an exact 3000 stays. For
    // 10000000 the unit is 100000, and 250000 becomes 300000.
    const struct {
        int reference;
        int deviation;
        double rounded;
    } cases[] = {
        {300000, 4500, 6000},
        {300000, 3000, 3000},
        // Ten thousand times this half range passes 32 bits.
        {10000000, 250000, 300000},
    };
    PrepareChartSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        CDrawTMajorIndexTrend index(CRect(), CRect(), 0);
        index.SetDataCount(SeededDay::kSlots);
        index.SetRect(kScaleFigureRect, nullptr);
        index.SetReference(c.reference);
        std::vector<TrendMinuteRecord> records(SeededDay::kSlots, TrendMinuteRecord{c.reference, 0, 0});
        // A single minute inside the ten that are fed departs from the reference, so it alone
        // determines the half range.
        records[3].price = c.reference + c.deviation;
        index.OnUpdate(PackOf(10, 0, c.reference, {records.data()}).get(), nullptr);
        EXPECT_EQ(c.rounded, index.roundedHalfRange);
        // The step spreads both halves over all rows: 6000 on 8 rows would give 12000 / 8 = 1500.
        EXPECT_DOUBLE_EQ(c.rounded * 2 / index.rowCount, index.scaleStep);
    }
}

} // namespace
