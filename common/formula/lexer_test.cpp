/*
 * Runs the formula scanner over short GBK sources, mostly in tables of cases, and compares both
 * its answers and the cursor it leaves behind. Each case gets a new Scan, so no cursor position
 * carries over from one to the next. Offsets and lengths in the tables are bytes: a full-width
 * character counts 2. The last two tests call the character-class functions directly, because the
 * scanner builds on their return values.
 */
#include "common/formula/lexer.h"

#include "common/formula/char_class.h"
#include "common/formula/formula_text.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

namespace {

// A scanner over a padded copy of a source, as the compile entry keeps it.
struct Scan {
    // The scanner holds references to text and cursor, so a test may move the cursor directly. A
    // copied Scan would still work on the text and cursor of its original, so the tests refer to a
    // Scan and do not copy it.
    CString text;
    int cursor = 0;
    FormulaScanner scanner{text, cursor};
    explicit Scan(LPCSTR source, int at = 0) : text(FormulaScanner::PadSource(source)), cursor(at) {}
    // What the source holds from the cursor on.
    CString Rest() const { return CString(text.GetString() + cursor); }
};

TEST(LexerTest, BlanksAndCommentsAreSkipped) {
    struct Case {
        const char* source;
        const char* rest;
    };
    const Case cases[] = {
        {"  X", "X"},
        {"\t\r\n X", "X"},
        {"// note\r\nX", "X"},
        {"// note\nX", "X"},
        {"//\nX", "X"},
        {"/*/X", "X"},
        {"/* a\r\n b */ X", "X"},
        {"/**/X", "X"},
        {"/* a *//* b */X", "X"},
        {"// a\n// b\r\n  X", "X"},
        {"　X", "X"},
        {" 　 \tX", "X"},
        {"/* never closed X", ""},
        {"// to the end", ""},
        {"X // after", "X // after"},
        {"A/B", "A/B"},
    };
    for (const Case& c : cases) {
        Scan scan(c.source);
        scan.scanner.SkipBlanks();
        EXPECT_GBK_EQ(c.rest, scan.Rest()) << " source " << platform::testing::Utf8(c.source);
    }
}

// The 200000 lines of 9 bytes put the X at offset 1800000. Each line closes one comment and costs
// one turn of the skipping loop.
TEST(LexerTest, ManyCommentLinesInARow) {
    std::string source;
    for (int i = 0; i < 200000; ++i)
        source += "// line\r\n";
    source += "X";
    Scan scan(source.c_str());
    scan.scanner.SkipBlanks();
    EXPECT_EQ(scan.Rest(), "X");
}

// The scan stops at offset 9, the first padding NUL.
TEST(LexerTest, AnUnclosedCommentRunsToTheEnd) {
    Scan scan("A /* open");
    scan.cursor = 1;
    scan.scanner.SkipBlanks();
    EXPECT_TRUE(scan.scanner.AtEnd());
    // Without the two NULs the last byte already counts as the end.
    CString bare("AB");
    int cursor = 1;
    EXPECT_TRUE(FormulaScanner(bare, cursor).AtEnd());
    cursor = 0;
    EXPECT_FALSE(FormulaScanner(bare, cursor).AtEnd());
}

TEST(LexerTest, AMinusIsASignOnlyAfterTheSignContexts) {
    struct Case {
        const char* source;
        int at;
        int expected;
    };
    // Columns are the source, the byte offset of the minus and the length expected. A second minus
    // is a sign after a first one, but not after '+', '*' or '^'. The line break in "A\n-1" counts
    // as a blank, so the 'A' before it decides.
    const Case cases[] = {
        {"-1", 0, 1},
        {"－1", 0, 2},
        {"   -1", 3, 1},
        {"(-1", 1, 1},
        {"A,-1", 2, 1},
        {"A=-1", 2, 1},
        {"A= -1", 3, 1},
        {"A>-1", 2, 1},
        {"A&&-1", 3, 1},
        {"A||-1", 3, 1},
        {"!-1", 1, 1},
        {"--1", 1, 1},
        {"A;-1", 2, 0},
        {"A:-1", 2, 0},
        {"A*-1", 2, 0},
        {"A+-1", 2, 0},
        {"A^-1", 2, 0},
        {"A -1", 2, 0},
        {"A\n-1", 2, 0},
        {"1-1", 1, 0},
        {"（-1", 2, 1},
        {"，－1", 2, 2},
        {"《-1", 2, 1},
        {"；-1", 2, 0},
        {"A", 0, 0},
        // The second byte of "東" is '|', which must not make the minus a sign.
        {"東-1", 2, 0},
        {"東 －1", 3, 0},
        {"A －B", 2, 0},
        {"（－１）", 2, 2},
    };
    for (const Case& c : cases) {
        Scan scan(c.source, c.at);
        EXPECT_EQ(scan.scanner.SignLengthAt(), c.expected) << platform::testing::Utf8(c.source);
        // The sign test must leave the cursor in place, whatever it answers.
        EXPECT_EQ(scan.cursor, c.at);
    }
}

TEST(LexerTest, LogicalOperatorsInSymbolsAndWords) {
    struct Case {
        const char* source;
        bool isOr;
        bool isAnd;
        const char* restAfterMatch;
    };
    // A null rest marks a source that is neither operator. "并且X" is one word and does not match,
    // while a blank or "，" ends the word. The symbol for "and" is accepted in ASCII only, unlike
    // the bars.
    const Case cases[] = {
        {"||X", true, false, "X"},      {"｜｜X", true, false, "X"},      {"|｜X", true, false, "X"},
        {"｜|X", true, false, "X"},     {"or X", true, false, " X"},      {"OR(X)", true, false, "(X)"},
        {"Or2", false, false, nullptr}, {"或 X", true, false, " X"},      {"&&X", false, true, "X"},
        {"and X", false, true, " X"},   {"AND(X)", false, true, "(X)"},   {"并且X", false, false, nullptr},
        {"并且 X", false, true, " X"},  {"并且，X", false, true, "，X"},  {"andy", false, false, nullptr},
        {"and_x", false, true, "_x"},   {"＆＆X", false, false, nullptr}, {"|X", false, false, nullptr},
        {"X", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::testing::Utf8(c.source));
        // Each operator gets its own scanner, since a match moves the cursor and would spoil the
        // second question.
        Scan orScan(c.source);
        EXPECT_EQ(orScan.scanner.MatchOrOperator(), c.isOr);
        Scan andScan(c.source);
        EXPECT_EQ(andScan.scanner.MatchAndOperator(), c.isAnd);
        const Scan& matched = c.isOr ? orScan : andScan;
        if (c.restAfterMatch) {
            EXPECT_GBK_EQ(c.restAfterMatch, matched.Rest());
        } else {
            // A failed match must not consume anything, so that the caller can try another reading
            // at the same place.
            EXPECT_EQ(orScan.cursor, 0);
            EXPECT_EQ(andScan.cursor, 0);
        }
    }
}

TEST(LexerTest, NamesEndAtPunctuationAndFoldToAscii) {
    struct Case {
        const char* source;
        const char* name;
        const char* normalised;
    };
    // The third column shows the folding: full-width capitals and digits become ASCII, full-width
    // small letters stay as they are.
    const Case cases[] = {
        {"ＭＡ５+1", "ＭＡ５", "MA5"},
        {"MA_5 X", "MA_5", "MA_5"},
        {"均线，X", "均线", "均线"},
        {"均线　X", "均线", "均线"},
        {"收盘价（1）", "收盘价", "收盘价"},
        {"ｍａ５;", "ｍａ５", "ｍａ5"},
        {"A1b2(", "A1b2", "A1b2"},
        {"東A+1", "東A", "東A"}, // the second byte of "東" is '|', inside the character
    };
    for (const Case& c : cases) {
        Scan scan(c.source);
        const CString name = scan.scanner.ScanName();
        EXPECT_GBK_EQ(c.name, name);
        EXPECT_GBK_EQ(c.normalised, NormalizeNameText(name));
        EXPECT_EQ(scan.cursor, static_cast<int>(strlen(c.name)));
    }
    // The key form also strips the blanks around the name and turns ASCII letters into capitals.
    EXPECT_GBK_EQ("ｍａ5", NormalizeKey(" ｍａ５ "));
    EXPECT_GBK_EQ("MA5_X", NormalizeKey("\tma５_x "));
}

TEST(LexerTest, NumbersReadTheirLongestValidPrefix) {
    struct Case {
        const char* source;
        double value;
        int length;
    };
    // The length counts what the cursor passes, not what the value uses: "１２．５" is four characters
    // of 2 bytes, "3。5" is 1 + 2 + 1.
    const Case cases[] = {
        {"1.2.3;", 1.2, 5}, {"12+1", 12, 2}, {"１２．５)", 12.5, 8},
        {"3。5", 3.5, 4},   {".5", 0.5, 2},  {"7A", 7, 1},
    };
    for (const Case& c : cases) {
        Scan scan(c.source);
        EXPECT_DOUBLE_EQ(scan.scanner.ScanNumber(), c.value) << platform::testing::Utf8(c.source);
        EXPECT_EQ(scan.cursor, c.length) << platform::testing::Utf8(c.source);
    }
    EXPECT_GBK_EQ("12.5.", NormalizeNumberText("１２．５。"));
}

TEST(LexerTest, StatementStartFindsThePreviousBoundary) {
    struct Case {
        const char* source;
        int at;
        int expected;
    };
    // In "A:=1；B" the separator takes bytes 4 and 5, so the statement starts at 6. A comma counts
    // as a boundary even between arguments: "F(1,G)" from 5 gives 4.
    const Case cases[] = {
        {"A:=1;B:=2", 6, 5}, {"A:=1；B", 6, 6}, {"X\r\nY", 3, 3}, {"AB", 2, 0}, {"F(1,G)", 5, 4}, {"X", 0, 0},
    };
    for (const Case& c : cases) {
        Scan scan(c.source, c.at);
        EXPECT_EQ(scan.scanner.StatementStart(), c.expected) << platform::testing::Utf8(c.source);
    }
}

// With the cursor at 10, AtEnd would just answer true, as it compares with the length before
// reading. So the position beyond the text is tried with two calls that check it first.
TEST(LexerTest, AScanOutsideTheTextStopsWithAnException) {
    Scan before("A", -1);
    EXPECT_THROW(before.scanner.AtEnd(), FormulaScanError);
    Scan beyond("A", 10);
    EXPECT_THROW(beyond.scanner.SkipBlanks(), FormulaScanError);
    EXPECT_THROW(beyond.scanner.SignLengthAt(), FormulaScanError);
}

TEST(LexerTest, TokensInAsciiAndFullWidthForms) {
    struct Case {
        FormulaToken token;
        const char* text;
        int expected;
    };
    // Several characters can stand for one token: both "》" and "〉" mean greater, and either curved
    // double quote is a double quote. Length 0 means another character.
    const Case cases[] = {
        {TokenPlus, "+", 1},        {TokenPlus, "＋", 2},       {TokenMinus, "－", 2},
        {TokenGreater, "》", 2},    {TokenGreater, "〉", 2},    {TokenLess, "《", 2},
        {TokenPoint, "。", 2},      {TokenDoubleQuote, "“", 2}, {TokenDoubleQuote, "”", 2},
        {TokenSingleQuote, "’", 2}, {TokenBlank, "　", 2},      {TokenComma, "，", 2},
        {TokenComma, ";", 0},       {TokenSemicolon, "；", 2},  {TokenPlus, "中", 0},
        {TokenHash, "#", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TokenLengthAt(c.token, c.text, 0), c.expected) << platform::testing::Utf8(c.text);
    // Period names are compared without regard to case, and null is simply no period.
    EXPECT_TRUE(IsPeriodName("min15"));
    EXPECT_TRUE(IsPeriodName("Month"));
    EXPECT_FALSE(IsPeriodName("MIN2"));
    EXPECT_FALSE(IsPeriodName(nullptr));
}

// The three characters start at bytes 0, 2 and 4. ASCII letters and digits give 0 here, which is
// why the scanner asks IsLetter and IsDigit first.
TEST(LexerTest, CharacterClassesOfDoubleByteText) {
    const char* text = "Ａ，５";
    EXPECT_EQ(IsNameLetter(text[0], text, 0), 1);
    EXPECT_EQ(IsNameLetter(text[2], text, 2), 0);
    EXPECT_EQ(IsNameLetter('A', text, 0), 0);
    EXPECT_EQ(IsNumberChar(text[4], text, 4), 2);
    EXPECT_EQ(IsNumberChar(text[0], text, 0), 0);
    EXPECT_EQ(IsNumberChar('.', ".", 0), 1);
    EXPECT_EQ(IsNumberChar('5', "5", 0), 0);
    EXPECT_TRUE(IsNameBreakAt(text, 2));
    EXPECT_FALSE(IsNameBreakAt(text, 0));
    EXPECT_TRUE(IsNameBreakAt("　", 0));
}

} // namespace
