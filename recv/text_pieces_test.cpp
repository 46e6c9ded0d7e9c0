#include "recv/text_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> piecesOf(const CStringArray& pieces) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        out.emplace_back(static_cast<LPCSTR>(pieces[i]));
    return out;
}

TEST(TextPiecesTest, SplitsWithoutEmptyPieces) {
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {",alpha,,beta,", ",", {"alpha", "beta"}},
        {"a;b c", "; ", {"a", "b", "c"}},
        {"whole", ",", {"whole"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"行情|资讯", "|", {"行情", "资讯"}},
    };
    for (const Case& c : cases) {
        CStringArray pieces;
        pieces.Add("stale");
        EXPECT_EQ(SplitText(c.text, c.delimiters, pieces), static_cast<int>(c.pieces.size())) << c.text;
        EXPECT_EQ(piecesOf(pieces), c.pieces) << c.text;
    }
}

TEST(TextPiecesTest, CharToTextIsOneCharacter) {
    EXPECT_EQ(std::string(static_cast<LPCSTR>(CharToText('Q'))), "Q");
    EXPECT_EQ(CharToText('7').GetLength(), 1);
}

} // namespace
