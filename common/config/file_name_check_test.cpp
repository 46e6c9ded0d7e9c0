#include "common/config/file_name_check.h"

#include "platform/base/gbk.h"

#include <gtest/gtest.h>

#include <string>

// A name passes only when it stays one component once it is a file name on disk, where the
// conversion turns a lead byte without a valid second byte into '?' and keeps the byte after it.
TEST(FileNameCheckTest, OnlyAPlainNameInsideItsFolderPasses) {
    const struct {
        std::string name;
        BOOL safe;
    } cases[] = {
        {"CommData.dat", TRUE},
        {"通信记录.dat", TRUE},
        // 0x5C and 0x7C are second bytes of two-byte characters there, not separators.
        {"\xD5\x5C"
         "a",
         TRUE},
        {"a\x81\\b", TRUE},
        {"a\x81\x7C"
         "b",
         TRUE},
        {"a/b", FALSE},
        {"a\\b", FALSE},
        {"c:x", FALSE},
        {"..", FALSE},
        {"a..b", FALSE},
        {"a\tb", FALSE},
        // "/" and ":" are never second bytes: after a lead byte they still separate.
        {"a\x81/b", FALSE},
        {"a\x81:b", FALSE},
        {"\x81/..", FALSE},
        {"a\x81\x7F"
         "b",
         FALSE},
        {"", FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeFileName(c.name.c_str()), c.safe);
        if (c.safe) {
            EXPECT_EQ(platform::GbkToUtf8(c.name).find_first_of("/\\:"), std::string::npos);
        }
    }
    EXPECT_FALSE(IsSafeFileName(nullptr));
}

TEST(FileNameCheckTest, ARelativePathPassesOnlyWhileItStaysBelowItsFolder) {
    const struct {
        const char* path;
        BOOL below;
    } cases[] = {
        {"Notice\\今日.htm", TRUE}, {"a/b/c.txt", TRUE},  {"a..b\\c", TRUE},    {"", FALSE},
        {"\\root.txt", FALSE},      {"/root.txt", FALSE}, {"C:\\x.txt", FALSE}, {"..\\up.txt", FALSE},
        {"a/../../b", FALSE},       {"a\\..", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPathBelowFolder(c.path), c.below) << c.path;
    EXPECT_FALSE(IsPathBelowFolder(nullptr));
}

TEST(FileNameCheckTest, LibrariesAndPagesAreToldByTheirLastStepsEnding) {
    const struct {
        const char* name;
        BOOL loads;
    } cases[] = {
        {"plugin.so", TRUE},    {"PLUGIN.SO", TRUE}, {"libx.so.1", TRUE}, {"a\\b\\menu.HTM", TRUE},
        {"page.html", TRUE},    {"x.dll", FALSE},    {"sysblock", FALSE}, {"so.txt", FALSE},
        {"a.so\\b.txt", FALSE}, {"名单.ini", FALSE}, {"", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLibraryOrPageName(c.name), c.loads) << c.name;
    EXPECT_FALSE(IsLibraryOrPageName(nullptr));
}
