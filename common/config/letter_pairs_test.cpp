#include "common/config/letter_pairs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct PairCase {
    BYTE byte;
    const char* signedPair;
    const char* unsignedPair;
};

// 0x80 and 0xFF are the ends of the negative range, where the signed form leaves 'A' to 'P'.
const PairCase kPairCases[] = {
    {0x00, "AA", "AA"}, {0x01, "BA", "BA"}, {0x10, "AB", "AB"}, {0x7F, "PH", "PH"},
    {0x80, "A9", "AI"}, {0x9C, "=;", "MJ"}, {0xFF, "@A", "PP"},
};

TEST(LetterPairsTest, BothFormsOfEachByteDecodeToIt) {
    for (const PairCase& c : kPairCases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(CString(c.signedPair), EncodeLetterPairs(&c.byte, 1));
        EXPECT_EQ(CString(c.unsignedPair), EncodeLetterPairsUnsigned(&c.byte, 1));
        EXPECT_EQ(c.byte, DecodeLetterPair(c.signedPair[0], c.signedPair[1]));
        EXPECT_EQ(c.byte, DecodeLetterPair(c.unsignedPair[0], c.unsignedPair[1]));
    }
}

TEST(LetterPairsTest, EveryByteSurvivesARoundTripInBothForms) {
    BYTE all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<BYTE>(i);
    for (const CString& text : {EncodeLetterPairs(all, 256), EncodeLetterPairsUnsigned(all, 256)}) {
        ASSERT_EQ(512, text.GetLength());
        BYTE decoded[257];
        ASSERT_EQ(256, DecodeLetterPairs(text, text.GetLength(), decoded, 256));
        EXPECT_EQ(0, memcmp(all, decoded, 256));
    }
}

TEST(LetterPairsTest, DecodingStopsAtTheLimitAtNulOrAtAnUnpairedCharacter) {
    struct Case {
        const char* text;
        int textLength;
        int destLength;
        int expected;
    };
    const Case cases[] = {
        {"BACADA", -1, 2, 2},   // destination full
        {"BACADA", 4, 10, 2},   // text length given
        {"BACA\0DA", 7, 10, 2}, // a pair starting with NUL ends the text
        {"BACAD", -1, 10, 2},   // a lone last character is not a pair
        {"", -1, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BYTE dest[11];
        memset(dest, 0xEE, sizeof(dest));
        ASSERT_EQ(c.expected, DecodeLetterPairs(c.text, c.textLength, dest, c.destLength));
        for (int i = 0; i < c.expected; ++i)
            EXPECT_EQ(i + 1, dest[i]);
        EXPECT_EQ(0, dest[c.expected]) << "terminating zero after the last byte";
        EXPECT_EQ(0xEE, dest[c.expected + 1]) << "nothing written beyond it";
    }
}

TEST(LetterPairsTest, MissingArgumentsAndNoRoomWriteNothing) {
    BYTE dest[3] = {0xEE, 0xEE, 0xEE};
    const struct {
        const char* text;
        BYTE* buffer;
        int capacity;
    } cases[] = {{nullptr, dest, 2}, {"BECEDE", nullptr, 2}, {"BECEDE", dest, 0}, {"BECEDE", dest, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(0, DecodeLetterPairs(c.text, -1, c.buffer, c.capacity)) << c.capacity;
        EXPECT_EQ(0xEE, dest[0]) << c.capacity;
    }
}

TEST(LetterPairsTest, TheHexLetterNamesAndTheMarkedBlob) {
    const BYTE abc[] = {0x41, 0x42, 0x43};
    EXPECT_EQ(CString("BECEDE"), EncodeHexLetters(abc, 3));
    const BYTE ff = 0xFF;
    EXPECT_EQ(CString("@A"), EncodeHexLetters(&ff, 1));
    for (const char* text : {"@A", "PP"}) {
        BYTE out[2] = {0, 0xEE};
        DecodeHexLetters(text, 2, out, 1);
        EXPECT_EQ(0xFF, out[0]) << text;
        EXPECT_EQ(0, out[1]) << text;
    }
    BYTE out[3];
    memset(out, 0xEE, sizeof(out));
    DecodeHexLetters("BECEDE", 6, out, 2);
    EXPECT_EQ(0x41, out[0]);
    EXPECT_EQ(0x42, out[1]);
    EXPECT_EQ(0, out[2]);
    const BYTE record[4] = {1, 2, 3, 4};
    const CString blob = EncodeMarkedBlob(record, 4);
    EXPECT_EQ(16, blob.GetLength());
    EXPECT_EQ(CString("?A?A?A?A"), blob.Left(8));
}

} // namespace
