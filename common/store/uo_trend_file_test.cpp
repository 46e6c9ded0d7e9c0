#include "common/store/uo_trend_file.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_user_info.h"
#include "common/store/mem_disk_file.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::testing::ReadTestFile;

std::string PatternBlock(size_t size, int seed) {
    std::string block(size, '\0');
    for (size_t i = 0; i < size; ++i)
        block[i] = static_cast<char>(i * 13 + seed);
    return block;
}

class TrendFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        RegisterDemoMarkets();
        market = GetBourseInfo(0x1100);
        ASSERT_NE(nullptr, market);
        for (int i = 0; i < market->GetStockCount(); ++i)
            instruments.push_back(market->GetStockAt(i));
        path = platform::NativePath(std::string(CUOTrendFile::PathForMarket(0x1100)));
    }
    void TearDown() override {
        trend.reset();
        FreeAllBourseInfo();
    }

    // A fresh file object over the market's map, as a process that starts anew.
    CUOTrendFile& Open(LONG date = kDemoTradeDate, BOOL force = FALSE) {
        trend.reset();
        trend = std::make_unique<CUOTrendFile>(market);
        CodeFileHeader header = CodeFileHeader::Initial();
        header.date = date;
        buildResult = trend->BuildIndex(&header, instruments, force);
        return *trend;
    }
    std::string Disk() {
        trend->GetFile()->FlushImage();
        return ReadTestFile(path);
    }
    NewStockPosition* Entry(const char* code) {
        NewStockPosition* entry = nullptr;
        market->GetPositionIndex().Lookup(code, entry);
        return entry;
    }
    const CodeInfo& CodeAt(int i) { return instruments[i]->code; }

    CUOBourseInfo* market = nullptr;
    std::vector<const StockUserInfo*> instruments;
    std::unique_ptr<CUOTrendFile> trend;
    std::string path;
    int buildResult = 0;
};

TEST_F(TrendFileTest, NewFileHoldsOneEntryPerInstrumentInListOrder) {
    Open();
    ASSERT_EQ(1, buildResult);
    EXPECT_TRUE(CUOBaseFile::IsTrendFileReady(trend.get()));
    const std::string disk = Disk();
    const size_t n = instruments.size();
    ASSERT_EQ(16 + 318 * n, disk.size());
    EXPECT_EQ(12344321, BytesFieldAt<LONG>(disk, 0));
    EXPECT_EQ(kDemoTradeDate, BytesFieldAt<LONG>(disk, 4));
    EXPECT_EQ(4000, BytesFieldAt<LONG>(disk, 8));
    EXPECT_EQ(static_cast<LONG>(n), BytesFieldAt<LONG>(disk, 12));
    for (size_t i = 0; i < n; ++i) {
        const size_t entry = 16 + 318 * i;
        EXPECT_EQ(0, std::memcmp(disk.data() + entry, &CodeAt(i), 8)) << i;
        EXPECT_EQ(static_cast<LONG>(entry + 8), BytesFieldAt<LONG>(disk, entry + 8 + 4)) << i;
    }
    EXPECT_EQ(24, Entry("1A0001")->headPos);
    EXPECT_EQ(342, Entry("1A0002")->headPos);
    EXPECT_EQ(660, Entry("1A0003")->headPos);
}

TEST_F(TrendFileTest, SameDateAndCountReuseTheEntriesAndAnotherDateRebuilds) {
    Open();
    ASSERT_EQ(1, trend->WriteStockData(&CodeAt(3), PatternBlock(1000, 1).data(), 500, 1000));
    Disk();
    Open();
    ASSERT_EQ(1, buildResult);
    EXPECT_EQ(0, trend->GetFile()->FlushImage()) << "the stored header and entries are not rewritten";
    EXPECT_EQ(500, Entry("600000")->dataLen);
    ByteBuffer buffer;
    StockPositionRecord head{};
    ASSERT_NE(nullptr, trend->ReadStockData(&CodeAt(3), &buffer, &head, sizeof(head)));
    EXPECT_EQ(PatternBlock(500, 1), std::string(reinterpret_cast<char*>(buffer.m_pData), buffer.m_nLength));

    Open(kDemoTradeDate + 1);
    ASSERT_EQ(1, buildResult);
    EXPECT_EQ(0, Entry("600000")->dataPos);
    EXPECT_EQ(16 + 318 * instruments.size(), Disk().size());
    EXPECT_EQ(kDemoTradeDate + 1, BytesFieldAt<LONG>(Disk(), 4));

    instruments.pop_back();
    Open(kDemoTradeDate + 1);
    EXPECT_EQ(16 + 318 * instruments.size(), Disk().size()) << "another count rebuilds";
}

TEST_F(TrendFileTest, DataBlocksAreReservedOnceAndRewrittenInParts) {
    Open();
    const std::string first = PatternBlock(1000, 1);
    const size_t before = trend->GetFile()->GetLength();
    ASSERT_EQ(1, trend->WriteStockData(&CodeAt(3), first.data(), 500, 1000));
    NewStockPosition* entry = Entry("600000");
    const LONG dataPos = entry->dataPos;
    EXPECT_EQ(static_cast<LONG>(before), dataPos);
    std::string disk = Disk();
    ASSERT_EQ(before + 1000, trend->GetFile()->GetLength());
    EXPECT_EQ(dataPos, BytesFieldAt<LONG>(disk, entry->headPos + 8));
    EXPECT_EQ(500, BytesFieldAt<LONG>(disk, entry->headPos + 12));

    const std::string second = PatternBlock(1000, 2);
    ASSERT_EQ(1, trend->WriteStockData(&CodeAt(3), second.data(), 432, 0));
    disk = Disk();
    EXPECT_EQ(second.substr(0, 432), disk.substr(dataPos, 432));
    EXPECT_EQ(first.substr(432), disk.substr(dataPos + 432, 1000 - 432));
    EXPECT_EQ(500, BytesFieldAt<LONG>(disk, entry->headPos + 12));

    const std::string third = PatternBlock(1000, 3);
    ASSERT_EQ(1, trend->WriteStockData(&CodeAt(3), third.data(), 800, 0));
    disk = Disk();
    EXPECT_EQ(second.substr(0, 432), disk.substr(dataPos, 432));
    EXPECT_EQ(third.substr(432, 800 - 432), disk.substr(dataPos + 432, 800 - 432));
    EXPECT_EQ(800, BytesFieldAt<LONG>(disk, entry->headPos + 12));

    ASSERT_EQ(1, trend->WriteStockData(&CodeAt(4), PatternBlock(600, 4).data(), 600, 600));
    EXPECT_EQ(0, trend->WriteStockData(&CodeAt(3), PatternBlock(1001, 5).data(), 1001, 0))
        << "past the block's capacity the next block would be overwritten";
    const LONG fileEnd = static_cast<LONG>(Disk().size());
    Open();
    EXPECT_EQ(1000, Entry("600000")->dataCapacity) << "after a reopen: up to the next block";
    const LONG lastCapacity = fileEnd - Entry("600004")->dataPos;
    EXPECT_EQ(lastCapacity, Entry("600004")->dataCapacity) << "the last block: up to the end of the file";
    EXPECT_EQ(
        0, trend->WriteStockData(&CodeAt(4), PatternBlock(lastCapacity + 1, 6).data(), lastCapacity + 1, 0));
    EXPECT_EQ(0, trend->WriteStockData(&CodeAt(3), PatternBlock(1001, 6).data(), 1001, 0));
}

TEST_F(TrendFileTest, SnapshotLandsInTheRecordAndStaysInsideIt) {
    Open();
    const std::string quote = PatternBlock(112, 9);
    ASSERT_EQ(1, trend->WriteStockRecordPart(&CodeAt(3), quote.data(), 24, 112));
    EXPECT_EQ(0, trend->WriteStockRecordPart(&CodeAt(3), quote.data(), 200, 112)) << "past 288 bytes";
    EXPECT_EQ(0, trend->WriteStockRecordPart(&CodeAt(3), quote.data(), -1, 10));
    StockPositionRecord record{};
    ASSERT_EQ(1, trend->ReadStockRecord(&CodeAt(3), &record, sizeof(record)));
    EXPECT_EQ(0, std::memcmp(record.snapshot + 24, quote.data(), 112));
    EXPECT_EQ(Entry("600000")->headPos, record.headPos);
    ByteBuffer buffer;
    EXPECT_EQ(nullptr, trend->ReadStockData(&CodeAt(3), &buffer, &record, sizeof(record))) << "no block yet";
    EXPECT_FALSE(buffer.HasData());
}

TEST_F(TrendFileTest, AnUnplacedHeadIsNeverWritten) {
    Open();
    const std::string before = Disk();
    const ULONGLONG length = trend->GetFile()->GetLength();
    NewStockPosition loose;
    EXPECT_EQ(0, loose.WriteRecord(trend->GetFile(), TRUE, TRUE));
    EXPECT_EQ(0, loose.WriteData(trend->GetFile(), PatternBlock(100, 1).data(), 100, 100))
        << "the block is written but the head has nowhere to go";
    EXPECT_EQ(length + 100, trend->GetFile()->GetLength());
    EXPECT_EQ(before, Disk().substr(0, before.size()));
}

TEST_F(TrendFileTest, DuplicateCodeKeepsTheLaterRecord) {
    StockUserInfo twin;
    twin.code = CodeAt(3);
    twin.code.market = 0x1102;
    instruments.push_back(&twin);
    Open();
    ASSERT_EQ(1, buildResult);
    EXPECT_EQ(static_cast<LONG>(16 + 318 * (instruments.size() - 1) + 8), Entry("600000")->headPos);
    EXPECT_EQ(16 + 318 * instruments.size(), Disk().size()) << "both records stay in the file";
}

TEST_F(TrendFileTest, LargeMarketsKeepTheirFileAcrossOpens) {
    std::vector<std::unique_ptr<StockUserInfo>> many;
    instruments.clear();
    for (int i = 0; i < 12000; ++i) {
        auto info = std::make_unique<StockUserInfo>();
        info->code.market = 0x1101;
        char text[16];
        std::snprintf(text, sizeof(text), "%06d", 100000 + i);
        std::memcpy(info->code.code, text, 6);
        instruments.push_back(info.get());
        many.push_back(std::move(info));
    }
    Open();
    ASSERT_EQ(1, buildResult);
    EXPECT_EQ(10000, BytesFieldAt<LONG>(Disk(), 12));
    EXPECT_EQ(10000, market->GetPositionIndex().GetCount());
    Entry("100005")->WriteData(trend->GetFile(), PatternBlock(500, 1).data(), 500, 500);
    Disk();
    Open();
    EXPECT_EQ(500, Entry("100005")->dataLen) << "the cut count matches the stored one";
}

// A header that matches but entries whose heads point anywhere.
TEST_F(TrendFileTest, BadStoredHeadsLeaveTheInstrumentWithoutABlock) {
    Open();
    ASSERT_EQ(1, trend->WriteStockData(&CodeAt(3), PatternBlock(600, 1).data(), 600, 600));
    Disk();
    trend.reset();
    const size_t n = instruments.size();
    const std::string good = ReadTestFile(path);
    const LONG fileLength = static_cast<LONG>(good.size());
    const LONG blockPos = static_cast<LONG>(16 + 318 * n);
    struct Case {
        LONG dataPos;
        LONG dataLen;
        bool kept;
    };
    const Case cases[] = {
        {blockPos, 600, true},           {100, 10, false},
        {fileLength, 10, false},         {blockPos, fileLength - blockPos + 1, false},
        {0x7FFFFFF0, 0x7FFFFFF0, false}, {blockPos, -5, false},
    };
    const size_t record = 16 + 318 * 3 + 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataPos << " " << c.dataLen << " of " << fileLength);
        std::string bad = good;
        std::memcpy(bad.data() + record + 4, "\x01\x00\x00\x70", 4); // headPos far away
        std::memcpy(bad.data() + record + 8, &c.dataPos, 4);
        std::memcpy(bad.data() + record + 12, &c.dataLen, 4);
        platform::testing::WriteTestFile(
            std::string(CUOTrendFile::PathForMarket(0x1100)).substr(GetAppPath().GetLength()), bad);
        Open();
        ASSERT_EQ(1, buildResult);
        NewStockPosition* entry = Entry("600000");
        EXPECT_EQ(static_cast<LONG>(record), entry->headPos) << "the record's own offset";
        ByteBuffer buffer;
        EXPECT_EQ(c.kept, trend->ReadStockData(&CodeAt(3), &buffer, nullptr, 0) != nullptr);
        EXPECT_LE(buffer.m_nLength, fileLength);
        trend.reset();
    }
}

TEST_F(TrendFileTest, AllRecordsComeOnlyFromAValidHeaderAndWholeEntries) {
    Open();
    int count = -1;
    ByteBuffer* all = trend->ReadAllRecords(&count);
    ASSERT_NE(nullptr, all);
    EXPECT_EQ(static_cast<int>(instruments.size()), count);
    EXPECT_EQ(0, std::memcmp(all->m_pData, &CodeAt(0), 8));

    trend->GetFile()->SetLength(16 + 318 * 2 + 100);
    all = trend->ReadAllRecords(&count);
    ASSERT_NE(nullptr, all);
    EXPECT_EQ(2, count) << "a cut file gives its whole entries";

    const LONG wrongMagic = 1;
    trend->GetFile()->Seek(0, CFile::begin);
    trend->GetFile()->Write(&wrongMagic, 4);
    EXPECT_EQ(nullptr, trend->ReadAllRecords(&count));
    EXPECT_EQ(0, count);
    trend->GetFile()->SetLength(16);
    EXPECT_EQ(nullptr, trend->ReadAllRecords(&count));
}

TEST_F(TrendFileTest, StoredCountBeyondTheFileRebuilds) {
    Open();
    Disk();
    trend.reset();
    std::string bad = ReadTestFile(path);
    bad.resize(16 + 318 * 2);
    platform::testing::WriteTestFile(
        std::string(CUOTrendFile::PathForMarket(0x1100)).substr(GetAppPath().GetLength()), bad);
    Open();
    ASSERT_EQ(1, buildResult);
    EXPECT_EQ(16 + 318 * instruments.size(), Disk().size());
}

} // namespace
