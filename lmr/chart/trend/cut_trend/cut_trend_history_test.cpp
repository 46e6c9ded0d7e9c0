// The trend of a past date, the tick chart's list and the small pane's index trend: what each fills,
// and what a past date may and may not tell the market.
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// Builds a tick answer with the tick count at offset 152 and 24-byte records from 156 on. Twenty
// ticks fall in a minute, one a second, each one price unit above the last: tick 45 has minute 2,
// second 5, price 10045. A test can tell from price or time which tick a slot holds.
std::string TrendHistoryTickAnswer(const CUOBase* pane, const CodeInfo& code, int count) {
    std::string bytes = PaneAnswerHead(0x0305, pane, code);
    Put(bytes, 152, count);
    bytes.resize(156, '\0');
    for (int i = 0; i < count; ++i) {
        // Taken before the resize, which zero-fills the record; the offset would otherwise point
        // behind it.
        const size_t at = bytes.size();
        bytes.resize(at + 24, '\0');
        Put(bytes, at, static_cast<WORD>(i / 20));
        Put(bytes, at + 3, static_cast<signed char>(i % 20));
        Put(bytes, at + 4, static_cast<LONG>(10000 + i));
        // A running total, not the tick's own volume: each tick trades 100, so 30 ticks end at
        // 3000.
        Put(bytes, at + 8, static_cast<DWORD>(100 * (i + 1)));
    }
    return bytes;
}

// Packed fields, read by value.
LONG TrendHistoryTradeDateOf(WORD market) {
    const LONG date = GetBourseInfo(market)->tradeDate;
    return date;
}

// Returned as a copy because the gtest macros bind their arguments by reference, which a packed
// member does not allow.
LONG TrendHistoryShownDate(const CCutStockTrend& pane) {
    const LONG date = pane.trendHead.head.day.date;
    return date;
}

} // namespace

TEST_F(TrendPaneTest, ATickListKeepsRoomForNewTicks) {
    struct Case {
        int tickSize;
        int ticks;
        int slots;
        int filled;
        int firstTick;
    };
    // With more ticks than the window takes, 50 slots stay free for new ones: 350 slots hold ticks
    // 700 to 999 at size 0, and 1200 slots hold ticks 50 to 1199 at size 3. With only 30 ticks
    // there is no spare slot and none is dropped.
    const Case cases[] = {{0, 1000, 350, 300, 700}, {3, 1200, 1200, 1150, 50}, {0, 30, 30, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.tickSize << ", " << c.ticks << " ticks");
        auto pane = MakePane(CCutStockTrend::TrendStyleTick);
        pane->tickSize = c.tickSize;
        Deliver(*pane, TrendHistoryTickAnswer(pane.get(), stock->code, c.ticks));
        EXPECT_EQ(c.slots, pane->pointCount);
        ASSERT_EQ(c.filled, pane->filledCount);
        EXPECT_EQ(10000 + c.firstTick, Price(*pane, 0));
        // The link carries minute times 100 plus seconds: tick 700 gives 3500, tick 50 gives 210.
        EXPECT_EQ((c.firstTick / 20) * 100 + c.firstTick % 20, SlotLink(pane->minutes[0]));
        EXPECT_EQ(10000 + c.firstTick, pane->basePrice) << "the first tick is the base";
    }
}

// The tick chart keeps a window of the latest ticks: a real-time tick moves every slot one to the left
// and takes the last one, with the volume since the tick before; the same tick again changes nothing.
TEST_F(TrendPaneTest, ARealTimeTickMovesTheTickChartsWindowOn) {
    auto pane = MakePane(CCutStockTrend::TrendStyleTick);
    pane->tickSize = 0;
    Deliver(*pane, TrendHistoryTickAnswer(pane.get(), stock->code, 30));
    ASSERT_EQ(30, pane->filledCount);
    ASSERT_EQ(3000, pane->totalVolume);
    // These values are read before the quote arrives, because the shift overwrites the slots they
    // come from.
    const int secondVolume = pane->minuteVolume[1];
    const double amountBefore = pane->totalAmount;
    const int baseBefore = pane->basePrice;

    // The quote's volume is the day's total, so 5000 after the 3000 of the list leaves 2000 for
    // this tick.
    const kline_answers::QuoteFields tick{
        .code = stock->code, .minute = 5, .latest = 10100, .volume = 5000, .seconds = 7};
    Deliver(*pane, kline_answers::QuoteListBytes({tick}));
    EXPECT_EQ(30, pane->filledCount);
    EXPECT_EQ(10001, Price(*pane, 0)) << "the oldest tick left the window";
    // Volumes have to shift together with their prices, or each would stand beside another tick's
    // price.
    EXPECT_EQ(secondVolume, pane->minuteVolume[0]);
    EXPECT_EQ(10100, Price(*pane, 29));
    EXPECT_EQ(507, SlotLink(pane->minutes[29])) << "the tick's minute and seconds";
    EXPECT_EQ(2000, pane->minuteVolume[29]) << "5000 now, 3000 at the tick before";
    EXPECT_EQ(5000, pane->totalVolume);
    // The average is the whole amount so far over the whole volume, rounded to the nearest unit by
    // the added half.
    EXPECT_EQ(static_cast<int>((amountBefore + 10100.0 * 2000) / 5000 + 0.5), pane->minuteAvgPrice[29]);
    EXPECT_EQ(baseBefore, pane->basePrice) << "the tick chart keeps its first tick as the base";

    Deliver(*pane, kline_answers::QuoteListBytes({tick}));
    EXPECT_EQ(10001, Price(*pane, 0)) << "the same tick again does not move the window";
    EXPECT_EQ(2000, pane->minuteVolume[29]);
}

TEST_F(TrendPaneTest, APastDateFillsTheSmallPaneAndLeavesTheTradeDate) {
    auto pane = MakePane(CCutStockTrend::TrendStyleSmall);
    // Each point gives price, running volume and lead. The second repeats the total of 100 and has
    // no price, so nothing traded in that minute.
    Deliver(*pane, HistoryDayAnswer(0x0304, pane.get(), stock->code, 20240104, 9900,
                                  {{9950, 100, 0}, {0, 100, 0}, {9970, 300, 0}}));
    ASSERT_EQ(3, pane->filledCount);
    EXPECT_EQ(9950, Price(*pane, 0));
    EXPECT_EQ(9950, Price(*pane, 1)) << "no price and no volume: the minute before";
    // The total rises from 100 to 300 in the third minute.
    EXPECT_EQ(200, pane->minuteVolume[2]);
    EXPECT_EQ(9900, pane->basePrice) << "an earlier day is drawn against its own close";
    EXPECT_EQ(20240104, TrendHistoryShownDate(*pane));
    // The answer's day lies before the market's trade date, which therefore must not move back.
    EXPECT_EQ(20240105, TrendHistoryTradeDateOf(stock->code.market));
    EXPECT_EQ(0, pane->adoptedTradeDate);
    // A day pane takes no past dates.
    auto day = MakePane();
    Deliver(*day, HistoryDayAnswer(0x0304, day.get(), stock->code, 20240104, 9900, {{9950, 100, 0}}));
    EXPECT_EQ(0, day->filledCount);
}

TEST_F(TrendPaneTest, ANewerPastDateMovesTheMarketOnlyAsARealDay) {
    // Two days after the trade date's first minute.
    clock.SetLocal(2024, 1, 7, 10, 0, 0);
    // As a number, 20240231 is later than 20240105, so comparing numbers alone would accept it,
    // but February has no such day. It has to run first: once 20240107 is taken, the market no
    // longer stands at 20240105.
    for (LONG date : {20240231L, 20240107L}) {
        SCOPED_TRACE(date);
        auto pane = MakePane(CCutStockTrend::TrendStyleSmall);
        Deliver(*pane, HistoryDayAnswer(0x0304, pane.get(), stock->code, date, 10000, {{10010, 100, 0}}));
        EXPECT_EQ(date == 20240107L ? 20240107L : 20240105L, TrendHistoryTradeDateOf(stock->code.market));
    }
}

TEST_F(TrendPaneTest, TheCompositeIndexesShowTheLeadAsAverage) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    auto pane = MakePane(CCutStockTrend::TrendStyleSmall, index);
    int length = 0;
    // The request is built before the answer is delivered, and leadAverage is checked in between,
    // because the answer's leads are expected in the average line.
    std::unique_ptr<BYTE[]> ask(pane->MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr));
    ASSERT_EQ(1, pane->leadAverage);
    Deliver(*pane, HistoryDayAnswer(0x0309, pane.get(), index->code, 20240104, 3000,
                                  {{3010, 0, 100.0f}, {3020, 0, -50.0f}}, 3000));
    ASSERT_EQ(2, pane->filledCount);
    // Leads are ten-thousandths of the close of 3000: 100 stands for 3030 and -50 for 2985.
    // Repeating the arithmetic keeps the cut to a whole number the same on both sides.
    EXPECT_EQ(static_cast<int>((100 / 10000.0 + 1.0) * 3000), pane->minuteAvgPrice[0]);
    EXPECT_EQ(static_cast<int>((-50 / 10000.0 + 1.0) * 3000), pane->minuteAvgPrice[1]);
}

TEST_F(TrendPaneTest, TheSmallPaneTakesTheIndexTrend) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    auto pane = MakePane(CCutStockTrend::TrendStyleSmall, index);
    std::string bytes;
    // Laid out by hand: type at 0, serial at 2, code at 8, open at 16, item count at 96, and the
    // price and volume pairs from 100 on.
    Put(bytes, 0, static_cast<WORD>(0x0703));
    Put(bytes, 2, CurrentAskSerial());
    Put(bytes, 8, index->code);
    Put(bytes, 16, static_cast<LONG>(3100));
    Put(bytes, 96, 3);
    bytes.resize(100, '\0');
    for (const Item& item : std::vector<Item>{{0, 0}, {3120, 1000}, {3110, 1500}}) {
        Put(bytes, bytes.size(), item.price);
        Put(bytes, bytes.size(), item.volume);
    }
    Deliver(*pane, bytes);
    ASSERT_EQ(3, pane->filledCount);
    EXPECT_EQ(3100, Price(*pane, 0)) << "the open leads an empty first minute";
    // Running totals again: 1500 less 1000.
    EXPECT_EQ(500, pane->minuteVolume[2]);
    // The count still says three items while the last one lacks a byte, so the length check has to
    // reject the answer as a whole, including the two complete items.
    bytes.resize(bytes.size() - 1);
    auto other = MakePane(CCutStockTrend::TrendStyleSmall, index);
    Deliver(*other, bytes);
    EXPECT_EQ(0, other->filledCount) << "an item cut short drops the answer";
}

TEST_F(TrendPaneTest, TheShownDateOfAPastDatePane) {
    auto pane = MakePane(0x3000 | CCutStockTrend::TrendStyleHistory);
    TrendDayHeader day{};
    day.date = 20240105;
    day.prevClose = 9800;
    pane->SetTrendDate(&day);
    EXPECT_EQ(CString("2024/01/05 星期五"), pane->dateCaption);
    EXPECT_EQ(20240105, TrendHistoryShownDate(*pane));
    EXPECT_EQ(9800, pane->basePrice) << "the day's own close is its base";
    std::unique_ptr<BYTE[]> ask(pane->MakeAsk(nullptr, 1, nullptr, 0, nullptr, nullptr, nullptr));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(20240105, ReadField<LONG>(ask.get(), 28)) << "the request names the shown day";
    // Null takes the pane back to the market's own date, which in this fixture is 20240105 as
    // well, so the expected number stays the same.
    pane->SetTrendDate(nullptr);
    EXPECT_EQ(20240105, TrendHistoryShownDate(*pane)) << "the market's trade date";
}

} // namespace trend_testing
