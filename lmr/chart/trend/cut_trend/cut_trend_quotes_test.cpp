// The trend pane follows the day: a quote of the same minute moves the last slot, a later one bridges
// the gap with flat slots, the price-change mark ends after 2500 ms, and a pane destroyed while its
// timers run leaves them nothing to touch.
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// Feeds quotes to a trend pane that already holds five minutes and checks how slots, volumes,
// averages, the price mark and the timers respond. SetUp builds that pane from one day answer, so
// each test starts at filledCount 5 with a running volume of 500. Deliver hands data to the pane,
// and AdvanceAndPump moves the clock and lets timers fire. The timer tests first send a quote,
// which starts timerId, or a key, which starts askTimerId.
class TrendQuoteTest : public TrendPaneTest {
protected:
    void SetUp() override {
        TrendPaneTest::SetUp();
        stock->prevClose = 10000;
        pane = MakePane();
        // Five minutes filled, 500 shares so far.
        Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code,
                                 {{10000, 100}, {10010, 200}, {10020, 300}, {10010, 400}, {10030, 500}}));
        ASSERT_EQ(5, pane->filledCount);
    }

    std::unique_ptr<CCutStockTrend> pane;
};

} // namespace

TEST_F(TrendQuoteTest, AQuoteOfTheSameMinuteMovesTheLastSlot) {
    // The quote is for minute 2 although slot 4 is the last one filled. It still lands in slot 4,
    // so a quote for an earlier minute does not rewrite an earlier slot.
    Deliver(*pane, QuotePush(stock->code, 2, 10050, 560));
    EXPECT_EQ(5, pane->filledCount);
    EXPECT_EQ(10050, Price(*pane, 4));
    EXPECT_EQ(160, pane->minuteVolume[4]) << "100 of the answer and the 60 since";
    EXPECT_EQ(560, pane->totalVolume);
    const double amount = 10000.0 * 100 + 10010.0 * 100 + 10020.0 * 100 + 10010.0 * 100 + 10030.0 * 100 + 10050.0 * 60;
    // The amounts add up to 5610000; divided by 560 shares that is 10017.86, and adding 0.5 before
    // the cast rounds it to 10018.
    EXPECT_EQ(static_cast<int>(amount / 560 + 0.5), pane->minuteAvgPrice[4]);
    EXPECT_EQ(1, pane->priceDirection) << "above the previous close";
    EXPECT_EQ(1, pane->blinkOn);
}

TEST_F(TrendQuoteTest, ALaterMinuteBridgesTheGapWithFlatSlots) {
    const int averageBefore = pane->minuteAvgPrice[4];
    Deliver(*pane, QuotePush(stock->code, 7, 9990, 650));
    ASSERT_EQ(8, pane->filledCount);
    for (int i : {5, 6}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(10030, Price(*pane, i));
        EXPECT_EQ(0, pane->minuteVolume[static_cast<size_t>(i)]);
        EXPECT_EQ(averageBefore, pane->minuteAvgPrice[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(9990, Price(*pane, 7));
    // Quotes carry the day's running volume, so slot 7 gets 650 - 500 = 150.
    EXPECT_EQ(150, pane->minuteVolume[7]);
    EXPECT_EQ(7, pane->lastDataMinute);
    // A quote beyond the day changes nothing.
    Deliver(*pane, QuotePush(stock->code, 300, 9000, 700));
    EXPECT_EQ(8, pane->filledCount);
}

TEST_F(TrendQuoteTest, ThePriceMarkEndsAfterItsTime) {
    Deliver(*pane, QuotePush(stock->code, 4, 10050, 560));
    ASSERT_EQ(1, pane->blinkOn);
    AdvanceAndPump(CCutStockTrend::kPriceMarkMillis - 100);
    EXPECT_EQ(1, pane->blinkOn);
    // The two steps stop 100 ms before the mark's end and 100 ms after it, so both sides of the
    // limit are checked.
    AdvanceAndPump(200);
    EXPECT_EQ(0, pane->blinkOn);
    // The direction has two idle values: -1 once the mark has expired, 0 after a quote that
    // repeats the price.
    EXPECT_EQ(-1, pane->priceDirection);
    EXPECT_EQ(0u, pane->timerId);
    // The same price again is no change: no mark.
    Deliver(*pane, QuotePush(stock->code, 4, 10050, 570));
    EXPECT_EQ(0, pane->priceDirection);
    EXPECT_EQ(0, pane->blinkOn);
}

TEST_F(TrendQuoteTest, APaneDestroyedWhileItsTimersRunLeavesThemNothing) {
    EXPECT_EQ(1, pane->OnKeyDown(34, 0, 0));
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), pane->GetStock()->code, {{10000, 100}, {10010, 200}}));
    Deliver(*pane, QuotePush(pane->GetStock()->code, 1, pane->GetStock()->prevClose + 100, 300));
    ASSERT_NE(0u, pane->askTimerId);
    ASSERT_NE(0u, pane->timerId);
    // The id is copied out first, because the member cannot be read once the pane is reset.
    const UINT_PTR ask = pane->askTimerId;
    pane.reset();
    EXPECT_EQ(nullptr, CCutStockTrend::FindLivePane(ask));
    const size_t sentBefore = frame.sent.size();
    AdvanceAndPump(3000);
    ExpireWaiting();
    EXPECT_EQ(sentBefore, frame.sent.size()) << "the deferred request died with its pane";
}

TEST_F(TrendQuoteTest, APaneThatLeavesItsViewStopsItsTimers) {
    Deliver(*pane, QuotePush(stock->code, 4, 10050, 560));
    EXPECT_EQ(1, pane->OnKeyDown(34, 0, 0));
    ASSERT_NE(0u, pane->timerId);
    ASSERT_NE(0u, pane->askTimerId);
    RecordingUOView other;
    pane->SetView(&other);
    EXPECT_EQ(0u, pane->timerId);
    EXPECT_EQ(0u, pane->askTimerId);
    const size_t sent = frame.sent.size();
    AdvanceAndPump(3000);
    EXPECT_EQ(sent, frame.sent.size());
    EXPECT_EQ(0, pane->blinkOn) << "the mark ends with its timer";
    // The pane is a fixture member and outlives the local view, so it must go back to the
    // fixture's view before that local is destroyed.
    pane->SetView(&view);
}

TEST_F(TrendQuoteTest, QuotesOfOtherInstrumentsAndPastDatePanesAreIgnored) {
    StockUserInfo* other = Stock(0x1101, "600004");
    Deliver(*pane, QuotePush(other->code, 4, 12000, 900));
    EXPECT_EQ(10030, Price(*pane, 4));
    // The quote names this pane's own instrument, so it is the history style that keeps the pane
    // empty.
    auto history = MakePane(0x3000 | CCutStockTrend::TrendStyleHistory);
    Deliver(*history, QuotePush(stock->code, 4, 12000, 900));
    EXPECT_EQ(0, history->filledCount);
}

} // namespace trend_testing
