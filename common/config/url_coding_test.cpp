#include "common/config/url_coding.h"

#include <gtest/gtest.h>

TEST(UrlCodingTest, EncodeKeepsTheUnreservedCharacters) {
    EXPECT_EQ(CString("a+b%26c"), UrlEncode("a b&c"));
    EXPECT_EQ(CString("%D6%D0"), UrlEncode("\xD6\xD0"));
    EXPECT_EQ(CString("Az09-_.~%2F%3D%25"), UrlEncode("Az09-_.~/=%"));
}

TEST(UrlCodingTest, APathSegmentKeepsItsBlanksAsEscapes) {
    EXPECT_EQ(CString("a%20b%2B%D6%D0.txt"), UrlEncodePathSegment("a b+\xD6\xD0.txt"));
}

TEST(UrlCodingTest, DecodeNeverReadsPastTheEnd) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"%41%62+c", "Ab c"}, {"%d6%D0", "\xD6\xD0"}, {"100%", "100%"}, {"%4", "%4"},
        {"%G1x", "%G1x"},     {"%%41", "%A"},         {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CString(c.decoded), UrlDecode(c.text));
    }
}

TEST(UrlCodingTest, HexDigitsAndValues) {
    EXPECT_EQ('0', HexDigit(0));
    EXPECT_EQ('A', HexDigit(10));
    EXPECT_EQ('F', HexDigit(15));
    EXPECT_EQ(9, HexValue('9'));
    EXPECT_EQ(10, HexValue('a'));
    EXPECT_EQ(15, HexValue('F'));
    EXPECT_EQ(35, HexValue('z'));
    EXPECT_EQ(35, HexValue('Z'));
    EXPECT_EQ(-1, HexValue('%'));
    EXPECT_EQ(-1, HexValue('\xD6'));
}
