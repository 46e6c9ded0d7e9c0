#include "platform/base/text_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::SplitPieces;
using platform::TrimBlanks;
using Pieces = std::vector<std::string>;

TEST(TextPieces, EveryPieceCountsTheEmptyOnesAndTheLastIncluded) {
    EXPECT_EQ(SplitPieces("x&Tech&600000&1101", '&'), (Pieces{"x", "Tech", "600000", "1101"}));
    EXPECT_EQ(SplitPieces("a&&b&", '&'), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(SplitPieces("&", '&'), (Pieces{"", ""}));
    // Nothing to cut is still one piece, the text itself.
    EXPECT_EQ(SplitPieces("", '|'), Pieces{""});
    EXPECT_EQ(SplitPieces("no separator", ','), Pieces{"no separator"});
    EXPECT_EQ(SplitPieces("601318|中国平安|1101\n", '|'), (Pieces{"601318", "中国平安", "1101\n"}));
}

TEST(TextPieces, ABytePastTheTextsEndIsNoSeparator) {
    // A field read out of a longer buffer: what follows its end is not part of it.
    const std::string buffer = "a;b;c";
    EXPECT_EQ(SplitPieces(std::string_view(buffer).substr(0, 3), ';'), (Pieces{"a", "b"}));
}

TEST(TextPieces, OnlyTheBlanksAtTheTwoEndsGo) {
    EXPECT_EQ(TrimBlanks("  command 101 \r", " \t\r"), "command 101");
    EXPECT_EQ(TrimBlanks("\t a  b \t", " \t"), "a  b");
    EXPECT_EQ(TrimBlanks(" 中国平安 ", " "), "中国平安");
    // Bytes that are not among the blanks stay, at the ends too.
    EXPECT_EQ(TrimBlanks("\tkept\t", " "), "\tkept\t");
}

TEST(TextPieces, ATextOfBlanksAloneTrimsToNothing) {
    EXPECT_EQ(TrimBlanks(" \t\r", " \t\r"), "");
    EXPECT_EQ(TrimBlanks("", " "), "");
}
