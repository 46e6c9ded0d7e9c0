/*
 * Checks the conversions in both directions, the error each bad call leaves, and the stepping over
 * two-byte characters. ToWide and ToNarrow call a conversion twice, first with size 0 to learn the
 * length and then into a buffer of exactly that size, so each use also checks that the two answers
 * agree. Narrow literals holding Chinese text are expected to be GBK bytes in the compiled
 * program, which is why UTF-8 input is spelled out as escapes.
 */
#include "platform/base/text_conversion.h"

#include "platform/base/gbk.h"
#include "platform/base/last_error.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// "中" is U+4E2D, GBK D6 D0, UTF-8 E4 B8 AD; U+1F600 has no GBK form and needs a surrogate pair.
const std::string kGbkMiddle = "\xD6\xD0";
const std::u16string kEmoji = u"\U0001F600";

// With length -1 the result keeps the converted terminator as its last element, so expected values
// must carry it too. The '#' filler makes a unit that was counted but not written show up in the
// comparison.
std::u16string ToWide(UINT codePage, const std::string& text, int length) {
    int needed = MultiByteToWideChar(codePage, 0, text.c_str(), length, nullptr, 0);
    std::u16string wide(static_cast<size_t>(needed), u'#');
    EXPECT_EQ(MultiByteToWideChar(codePage, 0, text.c_str(), length, wide.data(), needed), needed);
    return wide;
}

// Both trailing arguments stay null because UTF-8 accepts nothing else there; one helper can then
// serve every code page.
std::string ToNarrow(UINT codePage, const std::u16string& wide, int length) {
    int needed = WideCharToMultiByte(codePage, 0, wide.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(needed), '#');
    EXPECT_EQ(WideCharToMultiByte(codePage, 0, wide.c_str(), length, text.data(), needed, nullptr, nullptr),
              needed);
    return text;
}

} // namespace

// The lengths count input bytes, not characters: of "中a" in GBK, 3 takes the whole text and 2
// stops after the first character.
TEST(TextConversion, MultiByteLengthsAndSizeQueries) {
    struct Case {
        UINT codePage;
        std::string input;
        int length;
        std::u16string expected;
    } cases[] = {
        // -1 converts through the terminator and counts it.
        {CP_ACP, kGbkMiddle + "a", -1, std::u16string(u"中a\0", 3)},
        {936, kGbkMiddle + "a", 3, u"中a"},
        {936, kGbkMiddle + "a", 2, u"中"},
        {CP_UTF8,
         "\xE4\xB8\xAD"
         "a",
         -1, std::u16string(u"中a\0", 3)},
        {CP_UTF8, "\xF0\x9F\x98\x80", 4, kEmoji},
        // Invalid UTF-8: a stray continuation byte, an overlong '/', a truncated sequence.
        {CP_UTF8,
         "\x80"
         "b",
         2,
         u"\xFFFD"
         "b"},
        {CP_UTF8, "\xC0\xAF", 2, u"\xFFFD\xFFFD"},
        {CP_UTF8, "x\xE4\xB8", 3, u"x\xFFFD\xFFFD"},
        // Embedded terminators are ordinary characters when the length is given.
        {CP_UTF8, std::string("a\0b", 3), 3, std::u16string(u"a\0b", 3)},
    };
    // Each case runs the size query and the conversion through ToWide; the input is printed as
    // UTF-8 when a case fails.
    for (const Case& c : cases)
        EXPECT_EQ(ToWide(c.codePage, c.input, c.length), c.expected) << platform::testing::Utf8(c.input);
}

TEST(TextConversion, WideToMultiByteLengthsAndDefaults) {
    // The explicit count of 2 keeps the zero byte in the expected string, which a plain literal
    // would lose.
    EXPECT_EQ(ToNarrow(CP_ACP, u"中a", -1), kGbkMiddle + std::string("a\0", 2));
    EXPECT_EQ(ToNarrow(936, u"中a", 1), kGbkMiddle);
    // Three bytes for the first character, four for the surrogate pair and one terminator make 8.
    EXPECT_EQ(ToNarrow(CP_UTF8, u"中" + kEmoji, -1), std::string("\xE4\xB8\xAD\xF0\x9F\x98\x80\0", 8));
    // A lone surrogate has no UTF-8 form of its own.
    EXPECT_EQ(ToNarrow(CP_UTF8, u"\xD800x", 2), "\xEF\xBF\xBDx");

    // A character without a GBK form becomes the default character, once per character.
    std::u16string wide = u"a" + kEmoji + u"中";
    char out[16] = {};
    BOOL usedDefault = FALSE;
    // The input is 'a', a surrogate pair, "中" and the terminator. The pair yields a single '?', so
    // the count is 1 + 1 + 2 + 1 = 5.
    int written = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, out, sizeof out, nullptr, &usedDefault);
    EXPECT_EQ(written, 5);
    EXPECT_EQ(std::string(out), "a?" + kGbkMiddle);
    EXPECT_TRUE(usedDefault);
    written = WideCharToMultiByte(936, 0, wide.c_str(), -1, out, sizeof out, "*", &usedDefault);
    EXPECT_EQ(std::string(out), "a*" + kGbkMiddle);
    // The flag is still TRUE from the call before, so this shows that a clean conversion resets
    // it.
    WideCharToMultiByte(936, 0, u"中", -1, out, sizeof out, nullptr, &usedDefault);
    EXPECT_FALSE(usedDefault);
}

// The sizes are chosen to miss: "abc" needs 4 units with its terminator, and "中" needs 3 + 1 bytes
// in UTF-8.
TEST(TextConversion, FailuresSetTheLastError) {
    char16_t wide[2];
    char narrow[2];
    BOOL used = FALSE;
    struct Case {
        const char* what;
        // The lambdas capture the local buffers by reference, so the table must not outlive them.
        std::function<int()> call;
        DWORD error;
    } cases[] = {
        {"buffer too small", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3); },
         ERROR_INSUFFICIENT_BUFFER},
        {"narrow buffer too small",
         [&] { return WideCharToMultiByte(CP_UTF8, 0, u"中", -1, narrow, 2, nullptr, nullptr); },
         ERROR_INSUFFICIENT_BUFFER},
        {"zero length", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", 0, wide, 2); },
         ERROR_INVALID_PARAMETER},
        {"null input", [&] { return MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 2); },
         ERROR_INVALID_PARAMETER},
        {"null output", [&] { return MultiByteToWideChar(CP_ACP, 0, "a", -1, nullptr, 2); },
         ERROR_INVALID_PARAMETER},
        {"unknown code page", [&] { return MultiByteToWideChar(1252, 0, "a", -1, wide, 2); },
         ERROR_INVALID_PARAMETER},
        {"used-default flag with UTF-8",
         [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", -1, narrow, 2, nullptr, &used); },
         ERROR_INVALID_PARAMETER},
        {"negative size",
         [&] { return WideCharToMultiByte(CP_ACP, 0, u"a", -1, narrow, -1, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Cleared before each call, so that an error left by the previous case cannot pass for
        // this one's.
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // The same calls succeed once the buffer is large enough.
    char16_t roomy[4];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, roomy, 4), 4);
}

// Goes from GBK to UTF-16 to UTF-8 and back. Length -1 carries the terminator through every step,
// hence the '\0' added to the expected strings.
TEST(TextConversion, GbkRoundTripsThroughUtf16AndUtf8) {
    std::string gbk = "沪深300指数 ABC";
    std::u16string wide = ToWide(CP_ACP, gbk, -1);
    std::string utf8 = ToNarrow(CP_UTF8, wide, -1);
    EXPECT_EQ(utf8, platform::GbkToUtf8(gbk) + '\0');
    const std::string utf8Name = "\xE6\xB2\xAA\xE6\xB7\xB1";
    EXPECT_EQ(platform::Utf8ToUtf16(utf8Name), u"沪深");
    EXPECT_EQ(platform::Utf16ToUtf8(u"沪深"), utf8Name);
    EXPECT_GBK_EQ(gbk + '\0', ToNarrow(CP_ACP, ToWide(CP_UTF8, utf8, -1), -1));
}

TEST(TextConversion, DoubleByteHelpers) {
    // Both ends of the lead byte range are tried here, and their neighbours 0x80 and 0xFF below.
    for (int b : {0x81, 0xB0, 0xFE})
        EXPECT_TRUE(IsDBCSLeadByte(static_cast<BYTE>(b))) << b;
    for (int b : {0x00, 0x41, 0x80, 0xFF})
        EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(b))) << b;
    EXPECT_TRUE(IsDBCSLeadByteEx(936, 0xD6));
    // 0xD6 does start a sequence in UTF-8, but that code page has no double-byte lead bytes in the
    // sense of this call.
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, 0xD6));

    // The offsets are 'a' at 0, "中" at 1 and 2, 'b' at 3 and the terminator at 4.
    std::string text = "a中b";
    const char* start = text.c_str();
    EXPECT_EQ(CharNext(start), start + 1);
    EXPECT_EQ(CharNext(start + 1), start + 3);
    EXPECT_EQ(CharNext(start + 4), start + 4);
    EXPECT_EQ(CharPrev(start, start + 4), start + 3);
    // Stepping back from 'b' must land on the lead byte at 1, not on the trail byte at 2.
    EXPECT_EQ(CharPrev(start, start + 3), start + 1);
    EXPECT_EQ(CharPrev(start, start), start);
    // A lead byte before the terminator steps one byte.
    std::string cut = "x\xD6";
    EXPECT_EQ(CharNext(cut.c_str() + 1), cut.c_str() + 2);
}
