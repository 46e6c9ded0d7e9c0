/*
 * Checks the archive form of instrument and block records against byte images built by hand.
 * RecordBytes and LengthPrefixed spell out the expected layout on their own, so a change of the
 * stored form shows up even when storing and loading still agree with each other. The loading
 * tests start from a filled record, which makes leftover bytes and half-done loads visible.
 */
#include "common/stock/archive_file_test_support.h"
#include "common/stock/stock_test_util.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/gbk_text.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace std::string_view_literals;
using archive_file_testing::LoadArchiveRecord;
using archive_file_testing::StoreArchiveRecord;

namespace {
// One length byte below 255; from there 0xFF and a 16-bit length, low byte first. A text of 300
// bytes (0x012C) gets the prefix FF 2C 01.
std::string LengthPrefixed(const std::string& text) {
    std::string bytes;
    if (text.size() < 255) {
        bytes += static_cast<char>(text.size());
    } else {
        bytes += "\xFF";
        bytes += static_cast<char>(text.size() & 0xFF);
        bytes += static_cast<char>(text.size() >> 8);
    }
    return bytes + text;
}

// The archive image of a record: market, code, name, abbreviation, previous close, average volume.
std::string RecordBytes(std::string_view market, const std::string& code, const std::string& name,
                        const std::string& abbreviation, std::string_view prevClose,
                        std::string_view avgVolume5) {
    // The numbers arrive as ready little-endian bytes in string views, because a plain C string
    // would end at the first NUL in them.
    return std::string(market) + LengthPrefixed(code) + LengthPrefixed(name) + LengthPrefixed(abbreviation) +
           std::string(prevClose) + std::string(avgVolume5);
}

// Blanks around the name show the trimming on store. The negative price and the volume with its
// top bit set show that both keep all 32 bits.
StockUserInfo SampleIndexRecord() {
    StockUserInfo stock;
    stock.code = MakeCode(0x1201, "2A01\0\0"sv);
    std::memcpy(stock.name, "  深证成指    ", 14);
    std::memcpy(stock.abbreviation, "SZCZ\0\0\0\0SZCZ", 12);
    stock.prevClose = -2;
    stock.avgVolume5 = 0x80000001u;
    return stock;
}
} // namespace

TEST(StockUserInfoArchiveTest, StoresTheRecordByteForByte) {
    StockUserInfo stock = SampleIndexRecord();
    // Market 0x1201 is stored as 01 12 and -2 as FE FF FF FF. The 14 name bytes shrink to the 8
    // between the blanks, and the abbreviation text ends at its first NUL, so the second group is
    // not in the image.
    EXPECT_GBK_EQ(
        RecordBytes("\x01\x12"sv, "2A01", "深证成指", "SZCZ", "\xFE\xFF\xFF\xFF", "\x01\x00\x00\x80"sv),
        StoreArchiveRecord(stock));

    StockUserInfo loaded;
    ASSERT_TRUE(LoadArchiveRecord(loaded, StoreArchiveRecord(stock)));
    EXPECT_TRUE(loaded.code == stock.code);
    EXPECT_EQ(std::string("深证成指"), std::string(loaded.name));
    // The loaded name starts at the field's first byte, and everything behind its 8 bytes must be
    // NUL.
    EXPECT_EQ(std::string(64 - 8, '\0'), std::string(loaded.name + 8, 64 - 8));
    EXPECT_EQ(std::string("SZCZ", 4) + std::string(12, '\0'), std::string(loaded.abbreviation, 16));
    EXPECT_EQ(-2, loaded.prevClose);
    EXPECT_EQ(0x80000001u, loaded.avgVolume5);
}

TEST(StockUserInfoArchiveTest, FullFieldsAreStoredWhole) {
    StockUserInfo stock;
    stock.code = MakeCode(0x1101, "600000");
    // With no NUL in either field, the field size alone ends the text: 64 and 16 bytes, each still
    // with a one-byte prefix.
    std::memset(stock.name, 'N', sizeof(stock.name));
    std::memset(stock.abbreviation, 'A', sizeof(stock.abbreviation));
    EXPECT_EQ(RecordBytes("\x01\x11"sv, "600000", std::string(64, 'N'), std::string(16, 'A'), "\0\0\0\0"sv,
                          "\0\0\0\0"sv),
              StoreArchiveRecord(stock));
}

TEST(StockUserInfoArchiveTest, LoadCutsLongTextsToTheirFields) {
    struct Case {
        std::string code, name, abbreviation;
        std::string expectedCode, expectedName, expectedAbbreviation;
    } cases[] = {
        {"6000001", "Bank", "ABCD", "600000", "Bank", "ABCD"},
        {"12", std::string(300, 'x'), std::string(20, 'Q'), "12", std::string(64, 'x'), std::string(16, 'Q')},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Starting from the sample catches stale bytes: loading "12" over "2A01" must give "12"
        // and four NULs, not "1201". The 300-byte name also takes the path of the long prefix.
        StockUserInfo stock = SampleIndexRecord();
        ASSERT_TRUE(LoadArchiveRecord(stock, RecordBytes("\x02\x11"sv, c.code, c.name, c.abbreviation,
                                                         "\x10\x00\x00\x00"sv, "\x20\x00\x00\x00"sv)));
        EXPECT_EQ(0x1102, stock.code.market);
        EXPECT_EQ(c.expectedCode + std::string(6 - c.expectedCode.size(), '\0'),
                  std::string(stock.code.code, 6));
        EXPECT_EQ(c.expectedName + std::string(64 - c.expectedName.size(), '\0'),
                  std::string(stock.name, 64));
        EXPECT_EQ(c.expectedAbbreviation + std::string(16 - c.expectedAbbreviation.size(), '\0'),
                  std::string(stock.abbreviation, 16));
        EXPECT_EQ(16, stock.prevClose);
        EXPECT_EQ(32u, stock.avgVolume5);
    }
}

TEST(StockUserInfoArchiveTest, TruncatedRecordsFailAndLeaveTheRecordAsItWas) {
    const std::string whole =
        RecordBytes("\x01\x11"sv, "600000", "浦发银行", "PFYH", "\x10\x00\x00\x00"sv, "\x20\x00\x00\x00"sv);
    // The image has 2 + 7 + 9 + 5 + 4 + 4 = 31 bytes, so the cuts at 0 to 30 fall inside and
    // between all six values. Even a cut in the last value must leave the key and price alone.
    for (size_t length = 0; length < whole.size(); ++length) {
        StockUserInfo stock = SampleIndexRecord();
        EXPECT_FALSE(LoadArchiveRecord(stock, whole.substr(0, length))) << length;
        EXPECT_TRUE(stock.code == SampleIndexRecord().code) << length;
        EXPECT_EQ(-2, stock.prevClose) << length;
    }
    // Length prefixes that claim more text than the data holds.
    const std::string_view claims[] = {"\x01\x11\xFF\xFF\xFF\xFF\xFF\xFF\x7F"sv,
                                       "\x01\x11\xFF\x00\x10"
                                       "abc"sv,
                                       "\x01\x11\xFE\x41\x41"sv};
    // The second claim announces 0x1000 = 4096 bytes and brings 3; the third announces 0xFE = 254
    // and brings 2.
    for (std::string_view bytes : claims) {
        StockUserInfo stock = SampleIndexRecord();
        EXPECT_FALSE(LoadArchiveRecord(stock, std::string(bytes)));
        EXPECT_TRUE(stock.code == SampleIndexRecord().code);
    }
}

TEST(StockUserInfoArchiveTest, BlockAppendsItsNameAndLoadsItBounded) {
    StockUserBlock block;
    block.code = MakeCode(0x1400, "BK0001");
    std::memcpy(block.name, "银行", 4);
    // The leading blank must survive the round trip, since the block name is stored untrimmed,
    // unlike the record name.
    std::memcpy(block.blockName, " 银行板块", 9);
    const std::string stored = StoreArchiveRecord(block);
    EXPECT_GBK_EQ(RecordBytes("\x00\x14"sv, "BK0001", "银行", "", "\0\0\0\0"sv, "\0\0\0\0"sv) +
                      LengthPrefixed(" 银行板块"),
                  stored);

    StockUserBlock loaded;
    ASSERT_TRUE(LoadArchiveRecord(loaded, stored));
    EXPECT_GBK_EQ(" 银行板块", loaded.GetName().GetString());
    // The qualified call reaches the record's own name; a plain GetName() on a block gives the
    // block name.
    EXPECT_GBK_EQ("银行", loaded.StockUserInfo::GetName().GetString());
    EXPECT_TRUE(loaded.code == block.code);

    const std::string longName = std::string(40, 'L');
    ASSERT_TRUE(
        LoadArchiveRecord(loaded, RecordBytes("\x00\x14"sv, "BK0002", "", "", "\0\0\0\0"sv, "\0\0\0\0"sv) +
                                      LengthPrefixed(longName)));
    // The 40 stored characters are cut to the 32 of the field, which then has no closing NUL.
    EXPECT_EQ(std::string(32, 'L'), std::string(loaded.blockName, 32));

    // Without its block name the record stays as it was.
    StockUserBlock unchanged;
    // Filled first, so that a partial load of "BK0003" would show. The image is a complete plain
    // record; only the read of the block name fails, before anything is copied over.
    unchanged.CopyFrom(&block);
    EXPECT_FALSE(LoadArchiveRecord(unchanged,
                                   RecordBytes("\x00\x14"sv, "BK0003", "", "", "\0\0\0\0"sv, "\0\0\0\0"sv)));
    EXPECT_TRUE(unchanged.code == block.code);
    EXPECT_GBK_EQ(" 银行板块", unchanged.GetName().GetString());
}
