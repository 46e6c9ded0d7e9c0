#include "common/store/code_table_file.h"

#include "common/config/code_table_path.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/fixed_text.h"
#include "platform/base/byte_fields.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

std::string CodeTableBytesOf(const CUOBourseInfo& bourse) {
    return ReadTestFile(platform::NativePath(static_cast<LPCSTR>(GetCodeTablePath(bourse, "int"))));
}

class CodeTableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        RegisterDemoMarkets();
    }
    void TearDown() override { FreeAllBourseInfo(); }
};

TEST_F(CodeTableFileTest, SavedFileHoldsVersionHeaderCountAndRecords) {
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    shanghai->GetStockAt(3)->prevClose = 1234;
    shanghai->GetStockAt(3)->avgVolume5 = 5678;
    ASSERT_EQ(1, SaveBourseCodeTable(shanghai));

    const std::string bytes = CodeTableBytesOf(*shanghai);
    const int count = shanghai->GetStockCount();
    ASSERT_EQ(static_cast<size_t>(kCodeTableHeadSize + count * kCodeTableRecordSize), bytes.size());
    EXPECT_EQ(1000, ReadField<LONG>(bytes.data(), 0));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 4, static_cast<const BourseInfoHeader*>(shanghai), 6272));
    EXPECT_EQ(count, ReadField<LONG>(bytes.data(), 6276));
    const size_t record = kCodeTableHeadSize + 3 * kCodeTableRecordSize;
    EXPECT_EQ(0, ReadField<LONG>(bytes.data(), record));
    EXPECT_EQ(std::string("\x01\x11"
                          "600000",
                          8),
              bytes.substr(record + 4, 8));
    EXPECT_EQ("浦发银行", FixedFieldText(bytes.data() + record + 12, 64));
    EXPECT_EQ("PFYH", FixedFieldText(bytes.data() + record + 76, 16));
    EXPECT_EQ(1234, ReadField<LONG>(bytes.data(), record + 92));
    EXPECT_EQ(5678u, ReadField<DWORD>(bytes.data(), record + 96));
    EXPECT_NE(std::string::npos, std::string(GetCodeTablePath(*shanghai, "int")).find("InitDat\\4352.int"));
}

TEST_F(CodeTableFileTest, BlockMarketWritesWideRecordsAndEmptyMarketWritesNoCount) {
    auto* blocks = new CUOBourseInfo(kBlockMarket);
    blocks->market = kBlockMarket;
    ASSERT_TRUE(RegisterBourseInfo(blocks));
    EXPECT_EQ(0, SaveBourseCodeTable(blocks)) << "no records";
    EXPECT_EQ(static_cast<size_t>(kCodeTableHeadSize), CodeTableBytesOf(*blocks).size());

    blocks->SetStockCount(2);
    auto* block = dynamic_cast<StockUserBlock*>(blocks->GetStockAt(1));
    ASSERT_NE(nullptr, block);
    SetFixedFieldText(block->blockName, sizeof(block->blockName), "自选股");
    ASSERT_EQ(1, SaveBourseCodeTableOfMarket(kBlockMarket + 3));
    const std::string bytes = CodeTableBytesOf(*blocks);
    ASSERT_EQ(static_cast<size_t>(kCodeTableHeadSize + 2 * kCodeTableBlockRecordSize), bytes.size());
    EXPECT_EQ("自选股",
              FixedFieldText(bytes.data() + kCodeTableHeadSize + kCodeTableBlockRecordSize + 100, 32));

    blocks->ClearStocks();
    ASSERT_EQ(1, LoadBourseCodeTable(blocks));
    ASSERT_EQ(2, blocks->GetStockCount());
    EXPECT_EQ("自选股", dynamic_cast<StockUserBlock*>(blocks->GetStockAt(1))->GetName());
    EXPECT_EQ(0, SaveBourseCodeTable(nullptr));
}

TEST_F(CodeTableFileTest, RoundTripRestoresHeaderRecordsAndIndexes) {
    CUOBourseInfo* shenzhen = GetBourseInfo(0x1200);
    ASSERT_EQ(1, SaveBourseCodeTable(shenzhen));
    const BourseInfoHeader saved = *shenzhen;

    auto* fresh = new CUOBourseInfo(0x1200);
    ASSERT_TRUE(RemoveBourseInfo(0x1200));
    ASSERT_TRUE(RegisterBourseInfo(fresh));
    ASSERT_EQ(1, LoadBourseCodeTable(fresh));
    EXPECT_EQ(0, std::memcmp(&saved, static_cast<const BourseInfoHeader*>(fresh), sizeof(saved)));
    EXPECT_EQ(0x1200, fresh->key);
    ASSERT_EQ(7, fresh->GetStockCount());
    const int position = fresh->FindCodePosition("000002", 0x1201, SearchByCode);
    ASSERT_GE(position, 0);
    EXPECT_EQ("万科A", fresh->GetStockAt(position)->GetName());
    EXPECT_EQ(position, fresh->FindCodePosition("万科A", 0x1201, SearchByName));
    EXPECT_EQ(position, fresh->FindCodePosition("WKA", 0x1201, SearchByAbbreviation));
}

TEST_F(CodeTableFileTest, FilesThatDoNotFitLoadNothing) {
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    ASSERT_EQ(1, SaveBourseCodeTable(shanghai));
    const std::string good = CodeTableBytesOf(*shanghai);
    const std::string relative = "InitDat\\4352.int";
    const auto withValue = [&](size_t offset, LONG value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    std::string kinds61 = good;
    const SHORT tooMany = 61;
    std::memcpy(kinds61.data() + 4 + 30, &tooMany, 2);
    const struct {
        const char* what;
        std::string bytes;
        size_t lengthAfter;
    } cases[] = {
        {"empty", "", 0},
        {"eight bytes", good.substr(0, 8), 8},
        {"cut header", good.substr(0, 4000), 4000},
        {"count past the end", withValue(6276, shanghai->GetStockCount() + 1), good.size()},
        {"negative count", withValue(6276, -1), good.size()},
        {"kind count 61", kinds61, good.size()},
        {"wrong version", withValue(0, 999), 0},
    };
    for (const auto& c : cases) {
        WriteTestFile(relative, c.bytes);
        auto* target = new CUOBourseInfo(0x1100);
        EXPECT_EQ(0, LoadBourseCodeTable(target)) << c.what;
        EXPECT_EQ(0, target->GetStockCount()) << c.what;
        EXPECT_EQ(0, target->kindCount) << c.what;
        EXPECT_EQ(c.lengthAfter, CodeTableBytesOf(*target).size()) << c.what;
        delete target;
    }
}

TEST_F(CodeTableFileTest, ReadStockByFileLoadsCachedMarketsAndSkipsOddTitles) {
    ASSERT_EQ(1, SaveBourseCodeTable(GetBourseInfo(0x1100)));
    ASSERT_EQ(1, SaveBourseCodeTable(GetBourseInfo(0x4000)));
    const std::string futures = CodeTableBytesOf(*GetBourseInfo(0x4000));
    WriteTestFile("InitDat\\65536.int", futures);
    WriteTestFile("InitDat\\0.int", futures);
    WriteTestFile("InitDat\\abc.int", futures);
    FreeAllBourseInfo();

    EXPECT_EQ(0, ReadStockByFile(""));
    ASSERT_EQ(2u, GetBourseRegistry().size()) << "titles whose low 16 bits are 0 or not numbers are skipped";
    CUOBourseInfo* shanghai = FindBourseInfo(0x1100);
    ASSERT_NE(nullptr, shanghai);
    EXPECT_EQ(0x1100, shanghai->key);
    EXPECT_GE(shanghai->FindCodePosition("600036", 0x1101, SearchByCode), 0);
    EXPECT_NE(0, shanghai->kindCommandIds[1]) << "kind commands assigned after loading";
    CUOBourseInfo* futuresMarket = FindBourseInfo(0x4000);
    ASSERT_NE(nullptr, futuresMarket);
    EXPECT_EQ(3, futuresMarket->GetStockCount());
}

} // namespace
