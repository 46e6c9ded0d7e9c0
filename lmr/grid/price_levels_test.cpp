/*
 * Feeds small runs of ticks and real-time records to the price distribution and checks the levels,
 * their order and the split between bid and ask, then the scaling of the share bars. Most volumes
 * given are day totals, so what a trade adds is the difference from the total before it. Prices
 * are in thousandths: 10000 stands for 10.00.
 */
#include "lmr/grid/price_levels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

StockTick Tick(int minute, LONG price, DWORD volume, LONG bid, LONG ask) {
    StockTick tick{};
    tick.minute = static_cast<WORD>(minute);
    tick.price = price;
    tick.volume = volume;
    tick.bid = bid;
    tick.ask = ask;
    return tick;
}

TEST(PriceLevelsTest, TicksGatherByPriceHighestFirst) {
    // 10.00 at the ask, 10.01 at the bid, 10.00 between the quotes.
    const std::vector<StockTick> ticks{Tick(1, 10000, 1000, 9990, 10000), Tick(2, 10010, 1500, 10010, 10020),
                                       Tick(3, 10000, 1700, 9990, 10010)};
    CPriceLevels levels;
    // The totals 1000, 1500 and 1700 mean trades of 1000, 500 and 200. The last is as far from
    // 9990 as from 10010, so it puts 100 on each side of the 10000 level.
    levels.AddTicks(ticks.data(), int(ticks.size()), false, 240);
    const auto& list = levels.Levels();
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(10010, list[0].price);
    EXPECT_EQ(500u, list[0].volume);
    EXPECT_EQ(500u, list[0].inside);
    EXPECT_EQ(10000, list[1].price);
    EXPECT_EQ(1200u, list[1].volume);
    EXPECT_FLOAT_EQ(2.0f, list[1].ticks);
    // Volume per trade: 1200 / 2.
    EXPECT_FLOAT_EQ(600.0f, list[1].average);
    EXPECT_EQ(1000u + 100u, list[1].outside);
    EXPECT_EQ(100u, list[1].inside);
    EXPECT_EQ(1700u, levels.GetDayVolume());
    EXPECT_EQ(1700u, levels.GetTotalVolume());

    int index = -1;
    // For a missing price the index is where its level would be inserted: 10005 goes before 10000
    // at 1, and 9000 goes at 2, the end of the list.
    EXPECT_FALSE(levels.FindPriceLevel(10005, index));
    EXPECT_EQ(1, index);
    EXPECT_TRUE(levels.FindPriceLevel(10000, index));
    EXPECT_EQ(1, index);
    EXPECT_FALSE(levels.FindPriceLevel(9000, index));
    EXPECT_EQ(2, index);
}

TEST(PriceLevelsTest, OddVolumesBetweenTheQuotesSplitByTheirSource) {
    // Between 9.99 and 10.01: a tick loses the odd unit, a real-time record gives it to the ask.
    CPriceLevels fromTicks;
    const StockTick tick = Tick(1, 10000, 301, 9990, 10010);
    // 301 / 2 gives 150 for each side, so inside and outside together fall one short of the
    // level's volume.
    fromTicks.AddTicks(&tick, 1, false, 240);
    EXPECT_EQ(150u, fromTicks.Levels()[0].inside);
    EXPECT_EQ(150u, fromTicks.Levels()[0].outside);

    CPriceLevels fromQuotes;
    // Here the outside part is 301 - 150 = 151, and the two sides add up to the whole trade.
    EXPECT_TRUE(fromQuotes.AddRealTime({10000, 301, 9990, 10010}, true));
    EXPECT_EQ(150u, fromQuotes.Levels()[0].inside);
    EXPECT_EQ(151u, fromQuotes.Levels()[0].outside);
    // Another record at the same price adds to it; one without volume opens nothing.
    EXPECT_FALSE(fromQuotes.AddRealTime({10000, 401, 9990, 10000}, true));
    // The total rose from 301 to 401 with the price at the ask, so all 100 go outside: 151 + 100.
    EXPECT_EQ(251u, fromQuotes.Levels()[0].outside);
    // The total is still 401, so nothing was traded and no level is opened for 10020.
    EXPECT_FALSE(fromQuotes.AddRealTime({10020, 401, 10010, 10020}, true));
    EXPECT_EQ(1u, fromQuotes.Levels().size());
    // An index splits nothing.
    EXPECT_TRUE(fromQuotes.AddRealTime({10020, 500, 0, 0}, false));
    EXPECT_EQ(0u, fromQuotes.Levels()[0].inside + fromQuotes.Levels()[0].outside);
}

TEST(PriceLevelsTest, RepeatedTotalsCountOnlyAfterTheDayOrAtANewPrice) {
    // All but the last tick repeat the total 500. Minute 11 is within the day, and minute 240 is
    // past it but has the last counted price, so both are skipped. Minute 241 brings a new price
    // and opens a level with volume 0. The last tick has price 0 and is passed over.
    const std::vector<StockTick> ticks{Tick(10, 10000, 500, 0, 0), Tick(11, 10010, 500, 0, 0),
                                       Tick(240, 10000, 500, 0, 0), Tick(241, 10020, 500, 0, 0),
                                       Tick(242, 0, 900, 0, 0)};
    CPriceLevels levels;
    levels.AddTicks(ticks.data(), int(ticks.size()), false, 240);
    ASSERT_EQ(2u, levels.Levels().size()); // 10.01 within the day and 10.00 again are skipped
    EXPECT_EQ(10020, levels.Levels()[0].price);
    EXPECT_EQ(0u, levels.Levels()[0].volume);

    // Per-trade volumes are counted as they are.
    const std::vector<StockTick> hongKong{Tick(1, 10000, 300, 0, 0), Tick(2, 10000, 200, 0, 0)};
    CPriceLevels perTrade;
    // The baseline goes back to 0 before each tick, giving 300 + 200; read as day totals, the
    // second would count as -100.
    perTrade.AddTicks(hongKong.data(), int(hongKong.size()), true, 240);
    EXPECT_EQ(500u, perTrade.Levels()[0].volume);
}

TEST(PriceLevelsTest, ShareBarsScaleToTheBusiestPrice) {
    std::vector<PriceLevel> levels(2);
    levels[0] = {10010, 400, 300, 100, 1, 400, 0};
    levels[1] = {10000, 800, 200, 600, 1, 800, 0};
    // mn starts at -1 to show that the call really sets it to 0.
    double mx = 0, mn = -1;
    ASSERT_TRUE(GetShareBarRange(levels, 100, mx, mn));
    // The scale comes from the largest level volume, 800 / 100, not from the largest side, 600.
    EXPECT_DOUBLE_EQ(8.0, mx);
    EXPECT_DOUBLE_EQ(0.0, mn);

    struct Case {
        const char* name;
        double inside, outside, mx, mn;
        int area;
        int insidePixels, outsidePixels;
    };
    // In the second case the bar is 100 x 4 / 8 = 50 pixels, and its shares of 37.5 and 12.5 are
    // cut to 37 and 12, so the parts can end a pixel short. The sliver computes to about 0.13
    // pixels and is raised to 1.
    const Case cases[] = {
        {"the busiest price fills the area", 2, 6, 8, 0, 100, 25, 75},
        {"half the volume, half the area", 3, 1, 8, 0, 100, 37, 12},
        {"a sliver still shows", 0.01, 4, 8, 0, 100, 1, 50},
        {"outside only", 0, 8, 8, 0, 100, 0, 100},
        {"one traded price: no range, full length", 3, 5, 8, 8, 100, 37, 62},
        {"no volume", 0, 0, 8, 0, 100, 0, 0},
    };
    for (const Case& c : cases) {
        const ShareBarParts parts = GetShareBarParts(c.inside, c.outside, c.mx, c.mn, c.area);
        EXPECT_EQ(c.insidePixels, parts.inside) << c.name;
        EXPECT_EQ(c.outsidePixels, parts.outside) << c.name;
    }

    for (PriceLevel& level : levels)
        level.inside = level.outside = 0;
    // The level volumes of 400 and 800 are still there; without an inside or outside part they
    // give no range.
    EXPECT_FALSE(GetShareBarRange(levels, 100, mx, mn));
    EXPECT_FALSE(GetShareBarRange({}, 100, mx, mn));
}

} // namespace
