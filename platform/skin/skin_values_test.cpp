/*
 * Checks how the texts of skin attributes become numbers, colours, rectangles, sizes and
 * name-value pairs. The parsers answer with a bool and write through a reference, so the number,
 * colour and size tests also look at what the output holds after a refusal.
 */
#include <gtest/gtest.h>

#include "platform/skin/skin_values.h"

namespace {

using namespace DuiLib;

TEST(SkinValues, NumbersAreWholeAndWithinTheirRange) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The range -10 to 100 includes its ends: "100" passes, "101" and "-11" do not. Blanks around
    // a number are allowed, but trailing letters, a comma, a hex prefix or too many digits refuse
    // the whole text instead of cutting it short.
    const Case cases[] = {{"12", true, 12},  {" -3 ", true, -3}, {"100", true, 100},
                          {"101", false, 0}, {"-11", false, 0},  {"12px", false, 0},
                          {"", false, 0},    {"1,2", false, 0},  {"99999999999999999999", false, 0},
                          {"0x10", false, 0}};
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseInt(c.text, -10, 100, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text << ": a refused value leaves the number alone";
    }
}

TEST(SkinValues, ColoursTakeSixOrEightHexDigits) {
    struct Case {
        const char* text;
        bool ok;
        DWORD argb;
    };
    // Six digits get an opaque alpha, so "#102030" gives 0xFF102030, while eight bring their own.
    // "#00000000" is accepted with the value 0, so only the returned bool tells it from a refusal.
    const Case cases[] = {
        {"#FF102030", true, 0xFF102030}, {"#102030", true, 0xFF102030}, {"0x80ffffff", true, 0x80FFFFFF},
        {"#00000000", true, 0},          {"#12345", false, 0},          {"FF102030", false, 0},
        {"#GG102030", false, 0},         {"#FF1020300", false, 0}};
    for (const Case& c : cases) {
        DWORD argb = 0;
        EXPECT_EQ(ParseColor(c.text, argb), c.ok) << c.text;
        EXPECT_EQ(argb, c.argb) << c.text;
    }
    // Plain 0xRRGGBB values from the program are opaque; 0 is no colour.
    EXPECT_EQ(ColorAlpha(0x45362B), 255);
    // A COLORREF keeps red in its lowest byte, so the channels swap places and the alpha is
    // dropped: 0xFF102030 becomes 0x00302010.
    EXPECT_EQ(ColorRef(0xFF102030), RGB(0x10, 0x20, 0x30));
    EXPECT_FALSE(HasColor(0));
}

TEST(SkinValues, RectanglesAndSizesStayWithinTheExtent) {
    RECT r{};
    EXPECT_TRUE(ParseRect("1, 2,3 ,-4", r));
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, -4);
    EXPECT_FALSE(ParseRect("1,2,3", r));
    EXPECT_FALSE(ParseRect("1,2,3,4,5", r));
    // 10001 is one past the limit; the size below shows that 10000 itself is still accepted.
    // Negative edges are fine in a rectangle, but a size refuses them.
    EXPECT_FALSE(ParseRect("0,0,10001,0", r));
    SIZE s{};
    EXPECT_TRUE(ParseSize("10000,0", s));
    EXPECT_FALSE(ParseSize("-1,5", s));
    EXPECT_EQ(s.cx, 10000) << "a refused size leaves the last good one";
}

TEST(SkinValues, AttributeListsTakeBothQuotes) {
    std::vector<AttributePair> pairs;
    // Only the quote that opened a value ends it, so the single quotes inside bkimage stay part of
    // its text.
    ASSERT_TRUE(
        SplitAttributeList(" text=\"a b\"  width='20' bkimage=\"file='x.png' corner='1,1,1,1'\"", pairs));
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].value, "a b");
    EXPECT_EQ(pairs[1].name, "width");
    EXPECT_EQ(pairs[2].value, "file='x.png' corner='1,1,1,1'");
    // In turn: a value never closed, a missing name, a missing equals sign and a value without
    // quotes.
    for (const char* bad : {"text=\"open", "=\"x\"", "text x", "text=x"}) {
        std::vector<AttributePair> out;
        EXPECT_FALSE(SplitAttributeList(bad, out)) << bad;
    }
}

} // namespace
