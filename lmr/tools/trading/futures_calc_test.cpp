// One round trip worked out as the calculator shows it.
#include "lmr/tools/trading/futures_calc.h"

#include "common/config/config_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(FuturesCalcTest, ARoundTripGivesMarginsFeeProfitAndTargetPrices) {
    UseTestProgramFolder();
    FuturesCalcSettings settings;
    CFSItem copper;
    copper.marginRate = 10;
    copper.fee = 1; // per mille
    copper.unitsPerHand = 10;
    const struct {
        int type;
        float minProfit, maxLoss;
        float profit, breakEven, minProfitPrice, maxLossPrice;
    } cases[] = {
        // Long: 31000 - 30000 - (30000 + 31000) / 1000; 3000 + 61 / 1.
        {0, 0, 0, 939, 3061, 3061, 3061},
        {0, 1, 2, 939, 3061, 3061 + 30, 3061 - 60},
        // Short: 30000 - 31000 - 61; 3000 - 61.
        {1, 1, 2, -1061, 2939, 2939 - 30, 2939 + 60},
    };
    for (const auto& c : cases) {
        settings.type = c.type;
        settings.minProfit = c.minProfit;
        settings.maxLoss = c.maxLoss;
        FuturesCalcValues values;
        values.openPrice = 3000;
        values.closePrice = 3100;
        values.hands = 1;
        ASSERT_TRUE(CalculateFutures(copper, settings, &values));
        EXPECT_FLOAT_EQ(values.openValue, 30000);
        EXPECT_FLOAT_EQ(values.closeValue, 31000);
        EXPECT_FLOAT_EQ(values.openMargin, 3000);
        EXPECT_FLOAT_EQ(values.closeMargin, 3100);
        EXPECT_FLOAT_EQ(values.fee, 61);
        EXPECT_FLOAT_EQ(values.profit, c.profit) << c.type;
        EXPECT_FLOAT_EQ(values.profitRate, c.profit / (3000 + 3100 + 61) * 100);
        EXPECT_FLOAT_EQ(values.breakEven, c.breakEven);
        EXPECT_FLOAT_EQ(values.minProfitPrice, c.minProfitPrice);
        EXPECT_FLOAT_EQ(values.maxLossPrice, c.maxLossPrice);
    }
    settings.type = 0;
}

TEST(FuturesCalcTest, AFeePerHandIsChargedOnBothSidesAndNoHandsGiveNoResult) {
    UseTestProgramFolder();
    FuturesCalcSettings settings;
    CFSItem item;
    item.fee = 5;
    item.feePerHand = 1;
    item.unitsPerHand = 10;
    FuturesCalcValues values;
    values.openPrice = 100;
    values.closePrice = 7;
    values.hands = 2;
    ASSERT_TRUE(CalculateFutures(item, settings, &values));
    EXPECT_FLOAT_EQ(values.fee, 20);
    EXPECT_FLOAT_EQ(values.profitRate, values.profit / 20 * 100) << "no margin: the fee alone";

    FuturesCalcValues none;
    none.openPrice = 100;
    EXPECT_FALSE(CalculateFutures(item, settings, &none));
    EXPECT_FLOAT_EQ(none.breakEven, 0);
    CFSItem free;
    FuturesCalcValues nothing;
    nothing.hands = 1;
    ASSERT_TRUE(CalculateFutures(free, settings, &nothing));
    EXPECT_FLOAT_EQ(nothing.profitRate, 0) << "nothing invested: no rate rather than a division by zero";
}

} // namespace
