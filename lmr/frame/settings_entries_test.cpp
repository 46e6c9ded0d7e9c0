// Values of a settings file found by key or by running number.
#include "lmr/frame/settings_entries.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SettingsEntriesTest, OnlyEntriesWithAValueCountByNumberAndByKey) {
    UseTestProgramFolder();
    const CString file = GetUserPath(kUserPathSettings, 0) + "entries.ini";
    CreateDirectoriesForFile(file, TRUE);
    WriteIniString("s", "a", "1", file);
    WriteIniString("s", "b", "", file);
    WriteIniString("s", "c", "3", file);
    const struct {
        int index;
        const char* key;
        const char* value;
        const char* keyFound;
    } cases[] = {
        {0, nullptr, "1", "a"}, {1, nullptr, "3", "c"}, {2, nullptr, "", "-"},
        {9, "C", "3", "c"},     {0, "b", "", "-"},      {0, "x", "", "-"},
    };
    for (const auto& c : cases) {
        CString key = "-";
        EXPECT_EQ(std::string(GetIniEntry("entries.ini", c.index, &key, "s", c.key)), c.value)
            << c.index << " " << (c.key != nullptr ? c.key : "");
        EXPECT_EQ(std::string(key), c.keyFound) << "the key is told only for the entry found";
    }
    EXPECT_EQ(std::string(GetIniEntry("missing.ini", 0, nullptr, "s", nullptr)), "");
}

TEST(SettingsEntriesTest, AcrossSectionsTheCountGoesOnFromSectionToSection) {
    UseTestProgramFolder();
    const CString file = GetUserPath(kUserPathSettings, 0) + "tree.ini";
    CreateDirectoriesForFile(file, TRUE);
    WriteIniString("一", "a", "1", file);
    WriteIniString("一", "b", "", file);
    WriteIniString("二", "c", "3", file);
    WriteIniString("二", "d", "4", file);
    const struct {
        int index;
        const char* key;
        const char* value;
        const char* section;
    } cases[] = {
        {0, nullptr, "1", "一"}, {1, nullptr, "3", "二"}, {2, nullptr, "4", "二"},
        {3, nullptr, "", "-"},   {0, "D", "4", "二"},     {0, "b", "", "-"},
    };
    for (const auto& c : cases) {
        CString section = "-";
        EXPECT_EQ(std::string(GetIniEntryAnySection("tree.ini", c.index, nullptr, &section, c.key)), c.value)
            << c.index << " " << (c.key != nullptr ? c.key : "");
        EXPECT_EQ(std::string(section), c.section);
    }
}

} // namespace
