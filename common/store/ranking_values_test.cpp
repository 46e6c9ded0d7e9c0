/*
 * Checks the key rules column by column and the sorting of keys with their indexes. The items are
 * built by hand from 32-bit fields laid out as in the quote record, so field n sits at byte 4 * n.
 */
#include "common/store/ranking_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An item whose real-time record holds the given 32-bit fields from offset 0.
RankingSortItem RankItem(LONG aux, std::vector<LONG> fields) {
    RankingSortItem item{};
    item.aux = aux;
    // An empty vector may hand out a null pointer, which memcpy must not be given. At most 28
    // fields fit the record.
    if (!fields.empty())
        std::memcpy(item.realTime, fields.data(), fields.size() * 4);
    return item;
}

RankingSortItem RankItemWithBook(LONG latest, LONG buys, LONG sells) {
    std::vector<LONG> fields(28, 0);
    // Fields 3, 7 and 17 are bytes 12, 28 and 68: the latest price and the first buy and sell
    // levels.
    fields[3] = latest;
    fields[7] = buys;
    fields[17] = sells;
    return RankItem(0, fields);
}

TEST(RankingValuesTest, ValueRulesByColumn) {
    float amount = 5000.0f;
    LONG amountBits = 0;
    // The amount is a float in the record, so its bit pattern travels through the LONG vector.
    std::memcpy(&amountBits, &amount, 4);
    struct Case {
        int field;
        RankingSortItem item;
        LONG expected;
    };
    const Case cases[] = {
        {10057, RankItem(1000, {0, 0, 0, 1100}), 1000},
        {10050, RankItem(1000, {0, 0, 0, 1100}), 1000000},
        {10050, RankItem(0, {0, 0, 0, 1100}), kRankMissingAscending},
        {10071, RankItemWithBook(10, 300, 100), 5000},
        {10072, RankItemWithBook(10, 300, 100), 200},
        {10069, RankItem(0, {0, 0, 0, 10, 0, amountBits}), kRankMissingAscending},
        {10069, RankItem(0, {0, 0, 0, 10, 10, amountBits}), 5000000},
        {10065, RankItem(1000, {0, 0, 0, 1100}), 0},
        {10059, RankItem(1234, {}), 1234},
        {10049, RankItem(0, {0, 0, 0, 1100}), 1100},
        {10070, RankItem(1000, {0, 1200, 900, 1100}), 3000},
        // A 1,700-yuan share moving 20 %: the difference times 10000 passes 32 bits.
        {10050, RankItem(1700000, {0, 0, 0, 2040000}), 0x7FFFFFFE},
        {10050, RankItem(2040000, {0, 0, 0, 1700000}), -0x7FFFFFFF},
        {10070, RankItem(1, {0, 2040000, 1700000, 1}), 0x7FFFFFFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Starts at a value no case expects, so a key that was not written shows up.
        LONG value = 42;
        ASSERT_EQ(1, ComputeRankingValues(c.field, 1, &c.item, &value, kRankMissingAscending));
        EXPECT_EQ(c.expected, value);
    }
    LONG untouched = 42;
    const RankingSortItem item = RankItem(1, {1});
    // This column is neither a quote field nor a special one, so the array must stay as it was.
    EXPECT_EQ(0, ComputeRankingValues(10999, 1, &item, &untouched, kRankMissingAscending));
    EXPECT_EQ(42, untouched);
}

TEST(RankingValuesTest, SortsMoveIndexesWithTheirValues) {
    std::vector<LONG> values{5, 9, 1};
    std::vector<WORD> indexes{0, 1, 2};
    SortDescending(0, 2, indexes.data(), values.data());
    EXPECT_EQ((std::vector<LONG>{9, 5, 1}), values);
    EXPECT_EQ((std::vector<WORD>{1, 0, 2}), indexes);
    // Continues from the descending result, so the indexes 1, 0, 2 turn into 2, 0, 1.
    SortAscending(0, 2, indexes.data(), values.data());
    EXPECT_EQ((std::vector<LONG>{1, 5, 9}), values);
    EXPECT_EQ((std::vector<WORD>{2, 0, 1}), indexes);

    // The two equal marks may swap, so just the values are compared, not the indexes.
    std::vector<LONG> marked{3, kRankMissingDescending, 7, kRankMissingDescending, -4};
    std::vector<WORD> order{0, 1, 2, 3, 4};
    SortDescending(0, 4, order.data(), marked.data());
    EXPECT_EQ(7, marked[0]);
    EXPECT_EQ(-4, marked[2]);
    EXPECT_EQ(kRankMissingDescending, marked[3]);
    EXPECT_EQ(kRankMissingDescending, marked[4]);
}

} // namespace
