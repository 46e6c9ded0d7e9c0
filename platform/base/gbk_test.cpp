#include "platform/base/gbk.h"

#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace platform;

TEST(Gbk, LiteralsAreGbkAtRunTime) {
    std::string s = "上海";
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xC9);
    EXPECT_EQ(static_cast<unsigned char>(s[1]), 0xCF);
}

TEST(Gbk, RoundTripThroughUtf8) {
    std::string gbk = "股票600 ABC";
    std::string utf8 = GbkToUtf8(gbk);
    EXPECT_EQ(utf8, "\xE8\x82\xA1\xE7\xA5\xA8"
                    "600 ABC");
    EXPECT_GBK_EQ(gbk, Utf8ToGbk(utf8));
}

TEST(Gbk, InvalidBytesBecomeQuestionMarks) {
    EXPECT_EQ(GbkToUtf8(std::string("A\xFF", 2)), "A?");
    EXPECT_EQ(GbkToUtf8(std::string("A\xC9", 2)), "A?");
}

TEST(Gbk, CharLengthStepsOverTwoByteCharacters) {
    std::string s = "a中b";
    EXPECT_EQ(GbkCharLength(s, 0), 1u);
    EXPECT_EQ(GbkCharLength(s, 1), 2u);
    EXPECT_EQ(GbkCharLength(s, 3), 1u);
    std::string trailing("a\xD6", 2);
    EXPECT_EQ(GbkCharLength(trailing, 1), 1u);
}

// A lead byte pairs only with a valid second byte, so the length the checks step by and the
// conversion to a file name on disk agree: "/" after a lead byte stays a separator for both, while
// 0x5C ("\\") is a second byte for both.
TEST(Gbk, ALeadByteTakesOnlyAValidSecondByte) {
    const struct {
        std::string text;
        size_t length;
        const char* utf8;
    } cases[] = {
        {std::string("a\x81/b"), 1, "a?/b"},
        {std::string("a\x81\\b"), 2,
         "a\xE4\xB9\x97"
         "b"},
        {std::string("a\x81\x7F"
                     "b"),
         1,
         "a?\x7F"
         "b"},
        {std::string("a\x81\x3F"
                     "b"),
         1, "a??b"},
        {std::string("a\x81\x40"
                     "b"),
         2,
         "a\xE4\xB8\x82"
         "b"},
        {std::string("a\xFE\xFF"
                     "b"),
         1, "a??b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GbkCharLength(c.text, 1), c.length);
        EXPECT_EQ(GbkToUtf8(c.text), c.utf8);
    }
}

TEST(Gbk, CharactersOutsideGbkKeepTheirFourByteForm) {
    // The literals are GB18030: "ö" is four bytes, and drawing, typing and storing keep it.
    const std::string groesse = "Größe";
    ASSERT_EQ(groesse.size(), 2u + 4 + 4 + 1u);
    EXPECT_EQ(GbkCharLength(groesse, 2), 4u);
    EXPECT_EQ(GbkCharLength(groesse, 6), 4u);
    EXPECT_EQ(GbkToUtf8(groesse), "Gr\xC3\xB6\xC3\x9F"
                                  "e");
    EXPECT_GBK_EQ(Utf8ToGbk("Gr\xC3\xB6\xC3\x9F"
                            "e"),
                  groesse);
    // A lead byte before a digit that does not start a four-byte form stands alone.
    EXPECT_EQ(GbkCharLength(std::string("\x81"
                                        "5x"),
                            0),
              1u);
}

TEST(Gbk, TwoBytePairsConvertAsBefore) {
    const struct {
        const char* gbk;
        const char* utf8;
    } pairs[] = {{"\xC9\xCF", "\xE4\xB8\x8A"}, // 上
                 {"\xB9\xC9", "\xE8\x82\xA1"}, // 股
                 {"\xA1\xA2", "\xE3\x80\x81"}, // 、
                 {"\xA3\xA1", "\xEF\xBC\x81"}, // ！
                 {"\xA8\xA6", "\xC3\xA9"}};    // é, in GBK's pinyin row
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.utf8);
        EXPECT_EQ(GbkToUtf8(p.gbk), p.utf8);
        EXPECT_GBK_EQ(Utf8ToGbk(p.utf8), p.gbk);
    }
}

namespace {

// Converts as it goes: made on a thread before the thread's first conversion, it is destroyed after
// the thread's converters, as a program's exit handlers run after the main thread's.
struct ConvertsWhenTheThreadEnds {
    std::string* utf8 = nullptr;
    std::string* gbk = nullptr;
    ~ConvertsWhenTheThreadEnds() {
        *utf8 = GbkToUtf8("股票");
        *gbk = Utf8ToGbk("\xE8\x82\xA1");
    }
};

} // namespace

TEST(Gbk, ConversionsStillWorkOnceTheThreadsConvertersHaveEnded) {
    std::string utf8, gbk;
    std::thread([&] {
        thread_local ConvertsWhenTheThreadEnds last;
        last.utf8 = &utf8;
        last.gbk = &gbk;
        GbkToUtf8("a");
        Utf8ToGbk("a");
    }).join();
    EXPECT_EQ(utf8, "\xE8\x82\xA1\xE7\xA5\xA8");
    EXPECT_GBK_EQ(gbk, "股");
}
