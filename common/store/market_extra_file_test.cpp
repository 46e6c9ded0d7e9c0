/*
 * Checks the per-market record files by storing small record sets and reading them back as lists
 * of serial numbers. Since a serial is the record's place in the call, such a list shows which
 * records survived and in what order. Other tests look at the file itself: its path, its header
 * after a change of trading date, and its contents after being cut short. Each test starts from a
 * reset demo store.
 */
#include "common/store/market_extra_file.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/local_data_path.h"
#include "common/store/store_test_support.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records of 24 bytes: market word at offset 4, a serial number at offset 0.
std::vector<BYTE> ExtraRecords(const std::vector<WORD>& markets) {
    std::vector<BYTE> records(markets.size() * kMarketExtraRecordSize, 0);
    for (size_t i = 0; i < markets.size(); ++i) {
        // Serials start at 1, so a serial never looks like the zero fill of the record.
        const LONG serial = static_cast<LONG>(i + 1);
        std::memcpy(records.data() + i * kMarketExtraRecordSize, &serial, 4);
        std::memcpy(records.data() + i * kMarketExtraRecordSize + 4, &markets[i], 2);
    }
    return records;
}

// An empty list stands for any FALSE from the read, whether the market is not loaded or its file
// holds no records. The read itself may also create the file or renew its header.
std::vector<LONG> StoredSerials(WORD market) {
    ByteBuffer buffer;
    std::vector<LONG> serials;
    if (!ReadMarketExtraRecords(&buffer, market))
        return serials;
    for (int at = 0; at + kMarketExtraRecordSize <= buffer.m_nLength; at += kMarketExtraRecordSize) {
        LONG serial = 0;
        std::memcpy(&serial, buffer.m_pData + at, 4);
        serials.push_back(serial);
    }
    return serials;
}

class MarketExtraFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToDemoStore(); }
    void TearDown() override {
        FreeAllBourseInfo();
        ResetDataFolders();
    }
};

TEST_F(MarketExtraFileTest, PathsNameTheTypeOrTheMarketInTheMarketsOtherFolder) {
    const CString mss = GetMarketOtherFilePath(0x1100, kMarketExtraTypeMss);
    const CString gen = GetMarketOtherFilePath(0x1100, kMarketExtraTypeGen);
    // 0x0302 is neither of the two known types, so no file name is added and the bare folder comes
    // back.
    const CString folder = GetMarketOtherFilePath(0x1100, 0x0302);
    EXPECT_EQ(folder + "901.MSS", mss);
    EXPECT_EQ(folder + "1100.GEN", gen);
    EXPECT_EQ(0, std::string(folder).find(std::string(AfterCloseDataRoot())));
    // The last seven characters are the five letters and the separators around them.
    EXPECT_EQ("\\OTHER\\", std::string(folder).substr(folder.GetLength() - 7));
    // Both files have the same name, so the difference has to come from the market folder.
    EXPECT_NE(GetMarketOtherFilePath(0x1200, kMarketExtraTypeMss), mss);
    // Asking for a path creates folders but leaves no file contents behind.
    EXPECT_TRUE(platform::testing::ReadTestFile(platform::NativePath(std::string(mss))).empty());
}

TEST_F(MarketExtraFileTest, EachMarketKeepsAllItsRunsOfOneCall) {
    struct Case {
        std::vector<WORD> markets;
        std::vector<LONG> first;
        std::vector<LONG> second;
    };
    // The first case has one unbroken run per market; in the second, 0x1200 splits the records of
    // 0x1100, which must keep serials 1 and 3. The cases use the same files, so the second also
    // shows that a new call replaces the records of the one before.
    const Case cases[] = {
        {{0x1100, 0x1100, 0x1100, 0x1100, 0x1100, 0x1200, 0x1200, 0x1200}, {1, 2, 3, 4, 5}, {6, 7, 8}},
        {{0x1100, 0x1200, 0x1100}, {1, 3}, {2}},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> records = ExtraRecords(c.markets);
        ASSERT_TRUE(StoreMarketExtraRecords(records.data(), static_cast<int>(c.markets.size())));
        EXPECT_EQ(c.first, StoredSerials(0x1100));
        EXPECT_EQ(c.second, StoredSerials(0x1200));
    }
}

TEST_F(MarketExtraFileTest, NewTradingDateEmptiesTheFile) {
    const std::vector<BYTE> records = ExtraRecords({0x1100, 0x1100});
    ASSERT_TRUE(StoreMarketExtraRecords(records.data(), 2));
    EXPECT_EQ((std::vector<LONG>{1, 2}), StoredSerials(0x1100));
    // Only the loaded market entry changes. The header on disk still has the old date, so the next
    // read finds a mismatch.
    GetBourseInfo(0x1100)->tradeDate = kDemoTradeDate + 1;
    EXPECT_TRUE(StoredSerials(0x1100).empty());
    const std::string bytes = platform::testing::ReadTestFile(
        platform::NativePath(std::string(GetMarketOtherFilePath(0x1100, kMarketExtraTypeMss))));
    // 20 bytes are the header alone: the read has dropped both records and written the new date.
    ASSERT_EQ(20u, bytes.size());
    MarketExtraFileHeader header{};
    std::memcpy(&header, bytes.data(), sizeof(header));
    EXPECT_EQ(kMarketExtraMagic, header.magic);
    // The field lies at offset 4 of a packed struct and EXPECT_EQ takes its arguments by
    // reference, so an aligned copy is compared.
    const LONGLONG storedDate = header.tradeDate;
    EXPECT_EQ(kDemoTradeDate + 1, storedDate);
    EXPECT_EQ(kMarketExtraVersion, header.version);
}

TEST_F(MarketExtraFileTest, UnloadedMarketOrCutRecordStoresAndReadsOnlyWholeRecords) {
    // 0x7700 has no loaded market entry, so its only run is skipped and the call gives FALSE.
    const std::vector<BYTE> records = ExtraRecords({0x7700});
    EXPECT_FALSE(StoreMarketExtraRecords(records.data(), 1));
    EXPECT_FALSE(StoreMarketExtraRecords(nullptr, 3));
    const std::vector<BYTE> stored = ExtraRecords({0x1100, 0x1100});
    ASSERT_TRUE(StoreMarketExtraRecords(stored.data(), 2));
    const std::string path =
        platform::NativePath(std::string(GetMarketOtherFilePath(0x1100, kMarketExtraTypeMss)));
    std::string bytes = platform::testing::ReadTestFile(path);
    // Two records make 20 + 48 = 68 bytes. Without the last 5, 43 bytes remain behind the header,
    // room for one whole record.
    bytes.resize(bytes.size() - 5);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // The header is intact and its date still current, so the read keeps the file and returns the
    // first record.
    EXPECT_EQ((std::vector<LONG>{1}), StoredSerials(0x1100));
}

} // namespace
