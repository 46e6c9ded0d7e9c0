/*
 * Writes small finance and block files into a test program folder and reads them back through the
 * local store. Two helpers build the file bytes, and the fixture selects the folder before each
 * test, so the relative paths written here are the ones the store looks up. The last test goes one
 * level higher and lets a data source average a block over these files.
 */
#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/formula/local_prof_finance_store.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/code_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// One stored finance record of the code and date whose item 5 holds value5.
std::string localFinanceRecord(const char* code, int date, float value5) {
    // Everything not set below stays zero. The date starts at byte 6, right behind the code, and
    // is therefore copied bytewise; item 5 lies 20 bytes into the values.
    std::string record(ProfFinanceRecordSize, '\0');
    std::memcpy(record.data(), code, std::min<size_t>(std::strlen(code), 6));
    std::memcpy(record.data() + 6, &date, 4);
    std::memcpy(record.data() + ProfFinanceValuesOffset + 5 * 4, &value5, 4);
    return record;
}

// A block file of the current layout holding the codes (market 0x1101).
std::string localBlockFile(std::initializer_list<const char*> codes) {
    std::string bytes(4, '\0');
    const int32_t header = kBlockFileHeader;
    std::memcpy(bytes.data(), &header, 4);
    for (const char* code : codes) {
        // The zeroed key ends a code shorter than six characters, such as "A1", with NULs.
        CodeInfo key{};
        key.market = 0x1101;
        std::memcpy(key.code, code, std::min<size_t>(std::strlen(code), 6));
        bytes.append(reinterpret_cast<const char*>(&key), sizeof(key));
    }
    return bytes;
}

} // namespace

class LocalFinanceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    LocalProfFinanceStore store;
};

TEST_F(LocalFinanceStoreTest, FinanceFilesFromTheFinancialDataFolder) {
    platform::testing::WriteTestFile("FinancialData\\600456.dat",
                                     localFinanceRecord("600456", 20251231, 4) +
                                         localFinanceRecord("600456", 20250630, 2));
    // One byte more than a whole record makes the file length invalid.
    platform::testing::WriteTestFile("FinancialData\\600457.dat",
                                     localFinanceRecord("600457", 20251231, 1) + "x");
    std::vector<BYTE> bytes;
    ASSERT_TRUE(store.ReadFinanceFile("600456", bytes));
    EXPECT_EQ(2u * ProfFinanceRecordSize, bytes.size());
    EXPECT_TRUE(store.ReadFinanceFile("003456", bytes)) << "an 003 code reads its 600 code's file";
    EXPECT_EQ(2u * ProfFinanceRecordSize, bytes.size());
    EXPECT_FALSE(store.ReadFinanceFile("600457", bytes)) << "a torn file is refused";
    // The two records of the previous read must be gone after a refusal.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(store.ReadFinanceFile("600458", bytes));
    EXPECT_FALSE(store.ReadFinanceFile("..\\FinancialData\\600456", bytes));
    EXPECT_FALSE(store.ReadFinanceFile("", bytes));
}

TEST_F(LocalFinanceStoreTest, BlockListsInBlockOrder) {
    platform::testing::WriteTestFile("Block\\银行.blk", localBlockFile({"600001", "A1", "600000"}));
    platform::testing::WriteTestFile("Block\\旧.blk", "SELF\r\n1101.600000=x\r\n");
    std::vector<CString> codes;
    ASSERT_TRUE(store.ReadBlockStockList("银行", codes));
    // The order is that of the file, not sorted, and "A1" comes back without its padding.
    EXPECT_EQ((std::vector<CString>{"600001", "A1", "600000"}), codes);
    EXPECT_FALSE(store.ReadBlockStockList("旧", codes)) << "only the current layout lists codes";
    EXPECT_TRUE(codes.empty());
    EXPECT_FALSE(store.ReadBlockStockList("无", codes));
    EXPECT_FALSE(store.ReadBlockStockList("..\\Block\\银行", codes));
}

TEST_F(LocalFinanceStoreTest, BlockAverageOverStoredFiles) {
    // The third code, 600009, has no finance file.
    platform::testing::WriteTestFile("Block\\BK.blk", localBlockFile({"600000", "600001", "600009"}));
    platform::testing::WriteTestFile("FinancialData\\600000.dat",
                                     localFinanceRecord("600000", 20251231, 2) +
                                         localFinanceRecord("600000", 20250630, 8));
    platform::testing::WriteTestFile("FinancialData\\600001.dat", localFinanceRecord("600001", 20251231, 6));
    // The store in use is a global pointer, and the fixture's store dies with the test, so the
    // former one is put back at the end. The checks between use EXPECT, which does not leave the
    // test before that.
    ProfFinanceStore* before = GetProfFinanceStore();
    SetProfFinanceStore(&store);
    CUODataSource source;
    ProfFinanceFile average;
    EXPECT_EQ(2, source.BlockAverage("BK", 20250101, 20251231, average));
    // Item 5 is read from the average as 50005. Only 600000 has a record for this date, so its 8
    // is not divided by the block size; on 20251231 the result is (2 + 6) / 2 = 4.
    EXPECT_EQ(8, average.ItemValue(average.FindDate(20250630), 50005));
    EXPECT_EQ(4, average.ItemValue(average.FindDate(20251231), 50005));
    SetProfFinanceStore(before);
}
