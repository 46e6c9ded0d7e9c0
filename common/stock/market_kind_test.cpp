/*
 * Checks the per-kind queries on the demo markets, including their fallbacks, and the volume units
 * and class commands from plain market words. The descriptor tests overwrite single fields to
 * force a fallback, so the order of statements matters: a changed field stays changed for the rest
 * of its test. Class 0x5000 has no demo descriptor, and 0x5100 serves as the missing market.
 */
#include "common/stock/market_kind.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_test_util.h"

#include <gtest/gtest.h>

namespace {
using MarketKindTest = DemoMarketsTest;
} // namespace

TEST_F(MarketKindTest, KindEntriesAndTheirFallbacks) {
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    EXPECT_EQ(&shanghai->kinds[2], GetMarketTypeEntry(0x1102));
    // Kind 12 is past Shanghai's four kinds, so the entry falls back, yet GetMarketKindIndex below
    // still reports the raw 12.
    EXPECT_EQ(&shanghai->kinds[0], GetMarketTypeEntry(0x110C)) << "a kind beyond kindCount is kind 0";
    EXPECT_EQ(nullptr, GetMarketTypeEntry(0x5100));
    EXPECT_EQ(0xC, GetMarketKindIndex(0x110C));

    // Makes the 0x1103 row test the default for a negative value: it expects 2 decimals, the same
    // as the 0x5100 row without an entry.
    shanghai->kinds[3].priceDecimals = -1;
    const struct {
        WORD market;
        int decimals;
        int unit;
        int points;
    } cases[] = {
        {0x1101, 2, 1000, 241}, {0x1102, 3, 1000, 241},   {0x1103, 2, 1000, 241},
        {0x4000, 0, 1, 556},    {0x8000, 4, 10000, 1441}, {0x5100, 2, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        const CodeInfo code = MakeCode(c.market, "XXXXXX");
        StockUserInfo stock;
        stock.code = code;
        EXPECT_EQ(c.decimals, GetPriceDecimals(&code));
        EXPECT_EQ(c.decimals, GetPriceDecimals(&stock));
        EXPECT_EQ(c.unit, GetPriceUnit(c.market));
        EXPECT_EQ(c.unit, GetPriceUnit(&code));
        EXPECT_EQ(c.points, GetTrendPointCount(c.market));
    }
    // The casts choose the overload; a bare nullptr would fit both pointer types.
    EXPECT_EQ(2, GetPriceDecimals(static_cast<const CodeInfo*>(nullptr)));
    EXPECT_EQ(2, GetPriceDecimals(static_cast<const StockUserInfo*>(nullptr)));
    EXPECT_EQ(1, GetPriceUnit(static_cast<const CodeInfo*>(nullptr)));
    // Changed only after the table ran, since its 0x1101 row expects the unit 1000.
    shanghai->kinds[1].priceUnit = 0;
    EXPECT_EQ(1, GetPriceUnit(0x1101));

    // Elapsed minutes are passed through as stored, negative values included; 0 is only the answer
    // for a missing descriptor.
    shanghai->kinds[1].elapsedMinutes = -5;
    EXPECT_EQ(-5, GetKindElapsedMinutes(0x1101));
    EXPECT_EQ(0, GetKindElapsedMinutes(0x5100));

    int count = 0;
    const TradingPeriod* periods = GetTradingPeriods(0x4000, &count);
    ASSERT_NE(nullptr, periods);
    EXPECT_EQ(11, count);
    // The period runs from 21:00 to 2:30, so its close is smaller than its open. Slot 4 is unused
    // and holds -1, although the count above still covers it.
    EXPECT_EQ(1260, periods[0].open);
    EXPECT_EQ(150, periods[0].close);
    EXPECT_EQ(-1, periods[4].open);
    EXPECT_EQ(nullptr, GetTradingPeriods(0x5100, &count));
}

TEST_F(MarketKindTest, KindRangesFallBackToTheLastKindOrTheWholeMarket) {
    // Shanghai: kind 0 at 0 (3 records), kind 1 at 3 (7), kind 2 at 10 (1), kind 3 at 11 (1).
    const struct {
        WORD market;
        int first;
        int count;
    } cases[] = {
        {0x1100, 0, 3},
        {0x1101, 3, 7},
        {0x1103, 11, 1},
        // Past kindCount the first position is kind 0's, while the count is the last kind's, as
        // those unused entries have an empty name.
        {0x1104, 0, 1},
        {0x110F, 0, 1},
        {0x5100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(c.first, GetKindFirstPosition(c.market));
        EXPECT_EQ(c.count, GetKindStockCount(c.market));
    }
    // A named kind beyond kindCount counts the whole market.
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    // Writes a name into an entry past kindCount, which switches its count from the last kind's to
    // the sum for the whole market.
    std::memcpy(shanghai->kinds[5].name, "ALL", 3);
    // The last kind starts at 11 and has 1 record, and kind 0 starts at 0: 11 + 1 - 0 = 12.
    EXPECT_EQ(12, GetKindStockCount(0x1105));
    EXPECT_EQ(0, GetKindFirstPosition(0x1105));
    // A kind without a name inside kindCount takes the last kind's range.
    shanghai->kinds[1].name[0] = '\0';
    // Both answers now come from kind 3, the last one, in place of position 3 and 7 records.
    EXPECT_EQ(11, GetKindFirstPosition(0x1101));
    EXPECT_EQ(1, GetKindStockCount(0x1101));

    CUOBourseInfo* empty = new CUOBourseInfo(0x5100);
    ASSERT_TRUE(RegisterBourseInfo(empty));
    EXPECT_EQ(0, GetKindStockCount(0x5101)) << "a market without kinds counts nothing";
    EXPECT_EQ(0, GetKindFirstPosition(0x5101));
}

// The first table covers the rules by market word, the second the extra rules of
// GetVolumeUnitOfCode. 0x110A without a hand shows the difference: 100 in the first, 1 in the
// second. A hand of -3 counts as none given.
TEST(VolumeUnitTest, UnitsNeverComeOutZero) {
    const struct {
        WORD market;
        int hand;
        int unit;
    } cases[] = {
        {0x1101, 0, 100},  {0x1101, 50, 50}, {0x1103, 0, 1},   {0x1100, 0, 1}, {0x110E, 0, 1},
        {0x1201, -3, 100}, {0x4001, 0, 1},   {0x5101, 0, 1},   {0x8001, 0, 1}, {0x2101, 0, 100},
        {0x1000, 0, 100},  {0x2101, 7, 7},   {0x110A, 0, 100}, {0x1300, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.market << " " << std::dec << c.hand);
        EXPECT_EQ(c.unit, GetVolumeUnit(c.market, c.hand));
    }
    // Rows with hand 30 tell apart the markets that ignore it, 0x110A and 0x2101, from 0x1101,
    // which uses it.
    const struct {
        WORD market;
        int hand;
        int unit;
    } codeCases[] = {
        {0x110A, 0, 1},  {0x110A, 30, 1},  {0x120A, 0, 100},
        {0x2101, 30, 1}, {0x1101, 30, 30}, {0x1101, 0, 100},
    };
    for (const auto& c : codeCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.market << " " << std::dec << c.hand);
        const CodeInfo code = MakeCode(c.market, "600000");
        EXPECT_EQ(c.unit, GetVolumeUnitOfCode(&code, c.hand));
    }
    EXPECT_EQ(1, GetVolumeUnitOfCode(nullptr, 30));
}

// The lookup goes by class alone, so 0x2200 and 0x5101 find their entries whatever their lower
// bits. Words whose class is not in the table give -1 for both commands.
TEST(ReportCommandIdTest, CommandsByClass) {
    const struct {
        WORD market;
        int page;
        int firstKind;
    } cases[] = {
        {0x1101, 26737, 26747}, {0x2200, 26757, 26767}, {0x8000, 26997, 27007}, {0x5101, 26777, 26787},
        {0x4000, 26576, 26586}, {0x3000, -1, -1},       {0xF000, -1, -1},       {0x0000, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(c.page, GetReportPageIdOfMarket(c.market));
        EXPECT_EQ(c.firstKind, GetKindBaseCommandId(c.market));
    }
}
