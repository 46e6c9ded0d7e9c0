/*
 * Checks the translation in both directions and the record lookup by id. The translation tests run
 * without a market fixture, while the lookup test needs the fixture's records to find anything.
 */
#include "common/stock/index_ids.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_test_util.h"

#include <gtest/gtest.h>

TEST(IndexIdTest, CodesAndIds) {
    const struct {
        const char* code;
        int id;
    } cases[] = {
        {"1A0001", 18}, {"1A0002", 19}, {"1A0003", 20}, {"2C01  ", 25}, {"2A01", 27},     {"2A02  ", 28},
        {"2A03", 29},   {"1a0001", -1}, {"1A0004", -1}, {"2A01 X", -1}, {"1A0001XY", 18}, {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.id, GetIndexIdOfCode(c.code));
    }
    EXPECT_EQ(-1, GetIndexIdOfCode(nullptr));

    // 0x120E counts as an index market, so its unknown code 2A09 gives 40. 0x1101 and 0x1000 do
    // not, so they give 96 even with the known code 1A0001.
    const struct {
        CodeInfo code;
        int id;
    } keys[] = {
        {MakeCode(0x1100, "1A0002"), 19}, {MakeCode(0x1200, "2A01  "), 27}, {MakeCode(0x120E, "2A09  "), 40},
        {MakeCode(0x1101, "1A0001"), 96}, {MakeCode(0x1000, "1A0001"), 96},
    };
    for (const auto& k : keys)
        EXPECT_EQ(k.id, GetIndexId(&k.code));
    EXPECT_EQ(96, GetIndexId(nullptr));
}

TEST(IndexIdTest, IdsNameTheirCodeAndMarket) {
    // Ids 15 and 35 lie just outside the table, which runs from 16 to 34, and so expect an empty
    // code and market -1.
    const struct {
        int id;
        const char* code;
        int market;
    } cases[] = {
        {16, "1B0007", 0x1100}, {17, "1A0001", 0x1100}, {34, "1A0001", 0x1100}, {19, "1A0002", 0x1100},
        {20, "1A0003", 0x1100}, {24, "1B0001", 0x1100}, {25, "2C01  ", 0x1200}, {30, "2A01  ", 0x1200},
        {28, "2A02  ", 0x1200}, {29, "2A03  ", 0x1200}, {15, "", -1},           {35, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Starting from 0 shows that the -1 for an unknown id was really written by the call.
        int market = 0;
        EXPECT_EQ(CString(c.code), GetIndexCodeOfId(c.id, &market));
        EXPECT_EQ(c.market, market);
    }
}

TEST_F(DemoMarketsTest, IndexRecordsByNumber) {
    ASSERT_NE(nullptr, FindStockByNumber(18));
    EXPECT_EQ(CString("1A0001"), CodeInfoToText(&FindStockByNumber(18)->code));
    // 33 shares its code with 26, 27 and 30 to 32, and the record's code comes back padded to six
    // characters.
    EXPECT_EQ(CString("2A01  "), CodeInfoToText(&FindStockByNumber(33)->code));
    // 16 is a known id whose code 1B0007 has no record here, whereas 99 already fails in the id
    // table.
    EXPECT_EQ(nullptr, FindStockByNumber(16)) << "not in the tables, and never the default record";
    EXPECT_EQ(nullptr, FindStockByNumber(99));
}
