/*
 * Checks the data roots, the path of each listed file type, the shortening of futures codes and
 * the opening of files against real folders below the program folder. The fixture forgets cached
 * paths and roots before a test, so the first call that needs a root reads that test's INI file.
 * Tables of cases carry most of the checks, with a trace naming the failing row. The futures tests
 * need no folders and use plain tests; one of them fixes the clock, because crude oil names depend
 * on the current month.
 */
#include "common/store/local_data_path.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/stock/demo_init_packet.h"
#include "platform/base/file.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class LocalDataPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        // The roots live in a process-wide static, so without this a test could see those of the
        // test before it.
        ResetDataFolders();
    }
    void TearDown() override { ResetDataFolders(); }
    CString App() { return GetAppPath(); }
};

TEST_F(LocalDataPathTest, RootsComeFromTheIniAndEmptyKeysAreWrittenBack) {
    const CString ini = GetUserPath(4, 0) + "Formix.INI";
    // Has to be written before the first root is asked for, since that call reads the INI file and
    // later ones reuse the result.
    WriteIniString("数据读取路径", "盘后数据", App() + "mydata", ini);
    EXPECT_GBK_EQ(App() + "mydata\\", AfterCloseDataRoot());
    EXPECT_GBK_EQ(App() + "LOND\\dat\\", IntradayDataRoot());
    // The default "absent" tells the cases apart: it would come back if the key were missing,
    // whereas an empty text shows that the key was written.
    EXPECT_GBK_EQ("", ReadIniText("数据读取路径", "盘中数据", "absent", ini))
        << "the empty key is written back";
    CFileStatus status;
    // Asking for the roots has already created these folders; no file has been stored yet.
    EXPECT_TRUE(CFile::GetStatus(App() + "mydata\\qsinfo", status));
    EXPECT_TRUE(CFile::GetStatus(App() + "LOND\\dat", status));
    EXPECT_TRUE(CFile::GetStatus(GetInfoDataFolder() + "SZNSE\\F10", status));
    EXPECT_GBK_EQ(GetUserPath(10, 0) + "wsat\\", GetInfoDataFolder());
}

TEST_F(LocalDataPathTest, TheInformationFolderStaysBelowTheProgramFolder) {
    StandInApp app;
    // A climb to the parent, a drive and a leading backslash are each refused in favour of the
    // default folder name.
    for (const char* value : {"..\\..\\home", "C:\\data", "\\srv\\share"}) {
        SCOPED_TRACE(value);
        app.WriteProfileString("数据读取路径", "当前缺省资讯数据路径", value);
        EXPECT_GBK_EQ(GetUserPath(10, 0) + "wsat\\", GetInfoDataFolder());
    }
    // A relative value with a sub-folder is accepted, and shows without a reset because the info
    // folder is not cached.
    app.WriteProfileString("数据读取路径", "当前缺省资讯数据路径", "zx\\day");
    EXPECT_GBK_EQ(GetUserPath(10, 0) + "zx\\day\\", GetInfoDataFolder());
}

TEST_F(LocalDataPathTest, EveryFileTypeHasItsFolderAndName) {
    const CodeInfo sh = MakeBlankPaddedCode(0x1101, "600000");
    const CString market = App() + "data\\国内股票-上证证券\\";
    // Multipliers as a request body would carry them. The value 5 has no folder of its own and
    // must fall back to the plain day files.
    const SHORT week = 7, month = 30, season = 90, year = 360, min15 = 3, min30 = 6, min60 = 12, min120 = 24,
                min240 = 48, other = 5;
    struct Case {
        SHORT type;
        int mode;
        const char* base;
        const SHORT* multiplier;
        CString expected;
    };
    // Differs from the market folder, so a row shows whether the given base or the default layout
    // was used.
    const CString base = App() + "export\\";
    const Case cases[] = {
        {kFileShNew, kPathRead, "", nullptr, App() + "data\\shNew.txt"},
        {kFileSzNew, kPathStore, "", nullptr, App() + "data\\szNew.txt"},
        {kFileQlNew, kPathRead, "", nullptr, App() + "data\\qlNew.txt"},
        {kFileQsNew, kPathRead, "", nullptr, App() + "data\\qsNew.txt"},
        {kFileQtNew, kPathRead, "", nullptr, App() + "data\\qtNew.txt"},
        {kFileNotice, kPathRead, "", nullptr, App() + "data\\notice.txt"},
        {kFileBase, kPathRead, "", nullptr, market + "BASE\\600000.txt"},
        {kFileFinance, kPathRead, "", nullptr, market + "FINANCE\\600000.fin"},
        {kFileTick, kPathRead, "", nullptr, market + "TICK\\600000.tik"},
        {kFileTrendBso, kPathRead, "", nullptr, market + "tend\\600000.bso"},
        {kFileTrend, kPathRead, "", nullptr, market + "tend\\600000.ten"},
        {kFileOther, kPathRead, "", nullptr, market + "OTHER\\"},
        {kFileOtherInfo, kPathRead, "", nullptr, market + "OTHER\\"},
        {kPeriodMinute1, kPathRead, "", nullptr, market + "min1\\600000.nmn"},
        {kPeriodDay, kPathRead, "", nullptr, market + "day\\600000.day"},
        {kPeriodDay, kPathRead, "", &week, market + "week\\600000.week"},
        {kPeriodDay, kPathRead, "", &month, market + "month\\600000.month"},
        {kPeriodDay, kPathRead, "", &season, market + "season\\600000.season"},
        {kPeriodDay, kPathRead, "", &year, market + "year\\600000.year"},
        {kPeriodDay, kPathRead, "", &other, market + "day\\600000.day"},
        {kPeriodMinute5, kPathRead, "", nullptr, market + "min\\600000.nmn"},
        {kPeriodMinute5, kPathRead, "", &min15, market + "min15\\600000.15"},
        {kPeriodMinute5, kPathRead, "", &min30, market + "min30\\600000.30"},
        {kPeriodMinute5, kPathRead, "", &min60, market + "min60\\600000.60"},
        {kPeriodMinute5, kPathRead, "", &min120, market + "min120\\600000.120"},
        {kPeriodMinute5, kPathRead, "", &min240, market + "min240\\600000.240"},
        {0x0999, kPathRead, "", nullptr, market + "600000"},
        // With a base folder only storing adds the sub-folder; bar files read there by bare code.
        {kPeriodDay, kPathRead, base, nullptr, base + "600000"},
        {kPeriodDay, kPathExport, base, &week, base + "600000"},
        {kPeriodDay, kPathStore, base, &week, base + "week\\600000.week"},
        {kFileFinance, kPathRead, base, nullptr, base + "600000.fin"},
        {kFileFinance, kPathStore, base, nullptr, base + "FINANCE\\600000.fin"},
        {kFileOther, kPathRead, base, nullptr, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.type << " mode " << c.mode << " " << c.base);
        // The multiplier pointer stands in for the request body; null gives multiplier 0 and so
        // the day or min folder.
        EXPECT_GBK_EQ(c.expected, BuildLocalPath(&sh, c.type, c.mode, c.base, c.multiplier));
    }
    CFileStatus status;
    // The season row only reads, but with an empty base, which counts as storing and creates the
    // folder.
    EXPECT_TRUE(CFile::GetStatus(market + "season", status)) << "the storing folder is created";
    // Day bars were only read under this base, so no day folder may appear there; the storing row
    // used week.
    EXPECT_FALSE(CFile::GetStatus(base + "day", status));
}

TEST_F(LocalDataPathTest, CodesNameTheirFilesByMode) {
    // Market group 0x1200 drops the first two characters for exports only, hence 0001 there and
    // 000001 when reading.
    const CodeInfo sz = MakeBlankPaddedCode(0x1201, "000001");
    const CodeInfo shortCode = MakeBlankPaddedCode(0x1101, "1A01");
    // A futures code goes the other way: the export name is the full IF1106 and the reading name
    // is the short IF06.
    const CodeInfo future = MakeBlankPaddedCode(0x4501, "IF1106");
    const CString base = App() + "x\\";
    EXPECT_GBK_EQ(base + "0001", BuildLocalPath(&sz, kPeriodDay, kPathExport, base, nullptr));
    EXPECT_GBK_EQ(base + "000001", BuildLocalPath(&sz, kPeriodDay, kPathRead, base, nullptr));
    EXPECT_GBK_EQ(base + "1A01", BuildLocalPath(&shortCode, kPeriodDay, kPathRead, base, nullptr))
        << "trailing blanks trimmed";
    EXPECT_GBK_EQ(base + "IF06", BuildLocalPath(&future, kPeriodDay, kPathRead, base, nullptr));
    EXPECT_GBK_EQ(base + "IF1106", BuildLocalPath(&future, kPeriodDay, kPathExport, base, nullptr));
}

TEST_F(LocalDataPathTest, CodesThatWouldLeaveTheirFolderHaveNoPath) {
    // Covers the three refused characters and names made of one, two or three dots. Storing mode
    // with an empty base is the case that would otherwise create folders.
    for (const char* text : {"..", "...", "a\\b", "../x", "C:x", "."}) {
        const CodeInfo code = MakeBlankPaddedCode(0x1101, text);
        EXPECT_TRUE(BuildLocalPath(&code, kPeriodDay, kPathStore, "", nullptr).IsEmpty()) << text;
    }
    // A dot among other characters is allowed, so the check must not refuse each code that holds
    // one.
    const CodeInfo fine = MakeBlankPaddedCode(0x1101, "1.A");
    EXPECT_FALSE(BuildLocalPath(&fine, kPeriodDay, kPathStore, "", nullptr).IsEmpty());
}

TEST(FuturesFileCodeTest, ContractsShortenByExchange) {
    // Fixes the crude oil limit at 2703, that is, next year's 27 followed by month 03. With the
    // real clock the expected letters of the SC rows would change over time.
    platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 0);
    struct Case {
        WORD market;
        const char* code;
        const char* expected; // null: no conversion
    };
    // The SC rows lie around that limit: 2703 equals it and gets no letter, 2705 and 2805 exceed
    // it and get B and A, and 2405 is below. The null rows cover a code of letters alone, missing
    // leading letters, a futures group without a rule and a market that is not futures.
    const Case cases[] = {
        {0x4501, "IF1106", "IF06"},  {0x4301, "SR105", "SR05"},   {0x4301, "SR205", "SR05A"},
        {0x4301, "WS401", "WS01A"},  {0x4301, "CF109", "CF09"},   {0x4101, "A1105", "A05"},
        {0x4101, "A1205", "A05A"},   {0x4101, "M1109", "M09"},    {0x4101, "A12", "A12A"},
        {0x4201, "CU1105", "CU05"},  {0x4401, "SC2703", "SC03"},  {0x4401, "SC2805", "SC05A"},
        {0x4401, "SC2705", "SC05B"}, {0x4401, "SC2405", "SC05"},  {0x4401, "F2406", "F06"},
        {0x4611, "HC2405", "HC05"},  {0x4501, "IFIFIF", nullptr}, {0x4501, "1106", nullptr},
        {0x4101, "1A05", nullptr},   {0x4701, "XX1105", nullptr}, {0x1101, "600000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const CodeInfo code = MakeBlankPaddedCode(c.market, c.code);
        CodeInfo out;
        const bool converted = MakeFuturesFileCode(&code, &out);
        EXPECT_EQ(c.expected != nullptr, converted);
        // EXPECT_EQ does not end the test, so the result is compared only if a conversion really
        // took place.
        if (c.expected && converted) {
            EXPECT_EQ(CString(c.expected), CodeInfoToText(&out));
            // The short code must keep its market, since the text alone does not tell which
            // exchange it belongs to.
            EXPECT_EQ(c.market, out.market);
        }
    }
}

TEST(FuturesFileCodeTest, StrippingKeepsLettersTheLastTwoAndThePrefix) {
    const CodeInfo code = MakeBlankPaddedCode(0x4611, "R12B45");
    CodeInfo out;
    // With no prefix, the digits 1 and 2 in the middle go while 4 and 5 stay as the last two
    // characters.
    ASSERT_TRUE(StripContractDigits(&code, &out, 0));
    EXPECT_EQ(CString("RB45"), CodeInfoToText(&out));
    // The same output object is used again; it is cleared on entry, so nothing of RB45 remains.
    // Prefix 2 covers R and 1, which saves the 1 but not the 2.
    ASSERT_TRUE(StripContractDigits(&code, &out, 2));
    EXPECT_EQ(CString("R1B45"), CodeInfoToText(&out));
    // Padded to six characters, but its length counts as 1, below the two that are required.
    const CodeInfo tooShort = MakeBlankPaddedCode(0x4611, "R");
    EXPECT_FALSE(StripContractDigits(&tooShort, &out, 0));
    EXPECT_EQ(5, CountNonLetters(&tooShort)) << "blank padding counts as non-letters";
}

TEST_F(LocalDataPathTest, LocalFilesOpenOrCreate) {
    const CString path = App() + "probe.bin";
    EXPECT_EQ(nullptr, OpenLocalFile("", TRUE));
    // The file does not exist yet, and the size query must not create it.
    EXPECT_EQ(0u, GetLocalFileSize(path));
    {
        // Asks for an existing file where there is none, so the call falls through to creating it.
        // The inner block closes the file before its size is read.
        std::unique_ptr<CFile> file(OpenLocalFile(path, TRUE));
        ASSERT_NE(nullptr, file);
        file->Write("abcdef", 6);
    }
    EXPECT_EQ(6u, GetLocalFileSize(path));
    // The temporary owner closes and deletes the file at the end of the statement, so the next
    // line sees the final size.
    std::unique_ptr<CFile>(OpenLocalFile(path, TRUE));
    EXPECT_EQ(6u, GetLocalFileSize(path)) << "opening an existing file keeps it";
    // Opening this way is enough to cut the six bytes to none, without a write.
    std::unique_ptr<CFile>(OpenLocalFile(path, FALSE));
    EXPECT_EQ(0u, GetLocalFileSize(path)) << "without openExisting the file is created empty";
}

} // namespace
