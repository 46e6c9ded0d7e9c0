#include "rorovozi/request_text.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestTextTest, EncodesAsReversedBase64WithLetterCaseSwapped) {
    // Base64 of "abc" is YWJj; reversed jJWY; swapped Jjwy.
    EXPECT_EQ(EncodeRequestText("abc"), "Jjwy");
    EXPECT_EQ(EncodeRequestText(""), "");
    // Padding and digits stay as they are: "ab" is YWI=, reversed =IWY, swapped =iwy.
    EXPECT_EQ(EncodeRequestText("ab"), "=iwy");
}

TEST(RequestTextTest, DecodingGivesBackEveryTextIncludingGbk) {
    for (const std::string& text : {std::string("trader01|trader01"), std::string("模拟账户|密码"),
                                    std::string("a"), std::string("ab"), std::string("中")}) {
        EXPECT_EQ(DecodeRequestText(EncodeRequestText(text)), text);
    }
}

TEST(RequestTextTest, TextThatIsNoEncodingDecodesToNothing) {
    EXPECT_EQ(DecodeRequestText("abc"), "");  // not a multiple of four
    EXPECT_EQ(DecodeRequestText("Jj*y"), ""); // outside the alphabet
    EXPECT_EQ(DecodeRequestText(""), "");
}

} // namespace
