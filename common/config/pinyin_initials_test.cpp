#include "common/config/pinyin_initials.h"

#include "common/config/pinyin_level2_table.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// The GB2312 character of a region/position code (region * 100 + position).
std::string Gb2312(int code) {
    return {static_cast<char>(code / 100 + 0xA0), static_cast<char>(code % 100 + 0xA0)};
}
} // namespace

TEST(PinyinInitialsTest, ChineseCharactersBecomeTheirInitials) {
    const struct {
        const char* text;
        const char* initials;
    } cases[] = {
        {"股票600", "GP600"},
        {"浦东金桥", "PDJQ"},
        // Level 1 files the polyphonic 行 under xing.
        {"银行", "YX"},
        {"深发展Ａ", "SFZ\xA3\xC1"},
        {"ST东方", "STDF"},
        {"万科A", "WKA"},
        // Level-2 characters that names use.
        {"鑫淼琪璐", "XMQL"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initials);
        EXPECT_GBK_EQ(c.initials, GetPinyinInitials(c.text));
    }
    EXPECT_EQ(CString(), GetPinyinInitials(nullptr));
}

TEST(PinyinInitialsTest, LevelOneBoundsPickTheLetter) {
    const struct {
        int code;
        char letter;
    } cases[] = {
        {1601, 'A'}, {1636, 'A'}, {1637, 'B'}, {2432, 'F'}, {2433, 'G'}, {3721, 'N'},
        {3722, 'O'}, {4557, 'T'}, {4558, 'W'}, {5248, 'Y'}, {5249, 'Z'}, {5589, 'Z'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CString(c.letter), GetPinyinInitials(Gb2312(c.code).c_str()));
    }
}

TEST(PinyinInitialsTest, LevelTwoTableKeepsItsFirstRow) {
    ASSERT_EQ(static_cast<size_t>(kPinyinLevel2Count), std::strlen(kPinyinLevel2Initials));
    EXPECT_EQ(0, std::strncmp("CJWGNSPGCGNE[Y[BTYYZDXYKYGT", kPinyinLevel2Initials, 27));
    for (int i = 0; i < kPinyinLevel2Count; ++i) {
        const char letter = kPinyinLevel2Initials[i];
        ASSERT_TRUE((letter >= 'A' && letter <= 'Z') || letter == '[') << i;
    }
    EXPECT_EQ(CString("C["), GetPinyinInitials("\xD8\xA1\xD8\xAD"));
    EXPECT_EQ(CString(kPinyinLevel2Initials[kPinyinLevel2Count - 1]), GetPinyinInitials("\xF7\xFE"));
}

TEST(PinyinInitialsTest, EverythingElseIsCopied) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"GB2312 symbols", "\xA1\xA2\xA3\xC1"},
        {"the empty codes after level 1", Gb2312(5590) + Gb2312(5594)},
        {"GBK characters with a low second byte", "\xAA\x40\xB0\x7E"},
        {"GBK characters past level 2", "\xF8\xA1\xFE\xFE"},
        {"a lead byte at the end", "A\xB0"},
        {"GBK extension characters", "\x81\x40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GBK_EQ(c.text.c_str(), GetPinyinInitials(c.text.c_str()));
    }
}
