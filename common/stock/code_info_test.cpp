/*
 * Runs the key comparison, the text conversion and the market word functions over small tables of
 * cases, with the expected results written out by hand rather than computed with the same masks.
 */
#include "common/stock/code_info.h"

#include "common/stock/stock_test_util.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

TEST(CodeInfoTest, KeysAreEqualOnlyWhenAllEightBytesAre) {
    // The sv literals carry the two NUL bytes along; a plain literal read as a C string would end
    // at the first one.
    struct Case {
        CodeInfo a, b;
        bool equal;
    } cases[] = {
        {MakeCode(0x1101, "600000"), MakeCode(0x1101, "600000"), true},
        {MakeCode(0x1201, "2A01\0\0"sv), MakeCode(0x1201, "2A01  "), false},
        {MakeCode(0x1201, "2A01\0\0"sv), MakeCode(0x1201, "2A01\0\0"sv), true},
        {MakeCode(0x1101, "600000"), MakeCode(0x1201, "600000"), false},
        {MakeCode(0x1101, "600000"), MakeCode(0x1101, "600001"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, c.a == c.b)
            << CodeInfoToText(&c.a).GetString() << " / " << CodeInfoToText(&c.b).GetString();
        // The header declares operator== only, and C++20 forms != by negating it.
        EXPECT_EQ(!c.equal, c.a != c.b);
    }
}

TEST(CodeInfoTest, TextIsTheSixCodeCharactersUpToANul) {
    const CodeInfo full = MakeCode(0x1101, "600000");
    const CodeInfo blanks = MakeCode(0x1201, "2A01  ");
    const CodeInfo nuls = MakeCode(0x1201, "2A01\0\0"sv);
    EXPECT_EQ(CString("600000"), CodeInfoToText(&full));
    // Trailing blanks belong to the code and are kept, while a NUL ends the text.
    EXPECT_EQ(CString("2A01  "), CodeInfoToText(&blanks));
    EXPECT_EQ(CString("2A01"), CodeInfoToText(&nuls));
    EXPECT_TRUE(CodeInfoToText(nullptr).IsEmpty());
}

TEST(CodeInfoTest, MarketWordAccessorsSplitTheWord) {
    // In 0x123E the digits are class 1, exchange 2, group 3 and kind 14; the group value keeps the
    // first three, giving 0x1230. 0xF000 reads as -4096 in a signed 16-bit value.
    struct Case {
        WORD market;
        SHORT marketClass;
        WORD rorovozi, group, kind;
    } cases[] = {
        {0x1101, 0x1000, 0x0100, 0x1100, 0x1},
        {0x123E, 0x1000, 0x0200, 0x1230, 0xE},
        {0x2100, 0x2000, 0x0100, 0x2100, 0x0},
        {0x8000, -32768, 0x0000, 0x8000, 0x0},
        {0xF000, static_cast<SHORT>(0xF000), 0x0000, 0xF000, 0x0},
        {0x5A7F, 0x5000, 0x0A00, 0x5A70, 0xF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(c.marketClass, GetMarketClass(c.market));
        EXPECT_EQ(c.rorovozi, GetMarketRorovozi(c.market));
        EXPECT_EQ(c.group, GetMarketGroup(c.market));
        EXPECT_EQ(c.kind, GetMarketKind(c.market));
    }
    // A comparison with the plain constant 0x8000 would fail, since that is the int 32768 and the
    // class is -32768.
    EXPECT_LT(GetMarketClass(0x8000), 0);
}

TEST(CodeInfoTest, IndexMarketsAreExchangeKindsZeroAndFourteen) {
    // The refused words include kinds 10 and 15 next to 14, and other classes with exchange bits
    // and a fitting kind, such as 0x210E.
    struct Case {
        WORD market;
        BOOL index;
    } cases[] = {
        {0x1100, TRUE},  {0x110E, TRUE},  {0x1200, TRUE},  {0x121E, TRUE},  {0x1400, TRUE},
        {0x1101, FALSE}, {0x110A, FALSE}, {0x110F, FALSE}, {0x1000, FALSE}, {0x100E, FALSE},
        {0x2100, FALSE}, {0x210E, FALSE}, {0x4100, FALSE}, {0x8000, FALSE}, {0xF100, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, IsIndexMarket(c.market)) << std::hex << c.market;
}

TEST(CodeInfoTest, SameClassComparesTheClassBitsUnsigned) {
    // 0x1101 and 0x1F0F agree in the top four bits only, and that is enough.
    struct Case {
        WORD a, b;
        BOOL same;
    } cases[] = {
        {0x8000, 0x8000, TRUE},  {0x8000, 0x8F3A, TRUE},  {0x1101, 0x1F0F, TRUE},
        {0x1101, 0x2101, FALSE}, {0x8000, 0x0000, FALSE}, {0x4100, 0x5100, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.same, IsSameClass(c.a, c.b)) << std::hex << c.a << " " << c.b;
}
