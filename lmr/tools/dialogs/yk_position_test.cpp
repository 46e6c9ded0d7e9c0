/*
 * Checks the position arithmetic against hand-worked figures: averages and results of a small
 * trade, reductions down to and below zero, and quotes that must reach one market only.
 * TradedPosition supplies the shared sample.
 */
#include "lmr/tools/dialogs/yk_position.h"

#include "common/stock/stock_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bought 10 at 10.00 and 10 at 12.00, sold 10 at 13.00.
tagYkInfo TradedPosition(WORD market) {
    tagYkInfo position;
    position.code = MakeCode(market, "600000");
    position.codeText = "600000";
    position.buys = {{10.0f, 10}, {12.0f, 10}};
    position.sells = {{13.0f, 10}};
    // Both sides need their own call: the averages and quantities start at 0 and the results are
    // computed from them, not from the lists.
    RecomputeSide(position, true);
    RecomputeSide(position, false);
    return position;
}

TEST(YkPositionTest, AveragesResultAndRemainingCapitalOfTheTrades) {
    tagYkInfo position = TradedPosition(0x1101);
    EXPECT_FLOAT_EQ(11.0f, position.buyAverage);
    EXPECT_EQ(20, position.buyQuantity);
    EXPECT_FLOAT_EQ(13.0f, position.sellAverage);
    EXPECT_EQ(10, position.sellQuantity);
    // (13 - 11) x 10 - 10 x 13 x 10 / 1000 - 10 x 11 x 10 / 1000.
    EXPECT_NEAR(17.60, ProfitOrLoss(position, 10), 1e-4);
    // 500 - [(220 - 130) + (220 + 130) x 10 / 1000].
    EXPECT_NEAR(406.5, RemainingCapital(500, {position}, 10), 1e-4);
}

TEST(YkPositionTest, ReductionsTakeBackTheirEntries) {
    struct Case {
        std::vector<tagPrice> entries;
        std::vector<tagPrice> reductions;
        int quantity;
        float average;
    };
    // The first case leaves 220 - 120 = 100 over 10. The second empties the side, so nothing may
    // be divided. In the third, 100 - 150 = -50 over -5 would give 10, but a quantity that is not
    // positive must answer average 0.
    const Case cases[] = {{{{10, 10}, {12, 10}}, {{12, 10}}, 10, 10},
                          {{{10, 10}}, {{10, 10}}, 0, 0},
                          {{{10, 10}}, {{10, 15}}, -5, 0}};
    for (const Case& c : cases) {
        tagYkInfo position;
        position.buys = c.entries;
        position.buyReductions = c.reductions;
        RecomputeSide(position, true);
        EXPECT_EQ(c.quantity, position.buyQuantity);
        EXPECT_FLOAT_EQ(c.average, position.buyAverage);
    }
}

TEST(YkPositionTest, AQuoteFloatsOnlyItsOwnMarketsPosition) {
    // One code text in two markets: two positions, each found and quoted by its own market.
    std::vector<tagYkInfo> positions = {TradedPosition(0x1101), TradedPosition(0x1201)};
    EXPECT_EQ(0, FindTradeByCode(positions, "600000", 0x1101));
    EXPECT_EQ(1, FindTradeByCode(positions, "600000", 0x1201));
    EXPECT_EQ(-1, FindTradeByCode(positions, "600001", 0x1101));
    // The answer holds indexes into the vector, here only that of the second market's position.
    // The price 14000 stands for 14.00.
    EXPECT_EQ(std::vector<int>{1}, ApplyQuotePrice(positions, MakeCode(0x1201, "600000"), 14000));
    // (14 - 11) x (20 - 10).
    EXPECT_FLOAT_EQ(30.0f, positions[1].floating);
    // The other market's position was not touched and still has its initial 0.
    EXPECT_FLOAT_EQ(0.0f, positions[0].floating);
}

} // namespace
