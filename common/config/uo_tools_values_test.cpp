#include "common/config/site_record.h"
#include "common/config/uo_tools.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> splitPieces(const char* text, const char* separator) {
    CStringArray pieces;
    const int count = CUOTools::SplitString(text, separator, pieces);
    std::vector<std::string> result;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        result.push_back(pieces[i].str());
    EXPECT_EQ(count, static_cast<int>(result.size()));
    return result;
}

using Pieces = std::vector<std::string>;

} // namespace

TEST(UoToolsValuesTest, SplitStringKeepsEmptyPiecesAndTheLastOne) {
    const struct {
        const char* text;
        const char* separator;
        Pieces pieces;
    } cases[] = {
        {"a;;b", ";", {"a", "", "b"}},
        {"a;;b", ";;", {"a", "b"}},
        {"", ";", {""}},
        {"a;", ";", {"a", ""}},
        {";", ";", {"", ""}},
        {"abc", ",", {"abc"}},
        {"abc", "", {"abc"}},
        // A trail byte that looks like the separator belongs to its character.
        {"\xB0\x7C|x", "|", {"\xB0\x7C", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.separator);
        EXPECT_EQ(c.pieces, splitPieces(c.text, c.separator));
    }
}

TEST(UoToolsValuesTest, SplitStringEmptiesTheArrayFirst) {
    CStringArray pieces;
    pieces.Add("old");
    EXPECT_EQ(2, CUOTools::SplitString("x,y", ",", pieces));
    EXPECT_EQ(CString("x"), pieces[0]);
}

TEST(UoToolsValuesTest, ValueListsStopAtTheFirstMissingValue) {
    const int a = 3, b = 9, missing = 0x7FFFFFFF, d = 20, low = static_cast<int>(0x80000000u), e = -5;
    EXPECT_EQ(9, CUOTools::MaxOfInts(0, &a, &b, &missing, &d, nullptr));
    EXPECT_EQ(20, CUOTools::MaxOfInts(0, &a, &b, &d, nullptr));
    EXPECT_EQ(3, CUOTools::MinOfInts(0, &a, &b, &low, &e, nullptr));
    EXPECT_EQ(-5, CUOTools::MinOfInts(0, &a, &b, &e, nullptr));
    // The first value is taken as it is.
    EXPECT_EQ(0x7FFFFFFF, CUOTools::MaxOfInts(0, &missing, &d, nullptr));

    const double x = 1.5, y = -2.25, realMissing = 2147483647.0, z = 8;
    EXPECT_EQ(1.5, CUOTools::MaxOfReals(0, &x, &y, &realMissing, &z, nullptr));
    EXPECT_EQ(-2.25, CUOTools::MinOfReals(0, &x, &y, &z, nullptr));
    EXPECT_EQ(8, CUOTools::MaxOfReals(0, &x, &y, &z, nullptr));

    const short s1 = 7, s2 = -3, s3 = 12;
    EXPECT_EQ(12, CUOTools::MaxOfShorts(0, &s1, &s2, &s3, nullptr));
    EXPECT_EQ(-3, CUOTools::MinOfShorts(0, &s1, &s2, &s3, nullptr));
}

TEST(UoToolsValuesTest, PercentBandAndMasks) {
    double upper = 0, lower = 0;
    EXPECT_EQ(1, CUOTools::PercentBand(200, 10, -5, upper, lower));
    EXPECT_DOUBLE_EQ(220, upper);
    EXPECT_DOUBLE_EQ(190, lower);

    EXPECT_EQ(20, CUOTools::MaskFieldBytes(0x8000000F));
    EXPECT_EQ(0, CUOTools::MaskFieldBytes(0));
    EXPECT_EQ(128, CUOTools::MaskFieldBytes(0xFFFFFFFF));
}

TEST(UoToolsValuesTest, CompareTypedValuesByKeyTypeAndOthersEqual) {
    const double lowReal = 1.5, highReal = 2.5;
    const short lowShort = -3, highShort = 4;
    EXPECT_EQ(-1, CUOTools::CompareTypedValues(&lowReal, &highReal, -8));
    EXPECT_EQ(1, CUOTools::CompareTypedValues(&highShort, &lowShort, -5));
    EXPECT_EQ(0, CUOTools::CompareTypedValues(&lowShort, &lowShort, -5));
    for (int other : {0, 4, -9})
        EXPECT_EQ(0, CUOTools::CompareTypedValues(&lowReal, &highReal, other)) << other;
}

TEST(UoToolsValuesTest, MapMaskBitsGivesEachBitTheNextOffset) {
    CMap<DWORD, DWORD, int, int> offsets;
    offsets.SetAt(0x100, 99);
    EXPECT_EQ(77, CUOTools::MapMaskBits(offsets, 8, 77, DWORD{0x5}, DWORD{0x80000000}, DWORD{0}));
    EXPECT_EQ(3, offsets.GetCount());
    int offset = 0;
    ASSERT_TRUE(offsets.Lookup(0x1, offset));
    EXPECT_EQ(8, offset);
    ASSERT_TRUE(offsets.Lookup(0x4, offset));
    EXPECT_EQ(12, offset);
    ASSERT_TRUE(offsets.Lookup(0x80000000, offset));
    EXPECT_EQ(16, offset);

    // An empty list leaves the map alone.
    EXPECT_EQ(0, CUOTools::MapMaskBits(offsets, 0, 77, DWORD{0xFFFFFFFF}));
    EXPECT_EQ(3, offsets.GetCount());
}

TEST(UoToolsValuesTest, ScreenAndSystemTests) {
    // The test display is 1920 pixels wide.
    EXPECT_FALSE(CUOTools::IsSmallScreen());
    EXPECT_TRUE(CUOTools::IsWindowsFamily(0));
    EXPECT_FALSE(CUOTools::IsWindowsFamily(1));
    EXPECT_FALSE(CUOTools::IsWindowsFamily(2));
    EXPECT_EQ(0, CUOTools::ReturnZero(12345));
}

TEST(UoToolsValuesTest, PeriodTexts) {
    const struct {
        short value;
        short unit;
        const char* text;
    } cases[] = {
        {5, kPeriodUnitDay, "5日"},
        {1, kPeriodUnitFiveMinutes, "5分钟"},
        {3, kPeriodUnitFiveMinutes, "15分钟"},
        {6, kPeriodUnitFiveMinutes, "30分钟"},
        {12, kPeriodUnitFiveMinutes, "60分钟"},
        {24, kPeriodUnitFiveMinutes, "120分钟"},
        {7, kPeriodUnitFiveMinutes, "7分钟"},
        {45, kPeriodUnitMinute, "45分钟"},
        {30, kPeriodUnitSecond, "30秒"},
        {5, -1, ""},
        {5, 17, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_GBK_EQ(c.text, CUOTools::FormatPeriodText(PeriodTextRecord{c.value, c.unit}).str());
    }
}

TEST(UoToolsValuesTest, ChannelServerNames) {
    SiteRecord site{};
    for (int i = 0; i < 6; ++i)
        snprintf(site.szCurServer[i], sizeof(site.szCurServer[i]), "server%d", i + 1);
    strcpy(site.szCurServer7, "trade");
    EXPECT_EQ(CString("server1"), CUOTools::GetChannelServerName(site, 1));
    EXPECT_EQ(CString("server4"), CUOTools::GetChannelServerName(site, 4));
    EXPECT_EQ(CString("server6"), CUOTools::GetChannelServerName(site, 6));
    EXPECT_EQ(CString("trade"), CUOTools::GetChannelServerName(site, 7));
    EXPECT_EQ(CString("server1"), CUOTools::GetChannelServerName(site, 9));
    // A full field has no terminator; the name stops at its end.
    memset(site.szCurServer7, 'x', sizeof(site.szCurServer7));
    EXPECT_EQ(128, CUOTools::GetChannelServerName(site, 7).GetLength());
}
