/*
 * Runs LoadKeyboardEntries against a test program folder, first with no settings written and then
 * with a style and shortcuts written beforehand. Together the tests pin down when the built-in
 * table applies and which shortcut lines survive parsing.
 */
#include "formix/sprite/keyboard_entries.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"

#include <gtest/gtest.h>

namespace {

CString InSettings(LPCSTR file) {
    return GetUserPath(kUserPathSettings, 0) + file;
}

TEST(KeyboardEntriesTest, WithoutShortcutsTheBuiltInEntriesApply) {
    UseTestProgramFolder();
    const KeyEntries entries = LoadKeyboardEntries();
    // Nine entries "1" to "9", five "12" to "16", three "601" to "603" and ".M" make 18, which
    // puts "12" at index 9.
    ASSERT_EQ(entries.size(), 18u);
    EXPECT_EQ(entries[0]->key, "1");
    EXPECT_EQ(entries[0]->name, "1分钟");
    EXPECT_EQ(entries[9]->key, "12");
    EXPECT_EQ(entries[17]->key, ".M");
    EXPECT_EQ(entries[17]->kind, kKeyEntryMultiMinute);
    EXPECT_EQ(entries[17]->link, nullptr);
}

TEST(KeyboardEntriesTest, ShortcutsOfTheCurrentStyleReplaceTheBuiltInOnes) {
    UseTestProgramFolder();
    WriteIniString("页面风格", "当前风格", "经典", InSettings("windowstyle.ini"));
    WriteIniString("经典", "A1", "A;1;2", InSettings("KeyShortCut.ini"));
    // The empty second piece is expected to vanish in the split, so 7, 9 and 3 land in type, flags
    // and market, and the sixth piece is ignored.
    WriteIniString("经典", "B2", "行情;;7;9;3;多余", InSettings("KeyShortCut.ini"));
    WriteIniString("其他", "C3", "别的;1;2;3", InSettings("KeyShortCut.ini"));
    const KeyEntries entries = LoadKeyboardEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->key, "B2");
    EXPECT_EQ(entries[0]->name, "行情");
    ASSERT_NE(entries[0]->link, nullptr);
    EXPECT_EQ(entries[0]->link->type, 7);
    EXPECT_EQ(entries[0]->link->flags, 9);
    EXPECT_EQ(entries[0]->link->code.market, 3);
}

} // namespace
