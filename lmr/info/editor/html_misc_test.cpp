/*
 * Feeds literal strings to the static text helpers and compares what comes back, without a browser
 * or a document. The cases pin the edges that callers depend on: cut or malformed references and
 * percent escapes, a full target buffer, refused searches, and tags or affixes that do not enclose
 * the text.
 */
#include <gtest/gtest.h>

#include "lmr/info/editor/html_misc.h"

#include <string>

namespace {
using cMisc = CHtmlEditorTypes::cMisc;
using cDelimitedSearch = CHtmlEditorTypes::cDelimitedSearch;

// The found positions keep their default of -1, so a test can tell a search that wrote them from
// one that did not.
cDelimitedSearch Search(const char* open, const char* close,
                        DWORD mode = cDelimitedSearch::kInnermostNoCase) {
    cDelimitedSearch search;
    search.m_strOpen = open;
    search.m_strClose = close;
    search.m_dwMode = mode;
    return search;
}

TEST(HtmlMiscTest, CodeUnitsAbove126BecomeReferencesAndComeBack) {
    const CString escaped = cMisc::BstrToEscaped(u"\u4E2D\u6587a");
    EXPECT_STREQ(escaped, "&#x4E2D;&#x6587;a");
    EXPECT_STREQ(cMisc::UnescapeToAnsi(escaped), "中文a");
    EXPECT_STREQ(cMisc::BstrToEscaped(u""), "");
}

TEST(HtmlMiscTest, OnlyTheLowerCaseReferenceFormIsDecoded) {
    struct Case {
        const char* text;
        const char* ansi;
    } cases[] = {
        {"&#x4e2d;", "中"},       // digits in either case
        {"&#X4E2D;", "&#X4E2D;"}, // a capital X is no reference
        {"ab&#x6587;", "ab文"},   // the very last eight characters
        {"&#x4E2D", "&#x4E2D"},   // cut short
        {"&#xZZZZ;", ""},         // bad digits read 0: the text ends there
    };
    for (const Case& c : cases)
        EXPECT_STREQ(cMisc::UnescapeToAnsi(c.text), c.ansi) << c.text;
}

TEST(HtmlMiscTest, EscapingStopsWhereNoWholeReferenceFits) {
    // Twelve bytes hold "a" and one reference of eight characters, nine in all. The three bytes
    // left cannot take a second reference.
    char target[12];
    int count = 3;
    int size = sizeof target;
    cMisc::EscapeWide(u"a\u4E2D\u4E2D", &count, target, &size);
    EXPECT_EQ(count, 2) << "the second reference would not leave room for the terminator";
    EXPECT_EQ(size, 9);
    EXPECT_STREQ(target, "a&#x4E2D;");
}

TEST(HtmlMiscTest, UrlDecodingKeepsPlusAndUnfinishedEscapes) {
    EXPECT_STREQ(cMisc::UrlDecode("a%20b%2"), "a b%2");
    // "%4a" is 0x4A, the letter J, while "zz" is not hexadecimal and so its three characters pass
    // through unchanged.
    EXPECT_STREQ(cMisc::UrlDecode("a+b%4a%zz"), "a+bJ%zz");
}

TEST(HtmlMiscTest, ExtractBetweenFindsTheInnermostPairInLowerCase) {
    cDelimitedSearch search = Search("(", ")");
    CString result;
    // The first ")" is at 5 and the last "(" before it at 3, so the text runs from 4 up to, not
    // including, 5.
    ASSERT_TRUE(cMisc::ExtractBetween("f(a(b)c)d", search, result));
    EXPECT_STREQ(result, "b");
    EXPECT_EQ(search.m_nFoundStart, 4);
    EXPECT_EQ(search.m_nFoundEnd, 5);
    // The result comes back in lower case, not in the case of the source text.
    ASSERT_TRUE(cMisc::ExtractBetween("F(X)", search, result));
    EXPECT_STREQ(result, "x");
}

TEST(HtmlMiscTest, ExtractBetweenRefusesBadSearchesWithoutTouchingThem) {
    CString result = "kept";
    cDelimitedSearch noMode = Search("(", ")", 0xFFFFFFFF);
    EXPECT_FALSE(cMisc::ExtractBetween("(a)", noMode, result));
    cDelimitedSearch noOpen = Search("", ")");
    EXPECT_FALSE(cMisc::ExtractBetween("(a)", noOpen, result));
    cDelimitedSearch unclosed = Search("(", ")");
    // The preset 7 shows that a failed search leaves the position alone instead of resetting it to
    // -1.
    unclosed.m_nFoundStart = 7;
    EXPECT_FALSE(cMisc::ExtractBetween("(a", unclosed, result));
    EXPECT_EQ(unclosed.m_nFoundStart, 7);
    EXPECT_STREQ(result, "kept");
}

TEST(HtmlMiscTest, TagsAndAffixesAreStrippedOnlyWhenTheyEncloseTheText) {
    // White space around the element, attributes in the opening tag and the case of the tag name
    // do not prevent the match.
    EXPECT_STREQ(cMisc::StripOuterTag(" \r\n<p class=x>text</P> ", "p"), "text");
    // The "b" after the closing tag means that the div does not enclose the whole text, so nothing
    // is removed.
    EXPECT_STREQ(cMisc::StripOuterTag("<div>a</div>b", "Div"), "<div>a</div>b");
    EXPECT_STREQ(cMisc::StripAffix("a&NBSP;", "&nbsp;", true), "a");
    EXPECT_STREQ(cMisc::StripAffix("&nbsp;b", "&nbsp;", false), "b");
    EXPECT_STREQ(cMisc::StripAffix("ab", "&nbsp;", true), "ab");
    EXPECT_STREQ(cMisc::StripAffix("ab", "", true), "ab");
}

TEST(HtmlMiscTest, VariantsReadAsTheirText) {
    // True reads as -1, the value of VARIANT_TRUE, not as 1.
    EXPECT_STREQ(cMisc::VariantToString(platform::EditValue::Bool(true)), "-1");
    EXPECT_STREQ(cMisc::VariantToString(platform::EditValue::Bool(false)), "0");
    EXPECT_STREQ(cMisc::VariantToString(platform::EditValue::Int(-12)), "-12");
    EXPECT_STREQ(cMisc::VariantToString(platform::EditValue::Text(u"\u4E2D\u6587")), "中文");
    EXPECT_STREQ(cMisc::VariantToString(platform::EditValue()), "");
}

} // namespace
