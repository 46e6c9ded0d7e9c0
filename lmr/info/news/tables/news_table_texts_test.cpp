/*
 * Checks the text helpers on short samples, including cut points inside double-byte characters,
 * unclosed brackets and text that is no time. The expected lengths count two bytes for a Chinese
 * character, so "中文a" is five units long.
 */
#include "lmr/info/news/tables/news_table_texts.h"

#include <gtest/gtest.h>

TEST(NewsTableTexts, TitlesAreCutByDisplayUnits) {
    const struct {
        const char* text;
        int maximum;
        const char* expected;
    } cases[] = {
        {"中文a", 4, "中文..."},
        {"中文a", 5, "中文a"},
        {"中文a", 3, "中文..."}, // a double-byte character is never split
        {"abcdef", 4, "abcd..."},
        {"abc", 4, "abc"},
        {"", 4, ""},
        {"abc", 0, "..."},
    };
    // The text and the limit are printed on failure, since the cases share one assertion.
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.expected), TruncateTextBytes(c.text, c.maximum)) << c.text << " " << c.maximum;
    EXPECT_EQ(CString("中文a"), FitTitle("中文a", 0)) << "below 1 the title is whole";
}

TEST(NewsTableTexts, APushedTextGivesItsHeadline) {
    // The blank inside the brackets goes before the headline is taken out.
    EXPECT_EQ(CString("央行降息"), FlashHeadline("【央行 降息】详情如下"));
    EXPECT_EQ(CString("美国非农"), FlashHeadline("美国 非农；前值20万"));
    EXPECT_EQ(CString("无标题"), FlashHeadline("无 标题"));
    // An opening bracket without its partner stays in the text.
    EXPECT_EQ(CString("【未闭合"), FlashHeadline("【未闭合"));
}

// 1767225600 is midnight UTC on 1 January 2026, which is 08:00 in that zone; in another zone the
// first and last checks fail. The first sample also has a month, day and hour of one digit.
TEST(NewsTableTexts, ListTimesBecomeSecondsAndShortTexts) {
    // Tests run in the markets' zone (UTC+8).
    EXPECT_EQ(std::time_t{1767225600}, ListTimeSeconds("2026-1-1 8:00:00"));
    EXPECT_EQ(std::time_t{0}, ListTimeSeconds("yesterday"));
    EXPECT_EQ(CString("01-01 08:00:00"), ListTimeWithoutYear("2026-01-01 08:00:00"));
    EXPECT_EQ(CString(), ListTimeWithoutYear("2026"));
    EXPECT_EQ(CString("01-01 08:00:00"), PushedTimeText(1767225600));
}
