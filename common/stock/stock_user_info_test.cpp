/*
 * Checks the in-memory behaviour of instrument records, block records and the shared default
 * record. MakeStock fills the fields with non-zero values, so a field that a copy forgets differs
 * from its source. The tests of the default record use a fixture that resets it before and after
 * each, because hook and record outlive a single test.
 */
#include "common/stock/stock_user_info.h"

#include "common/stock/stock_test_util.h"
#include "platform/testing/gbk_text.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace std::string_view_literals;

namespace {
// Compares whole fields, including the bytes after a NUL. The block name is left out, so a block
// can be compared with a plain record.
void ExpectSameRecord(const StockUserInfo& expected, const StockUserInfo& actual) {
    EXPECT_TRUE(expected.code == actual.code);
    EXPECT_EQ(0, std::memcmp(expected.name, actual.name, sizeof(actual.name)));
    EXPECT_EQ(0, std::memcmp(expected.abbreviation, actual.abbreviation, sizeof(actual.abbreviation)));
    EXPECT_EQ(expected.prevClose, actual.prevClose);
    EXPECT_EQ(expected.avgVolume5, actual.avgVolume5);
}
} // namespace

TEST(StockUserInfoTest, NewRecordsAreAllZero) {
    const std::string zeros(64, '\0');
    StockUserInfo stock;
    StockUserBlock block;
    // The casts give both list entries one pointer type, without which the braced list has no type
    // to loop over.
    for (const StockUserInfo* record :
         {static_cast<const StockUserInfo*>(&stock), static_cast<const StockUserInfo*>(&block)}) {
        EXPECT_EQ(zeros.substr(0, 8), std::string(reinterpret_cast<const char*>(&record->code), 8));
        EXPECT_EQ(zeros, std::string(record->name, 64));
        EXPECT_EQ(zeros.substr(0, 16), std::string(record->abbreviation, 16));
        EXPECT_EQ(0, record->prevClose);
        EXPECT_EQ(0u, record->avgVolume5);
    }
    EXPECT_EQ(zeros.substr(0, 32), std::string(block.blockName, 32));
}

TEST(StockUserInfoTest, NameIsTrimmedOfBlanksUnlessItStartsWithNul) {
    // Fills the name field without a NUL, so reading has to stop at the field's size.
    const std::string sixtyFour(64, 'N');
    struct Case {
        std::string_view stored;
        std::string name;
    } cases[] = {
        {sixtyFour, sixtyFour},
        {"   ", ""},
        {std::string_view("        ", 8), ""},
        {"  平安银行  ", "平安银行"},
        {"G 天威", "G 天威"},
        {"ST\0tail"sv, "ST"},
        {"\0hidden"sv, ""},
        {"\t tab\t", "\t tab\t"},
    };
    // The text is cut at the first NUL before trimming, so "ST\0tail" gives "ST". Only blanks are
    // trimmed, which is why the tabs stay.
    for (const Case& c : cases) {
        const StockUserInfo stock = MakeStock(0x1101, "600000", c.stored);
        EXPECT_GBK_EQ(c.name, stock.GetName().GetString());
    }
}

TEST(StockUserInfoTest, BlockNameIsTheStoredTextUntrimmed) {
    StockUserBlock block;
    std::memcpy(block.name, "ignored", 7);
    std::memcpy(block.blockName, " 新能源 ", 8);
    EXPECT_GBK_EQ(" 新能源 ", block.GetName().GetString());
    std::memset(block.blockName, 'B', sizeof(block.blockName));
    EXPECT_EQ(std::string(32, 'B'), block.GetName().GetString());
    // Through a reference to the base type the virtual call must still give the block name.
    const StockUserInfo& asRecord = block;
    EXPECT_EQ(std::string(32, 'B'), asRecord.GetName().GetString());
}

TEST(StockUserInfoTest, CopyFromTakesEveryFieldAndIgnoresNull) {
    const StockUserInfo source = MakeStock(0x1201, "2A01  ", "深证成指");
    StockUserInfo copy;
    copy.CopyFrom(&source);
    ExpectSameRecord(source, copy);
    copy.CopyFrom(nullptr);
    ExpectSameRecord(source, copy);
}

TEST(StockUserInfoTest, BlockCopyTakesTheBlockNameOnlyFromABlock) {
    const StockUserInfo base = MakeStock(0x1400, "BK0001", "");
    StockUserBlock source;
    source.CopyFrom(&base);
    // Set after the copy, because copying from a plain record clears the block name.
    std::memcpy(source.blockName, "银行板块", 8);

    StockUserBlock copy;
    copy.CopyFrom(&source);
    ExpectSameRecord(source, copy);
    EXPECT_EQ(0, std::memcmp(source.blockName, copy.blockName, sizeof(copy.blockName)));

    // Null must return before the clearing step, or the block name would be lost here.
    copy.CopyFrom(nullptr);
    EXPECT_GBK_EQ("银行板块", copy.GetName().GetString());

    const StockUserInfo plain = MakeStock(0x1101, "600000", "浦发银行");
    // The copy still holds the earlier block's name, which must not stay attached to the new
    // instrument.
    copy.CopyFrom(&plain);
    ExpectSameRecord(plain, copy);
    EXPECT_TRUE(copy.GetName().IsEmpty());

    StockUserInfo record;
    // The other direction: a plain record takes the shared fields of a block and has no place for
    // its block name.
    record.CopyFrom(&source);
    ExpectSameRecord(source, record);
}

TEST_F(FreshDefaultStockTest, DefaultRecordIsShanghaiIndexWithoutAHook) {
    StockUserInfo* stock = GetDefaultStockUserInfo();
    ASSERT_NE(nullptr, stock);
    EXPECT_TRUE(stock->code == MakeCode(0x1101, "000001"));
    EXPECT_TRUE(stock->GetName().IsEmpty());
    EXPECT_EQ(std::string(16, '\0'), std::string(stock->abbreviation, 16));
    EXPECT_EQ(0, stock->prevClose);
    EXPECT_EQ(0u, stock->avgVolume5);
    // Both calls must give the same address, since callers may keep the pointer.
    EXPECT_EQ(stock, GetDefaultStockUserInfo());
}

namespace {
int g_hookCalls = 0;
void CountingHook(StockUserInfo* stock) {
    ++g_hookCalls;
    // Writes the call number into the record, so the returned price shows that the hook ran before
    // the hand-out.
    stock->prevClose = g_hookCalls;
}
void OtherHook(StockUserInfo*) {}
} // namespace

TEST_F(FreshDefaultStockTest, OnlyTheFirstHookIsInstalledAndRunsOnEveryCall) {
    // The fixture resets the hook and the record but not this counter.
    g_hookCalls = 0;
    EXPECT_FALSE(InstallCurrentStockHook(nullptr));
    EXPECT_TRUE(InstallCurrentStockHook(CountingHook));
    EXPECT_FALSE(InstallCurrentStockHook(OtherHook));
    // Installing the same hook again is refused too: the slot only has to be taken, by whichever
    // hook.
    EXPECT_FALSE(InstallCurrentStockHook(CountingHook));
    EXPECT_EQ(1, GetDefaultStockUserInfo()->prevClose);
    EXPECT_EQ(2, GetDefaultStockUserInfo()->prevClose);
    EXPECT_EQ(2, g_hookCalls);
}
