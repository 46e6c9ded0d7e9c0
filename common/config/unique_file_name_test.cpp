/*
 * Runs the name search against real files in folders made for each case. Bare names are looked up
 * in the current folder, so the cases change into a folder prepared for them.
 */
#include "common/config/unique_file_name.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Each case runs in a current folder of its own holding the files listed.
class UniqueFileNameTest : public ::testing::Test {
protected:
    // The current folder belongs to the whole process, so it is saved here and restored after each
    // test.
    void SetUp() override { ASSERT_TRUE(getcwd(previous, sizeof(previous)) != nullptr); }
    void TearDown() override { ASSERT_EQ(0, chdir(previous)); }
    void EnterFolder(const std::string& folder, const std::vector<std::string>& files) {
        // Written first so that the folder exists even when no files are listed.
        platform::testing::WriteTestFile(folder + "\\.keep", "");
        for (const std::string& file : files)
            platform::testing::WriteTestFile(folder + "\\" + file, "x");
        ASSERT_EQ(0, chdir(platform::testing::InProgramFolder(folder).c_str()));
    }
    char previous[4096] = {};
};

TEST_F(UniqueFileNameTest, TakenNamesGetTheFirstFreeCounterAndUnsafeNamesAFallback) {
    int folder = 0;
    const struct {
        const char* name;
        std::vector<std::string> existing;
        const char* expected;
    } cases[] = {
        {"a.txt", {}, "a.txt"},
        {"a.txt", {"a.txt", "a1.txt"}, "a2.txt"},
        {"abc", {"abc"}, "abc1."},
        {"x/y.txt", {}, "临时.tmp"},
        {"x\\y.txt", {"临时.tmp"}, "临时1.tmp"},
        {"", {}, "临时.tmp"},
        {"..", {}, "临时.tmp"},
        {"a..b", {}, "临时.tmp"},
        {"bell\a.txt", {}, "临时.tmp"},
        {"q?.txt", {}, "q?.txt"},
    };
    for (const auto& c : cases) {
        // A numbered folder for each case keeps one case's files from occupying names in the next.
        EnterFolder("case" + std::to_string(++folder), c.existing);
        EXPECT_EQ(CString(c.expected), MakeUniqueFileName(c.name)) << c.name;
    }
}

// A name looked for in a folder of its own, whatever the current folder holds.
TEST_F(UniqueFileNameTest, AGivenFolderIsWhereTakenNamesAreLookedFor) {
    // b.txt is taken here but free in the other folder, so the last check fails if the current
    // folder is consulted.
    EnterFolder("current", {"b.txt"});
    platform::testing::WriteTestFile("other\\a.txt", "x");
    // The folder is put directly before the name, so it must bring its own separator.
    const CString other = CString(platform::testing::InProgramFolder("other").c_str()) + "/";
    EXPECT_EQ(CString("a1.txt"), MakeUniqueFileName("a.txt", other));
    EXPECT_EQ(CString("b.txt"), MakeUniqueFileName("b.txt", other));
}

} // namespace
