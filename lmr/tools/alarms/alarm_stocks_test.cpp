/*
 * Checks the layout of the alarm file, what loading and saving do with damaged, absent and blocked
 * files, and the price marks and texts. The tests that touch the disk share a fixture that sets up
 * a test program folder and empties the process-wide list afterwards, since records left there
 * would be seen by the next test. The other tests work on bytes and values in memory. A reference
 * file in the test data pins the layout, so a change made to the reader and the writer alike still
 * shows.
 */
#include "lmr/tools/alarms/alarm_stocks.h"

#include "common/config/config_test_support.h"
#include "platform/base/file_functions.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

std::string FileBytes(const std::string& nativePath) {
    std::string bytes;
    platform::ReadWholeFile(nativePath, bytes);
    return bytes;
}

void WriteBytes(const std::string& nativePath, const std::string& bytes) {
    // An output stream does not make missing folders, so the parent is made first.
    std::filesystem::create_directories(std::filesystem::path(nativePath).parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when the caller goes on. Binary mode keeps them unchanged.
    std::ofstream(nativePath, std::ios::binary) << bytes;
}

HqAlarmStockPriData Record(const char* code, WORD market) {
    HqAlarmStockPriData record{};
    record.code.market = market;
    // At most six characters are copied; a shorter code keeps the zero bytes of the initialisation
    // behind it.
    std::memcpy(record.code.code, code, std::min<size_t>(std::strlen(code), 6));
    return record;
}

class AlarmStocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // One file in two spellings: this one goes to the functions under test, the native one to
        // the checks on the disk.
        windowsPath = PriceAlarmFilePath();
        path = platform::testing::InProgramFolder("Setting/HqAlarm.Dat");
    }
    void TearDown() override { AlarmStocks().clear(); }
    void Append(const HqAlarmStockPriData& record) {
        AlarmStocks().push_back(std::make_unique<HqAlarmStockPriData>(record));
    }
    CString windowsPath;
    std::string path;
};

// Two records as the layout gives them: "600000" with its ±5 % band, and a four-character code with
// its rates, a line identity and the alarm off.
TEST_F(AlarmStocksTest, TheFileIsWrittenInItsArchiveLayoutAndReadBackWhole) {
    HqAlarmStockPriData first = Record("600000", 0x1101);
    // The code passed is the record's own, which has to survive the reset inside the call.
    MakePriceBandAlarm(&first, first.code, -1, 10.00, 0.05);
    HqAlarmStockPriData second = Record("2A01", 0x1201);
    second.firstPrice = second.secondPrice = 20000;
    second.firstSpare = 5000;
    // A value with bits above the lower 32, so a field written or read at half its width would not
    // come back equal.
    second.alarmId = (9LL << 32) | 7;
    second.riseRate = 3.0;
    second.fallRate = 2.5;
    Append(first);
    Append(second);
    ASSERT_TRUE(SaveAlarmStocks(windowsPath));
    EXPECT_EQ(FileBytes(path), FileBytes(LMR_ALARMS_TESTDATA "/HqAlarm.Dat"));

    // Emptied so that the records checked below can only come from the file.
    AlarmStocks().clear();
    ASSERT_TRUE(LoadAlarmStocks(windowsPath));
    ASSERT_EQ(AlarmStocks().size(), 2u);
    const HqAlarmStockPriData& read = *AlarmStocks()[1];
    // All six bytes are compared, so the zero padding is checked along with the text.
    EXPECT_EQ(std::string(read.code.code, 6), std::string("2A01\0\0", 6));
    // The unary plus hands the macro a plain value instead of a reference to the field, and makes
    // a byte print as a number.
    EXPECT_EQ(+read.code.market, 0x1201);
    EXPECT_EQ(+read.alarmId, +second.alarmId);
    EXPECT_EQ(+read.active, 0);
    EXPECT_EQ(+read.firstSpare, 5000);
    EXPECT_DOUBLE_EQ(+read.riseRate, 3.0);
    EXPECT_DOUBLE_EQ(+read.fallRate, 2.5);
    // 10.00 × 1.05 and 10.00 × 0.95; the mark below is 10.00 × 1000.
    EXPECT_DOUBLE_EQ(+AlarmStocks()[0]->firstLimit, 10.5);
    EXPECT_DOUBLE_EQ(+AlarmStocks()[0]->secondLimit, 9.5);
    EXPECT_EQ(+AlarmStocks()[0]->firstPrice, 10000);
    EXPECT_EQ(+AlarmStocks()[0]->active, 1);
}

TEST_F(AlarmStocksTest, TwoRecordsOfOneCodeBothSurviveASaveAndALoad) {
    Append(Record("600000", 0x1101));
    Append(Record("600000", 0x1101));
    ASSERT_TRUE(SaveAlarmStocks(windowsPath));
    AlarmStocks().clear();
    ASSERT_TRUE(LoadAlarmStocks(windowsPath));
    EXPECT_EQ(AlarmStocks().size(), 2u);
    // Asked with another market than the records have, the search still finds the first of the
    // two, because only the code text is compared.
    EXPECT_EQ(FindAlarmStock(Record("600000", 0x1201).code), 0);
    EXPECT_EQ(FindAlarmStock(Record("600001", 0x1101).code), -1);
}

// A damaged file keeps what was read before the damage; the file is moved aside, not lost.
TEST_F(AlarmStocksTest, ADamagedFileKeepsTheWholeRecordsAndIsMovedAside) {
    const std::string whole = FileBytes(LMR_ALARMS_TESTDATA "/HqAlarm.Dat");
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
        size_t kept;
    };
    std::string threeDeclared = whole;
    // The count is stored low byte first, so this one byte turns two declared records into three
    // and leaves the rest as it was.
    threeDeclared[0] = 3;
    // A bare count of zero is a whole file, while an empty file lacks even the count. With its
    // last byte gone the second record fails in its last field, so only the first is kept.
    const Case cases[] = {
        {"count 0", std::string(4, '\0'), true, 0},
        {"zero length", std::string(), false, 0},
        {"three declared, two whole", threeDeclared, false, 2},
        {"last record short", whole.substr(0, whole.size() - 1), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A record already in the list shows that a load replaces the list, also when it reads no
        // record.
        Append(Record("000001", 0x1201));
        // A file moved aside in the case before would be taken for one of this case.
        std::filesystem::remove(path + ".bad");
        WriteBytes(path, c.bytes);
        EXPECT_EQ(LoadAlarmStocks(windowsPath), c.loads);
        EXPECT_EQ(AlarmStocks().size(), c.kept);
        // Only one of the two names exists afterwards: the file itself after a good load, the
        // moved one after a damaged file.
        EXPECT_EQ(std::filesystem::exists(path), c.loads);
        EXPECT_EQ(std::filesystem::exists(path + ".bad"), !c.loads);
        if (!c.loads) {
            EXPECT_EQ(FileBytes(path + ".bad"), c.bytes);
        }
    }
}

TEST_F(AlarmStocksTest, AMissingFileLoadsNothingAndLeavesTheList) {
    Append(Record("000001", 0x1201));
    EXPECT_FALSE(LoadAlarmStocks(windowsPath));
    // Unlike a damaged file, an absent one makes the load return before the list is cleared.
    EXPECT_EQ(AlarmStocks().size(), 1u);
}

TEST_F(AlarmStocksTest, AFailedSaveKeepsTheOldFile) {
    WriteBytes(path, std::string(4, '\0'));
    // A folder where the new file would be renamed to makes the rename fail.
    const std::string blocked = platform::testing::InProgramFolder("Setting/blocked.Dat");
    // With something inside it, the folder cannot be replaced by a rename.
    std::filesystem::create_directories(blocked + "/inside");
    Append(Record("600000", 0x1101));
    EXPECT_FALSE(SaveAlarmStocks(UseTestProgramFolder() + "Setting\\blocked.Dat"));
    EXPECT_FALSE(SaveAlarmStocks(UseTestProgramFolder() + "NoSuchFolder\\HqAlarm.Dat"));
    EXPECT_EQ(FileBytes(path), std::string(4, '\0'));
}

// A longer archive string than the writer makes is read, its first six characters taken.
TEST(AlarmFileTest, ALongerCodeFormTakesItsFirstSixCharacters) {
    std::string bytes(4, '\0');
    bytes[0] = 1;
    // The explicit length 3 keeps the closing zero byte in the string: FF announces a word, 08 00
    // is the length 8, and eight characters follow.
    bytes += std::string("\xFF\x08\x00", 3) + "60000012";
    // The market word, four doubles, three 32-bit words, the armed byte and the line identity.
    bytes += std::string(55, '\0');
    const AlarmFileContent content = ReadAlarmFile(bytes);
    ASSERT_TRUE(content.whole);
    ASSERT_EQ(content.records.size(), 1u);
    EXPECT_EQ(std::string(content.records[0].code.code, 6), "600000");
}

TEST(AlarmPricesTest, APriceBandWatchesFivePercentAroundTheReference) {
    HqAlarmStockPriData record{};
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    MakePriceBandAlarm(&record, code, -1, 10.00, 0.05);
    EXPECT_DOUBLE_EQ(+record.firstLimit, 10.5);
    EXPECT_DOUBLE_EQ(+record.secondLimit, 9.5);
    EXPECT_EQ(+record.firstPrice, 10000);
    EXPECT_EQ(+record.secondPrice, 10000);
    EXPECT_EQ(+record.firstSpare, -1);
    EXPECT_EQ(+record.active, 1);
    // Fields the function does not set are left at zero by its reset of the record.
    EXPECT_EQ(+record.alarmId, 0);
}

TEST(AlarmPricesTest, MarksSaturateAndAPriceThatIsNoNumberMakesNone) {
    int mark = 0;
    // The scaled value lies far above 2147483647 and is held at that limit.
    EXPECT_TRUE(PriceMark(1e12, &mark));
    EXPECT_EQ(mark, std::numeric_limits<int>::max());
    EXPECT_TRUE(PriceMark(-1e12, &mark));
    EXPECT_EQ(mark, std::numeric_limits<int>::min());
    // 12345.6 is cut and not rounded.
    EXPECT_TRUE(PriceMark(12.3456, &mark));
    EXPECT_EQ(mark, 12345);
    EXPECT_FALSE(PriceMark(std::nan(""), &mark));
    EXPECT_FALSE(PriceMark(std::numeric_limits<double>::infinity(), &mark));
}

TEST(AlarmPricesTest, PricesAreWrittenWithThePointPutInByHand) {
    // With 0 decimals the closing point stays, a value below one gets its zeros back, and the sign
    // is lost. Zero is the one row where the two functions differ.
    const struct {
        double value;
        int decimals;
        const char* text;
        const char* orBlank;
    } cases[] = {
        {12.5, 2, "12.50", "12.50"},   {13, 0, "13.", "13."},     {0.05, 3, "0.050", "0.050"},
        {0.5, 2, "0.50", "0.50"},      {-9.5, 2, "9.50", "9.50"}, {0, 2, "0.00", ""},
        {10.5, 3, "10.500", "10.500"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(FormatPriceText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
        EXPECT_STREQ(FormatPriceTextOrBlank(c.value, c.decimals), c.orBlank) << c.value;
    }
}

TEST(AlarmPricesTest, WithoutAMainFrameAMarketHasThreeDecimals) {
    EXPECT_EQ(GetMarketDecimals(0x1101), 3);
    EXPECT_EQ(AlarmPriceUnit(0x1101), 1000);
    // A null code is answered before any lookup.
    EXPECT_EQ(GetPrevClosePrice(nullptr, true), -1);
}

} // namespace
