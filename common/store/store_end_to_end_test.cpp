// A process writes the local store's files and exits without closing anything; another, with fresh
// objects, finds every byte again.
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/real_time_record.h"
#include "common/store/bar_file.h"
#include "common/store/data_extraction.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "common/store/store_child_process.h"
#include "common/store/store_test_support.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/file.h"
#include "platform/base/win_time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kRoundTripCodes[] = {"600000", "600004", "600036"};
constexpr int kTrendItemsUsed = 20;
constexpr int kTrendItemsReserved = 242;
constexpr int kTrendItemSize = 16;

std::string RoundTripBytes(size_t size, int seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + seed * 7) & 0xFF);
    return bytes;
}

CodeInfo RoundTripCode(int i) {
    CodeInfo code{0x1101, {}};
    std::memcpy(code.code, kRoundTripCodes[i], 6);
    return code;
}

StockDay RoundTripBar(DWORD date, LONG open, LONG high, LONG low, LONG close, DWORD volume) {
    return StockDay{date, open, high, low, close, static_cast<LONG>(volume * 10), volume, 0, 0, 0};
}

std::vector<StockDay> RoundTripDays() {
    return {RoundTripBar(20240102, 10000, 10200, 9800, 10100, 100),
            RoundTripBar(20240103, 10100, 10300, 10000, 10200, 110),
            RoundTripBar(20240104, 10200, 10400, 10100, 10300, 120),
            RoundTripBar(20240105, 10300, 10500, 10200, 10400, 130),
            RoundTripBar(20240108, 5200, 5300, 5100, 5250, 300),
            RoundTripBar(20240109, 5250, 5400, 5200, 5350, 310),
            RoundTripBar(20240201, 5400, 5500, 5300, 5450, 200)};
}

std::string RoundTripFinanceFile() {
    std::string file(kFinanceFileHeader, '\0');
    for (int i = 0; i < 3; ++i) {
        std::string record(kFinanceFileRecord, '\0');
        std::memcpy(record.data() + 4, kRoundTripCodes[i], 6);
        const std::string values = RoundTripBytes(156, 40 + i);
        std::memcpy(record.data() + 10, values.data(), values.size());
        file += record;
    }
    return file;
}

// A bonus share for each share on Monday 8 January 2024.
std::string RoundTripExRightsFile() {
    std::string file(kExRightsFileHeader, '\0');
    file += std::string(2, '\0') + kRoundTripCodes[0] + std::string(8, '\0');
    const LONG time = static_cast<LONG>(CTime(2024, 1, 8, 0, 0, 0).GetTime());
    const float values[] = {1.0f, 0, 0, 0};
    file.append(reinterpret_cast<const char*>(&time), 4);
    file.append(reinterpret_cast<const char*>(values), 16);
    return file + std::string("\xFF\xFF\xFF\xFF", 4) + std::string("\xFF\xFF\xFF\xFF", 4);
}

std::vector<const StockUserInfo*> InstrumentsOf(CUOBourseInfo* market) {
    std::vector<const StockUserInfo*> instruments;
    for (int i = 0; i < market->GetStockCount(); ++i)
        instruments.push_back(market->GetStockAt(i));
    return instruments;
}

CodeFileHeader RoundTripHeader() {
    CodeFileHeader header = CodeFileHeader::Initial();
    header.date = kDemoTradeDate;
    return header;
}

void InstallOutsideFile(const CString& name, const std::string& bytes) {
    const CString path = GetAppPath() + name;
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

class StoreRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToDemoStore(); }
    void TearDown() override {
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        FreeAllBourseInfo();
    }
};

// The writer: everything is left open and the process ends.
TEST_F(StoreRoundTripTest, DISABLED_WriterExitsWithoutClosing) {
    const char* folder = StoreChildArgument();
    ASSERT_NE(nullptr, folder);
    SetAppPath(folder);
    ResetDataFolders();
    CUOBourseInfo* market = GetBourseInfo(0x1100);
    ASSERT_NE(nullptr, market);
    auto* trend = new CUOTrendFile(market);
    CodeFileHeader header = RoundTripHeader();
    ASSERT_EQ(1, trend->BuildIndex(&header, InstrumentsOf(market), FALSE));
    for (int i = 0; i < 3; ++i) {
        const CodeInfo code = RoundTripCode(i);
        const int quoteSize = GetRealTimeRecordSize(&code, 0);
        ASSERT_EQ(1, trend->WriteStockRecordPart(&code, RoundTripBytes(24, i).data(), 0, 24));
        ASSERT_EQ(
            1, trend->WriteStockRecordPart(&code, RoundTripBytes(quoteSize, 10 + i).data(), 24, quoteSize));
        std::string block = RoundTripBytes(432 + kTrendItemsUsed * kTrendItemSize, 20 + i);
        block.resize(432 + kTrendItemsReserved * kTrendItemSize, '\0');
        ASSERT_EQ(1, trend->WriteStockData(&code, block.data(), 432 + kTrendItemsUsed * kTrendItemSize,
                                           static_cast<int>(block.size())));
        ASSERT_EQ(1, trend->WriteStockData(&code, RoundTripBytes(432, 30 + i).data(), 432, 0));
    }
    InstallOutsideFile("fin.dat", RoundTripFinanceFile());
    InstallOutsideFile("pwr.dat", RoundTripExRightsFile());
    ASSERT_EQ(3, LoadFinanceData(GetAppPath() + "fin.dat"));
    ASSERT_EQ(1, LoadExRightsFile(GetAppPath() + "pwr.dat"));
    ASSERT_EQ(0, LoadFinanceData(GetFinanceFilePath()));
    ASSERT_EQ(0, LoadExRightsFile(GetExRightsFilePath()));
    const std::vector<StockDay> days = RoundTripDays();
    const CodeInfo code = RoundTripCode(0);
    ASSERT_TRUE(WriteBarFile(BuildLocalPath(&code, kBasePeriodDay, kPathStore, "", nullptr), days.data(),
                             static_cast<int>(days.size())));
    std::exit(0);
}

TEST_F(StoreRoundTripTest, AnotherProcessFindsEveryFileAsWritten) {
    ASSERT_EQ(0, RunStoreChildTest("StoreRoundTripTest.DISABLED_WriterExitsWithoutClosing",
                                   std::string(GetAppPath())));

    CUOBourseInfo* market = GetBourseInfo(0x1100);
    CUOTrendFile trend(market);
    CodeFileHeader header = RoundTripHeader();
    ASSERT_EQ(1, trend.BuildIndex(&header, InstrumentsOf(market), FALSE));
    EXPECT_EQ(0, trend.GetFile()->FlushImage()) << "the stored entries were taken as they are";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kRoundTripCodes[i]);
        const CodeInfo code = RoundTripCode(i);
        const int quoteSize = GetRealTimeRecordSize(&code, 0);
        StockPositionRecord record{};
        ByteBuffer block;
        ASSERT_NE(nullptr, trend.ReadStockData(&code, &block, &record, sizeof(record)));
        EXPECT_EQ(0, std::memcmp(record.snapshot, RoundTripBytes(24, i).data(), 24));
        EXPECT_EQ(0, std::memcmp(record.snapshot + 24, RoundTripBytes(quoteSize, 10 + i).data(), quoteSize));
        const std::string expected =
            RoundTripBytes(432, 30 + i) +
            RoundTripBytes(432 + kTrendItemsUsed * kTrendItemSize, 20 + i).substr(432);
        EXPECT_EQ(expected, std::string(reinterpret_cast<char*>(block.m_pData), block.m_nLength));
    }

    ASSERT_EQ(3, LoadFinanceData(""));
    for (int i = 0; i < 3; ++i) {
        const CodeInfo code = RoundTripCode(i);
        const HisFinanceData* found = FindFinanceData(&code);
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(0, std::memcmp(found->figures, RoundTripBytes(156, 40 + i).data(), 156));
    }
    ASSERT_EQ(1, LoadExRightsFile(""));
    const CodeInfo code = RoundTripCode(0);
    ASSERT_EQ(1, GetExRightsData(&code)->GetSize());
    EXPECT_EQ(20240108, LONG{GetExRightsData(&code)->GetAt(0)->date});

    std::vector<StockDay> days;
    ASSERT_TRUE(ReadBarFile(BuildLocalPath(&code, kBasePeriodDay, kPathRead, "", nullptr), days));
    const std::vector<StockDay> written = RoundTripDays();
    ASSERT_EQ(written.size(), days.size());
    EXPECT_EQ(0, std::memcmp(written.data(), days.data(), days.size() * sizeof(StockDay)));

    struct Expected {
        SHORT multiplier;
        std::vector<StockDay> bars;
    };
    // The days before the ex-date halved in price and doubled in volume and amount.
    const Expected periods[] = {
        {7,
         {RoundTripBar(20240105, 5000, 5250, 4900, 5200, 920),
          RoundTripBar(20240109, 5200, 5400, 5100, 5350, 610),
          RoundTripBar(20240201, 5400, 5500, 5300, 5450, 200)}},
        {30,
         {RoundTripBar(20240109, 5000, 5400, 4900, 5350, 1530),
          RoundTripBar(20240201, 5400, 5500, 5300, 5450, 200)}},
    };
    for (const Expected& period : periods) {
        SCOPED_TRACE(period.multiplier);
        std::vector<StockDay> bars = days;
        BarRequestBody request{};
        request.periodCount = period.multiplier;
        request.periodUnit = kBasePeriodDay;
        request.code = code;
        CDataExtraction extraction;
        const auto* list =
            extraction.ConvertBars(bars.data(), static_cast<int>(bars.size()), &request, 0, 1, 0);
        ASSERT_NE(nullptr, list);
        ASSERT_EQ(static_cast<int>(period.bars.size()), list->count);
        EXPECT_EQ(0,
                  std::memcmp(period.bars.data(), list->bars.data(), period.bars.size() * sizeof(StockDay)));
    }
}

TEST_F(StoreRoundTripTest, BarFilesOfPartRecordsHoldNoData) {
    const std::vector<StockDay> days = RoundTripDays();
    const CString path = GetAppPath() + "cut.day";
    ASSERT_TRUE(WriteBarFile(path, days.data(), 2));
    std::vector<StockDay> read;
    ASSERT_TRUE(ReadBarFile(path, read));
    EXPECT_EQ(2u, read.size());
    {
        CFile file(path, CFile::modeWrite | CFile::typeBinary);
        file.SetLength(79);
    }
    EXPECT_FALSE(ReadBarFile(path, read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadBarFile(GetAppPath() + "none.day", read));
}

} // namespace
