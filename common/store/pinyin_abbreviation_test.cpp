#include "common/store/pinyin_abbreviation.h"

#include "common/config/user_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Readings: 长 C and Z, 行 H and X, the others one each.
const char kPinyinTestFile[] = "[C]\r\nC=长,春\r\n[H]\r\nH=行,华\r\n[X]\r\nX=行,新\r\n[Y]\r\nY=银\r\n"
                               "[Z]\r\nZ=长,中\r\n[G]\r\nG=国\r\n";

std::string AbbreviationOf(const std::string& name, int length = 64) {
    char padded[64] = {};
    name.copy(padded, sizeof(padded));
    char out[16];
    std::memset(out, 'x', sizeof(out));
    GetPinyinAbbreviation(padded, out, length);
    return std::string(out, sizeof(out));
}

std::string Groups(const char* g1, const char* g2 = "", const char* g3 = "", const char* g4 = "") {
    std::string out;
    for (const char* group : {g1, g2, g3, g4}) {
        std::string text(group);
        text.resize(4, '\0');
        out += text;
    }
    return out;
}

class PinyinAbbreviationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        platform::testing::WriteTestFile("Setting\\pyjc.dat", kPinyinTestFile);
        LoadPinyinTable();
    }
    void TearDown() override { ClearPinyinTable(); }
};

TEST_F(PinyinAbbreviationTest, GroupsFollowTheReadingsOfEachCharacter) {
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"中长银国", Groups("ZCYG", "ZZYG")},
        {"长银行国", Groups("CYHG", "ZYXG", "CYXG", "ZYHG")},
        {"中国", Groups("ZG", "")},
        {"长春", Groups("CC", "ZC")},
        {"A1中-国", Groups("ZG")},
        {"", Groups("")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, AbbreviationOf(c.name)) << c.name;
}

TEST_F(PinyinAbbreviationTest, LengthLimitsTheCharactersRead) {
    EXPECT_EQ(Groups("ZG"), AbbreviationOf("中国银行", 4));
    EXPECT_EQ(Groups("Z"), AbbreviationOf("中国银行", 3)) << "half a character is not one";
}

TEST_F(PinyinAbbreviationTest, MissingOrClearedTableLeavesZeros) {
    ClearPinyinTable();
    EXPECT_EQ(Groups(""), AbbreviationOf("中国"));
    platform::testing::WriteTestFile("Setting\\pyjc.dat", "[Z]\r\nZ=,,\xD6\r\n[G\r\nG=\xFF\xFF\r\n");
    LoadPinyinTable();
    EXPECT_EQ(Groups(""), AbbreviationOf("中国")) << "odd bytes read only as what they are";
}

TEST_F(PinyinAbbreviationTest, ShippedTableKnowsEveryReading) {
    std::ifstream shipped(LMR_RUNTIME_DIR "/Setting/pyjc.dat", std::ios::binary);
    ASSERT_TRUE(shipped.good());
    const std::string table((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    platform::testing::WriteTestFile("Setting\\pyjc.dat", table);
    LoadPinyinTable();
    // Readings stand in alphabetical order: 行 H and X, 招 Q, S and Z, 万 M and W.
    EXPECT_EQ(Groups("PFYH", "PFYX"), AbbreviationOf("浦发银行"));
    EXPECT_EQ(Groups("QSYH", "ZSYX", "QSYX", "SSYH"), AbbreviationOf("招商银行"));
    EXPECT_EQ(Groups("MK", "WK"), AbbreviationOf("万科A"));
}

} // namespace
