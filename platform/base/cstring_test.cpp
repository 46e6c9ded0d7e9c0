/*
 * Exercises CString on GBK text, with most weight on where byte positions and character boundaries
 * part. Characters whose trail byte equals an ASCII letter or bracket are put next to the real
 * letter or bracket, so a plain byte search would give a different answer. The other tests cover
 * clamping of positions, formatting, the writable buffer, tokenizing and strings loaded by id.
 * Expected positions are byte offsets, with two bytes for a Chinese character.
 */
#include "platform/base/cstring.h"

#include "platform/base/string_table.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <unordered_set>

namespace {

// A two-byte character whose trail byte is an ASCII letter, and one whose trail byte is ']'.
const std::string kLeadA("\x81\x61", 2);
const std::string kLeadBracket("\x81\x5D", 2);

} // namespace

TEST(CString, ConstructsAndConverts) {
    // The cast chooses the LPCSTR constructor; a bare nullptr would fit several overloads.
    EXPECT_STREQ(CString(static_cast<LPCSTR>(nullptr)), "");
    EXPECT_STREQ(CString('x', 3), "xxx");
    EXPECT_STREQ(CString('x', 0), "");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    EXPECT_STREQ(CString(std::string("std")), "std");
    CString s = "上海";
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_FALSE(s.IsEmpty());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, ConcatenatesAndCompares) {
    CString a = "ab";
    a += 'c';
    a += "de";
    a += CString("f");
    EXPECT_STREQ(a, "abcdef");
    EXPECT_STREQ("<" + a + '>', "<abcdef>");
    EXPECT_STREQ('[' + a + "]", "[abcdef]");
    EXPECT_TRUE(a == "abcdef");
    // With the literal on the left the compiler uses the same operator== with its operands
    // swapped, and != below is derived from it as well.
    EXPECT_TRUE("abcdef" == a);
    EXPECT_TRUE(a != "abc");
    EXPECT_TRUE(CString("abc") < CString("abd"));
    EXPECT_TRUE(CString("b") > "a");
    EXPECT_TRUE("a" < CString("b"));
    // Bytes compare unsigned: a Chinese character sorts after ASCII.
    EXPECT_GT(CString("中").Compare("z"), 0);
    EXPECT_EQ(CString("Hello").CompareNoCase("hELLO"), 0);
    // Shows that folding happens: unfolded, 'a' (61) would sort after 'B' (42).
    EXPECT_LT(CString("apple").CompareNoCase("BANANA"), 0);
    // Case folding leaves a trail byte alone: 0x81 0x61 is not 0x81 0x41.
    EXPECT_NE(CString(kLeadA.c_str()).CompareNoCase("\x81\x41"), 0);
}

// The ordered map needs operator<, while the unordered set needs std::hash and == to agree.
TEST(CString, UsableAsMapKey) {
    std::map<CString, int> ordered{{"b", 2}, {"a", 1}};
    EXPECT_EQ(ordered.begin()->second, 1);
    std::unordered_set<CString> set{"x", "y"};
    EXPECT_TRUE(set.count(CString("x")));
    EXPECT_FALSE(set.count(CString("z")));
}

TEST(CString, SubstringsClampToText) {
    // Seven bytes: three letters, 中 at 3 and 文 at 5.
    CString s = "abc中文";
    struct Case {
        CString actual;
        const char* expected;
    } cases[] = {
        {s.Mid(3), "中文"},   {s.Mid(1, 2), "bc"},      {s.Mid(-2, 2), "ab"}, {s.Mid(9), ""},
        {s.Mid(5, 99), "文"}, {s.Left(5), "abc中"},     {s.Left(-1), ""},     {s.Left(99), "abc中文"},
        {s.Right(2), "文"},   {s.Right(99), "abc中文"},
    };
    for (const Case& c : cases)
        EXPECT_GBK_EQ(c.expected, c.actual);
}

TEST(CString, FindStepsOverTrailBytes) {
    CString s = (kLeadA + "a" + kLeadBracket + "]").c_str();
    // Byte layout: 81 61 | 61 | 81 5D | 5D
    EXPECT_EQ(s.Find('a'), 2);
    EXPECT_EQ(s.Find(']'), 5);
    EXPECT_EQ(s.Find("a"), 2);
    EXPECT_EQ(s.Find("a", 3), -1);
    EXPECT_EQ(s.Find(kLeadBracket.c_str()), 3);
    EXPECT_EQ(s.ReverseFind('a'), 2);
    EXPECT_EQ(s.ReverseFind(']'), 5);
    // The earliest position in the text wins, not the first character of the set: 'a' at 2 comes
    // before ']' at 5.
    EXPECT_EQ(s.FindOneOf("]a"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(s.Find('a', 99), -1);
    EXPECT_EQ(s.Find('a', -1), -1);

    // "/" cannot be the second byte of a character, so it is found after a lead byte; 0x5C can.
    EXPECT_EQ(CString("a\x81/b").FindOneOf("\\/"), 2);
    EXPECT_EQ(CString("a\x81\\b").FindOneOf("\\/"), -1);

    CString chinese = "股票代码600000";
    EXPECT_EQ(chinese.Find("代码"), 4);
    EXPECT_EQ(chinese.Find('6'), 8);
    EXPECT_EQ(chinese.Find("6", 9), -1);
    EXPECT_EQ(chinese.Find(""), 0);
}

TEST(CString, CaseChangesTouchAsciiOnly) {
    CString s = (kLeadA + "ab中Z").c_str();
    s.MakeUpper();
    EXPECT_GBK_EQ(kLeadA + "AB中Z", s);
    s.MakeLower();
    EXPECT_GBK_EQ(kLeadA + "ab中z", s);
}

TEST(CString, ReverseKeepsCharactersWhole) {
    CString s = "上海A股";
    s.MakeReverse();
    EXPECT_GBK_EQ("股A海上", s);
    // A lead byte with nothing after it counts as a character of one byte and moves to the front.
    CString lone("ab\xC9", 3);
    lone.MakeReverse();
    // The literal is split because b and a are hex digits and would otherwise be read as part of
    // the \x escape.
    EXPECT_EQ(std::string(lone, lone.GetLength()), std::string("\xC9"
                                                               "ba",
                                                               3));
}

TEST(CString, ReplacesRemovesInsertsDeletes) {
    CString s = (kLeadA + "a-a").c_str();
    EXPECT_EQ(s.Replace('a', 'b'), 2);
    EXPECT_GBK_EQ(kLeadA + "b-b", s);
    EXPECT_EQ(s.Remove('b'), 2);
    EXPECT_GBK_EQ(kLeadA + "-", s);

    CString t = "a,b,,c";
    // Three commas become three pairs of semicolons. The next call finds three pairs again, two of
    // them in the run of four.
    EXPECT_EQ(t.Replace(",", ";;"), 3);
    EXPECT_STREQ(t, "a;;b;;;;c");
    EXPECT_EQ(t.Replace(";;", ""), 3);
    EXPECT_STREQ(t, "abc");
    EXPECT_EQ(t.Replace("", "x"), 0);
    EXPECT_EQ(t.Replace("zz", "x"), 0);

    CString u = (kLeadA + "a").c_str();
    EXPECT_EQ(u.Replace("a", "x"), 1);
    EXPECT_GBK_EQ(kLeadA + "x", u);

    CString v = "abc";
    // The text goes through "a-bc", "a-bc!" and "<a-bc!". An index past the end appends and a
    // negative one inserts at the front.
    EXPECT_EQ(v.Insert(1, '-'), 4);
    EXPECT_EQ(v.Insert(99, "!"), 5);
    EXPECT_EQ(v.Insert(-3, "<"), 6);
    EXPECT_STREQ(v, "<a-bc!");
    EXPECT_EQ(v.Delete(1, 2), 4);
    EXPECT_STREQ(v, "<bc!");
    EXPECT_EQ(v.Delete(2, 99), 2);
    // The start is clamped to the end, where no byte is left to delete, so the length stays 2.
    EXPECT_EQ(v.Delete(9), 2);
    EXPECT_STREQ(v, "<b");
}

TEST(CString, TrimsWhitespaceCharsAndSets) {
    struct Case {
        const char* input;
        int mode; // 0 whitespace, 1 char '*', 2 set "[]"
        const char* both;
        const char* left;
        const char* right;
    } cases[] = {
        {" \t a b \r\n", 0, "a b", "a b \r\n", " \t a b"},
        {"", 0, "", "", ""},
        {"   ", 0, "", "", ""},
        {"**x*y**", 1, "x*y", "x*y**", "**x*y"},
        {"[]a[b]][", 2, "a[b", "a[b]][", "[]a[b"},
        // The trail byte of 0x81 0x5D is not the ']' it looks like.
        {"[\x81\x5D]", 2, "\x81\x5D", "\x81\x5D]", "[\x81\x5D"},
    };
    for (const Case& c : cases) {
        // s is a copy, so each side is trimmed from the untouched input, and the result is
        // returned by value although the trim methods return a reference to s.
        auto trim = [&](CString s, int side) {
            if (c.mode == 0)
                return side == 0 ? s.Trim() : side == 1 ? s.TrimLeft() : s.TrimRight();
            if (c.mode == 1)
                return side == 0 ? s.Trim('*') : side == 1 ? s.TrimLeft('*') : s.TrimRight('*');
            return side == 0 ? s.Trim("[]") : side == 1 ? s.TrimLeft("[]") : s.TrimRight("[]");
        };
        EXPECT_GBK_EQ(c.both, trim(c.input, 0)) << c.input;
        EXPECT_GBK_EQ(c.left, trim(c.input, 1)) << c.input;
        EXPECT_GBK_EQ(c.right, trim(c.input, 2)) << c.input;
    }
    // A set holding Chinese characters trims whole characters.
    CString chinese = "【代码】";
    EXPECT_GBK_EQ("代码", chinese.Trim("【】"));
}

TEST(CString, SpansTakeWholeCharacters) {
    CString s = "123中456";
    EXPECT_STREQ(s.SpanIncluding("0123456789"), "123");
    // 中 is in the set and is taken with both bytes; the run ends at '4', which is not.
    EXPECT_GBK_EQ("123中", s.SpanIncluding("0123中"));
    EXPECT_STREQ(s.SpanExcluding("中"), "123");
    EXPECT_GBK_EQ(s, s.SpanExcluding("x"));
    CString trail = (kLeadA + "b").c_str();
    EXPECT_GBK_EQ(kLeadA + "b", trail.SpanExcluding("a"));
}

TEST(CString, FormatsLikePrintf) {
    CString s;
    // The width 5 in %05.2f counts the point and the decimals, so 3.14 gets a single leading zero.
    s.Format("%s=%05.2f|%-4d|%x|%c", "价格", 3.14159, 42, 255u, 'Z');
    EXPECT_GBK_EQ("价格=03.14|42  |ff|Z", s);
    s.AppendFormat("+%d", 7);
    EXPECT_GBK_EQ("价格=03.14|42  |ff|Z+7", s);
    // A result longer than any fixed first guess.
    s.Format("%s%s", std::string(5000, 'a').c_str(), "b");
    EXPECT_EQ(s.GetLength(), 5001);
    // Formatting from the string's own text.
    s = "abc";
    // A CString cannot be matched to %s as an object, hence the cast to a pointer. The pointer
    // refers to the text being replaced and must stay readable until formatting is done.
    s.Format("<%s>", static_cast<LPCSTR>(s));
    EXPECT_STREQ(s, "<abc>");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, GetBufferAndReleaseBuffer) {
    CString s = "abc";
    char* buffer = s.GetBuffer(100);
    EXPECT_STREQ(buffer, "abc");
    std::memset(buffer, 'x', 100);
    // Index 100 is the byte after the requested length, the place of the terminator.
    buffer[100] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 100);

    // The string is still 100 bytes long, so nothing is resized. strcpy writes its terminator at 5
    // and ReleaseBuffer cuts the old x bytes behind it.
    buffer = s.GetBuffer(10);
    std::strcpy(buffer, "hello");
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "hello");

    buffer = s.GetBuffer(20);
    std::memcpy(buffer, "world!!", 7);
    // Seven bytes were copied without a terminator; the explicit length keeps the first five.
    s.ReleaseBuffer(5);
    EXPECT_STREQ(s, "world");

    // Cuts "world" to "wor" at once, so the length is already 3 before ReleaseBuffer.
    buffer = s.GetBufferSetLength(3);
    EXPECT_EQ(s.GetLength(), 3);
    buffer[0] = 'W';
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "Wor");

    CString empty;
    std::snprintf(empty.GetBuffer(MAX_PATH), MAX_PATH + 1, "%s", "path");
    empty.ReleaseBuffer();
    EXPECT_STREQ(empty, "path");
}

TEST(CString, TokenizeSkipsRunsOfDelimiters) {
    CString s = ",,a,bc;;中,";
    std::vector<std::string> tokens;
    int pos = 0;
    // The loop ends on pos and not on an empty token, as pos becomes -1 only when no token is
    // left.
    for (CString t = s.Tokenize(",;", pos); pos != -1; t = s.Tokenize(",;", pos))
        tokens.push_back(std::string(t));
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "bc", "中"}));

    // A delimiter that is the trail byte of a character does not split it.
    CString trail = (kLeadA + "a" + kLeadA).c_str();
    // The bytes are 81 61 61 81 61. The first call stops at the single 61 and sets pos to 3; the
    // second takes the last two bytes and sets 6, past the end, so the third finds nothing.
    pos = 0;
    EXPECT_GBK_EQ(kLeadA, trail.Tokenize("a", pos));
    EXPECT_GBK_EQ(kLeadA, trail.Tokenize("a", pos));
    EXPECT_TRUE(trail.Tokenize("a", pos).IsEmpty());
    EXPECT_EQ(pos, -1);

    // Without delimiters the rest is one token, and the next call ends.
    pos = 1;
    EXPECT_STREQ(CString("xyz").Tokenize("", pos), "yz");
    // The first call left pos at 1 + 2 + 1 = 4, beyond the 3 bytes of the text.
    EXPECT_TRUE(CString("xyz").Tokenize("", pos).IsEmpty());
    EXPECT_EQ(pos, -1);
}

TEST(CString, ByteAccess) {
    CString s = "abc";
    EXPECT_EQ(s[1], 'b');
    EXPECT_EQ(s.GetAt(5), '\0');
    s.SetAt(0, 'X');
    // Index 7 lies outside the text, so the write is dropped and the string does not grow.
    s.SetAt(7, 'Y');
    EXPECT_STREQ(s, "Xbc");
}

TEST(CString, LoadsRegisteredStrings) {
    platform::RegisterStringTable({{61001, "行情"}, {61002, "%d只股票"}});
    CString s = "unchanged";
    EXPECT_FALSE(s.LoadString(61999));
    EXPECT_STREQ(s, "unchanged");
    EXPECT_TRUE(s.LoadString(61001));
    EXPECT_GBK_EQ("行情", s);
    // The unsigned id selects the overload that loads its format from the table; 12 then fills the
    // %d of the registered text.
    s.Format(61002u, 12);
    EXPECT_GBK_EQ("12只股票", s);
}
