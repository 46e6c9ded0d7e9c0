/*
 * Checks the index table against its real file and through its rotation. The tests put a table
 * into g_statusIndexTable, fill slots with Configure, whose first two arguments are row and
 * column, and mostly save it; a further StatusIndexTable then reads the file in its constructor
 * and shows what was kept. The last two tests leave the file alone and look at column stepping and
 * collection order.
 */
#include "lmr/ui/status_bar_test_support.h"

#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <filesystem>

namespace {

std::string TableFile() {
    return platform::NativePath(static_cast<LPCSTR>(GetUserPath(17, 0)));
}

// The bytes are copied out because the offset need not be aligned for an int32_t. The caller must
// have checked the size.
int32_t IntAt(const std::string& bytes, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

class StatusIndexTableTest : public StatusBarTest {};

TEST_F(StatusIndexTableTest, TheFileHoldsHeaderIntervalAndSlotsColumnByColumnAndReadsBackWhole) {
    g_statusIndexTable = new StatusIndexTable;
    EXPECT_EQ(StatusIndexTable::kDefaultInterval, g_statusIndexTable->interval) << "no file yet";
    Configure(1, 0, 0x1100, "1A0001");
    Configure(0, 1, 0x1200, "2A01  ");
    g_statusIndexTable->interval = 3000;
    ASSERT_EQ(1, g_statusIndexTable->Save());

    const std::string bytes = platform::testing::ReadTestFile(TableFile());
    // The header fills bytes 0 to 15, the interval 16 to 19, and the slots start at 20; the reads
    // below need 35 bytes.
    ASSERT_GE(bytes.size(), 40u);
    EXPECT_EQ(0, IntAt(bytes, 0));
    EXPECT_EQ(1, IntAt(bytes, 4)) << "version";
    EXPECT_EQ(3000, IntAt(bytes, 16));
    // The empty slot of row 0 comes first: market word, three empty texts, two numbers.
    WORD market = 0;
    std::memcpy(&market, bytes.data() + 20, 2);
    EXPECT_EQ(0, market);
    // An empty record takes 13 bytes: 2 for the market, 1 for each of three empty texts and 4 for
    // each of two numbers. The next record therefore starts at 33.
    std::memcpy(&market, bytes.data() + 20 + 13, 2);
    EXPECT_EQ(0x1100, market) << "row 1 of column 0 follows row 0";

    StatusIndexTable loaded;
    EXPECT_EQ(3000, loaded.interval);
    EXPECT_EQ(CString("上证指数"), loaded.slots[1][0].stock.GetName());
    EXPECT_EQ(CString("深证成指"), loaded.slots[0][1].stock.GetName());
    EXPECT_TRUE(loaded.slots[0][0].IsEmpty());
    EXPECT_EQ(1, loaded.LastUsedColumn());
}

TEST_F(StatusIndexTableTest, AFileThatBreaksOffIsKeptAndTheTableKeepsItsDefaults) {
    g_statusIndexTable = new StatusIndexTable;
    Configure(0, 0, 0x1100, "1A0001");
    g_statusIndexTable->interval = 9000;
    ASSERT_EQ(1, g_statusIndexTable->Save());
    std::string bytes = platform::testing::ReadTestFile(TableFile());
    // Half the file still holds the header, the interval and the first slot, so 9000 is read
    // before the break. Finding the defaults afterwards shows that the partly filled copy was
    // thrown away.
    bytes.resize(bytes.size() / 2);
    platform::testing::WriteTestFile("UserDefineIndex\\UserDefineIndex.dat", bytes);

    StatusIndexTable broken;
    EXPECT_EQ(StatusIndexTable::kDefaultInterval, broken.interval);
    EXPECT_TRUE(broken.slots[0][0].IsEmpty());
    EXPECT_EQ(0, broken.ReadWriteFile(1));
    EXPECT_EQ(bytes, platform::testing::ReadTestFile(TableFile())) << "the user's file stays as it was";
}

TEST_F(StatusIndexTableTest, SavingLeavesOnlyTheTableFileBesideIt) {
    g_statusIndexTable = new StatusIndexTable;
    Configure(0, 0, 0x1100, "1A0001");
    ASSERT_EQ(1, g_statusIndexTable->Save());
    // A changed interval tells the second save from the first when the file is read back below.
    g_statusIndexTable->interval = 0;
    ASSERT_EQ(1, g_statusIndexTable->Save());
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TableFile()).parent_path())) {
        EXPECT_EQ("UserDefineIndex.dat", entry.path().filename().string());
        ++files;
    }
    EXPECT_EQ(1, files);
    EXPECT_EQ(0, StatusIndexTable().interval) << "the second save replaced the first";
}

TEST_F(StatusIndexTableTest, RotationWrapsAfterTheLastUsedColumnAndAnEmptySlotKeepsItsTickersTexts) {
    g_statusIndexTable = new StatusIndexTable;
    Configure(0, 0, 0x1100, "1A0001");
    Configure(1, 0, 0x1200, "2A01  ");
    Configure(0, 2, 0x1100, "1A0002");
    InitTickerTexts(0);
    EXPECT_EQ(CString(" 上证指数"), Text(0));
    EXPECT_EQ(CString(" 深证成指"), Text(5));
    EXPECT_EQ(CString(" "), Text(10)) << "an unconfigured ticker shows no name";

    struct Step {
        int argument;
        int column;
        const char* first;
        const char* second;
    };
    // Column 1 is empty in every row, so nothing changes there; after column 2 the rotation wraps.
    const Step steps[] = {{-1, 1, " 上证指数", " 深证成指"},
                          {-1, 2, " A股指数", " 深证成指"},
                          {-1, 0, " 上证指数", " 深证成指"},
                          {7, 1, " 上证指数", " 深证成指"},
                          {2, 2, " A股指数", " 深证成指"}};
    // Each step starts from the column the one before left. The last used column is 2, so -1 goes
    // from 0 to 1, 2 and back to 0; 7 is out of range and advances to 1, while 2 is selected
    // directly. The second ticker has a code in column 0 only and so keeps its text.
    for (const Step& step : steps) {
        g_statusIndexTable->SetColumn(step.argument);
        EXPECT_EQ(step.column, g_statusIndexTable->currentColumn) << step.argument;
        EXPECT_EQ(CString(step.first), Text(0)) << step.column;
        EXPECT_EQ(CString(step.second), Text(5)) << step.column;
    }
}

TEST_F(StatusIndexTableTest, WithoutAConfiguredIndexNothingIsCollectedAndRotationStaysOnColumnZero) {
    g_statusIndexTable = new StatusIndexTable;
    std::vector<StockUserInfo*> stocks;
    EXPECT_EQ(0, CollectStatusBarStocks(&stocks));
    // LastUsedColumn gives -1 here, so there is no used column to advance to.
    g_statusIndexTable->SetColumn(-1);
    EXPECT_EQ(0, g_statusIndexTable->currentColumn);

    // Column 3 is filled before column 0 to show that the collected order follows the columns, not
    // the order of configuring.
    Configure(2, 3, 0x1200, "2C01  ");
    Configure(0, 0, 0x1100, "1A0001");
    EXPECT_EQ(2, CollectStatusBarStocks(&stocks));
    EXPECT_EQ(CString("上证指数"), stocks[0]->GetName()) << "column by column";
    EXPECT_EQ(CString("深证综指"), stocks[1]->GetName());
}

} // namespace
