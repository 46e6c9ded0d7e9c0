#include "recv/base64_coding.h"

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> bytes(const std::string& text) {
    return std::vector<BYTE>(text.begin(), text.end());
}

TEST(Base64CodingTest, EncodesWithPadding) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {{"", ""},
                          {"M", "TQ=="},
                          {"Ma", "TWE="},
                          {"Man", "TWFu"},
                          {"user:pass", "dXNlcjpwYXNz"},
                          {std::string("\xFF\x00\x80", 3), "/wCA"}};
    CBase64Coding coder;
    for (const Case& c : cases) {
        std::string text;
        EXPECT_TRUE(coder.Encode(bytes(c.in), text));
        EXPECT_EQ(text, c.out);
        std::vector<BYTE> back;
        coder.Decode(text, back);
        EXPECT_EQ(back, bytes(c.in)) << c.out;
    }
}

TEST(Base64CodingTest, TextFormBreaksLinesAndByteFormDoesNot) {
    CBase64Coding coder;
    const std::vector<BYTE> in(57, 'a');
    std::string text;
    coder.Encode(in, text);
    ASSERT_EQ(text.size(), 78u);
    EXPECT_EQ(text.substr(72, 2), "\r\n");
    EXPECT_EQ(text.find("\r\n", 74), std::string::npos);

    std::vector<BYTE> header;
    coder.Encode(in, header);
    EXPECT_EQ(header.size(), 76u);
    EXPECT_EQ(std::string(header.begin(), header.end()), text.substr(0, 72) + text.substr(74));

    // A break at each 72 characters, none after the last full line.
    const std::vector<BYTE> twoLines(108, 'b');
    coder.Encode(twoLines, text);
    EXPECT_EQ(text.size(), 146u);
    EXPECT_EQ(text.substr(144), "Ji");

    std::vector<BYTE> back;
    coder.Decode(text, back);
    EXPECT_EQ(back, twoLines);
}

TEST(Base64CodingTest, DecodingSkipsBlanksAndRefusesBadInput) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"TW Fu", "Man"}, {"TWFu\r\n\tTQ==", "ManM"}, {"TWFu*", ""},
        {"TWF", ""},      {"TWE=garbage", "Ma"},      {"T===", ""},
        {"", ""},
    };
    CBase64Coding coder;
    for (const Case& c : cases) {
        std::vector<BYTE> out{1, 2, 3};
        coder.Decode(bytes(c.in), out);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.out) << c.in;
    }
}

} // namespace
