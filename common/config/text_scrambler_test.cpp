/*
 * Pins the scrambled form to known values, then checks round trips and rejected texts.
 */
#include "common/config/text_scrambler.h"

#include <gtest/gtest.h>

TEST(TextScramblerTest, ScrambleIsBase64ReversedWithCaseSwapped) {
    EXPECT_EQ(CString("Jjwy"), ScrambleText("abc"));
    EXPECT_EQ(CString("abc"), UnscrambleText("Jjwy"));
    // Padding reversed comes first.
    EXPECT_EQ(CString("a"), UnscrambleText("==qy"));
    for (const char* text : {"", "a", "ab", "密码123", "longer text with = and / in it"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CString(text), UnscrambleText(ScrambleText(text)));
    }
}

TEST(TextScramblerTest, TextsThatAreNotBase64GiveNothing) {
    // In turn: a length not divisible by four, a foreign character, padding in the middle, a line
    // break and too much padding.
    for (const char* text : {"abc", "Jjw!", "J=wy", "Jj\nwy", "===="}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CString(), UnscrambleText(text));
    }
}
