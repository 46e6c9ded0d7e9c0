#pragma once
// Test support of the settings folder: a program folder of the test's own and GBK file paths in it,
// and the built-in colours and fonts the pages and the windows on them paint with.
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "lmr/settings/public_data.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The Windows path of a file in the test's program folder, written with the content when given.
inline CString SettingsTestFile(const std::string& relative) {
    return GetAppPath() + relative.c_str();
}

inline CString WriteSettingsTestFile(const std::string& relative, const std::string& content) {
    platform::testing::WriteTestFile(relative, content);
    return SettingsTestFile(relative);
}

inline std::string ReadSettingsTestFile(const CString& path) {
    return platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(path)));
}

// Writes the text as the whole file at the Windows path, making its folders first.
inline void WriteTestFileAt(const CString& path, const std::string& text) {
    const std::filesystem::path native = platform::NativePath(static_cast<LPCSTR>(path));
    std::filesystem::create_directories(native.parent_path());
    std::ofstream(native, std::ios::binary) << text;
}

// The settings' built-in colours and fonts, made once for each settings object of the test program:
// a main window's test ends the program's settings, and the object made after it has no colours.
inline void UseBuiltInSettingsOnce() {
    CPublicData* data = GetPublicData();
    const bool built = std::any_of(std::begin(data->m_colors), std::end(data->m_colors),
                                   [](const ColorProperty& entry) { return !entry.name.IsEmpty(); });
    if (!built)
        data->InitDefaults();
}

// The test's own program folder, and the settings' built-in colours and fonts made afresh in it.
inline void UseBuiltInSettingsInTestFolder() {
    UseTestProgramFolder();
    GetPublicData()->InitDefaults();
}

// The application's profile in the test's settings folder, as the program keeps it.
inline void UseProfileInSettingsFolder(CWinApp& app) {
    app.m_pszProfileName = strdup(GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
}

// The window-style file's current style, with the colour template named, loaded as at a start.
inline void UseColourTemplate(const char* name) {
    const CString styles = GetWindowStyleFile();
    WriteIniString("页面风格", "当前风格", "经典风格", styles);
    WriteIniInt("经典风格", "风格ID", 128, styles);
    WriteIniString("页面风格", "配色模板", name, styles);
    GetPublicData()->ListWindowStyles()->RemoveAll();
    GetPublicData()->LoadWindowStyle();
}

// Each test starts from the settings of a fresh start and ends them (their end stores the font zoom
// in the test's own registry).
class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPublicData(); }
    void TearDown() override { ResetPublicData(); }
};

class SettingsFolderTest : public ProgramSettingsTest {
protected:
    void SetUp() override {
        ProgramSettingsTest::SetUp();
        UseTestProgramFolder();
        g_defaultSettingsFile = WriteSettingsTestFile("Setting\\Quillmere.ini", "[s]\r\nkey=default\r\n");
    }
    CPublicData& data() { return *GetPublicData(); }
};
