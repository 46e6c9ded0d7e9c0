/*
 * Feeds hand-built finance and ex-rights files to the installer and checks the tables, the saved
 * files and the date stamps. Small builders assemble the byte layouts, and the fixture registers
 * the demo markets, from which the stamped trading date comes. The tables are program-wide, so
 * they are released after each test. The last test goes through StoreAskedAnswer instead of
 * calling the installer directly.
 */
#include "common/store/received_finance_file.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/finance_tables.h"
#include "common/store/info_answers.h"
#include "common/store/local_answer_test_support.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Exactly six characters are copied, so the argument must have at least that many.
CodeInfo ReceivedCode(const char* code) {
    CodeInfo info{0x1101, {}};
    std::memcpy(info.code, code, 6);
    return info;
}

// The received file's head, then one 168-byte record per code whose first figure is its value.
std::string ReceivedFinance(std::initializer_list<std::pair<const char*, float>> records) {
    std::string bytes(20, 'h');
    for (const auto& [code, first] : records) {
        // The 8-byte code and 4 filler bytes put the first figure at byte 12; with its 4 bytes and
        // 152 zeros the record comes to 168.
        std::string record = ValueBytes(ReceivedCode(code)) + std::string(4, 'x');
        record += ValueBytes(first) + std::string(152, '\0');
        bytes += record;
    }
    return bytes;
}

// The inverse of ReceivedEventDate. The parts are not masked, so a month above 15 or a day above
// 31 would spill into the neighbouring bits.
DWORD PackedReceivedDate(int year, int month, int day) {
    return static_cast<DWORD>(year) << 20 | static_cast<DWORD>(month) << 16 | static_cast<DWORD>(day) << 11;
}

std::string ReceivedEvent(DWORD date, float bonus, float rights, float price, float dividend) {
    return ValueBytes(date) + ValueBytes(bonus) + ValueBytes(rights) + ValueBytes(price) +
           ValueBytes(dividend);
}

// Eight zero bytes after the 8-byte code complete the 16-byte head, and the -1 closes the group.
std::string ReceivedGroup(const char* code, const std::string& events) {
    return ValueBytes(ReceivedCode(code)) + std::string(8, '\0') + events + ValueBytes(LONG{-1});
}

int InstallReceived(const std::string& bytes, const char* name) {
    return InstallReceivedFinanceFile(reinterpret_cast<const BYTE*>(bytes.data()),
                                      static_cast<int>(bytes.size()), name);
}

// Gives an empty string when the file has no stamp, which the tests use to show that nothing was
// installed.
CString ReceivedStamp(const char* name) {
    return ReadIniStringDefault("LastUpdated", name, "", GetUserPath(4, 0) + "Quillmere.ini");
}

class ReceivedFinanceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        RegisterDemoMarkets();
    }
    void TearDown() override {
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        FreeAllBourseInfo();
    }
};

TEST_F(ReceivedFinanceFileTest, FinanceRecordsFillTheTableFirstOfACodeKeptAndSaved) {
    // The third record repeats the first code with 9.0, so finding 1.5 below shows that the first
    // one won. The mixed-case name also covers the case-blind comparison.
    EXPECT_EQ(1, InstallReceived(ReceivedFinance({{"600000", 1.5f}, {"600036", 2.5f}, {"600000", 9.0f}}),
                                 "CurFinance.FIN"));
    const CodeInfo first = ReceivedCode("600000");
    ASSERT_NE(nullptr, FindFinanceData(&first));
    EXPECT_EQ(1, FindFinanceData(&first)->valid);
    EXPECT_FLOAT_EQ(1.5f, FindFinanceData(&first)->figures[0]);
    EXPECT_EQ(CString("20240105"), ReceivedStamp("CurFinance.FIN"));
    // The saved file brings the same table back.
    ReleaseFinanceData(1);
    // Three records were sent, but they hold two different codes.
    EXPECT_EQ(2, LoadFinanceData(""));
    EXPECT_FLOAT_EQ(1.5f, FindFinanceData(&first)->figures[0]);
}

TEST_F(ReceivedFinanceFileTest, ExRightsEventsConvertedPerGroup) {
    const std::string file =
        ReceivedGroup("600000", ReceivedEvent(PackedReceivedDate(2023, 6, 21), 0.3f, 0.2f, 5.0f, 0.1f) +
                                    ReceivedEvent(PackedReceivedDate(2024, 12, 31), 0, 0, 0, 0)) +
        ReceivedGroup("600036", ReceivedEvent(PackedReceivedDate(2022, 1, 4), -1.0f, 0, 0, 0.5f)) +
        ReceivedGroup("600000", ReceivedEvent(PackedReceivedDate(2021, 1, 1), 1, 1, 1, 1));
    EXPECT_EQ(1, InstallReceived(file, "exright.dat"));
    const CodeInfo first = ReceivedCode("600000");
    ExRightsList* events = GetExRightsData(&first);
    ASSERT_EQ(2, events->GetSize()) << "the later group of a code is dropped";
    // The expected figures agree with 1 + 0.3 + 0.2 = 1.5 for the ratio and 0.2 * 5.0 - 0.1 = 0.9
    // for the offset.
    const ChuQuanData& e = *events->GetAt(0);
    EXPECT_EQ(1, +e.kind);
    EXPECT_EQ(20230621, +e.date);
    EXPECT_FLOAT_EQ(1.5f, +e.ratio);
    EXPECT_FLOAT_EQ(0.9f, +e.offset);
    EXPECT_FLOAT_EQ(5.0f, +e.rightsPrice);
    EXPECT_EQ(20241231, +events->GetAt(1)->date);
    const CodeInfo second = ReceivedCode("600036");
    // A bonus of -1 makes 1 - 1 + 0 = 0, the sum that is replaced by 1.
    EXPECT_FLOAT_EQ(1.0f, +GetExRightsData(&second)->GetAt(0)->ratio) << "a zero sum counts as 1";
    EXPECT_FLOAT_EQ(-0.5f, +GetExRightsData(&second)->GetAt(0)->offset);
    EXPECT_EQ(CString("20240105"), ReceivedStamp("exright.dat"));
}

TEST_F(ReceivedFinanceFileTest, OtherNamesAndFilesWithoutARecordChangeNothing) {
    ASSERT_EQ(1, InstallReceived(ReceivedFinance({{"600000", 1.5f}}), "curfinance.fin"));
    ASSERT_EQ(1, InstallReceived(
                     ReceivedGroup("600000", ReceivedEvent(PackedReceivedDate(2023, 6, 21), 0, 0, 0, 1)),
                     "exright.dat"));
    // Clears the stamps of the two installs above, so that one found later could only come from
    // the calls below.
    WriteIniString("LastUpdated", nullptr, nullptr, GetUserPath(4, 0) + "Quillmere.ini");
    // An unknown name gives 0 even with good content. The known names give 1 although their files
    // are unusable: 187 bytes where 188 are needed, 15 where 16 are, an end mark at the very
    // start, and a null pointer with a length.
    EXPECT_EQ(0, InstallReceived(ReceivedFinance({{"600036", 1}}), "finance.dat"));
    EXPECT_EQ(1, InstallReceived(ReceivedFinance({}) + std::string(167, 'x'), "curfinance.fin"));
    EXPECT_EQ(1, InstallReceived(std::string(15, 'x'), "exright.dat"));
    EXPECT_EQ(1, InstallReceived(ValueBytes(LONG{-1}) + std::string(20, 'x'), "exright.dat"));
    EXPECT_EQ(1, InstallReceivedFinanceFile(nullptr, 500, "exright.dat"));
    EXPECT_EQ(CString(), ReceivedStamp("finance.dat"));
    EXPECT_EQ(CString(), ReceivedStamp("curfinance.fin"));
    const CodeInfo code = ReceivedCode("600000");
    EXPECT_NE(nullptr, FindFinanceData(&code));
    EXPECT_EQ(1, GetExRightsData(&code)->GetSize());
    // Emptying the tables and loading again shows that the saved files, too, still hold the one
    // entry from the first installs.
    ReleaseFinanceData(1);
    ReleaseExRightsData(1);
    EXPECT_EQ(1, LoadFinanceData(""));
    EXPECT_EQ(1, LoadExRightsFile(""));
}

TEST_F(ReceivedFinanceFileTest, ACutGroupKeepsTheWholeEventsBeforeTheCut) {
    const std::string group =
        ReceivedGroup("600000", ReceivedEvent(PackedReceivedDate(2023, 6, 21), 0, 0, 0, 1) +
                                    ReceivedEvent(PackedReceivedDate(2023, 7, 21), 0, 0, 0, 1));
    // The group has 16 + 2 * 20 + 4 = 60 bytes, of which 47 remain. The first event ends at 36 and
    // the second would need 56, so one event is kept.
    EXPECT_EQ(1, InstallReceived(group.substr(0, group.size() - 13), "exright.dat"));
    const CodeInfo code = ReceivedCode("600000");
    EXPECT_EQ(1, GetExRightsData(&code)->GetSize());
}

TEST_F(ReceivedFinanceFileTest, ADownloadedFinanceFileReachesTheTable) {
    const std::string file = ReceivedFinance({{"600036", 4.0f}});
    std::string answer(kInfoAnswerTextAt, '\0');
    const WORD type = 0x0505;
    std::memcpy(answer.data(), &type, 2);
    // The name's 14 characters go in without a terminator; the zero-filled buffer provides it.
    std::memcpy(answer.data() + kInfoAnswerPathAt, "curfinance.fin", 14);
    const LONG n = static_cast<LONG>(file.size());
    std::memcpy(answer.data() + kInfoAnswerLengthAt, &n, 4);
    answer += file;
    StoreAskedAnswer(answer);
    const CodeInfo code = ReceivedCode("600036");
    ASSERT_NE(nullptr, FindFinanceData(&code));
    EXPECT_FLOAT_EQ(4.0f, FindFinanceData(&code)->figures[0]);
}

} // namespace
