#include "common/store/store_services.h"

#include "common/config/config_test_support.h"
#include "common/store/local_data_path.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreServicesTest, PacketBufferEndsInAZeroByte) {
    PacketBuffer buffer;
    buffer.Alloc(0);
    EXPECT_EQ(nullptr, buffer.data);
    EXPECT_EQ(0, buffer.length);
    buffer.Alloc(24);
    ASSERT_NE(nullptr, buffer.data);
    EXPECT_EQ(24, buffer.length);
    for (int i = 0; i <= 24; ++i)
        EXPECT_EQ(0, buffer.data[i]);
    buffer.Free();
    EXPECT_EQ(nullptr, buffer.data);
}

TEST(StoreServicesTest, MarketWordClassesAndLastWeekdays) {
    const struct {
        WORD market;
        BOOL special;
        BOOL other;
    } rows[] = {{0x4181, TRUE, FALSE}, {0x4285, FALSE, TRUE}, {0x4284, TRUE, FALSE},
                {0x5D9F, TRUE, FALSE}, {0x5E21, FALSE, TRUE}, {0x1101, FALSE, FALSE}};
    for (const auto& row : rows) {
        const CodeInfo code{row.market, {}};
        EXPECT_EQ(row.special, IsSpecialMarketCode(&code)) << std::hex << row.market;
        EXPECT_EQ(row.other, IsOtherSpecialMarketCode(&code)) << std::hex << row.market;
    }
    EXPECT_FALSE(IsSpecialMarketCode(nullptr));
    EXPECT_EQ(29, LastWeekdayOfMonth(2024, 3));
    EXPECT_EQ(29, LastWeekdayOfMonth(2024, 2));
    EXPECT_EQ(28, LastWeekdayOfMonth(2023, 2));
    EXPECT_EQ(31, LastWeekdayOfMonth(2024, 1));
    EXPECT_EQ(30, LastWeekdayOfMonth(2024, 8)) << "Saturday the 31st";
    EXPECT_EQ(0, LastWeekdayOfMonth(2024, 13));
}

TEST(StoreServicesTest, OneZipObjectAndTheDataRoot) {
    UseTestProgramFolder();
    ResetDataFolders();
    EXPECT_EQ(AfterCloseDataRoot(), GetDataRoot());
    EXPECT_EQ(GetStockManager(), GetStockManager());
    CZovZipApi* first = GetZipApi();
    EXPECT_EQ(first, GetZipApi());
    ReleaseZipApi();
    ReleaseZipApi();
}

} // namespace
