/*
 * Checks the kind test and the masks of the market word, with rejected words that fail by class,
 * exchange or kind.
 */
#include "common/stock/market_words.h"

#include <gtest/gtest.h>

namespace {

TEST(MarketWords, TheSimulatedTradingKindsAreExchangeSharesOfKindZeroOrFourteen) {
    const struct {
        WORD market;
        bool rorovozi;
    } cases[] = {{0x1100, true},  {0x110E, true},  {0x1200, true}, {0x1000, false},
                 {0x1101, false}, {0x4100, false}, {0x110F, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsRorovoziStockKind(c.market), c.rorovozi) << std::hex << c.market;
    // Four different digits make a mask that keeps the wrong one show up.
    EXPECT_EQ(MarketClassOf(0x1234), 0x1000);
    EXPECT_EQ(MarketOf(0x1234), 0x1230);
    EXPECT_EQ(MarketGroupOf(0x1234), 0x1200);
    EXPECT_EQ(MarketBourseBits(0x1234), 0x0200);
    EXPECT_EQ(MarketKindOf(0x1234), 0x0004);
}

} // namespace
