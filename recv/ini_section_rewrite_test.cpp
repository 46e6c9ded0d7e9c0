#include "recv/ini_section_rewrite.h"

#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"
#include "recv/profile_test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace ini_section_rewrite_test {

using platform::testing::ReadTestFile;
using profile_testing::SectionNames;

class IniSectionRewriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(file, std::ios::binary)
            << "; head\r\n[A]\r\nx=1\r\n[行情-一]\r\nk=1\r\n\r\n[B]\r\ny=2\r\n"
               "[行情-二]\r\nk=2\r\n[C]\r\nz=3";
    }
    std::string file = platform::testing::InProgramFolder("Communication.ini");
};

TEST_F(IniSectionRewriteTest, MovedSectionsGoToTheEndInOrderAndTheRestStays) {
    ASSERT_TRUE(MoveIniSectionsToEnd(file.c_str(), {"行情-二", "missing", "行情-一"}));
    EXPECT_EQ(SectionNames(file), (std::vector<std::string>{"A", "B", "C", "行情-二", "行情-一"}));
    EXPECT_EQ(ReadTestFile(file), "; head\r\n[A]\r\nx=1\r\n[B]\r\ny=2\r\n[C]\r\nz=3\r\n[行情-二]\r\nk=2\r\n"
                                  "[行情-一]\r\nk=1\r\n\r\n");
    char value[16] = {};
    GetPrivateProfileString("c", "z", "", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "3");
}

TEST_F(IniSectionRewriteTest, ReplacedSectionHoldsExactlyTheNewKeys) {
    ASSERT_TRUE(ReplaceIniSection(file.c_str(), "b", {{"快", "1.1.1.1:80"}, {"慢", "2.2.2.2:9999"}}));
    EXPECT_EQ(SectionNames(file), (std::vector<std::string>{"A", "行情-一", "行情-二", "C", "b"}));
    char buffer[256] = {};
    GetPrivateProfileSection("B", buffer, sizeof buffer, file.c_str());
    EXPECT_STREQ(buffer, "快=1.1.1.1:80");
    EXPECT_STREQ(buffer + strlen(buffer) + 1, "慢=2.2.2.2:9999");
}

// A writer killed at any moment leaves the old file or the new one: every section is still there.
TEST_F(IniSectionRewriteTest, AKilledWriterLosesNoSection) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        for (int round = 0;; ++round) {
            MoveIniSectionsToEnd(file.c_str(), {round % 2 ? "行情-一" : "行情-二", "A"});
            ReplaceIniSection(file.c_str(), "B", {{"y", std::to_string(round).c_str()}});
            if (write(ready[1], "x", 1) != 1)
                _exit(1);
        }
    }
    close(ready[1]);
    char seen = 0;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(read(ready[0], &seen, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    std::vector<std::string> names = SectionNames(file);
    std::vector<std::string> expected = {"A", "B", "C", "行情-一", "行情-二"};
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    char value[16] = {};
    GetPrivateProfileString("行情-二", "k", "", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "2");
}

} // namespace ini_section_rewrite_test
