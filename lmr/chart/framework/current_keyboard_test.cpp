/*
 * Runs the keyboard template through a save and a reload in a test program folder. A table with
 * one known hot key is written and forgotten, so finding that key again shows that the file was
 * read. The refused names are checked both through the loader and on the path function alone.
 */
#include "lmr/chart/framework/current_keyboard.h"

#include "lmr/chart/framework/key_manager.h"
#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"

#include <gtest/gtest.h>

namespace {

class CurrentKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        const CString styles = GetUserPath(kUserPathSettings, 0) + "windowstyle.ini";
        // The style has to be in the file before LoadWindowStyle reads it below.
        WriteIniString("页面风格", "当前风格", "经典", styles);
        WriteIniString("经典", "风格ID", "1", styles);
        GetPublicData()->LoadWindowStyle();
    }
    void TearDown() override {
        // The key tables and the public data outlive a fixture, so both are reset for the next
        // test.
        ClearKeySettings();
        ResetPublicData();
    }
    // Saves a table whose first function has Ctrl+F5 under the path, then forgets it.
    static void SaveCtrlF5Table(const CString& path) {
        AddDefaultKeyRows();
        GetKeyFunctionTable()[0]->hotKey = {0x08, 0x74};
        ApplyKeyEntry(GetKeyFunctionTable()[0]);
        ASSERT_EQ(1, LoadSaveKeySettings(path, 0));
        // Without this the key would still be in memory and the later lookup would prove nothing.
        ClearKeySettings();
    }
};

TEST_F(CurrentKeyboardTest, TheCurrentTemplateComesBackAtTheNextStart) {
    SaveCtrlF5Table(KeyboardTemplatePath("我的"));
    GetPublicData()->SetCurrentTemplates("", "", "我的");
    LoadCurrentKeyboard(nullptr);
    EXPECT_EQ(0, FindHotKeyFunction(MakeKeyCodeOf(0x08, 0x74)));
    // All nine default rows come back, not just the one that was given a key.
    ASSERT_EQ(9u, GetKeyFunctionTable().size());
    EXPECT_EQ(CString("成交明细"), GetKeyFunctionTable()[0]->name);
}

TEST_F(CurrentKeyboardTest, AMissingOrUnsafeTemplateLoadsNothing) {
    // A file beside the folder, which a name climbing out of it would reach.
    SaveCtrlF5Table(GetAppPath() + "outside");
    // The first name is acceptable but has no file; the others are refused before any path is
    // built.
    const char* const names[] = {"删掉的", "..\\outside", "../outside", "a\tb", ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        AddDefaultKeyRows();
        GetPublicData()->SetCurrentTemplates("", "", name);
        LoadCurrentKeyboard(nullptr);
        EXPECT_EQ(-1, FindHotKeyFunction(MakeKeyCodeOf(0x08, 0x74)));
        ClearKeySettings();
    }
}

TEST(KeyboardTemplatePathTest, OnlyAPlainNameNamesAFileOfTheFolder) {
    UseTestProgramFolder();
    EXPECT_EQ(GetAppPath() + "Keyboard\\我的", KeyboardTemplatePath("我的"));
    // "c:x" holds no slash or dots, yet the colon alone is enough to refuse it.
    for (const char* name : {"", "a\\b", "a/b", "..", "c:x", "a\nb"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(KeyboardTemplatePath(name).IsEmpty());
    }
}

} // namespace
