#include "platform/base/gbk.h"

#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Gbk, LiteralsAreGbkAtRunTime) {
    std::string s = "上海";
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xC9);
    EXPECT_EQ(static_cast<unsigned char>(s[1]), 0xCF);
}

TEST(Gbk, RoundTripThroughUtf8) {
    std::string gbk = "股票600 ABC";
    std::string utf8 = GbkToUtf8(gbk);
    EXPECT_EQ(utf8, "\xE8\x82\xA1\xE7\xA5\xA8"
                    "600 ABC");
    EXPECT_GBK_EQ(gbk, Utf8ToGbk(utf8));
}

TEST(Gbk, InvalidBytesBecomeQuestionMarks) {
    EXPECT_EQ(GbkToUtf8(std::string("A\xFF", 2)), "A?");
    EXPECT_EQ(GbkToUtf8(std::string("A\xC9", 2)), "A?");
}

TEST(Gbk, CharLengthStepsOverTwoByteCharacters) {
    std::string s = "a中b";
    EXPECT_EQ(GbkCharLength(s, 0), 1u);
    EXPECT_EQ(GbkCharLength(s, 1), 2u);
    EXPECT_EQ(GbkCharLength(s, 3), 1u);
    std::string trailing("a\xD6", 2);
    EXPECT_EQ(GbkCharLength(trailing, 1), 1u);
}
