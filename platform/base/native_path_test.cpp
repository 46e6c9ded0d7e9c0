/*
 * Checks NativePath on plain rewriting, on files that exist under another letter case, and on
 * names still to be created.
 */
#include "platform/base/native_path.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::testing;

TEST(NativePath, BackslashesAndDriveLettersAreMapped) {
    EXPECT_EQ(NativePath("C:\\data\\a.txt"), "/data/a.txt");
    EXPECT_EQ(NativePath("Setting\\x.ini"), "Setting/x.ini");
}

TEST(NativePath, AbsentExactNameResolvesWithoutRegardToCase) {
    std::string real = WriteTestFile("Setting/数据/HqAlarm.Dat", "x");
    std::string asked = TestProgramFolder() + "SETTING\\数据\\hqalarm.dat";
    EXPECT_EQ(NativePath(asked), real);
}

TEST(NativePath, NewNamesKeepTheirCaseBelowAnExistingFolder) {
    WriteTestFile("Setting/a.ini", "");
    std::string asked = TestProgramFolder() + "setting\\New\\File.Ini";
    // "setting" takes the case of the folder on the disk; "New" matches nothing, so it and
    // "File.Ini" stay as written.
    EXPECT_EQ(NativePath(asked), TestProgramFolder() + "Setting/New/File.Ini");
}

TEST(NativePath, GbkNamesBecomeUtf8OnDisk) {
    std::string path = NativePath(TestProgramFolder() + "中文.txt");
    // Spelled as bytes, to fix the UTF-8 form exactly.
    EXPECT_EQ(path, TestProgramFolder() + "\xE4\xB8\xAD\xE6\x96\x87.txt");
    EXPECT_EQ(GbkNameFromNative("\xE4\xB8\xAD\xE6\x96\x87.txt"), "中文.txt");
}
