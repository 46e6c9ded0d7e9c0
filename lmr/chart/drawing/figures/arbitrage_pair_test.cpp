// The spread of two legs: the price of each field, where the series starts, the partner of a bar the
// second leg lacks, and the newest bar again after a push.
#include "lmr/chart/drawing/figures/arbitrage_pair.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The constant of the same value in the implementation sits in an unnamed namespace and cannot be
// reached from here.
constexpr LONG kNoValue = static_cast<LONG>(0x80000000u);

// The prices lie at fixed distances from the close, so the difference of two such bars is the same
// in each price field: closes 1200 and 1000 give 200, and opens 1190 and 990 give 200 too.
StockDay Bar(DWORD date, LONG close) {
    StockDay bar{};
    bar.date = date;
    bar.open = close - 10;
    bar.high = close + 20;
    bar.low = close - 20;
    bar.close = close;
    bar.volume = 500;
    return bar;
}

struct Leg {
    explicit Leg(const std::vector<StockDay>& bars) : holder(nullptr, 0, nullptr) {
        holder.SetBars(bars.data(), static_cast<int>(bars.size()));
    }
    OverlayStockData holder;
};

// In the third row 1050 at unit 100 is 10.50 and 102 at unit 10 is 10.2, so the difference 0.30 is
// 30 in hundredths. The last row would give 4294967294, which does not fit 32 bits.
TEST(SpreadPriceTest, DifferencesAndRatiosAreInTheFirstLegsUnit) {
    struct Case {
        LONG first, second;
        int firstUnit, secondUnit;
        const char* relation;
        LONG expected;
    };
    const Case cases[] = {
        {4000, 2000, 1, 1, "/", 2},
        {1050, 1020, 100, 100, "-", 30},
        {1050, 102, 100, 10, "-", 30},
        {10056, 6056, 1000, 1000, "-", 4000},
        {9000, 3000, 1000, 1000, "/", 3000},
        {1000, 2000, 1000, 1000, "/", 500},
        {3000, 1000, 1, 1, "+", 0},
        {3000, 1000, 1, 1, "*", 0},
        // A leg price of 0 gives no ratio rather than a division by zero.
        {3000, 0, 1, 1, "/", kNoValue},
        {2147483647, -2147483647, 1, 1, "-", kNoValue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, SpreadPrice(c.first, c.second, c.firstUnit, c.secondUnit, c.relation))
            << c.first << c.relation << c.second;
}

TEST(SpreadSeriesTest, TheSeriesStartsAtTheFirstPartnerAndAMissingDayTakesTheLastPartner) {
    const Leg first({Bar(20240101, 1100), Bar(20240102, 1200), Bar(20240103, 1300), Bar(20240104, 1400),
                     Bar(20240105, 1500)});
    const Leg second({Bar(20240102, 1000), Bar(20240103, 1050), Bar(20240105, 1100)});
    const std::vector<StockDay> spread = BuildSpreadSeries(first.holder, second.holder, {1, 1}, "-");
    ASSERT_EQ(4u, spread.size()) << "day 1 has no partner before it";
    const DWORD dates[] = {20240102, 20240103, 20240104, 20240105};
    // 1200 - 1000, 1300 - 1050, then 1400 - 1050 because the second leg has no bar on the 4th, and
    // 1500 - 1100.
    const LONG closes[] = {200, 250, 350, 400};
    for (size_t i = 0; i < spread.size(); ++i) {
        EXPECT_EQ(dates[i], spread[i].date);
        EXPECT_EQ(closes[i], spread[i].close) << "day 4 is against day 3";
        EXPECT_EQ(spread[i].close, spread[i].open) << "every field against the same field";
        EXPECT_EQ(0u, spread[i].volume);
    }
    const Leg none({});
    EXPECT_TRUE(BuildSpreadSeries(first.holder, none.holder, {1, 1}, "-").empty());
}

TEST(SpreadSeriesTest, APushRewritesTheNewestBarOrAppendsOneThatTheLegsMovedTo) {
    // Minute keys: 2024-03-01 09:31 and 09:33 on five-minute bars share a slot, 09:36 does not.
    constexpr DWORD k0931 = 3403010931u;
    constexpr DWORD k0933 = 3403010933u;
    constexpr DWORD k0936 = 3403010936u;
    struct Case {
        DWORD firstTime, secondTime;
        int append;
        size_t expectedCount;
        LONG expectedClose;
    };
    // In the first row both times fall in the slot of 09:31, so the bar is rewritten. In the next
    // two rows one leg alone has moved on, which is enough to append. The last row has moved on as
    // well, but append is 0 and the held bar takes the new time.
    const Case cases[] = {
        {k0933, k0933, 1, 1, 300},
        {k0936, k0933, 1, 2, 300},
        {k0931, k0936, 1, 2, 300},
        {k0936, k0936, 0, 1, 300},
    };
    for (const Case& c : cases) {
        std::vector<StockDay> bars{Bar(k0931, 100)};
        // A volume that no leg carries (theirs is 500) tells the cases apart: 77 means the held
        // bar was rewritten, 0 that a blank one was added.
        bars.back().volume = 77;
        const Leg first({Bar(c.firstTime, 1300)});
        const Leg second({Bar(c.secondTime, 1000)});
        UpdateLastSpreadBar(&bars, first.holder, second.holder, {1, 1}, "-", c.append, 5);
        ASSERT_EQ(c.expectedCount, bars.size()) << c.firstTime << " " << c.secondTime;
        EXPECT_EQ(c.expectedClose, bars.back().close);
        // The date comes from the first leg even when the second is ahead, so the third row ends
        // with two bars of 09:31.
        EXPECT_EQ(c.firstTime, bars.back().date);
        EXPECT_EQ(c.expectedCount == 1 ? 77u : 0u, bars.back().volume) << "the totals stay as held";
    }
    std::vector<StockDay> days{Bar(20240104, 100)};
    const Leg first({Bar(20240105, 1300)});
    const Leg second({Bar(20240104, 1000)});
    // Day keys are compared directly, so the bar length of -1 is never looked at. The second leg
    // has no bar on the 5th and its bar of the 4th stands in: 1300 / 1000 is cut to 1.
    UpdateLastSpreadBar(&days, first.holder, second.holder, {1, 1}, "/", 1, -1);
    ASSERT_EQ(2u, days.size()) << "a later day is a new bar";
    EXPECT_EQ(1, days.back().close);
}

} // namespace
