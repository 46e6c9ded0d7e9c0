#pragma once
// Test support of this folder: point the program folder at the current test's own folder, and read
// and write files there by the program's own paths.
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "platform/base/app_profile.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/gdi/bitmap_pixel_testing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// The program folder in Windows form, made the one GetAppPath answers.
inline CString UseTestProgramFolder() {
    ResetUserPathCaches();
    SetAppPath(platform::WindowsPathFromNative(platform::testing::TestProgramFolder()).c_str());
    return GetAppPath();
}

using platform::testing::BitmapPixelAt;

// Whole files by a path in the program's own form (GBK, backslashes): their bytes, empty for a file
// that is absent; written with their folders made first; there or not.
inline std::string ProgramFileBytes(const CString& path) {
    return platform::testing::ReadTestFile(platform::NativePath(path.GetString()));
}
inline void PutProgramFile(const CString& path, const std::string& bytes) {
    const std::filesystem::path native = platform::NativePath(path.GetString());
    std::filesystem::create_directories(native.parent_path());
    std::ofstream(native, std::ios::binary) << bytes;
}
inline bool HasProgramFile(const CString& path) {
    return std::filesystem::exists(platform::NativePath(path.GetString()));
}

// For tests that work in the program folder: each starts on the test's own folder, its path in app.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override { app = UseTestProgramFolder(); }
    CString app;
};

// The application as the main program provides it, with its profile in "Setting\Quillmere.ini".
class StandInApp : public IMarvaneApp {
public:
    StandInApp() : m_profile("Setting\\Quillmere.ini") {
        GetUserPath(4, 0);
        SetMarvaneApp(this);
    }
    ~StandInApp() override { SetMarvaneApp(nullptr); }
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) override {
        return m_profile.GetProfileString(lpszSection, lpszEntry, lpszDefault);
    }
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) override {
        return m_profile.WriteProfileString(lpszSection, lpszEntry, lpszValue);
    }
    void SetProfileFile(LPCTSTR lpszPath) override { m_profile.SetPath(lpszPath); }

private:
    CWinAppProfile m_profile;
};
