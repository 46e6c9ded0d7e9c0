/*
 * Checks the loading, lookup and renewal of market texts against files in the test's settings
 * folder. The fixture writes the files and reads the settings before each test, because the state
 * under test is shared by the whole process. The tests then load markets, look texts up through
 * InfoTextOf, and rewrite files to see when new content is picked up.
 */
#include "common/store/market_info_texts.h"

#include "common/config/user_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::testing::WriteTestFile;

// Starts from a non-empty string, so an empty result proves that the lookup cleared it.
CString InfoTextOf(LPCSTR key, WORD market) {
    CString text = "stale";
    FindStockInfoText(key, market, text);
    return text;
}

class MarketInfoTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        // One market with the default file, one with its own file name and one whose name leaves
        // the folder.
        WriteTestFile("Setting\\NegativeIndex.ini",
                      "[SHOWVALUE]\r\n8100=\r\n1100=sh.txt\r\n1200=..\\evil.ini\r\n");
        // The literal is cut before "7" and "1" because a hex escape would take a following digit
        // as part of itself.
        WriteTestFile("Setting\\8100.ini", std::string("[INFO]\r\n600000=1=甲\x02=bad\x02") +
                                               "7=\x02noequals\x02" + "1=again\r\nEMPTY=\r\n");
        WriteTestFile("Setting\\sh.txt", "[INFO]\r\nK=a=b\r\n");
        // Holds a text for 1200, so that falling back to the key's own file would show up.
        WriteTestFile("Setting\\1200.ini", "[INFO]\r\nK=safe=yes\r\n");
        LoadNegativeIndexSettings();
    }
    void TearDown() override {
        // An empty settings file leaves no market configured, and reading it clears the shared
        // state for the next test.
        WriteTestFile("Setting\\NegativeIndex.ini", "");
        LoadNegativeIndexSettings();
    }
};

TEST_F(MarketInfoTextsTest, MarketKeysAreGroupsInFourUpperCaseDigits) {
    EXPECT_EQ("8100", GetMarketInfoKey(0x8105));
    EXPECT_EQ("1100", GetMarketInfoKey(0x1101));
    EXPECT_EQ("0", GetMarketInfoKey(0x0005));
    EXPECT_EQ("ABC0", GetMarketInfoKey(0xABCD));
}

TEST_F(MarketInfoTextsTest, ItemsSplitAtTheSeparatorAndEmptyValuesUseTheKeyFile) {
    EXPECT_EQ(1, LoadStockInfoIni(0x8105, 1));
    EXPECT_EQ("again", InfoTextOf("600000-1", 0x8101)) << "a later equal item replaces the text";
    EXPECT_EQ("", InfoTextOf("600000-7", 0x8101));
    EXPECT_EQ("", InfoTextOf("600000-", 0x8101)) << "an item that begins with = is ignored";
    // Counts markets, not items: 8100 and 1100 are loaded now.
    EXPECT_EQ(2, LoadStockInfoIni(0x1100, 1));
    EXPECT_EQ("b", InfoTextOf("K-a", 0x1100));
    EXPECT_EQ("", InfoTextOf("K-a", 0x1300)) << "market not configured";
}

TEST_F(MarketInfoTextsTest, TextsAreReadOnceUntilTheSettingsAreReadAgain) {
    ASSERT_EQ(1, LoadStockInfoIni(0x8100, 1));
    WriteTestFile("Setting\\8100.ini", "[INFO]\r\n600000=1=changed\r\n");
    EXPECT_EQ(0, LoadStockInfoIni(0x8100, 1)) << "already loaded";
    EXPECT_EQ("again", InfoTextOf("600000-1", 0x8100));
    LoadNegativeIndexSettings();
    EXPECT_EQ("", InfoTextOf("600000-1", 0x8100)) << "dropped";
    EXPECT_EQ(1, LoadStockInfoIni(0x8100, 1));
    EXPECT_EQ("changed", InfoTextOf("600000-1", 0x8100));
    EXPECT_EQ(0, LoadStockInfoIni(0x8100, 0));
    EXPECT_EQ("", InfoTextOf("600000-1", 0x8100));
}

TEST_F(MarketInfoTextsTest, FileNamesStayInsideTheSettingFolder) {
    // Written beside the settings folder, where the configured name points, so the refusal cannot
    // come from a missing file.
    WriteTestFile("evil.ini", "[INFO]\r\nK=safe=no\r\n");
    EXPECT_EQ(0, LoadStockInfoIni(0x1200, 1)) << "a name that leaves the folder names no file";
    EXPECT_EQ("", InfoTextOf("K-safe", 0x1200));
}

TEST_F(MarketInfoTextsTest, MissingFilesAndOddBytesLoadNothing) {
    // The length is given because the bytes contain zeros; 18 counts the literal's own terminator
    // too.
    WriteTestFile("Setting\\8100.ini", std::string("\xFF\xFE[INFO\r\n=\x02\x02=\r\n\0\0", 18));
    EXPECT_EQ(0, LoadStockInfoIni(0x8100, 1));
    EXPECT_EQ("", InfoTextOf("-", 0x8100));
    WriteTestFile("Setting\\NegativeIndex.ini", "");
    LoadNegativeIndexSettings();
    EXPECT_EQ(0, LoadStockInfoIni(0x1100, 1));
}

} // namespace

namespace {

TEST_F(MarketInfoTextsTest, AFileTheServerSentIsReadAgainAtTheNextLoad) {
    ASSERT_EQ(1, LoadStockInfoIni(0x8100, 1));
    WriteTestFile("Setting\\8100.ini", "[INFO]\r\n600000=1=changed\r\n");
    MarkMarketInfoChanged("sh.txt");
    EXPECT_EQ(0, LoadStockInfoIni(0x8100, 1)) << "another market's file changes nothing here";
    MarkMarketInfoChanged("8100");
    EXPECT_EQ(1, LoadStockInfoIni(0x8100, 1));
    EXPECT_EQ("changed", InfoTextOf("600000-1", 0x8100));
    ASSERT_EQ(2, LoadStockInfoIni(0x1100, 1));
    WriteTestFile("Setting\\sh.txt", "[INFO]\r\nK=a=c\r\n");
    MarkMarketInfoChanged("1100");
    LoadStockInfoIni(0x1100, 1);
    EXPECT_EQ("c", InfoTextOf("K-a", 0x1100)) << "a market is also named by its key";
}

} // namespace
