#include "common/formula/formula_text.h"

#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/base/coll_types.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::Utf8;

TEST(FormulaTextTest, TrimTrailingZerosOfNumberTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.50", "1.5"},     {"2.000", "2"}, {"100", "100"}, {".0", "."},        {"0.0", "0"},
        {"10.010", "10.01"}, {"0", "0"},     {"", ""},       {"-3.100", "-3.1"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TrimTrailingZeros(text), expected) << text;
}

TEST(FormulaTextTest, CutTextToLengthKeepsDoubleByteCharactersWhole) {
    struct Case {
        const char* text;
        int limit;
        const char* expected;
        int length;
        const char* rest;
    };
    const Case cases[] = {
        {"ABCD中文", 5, "ABCD中", 6, "文"},
        {"ABCD中文", 4, "ABCD", 4, "中文"},
        {"ABCD中文", 20, "ABCD中文", 8, ""},
        {"中文", 1, "中", 2, "文"},
        {"A\tB\r\nC", 10, "ABC", 3, ""},
        {"AB", 0, "", 0, "AB"},
        {"", 5, "", 0, ""},
        {"AB中", 3, "AB中", 4, ""},
        {"AB中", 2, "AB", 2, "中"},
        // A second byte in the ASCII range stays inside its character.
        {"東", 5, "東", 2, ""},
        {"A東|", 1, "A", 1, "東|"},
        {"~ _`\\\x7F", 10, "~ _`\\", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        int limit = c.limit;
        CString rest("old");
        EXPECT_GBK_EQ(c.expected, CutTextToLength(c.text, limit, &rest));
        EXPECT_EQ(limit, c.length);
        EXPECT_GBK_EQ(c.rest, rest);
    }
    int limit = 3;
    EXPECT_GBK_EQ("ABC", CutTextToLength("ABCDEF", limit, nullptr));
}

TEST(FormulaTextTest, EnsureTrailingSemicolon) {
    const std::pair<const char*, const char*> cases[] = {
        {"A", "A"}, {"AB", "AB;"}, {"A;", "A;"}, {"A；", "A；"}, {"", ""}, {"MA(C,5)\r\n", "MA(C,5)\r\n;"},
    };
    for (const auto& [text, expected] : cases) {
        CString source(text);
        EnsureTrailingSemicolon(source);
        EXPECT_GBK_EQ(expected, source);
    }
}

TEST(FormulaTextTest, SplitStringDropsEmptyPieces) {
    CStringArray pieces;
    pieces.Add("stale");
    ASSERT_EQ(SplitStringToArray(",a,,b;c;", ",;", pieces), 3);
    EXPECT_EQ(pieces[0], "a");
    EXPECT_EQ(pieces[1], "b");
    EXPECT_EQ(pieces[2], "c");
    EXPECT_EQ(SplitStringToArray(",,", ",", pieces), 0);
    EXPECT_EQ(SplitStringToArray("abc", "", pieces), 1);
}

TEST(FormulaTextTest, MakeUniqueNameCountsUpUntilFree) {
    CMapVariabile table;
    for (const char* taken : {"DEFAULTDRAWLINE", "DEFAULTDRAWLINE(1)", "X", "XBASE(1)"})
        table.SetAt(taken, new CNumericValue);
    struct Case {
        const char* prefix;
        const char* base;
        const CMapVariabile* table;
        const char* expected;
    };
    const Case cases[] = {
        {"", "DEFAULTDRAWLINE", &table, "DEFAULTDRAWLINE(2)"},
        {"", "OTHER", &table, "OTHER"},
        {"X", "BASE", &table, "XBASE(2)"},
        {"Y", "BASE", &table, "Y"},
        {"", "DEFAULTDRAWLINE", nullptr, "DEFAULTDRAWLINE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeUniqueName(c.prefix, c.base, c.table), c.expected) << c.prefix << c.base;
    table.SetAt("DEFAULTDRAWLINE(2)", new CNumericValue);
    EXPECT_EQ(MakeUniqueName("", "DEFAULTDRAWLINE", &table), "DEFAULTDRAWLINE(3)");
    FreeSymbolTable(&table, false);
}

} // namespace
