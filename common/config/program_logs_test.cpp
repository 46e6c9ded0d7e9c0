#include "common/config/program_logs.h"

#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

std::uintmax_t sizeOf(const std::string& relative) {
    return std::filesystem::file_size(InProgramFolder(relative));
}

// The clock starts at 2026-03-02 09:30:00 local time.
class ProgramLogsTest : public ::testing::Test {
protected:
    platform::testing::FakeClock clock;
};

TEST_F(ProgramLogsTest, RunLogIsAppendedUpToOneMebibyteAndEmptiedBeyond) {
    const std::string full(1048576, 'x');
    WriteTestFile("Setting\\runlog.dat", full);
    WriteRunLog("盘后数据保存:文件不能打开");
    const std::string first = "2026-03-02 09:30:00\t盘后数据保存:文件不能打开\r\n";
    EXPECT_TRUE(ReadTestFile(InProgramFolder("Setting/runlog.dat")) == full + first);
    clock.Advance(61000);
    WriteRunLog("second");
    EXPECT_EQ(ReadTestFile(InProgramFolder("Setting/runlog.dat")), "2026-03-02 09:31:01\tsecond\r\n");
}

// The install worker and the user-interface thread write the run log at the same time: every line
// arrives whole and none overwrites another.
TEST_F(ProgramLogsTest, RunAndFaultLinesWrittenFromSeveralThreadsAllArriveWhole) {
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    for (auto write : {&WriteRunLog, &WriteFaultLog}) {
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([t, write] {
                for (int i = 0; i < kLines; ++i)
                    write(("writer" + std::to_string(t) + " line" + std::to_string(i)).c_str());
            });
        for (std::thread& writer : writers)
            writer.join();
    }
    for (const char* file : {"Setting/runlog.dat", "Setting/buglog.dat"}) {
        std::istringstream lines(ReadTestFile(InProgramFolder(file)));
        std::vector<int> seen(kThreads * kLines, 0);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            int t = -1, i = -1;
            ASSERT_EQ(std::sscanf(line.c_str(), "2026-03-02 09:30:00\twriter%d line%d\r", &t, &i), 2) << line;
            ASSERT_TRUE(t >= 0 && t < kThreads && i >= 0 && i < kLines) << line;
            ++seen[t * kLines + i];
        }
        EXPECT_EQ(count, kThreads * kLines) << file;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kThreads * kLines) << file;
    }
}

TEST_F(ProgramLogsTest, FaultAndNumberedLogsKeepTheirOwnFiles) {
    WriteFaultLog("fault");
    WriteNumberedLog("one");
    clock.Advance(5000);
    WriteNumberedLog("two");
    EXPECT_EQ(ReadTestFile(InProgramFolder("Setting/buglog.dat")), "2026-03-02 09:30:00\tfault\r\n");
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("Setting/runlog.dat")));
    // 2026-03-02 09:30:00 in Shanghai is 01:30:00 UTC; the number stays that of the first call.
    EXPECT_EQ(ReadTestFile(InProgramFolder("SelfTemp/1772415000.txt")),
              "2026-03-02 09:30:00\tone\r\n2026-03-02 09:30:05\ttwo\r\n");
}

TEST_F(ProgramLogsTest, PartnerLogWritesTheTextAsItIs) {
    WritePartnerLog("a\nb", "");
    WritePartnerLog("c", nullptr);
    EXPECT_EQ(ReadTestFile(InProgramFolder("Setting/Ravo_20260302.log")), "a\nbc");
    WritePartnerLog("named", "partner.log");
    EXPECT_EQ(ReadTestFile(InProgramFolder("Setting/partner.log")), "named");

    WriteTestFile("Setting\\big.log", std::string(10485760, 'x'));
    WritePartnerLog("y", "big.log");
    EXPECT_EQ(sizeOf("Setting/big.log"), 10485761u);
    WritePartnerLog("z", "big.log");
    EXPECT_EQ(ReadTestFile(InProgramFolder("Setting/big.log")), "z");
}

TEST_F(ProgramLogsTest, DailyLogLinesAndDayFolders) {
    WriteDailyLog("stamped", "Login", TRUE);
    WriteDailyLog("plain", "Login", FALSE);
    WriteDailyLog("lost", nullptr, TRUE);
    EXPECT_EQ(ReadTestFile(InProgramFolder("ExternExeProgram/20260302/Login.txt")),
              "2026-03-02 09:30:00\tstamped\r\nplain\r\n");
    // After midnight the next day's folder takes the lines; the old file stays as it was.
    clock.SetLocal(2026, 3, 3, 0, 0, 1);
    WriteDailyLog("next day", "Login", FALSE);
    EXPECT_EQ(ReadTestFile(InProgramFolder("ExternExeProgram/20260303/Login.txt")), "next day\r\n");
    EXPECT_EQ(sizeOf("ExternExeProgram/20260302/Login.txt"), 36u);
}

TEST_F(ProgramLogsTest, DailyLogRollsAFileAboveHalfAMebibyte) {
    const std::string limit(524288, 'x');
    WriteTestFile("ExternExeProgram\\20260302\\qingqiu.txt", limit);
    WriteDailyLog("kept", "qingqiu", FALSE);
    EXPECT_EQ(sizeOf("ExternExeProgram/20260302/qingqiu.txt"), 524288u + 6);

    clock.Advance(1000);
    WriteDailyLog("first of the new file", "qingqiu", FALSE);
    EXPECT_EQ(ReadTestFile(InProgramFolder("ExternExeProgram/20260302/qingqiu.txt")),
              "first of the new file\r\n");
    EXPECT_TRUE(ReadTestFile(InProgramFolder("ExternExeProgram/20260302/20260302093001_qingqiu")) ==
                limit + "kept\r\n");
}

TEST_F(ProgramLogsTest, DailyLogRollThatCannotMoveKeepsTheTextInTheFullFile) {
    const std::string big(524289, 'x');
    WriteTestFile("ExternExeProgram\\20260302\\chushihua.txt", big);
    WriteTestFile("ExternExeProgram\\20260302\\20260302093000_chushihua", "earlier roll");
    WriteDailyLog("kept", "chushihua", FALSE);
    EXPECT_TRUE(ReadTestFile(InProgramFolder("ExternExeProgram/20260302/chushihua.txt")) == big + "kept\r\n");
    EXPECT_EQ(ReadTestFile(InProgramFolder("ExternExeProgram/20260302/20260302093000_chushihua")),
              "earlier roll");
    // A second later the roll goes through.
    clock.Advance(1000);
    WriteDailyLog("written", "chushihua", FALSE);
    EXPECT_EQ(ReadTestFile(InProgramFolder("ExternExeProgram/20260302/chushihua.txt")), "written\r\n");
}

TEST_F(ProgramLogsTest, ExistingFolderIsAFolderNamedWithoutATrailingSeparator) {
    WriteTestFile("Setting\\file.txt", "x");
    const std::string folder = InProgramFolder("Setting");
    EXPECT_TRUE(IsExistingFolder(folder.c_str()));
    EXPECT_FALSE(IsExistingFolder((folder + "/").c_str()));
    EXPECT_FALSE(IsExistingFolder((folder + "\\").c_str()));
    EXPECT_FALSE(IsExistingFolder(InProgramFolder("Setting/file.txt").c_str()));
    EXPECT_FALSE(IsExistingFolder(InProgramFolder("Missing").c_str()));
    EXPECT_FALSE(IsExistingFolder(""));
}

} // namespace
