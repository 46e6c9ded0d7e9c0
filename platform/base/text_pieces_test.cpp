#include "platform/base/text_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::SplitPieces;
using platform::TrimBlanks;

TEST(TextPieces, EveryPieceCountsTheEmptyOnesAndTheLastIncluded) {
    const struct {
        const char* text;
        char separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"x&Tech&600000&1101", '&', {"x", "Tech", "600000", "1101"}},
        {"a&&b&", '&', {"a", "", "b", ""}},
        {"&", '&', {"", ""}},
        {"", '|', {""}},
        {"no separator", ',', {"no separator"}},
        {"601318|中国平安|1101\n", '|', {"601318", "中国平安", "1101\n"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPieces(c.text, c.separator), c.pieces) << c.text;
}

TEST(TextPieces, ABytePastTheTextsEndIsNoSeparator) {
    // A field read out of a longer buffer: what follows its end is not part of it.
    const std::string buffer = "a;b;c";
    EXPECT_EQ(SplitPieces(std::string_view(buffer).substr(0, 3), ';'), (std::vector<std::string>{"a", "b"}));
}

TEST(TextPieces, OnlyTheBlanksAtTheTwoEndsGo) {
    const struct {
        const char* text;
        const char* blanks;
        const char* trimmed;
    } cases[] = {
        {"  command 101 \r", " \t\r", "command 101"},
        {"\t a  b \t", " \t", "a  b"},
        {" \t\r", " \t\r", ""},
        {"", " ", ""},
        {"\tkept\t", " ", "\tkept\t"},
        {" 中国平安 ", " ", "中国平安"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.text, c.blanks), c.trimmed) << c.text;
}
