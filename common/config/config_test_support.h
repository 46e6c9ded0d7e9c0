#pragma once
// Test support of this folder: point the program folder at the current test's own folder.
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/testing/test_environment.h"

// The program folder in Windows form, made the one GetAppPath answers.
inline CString UseTestProgramFolder() {
    ResetUserPathCaches();
    SetAppPath(platform::WindowsPathFromNative(platform::testing::TestProgramFolder()).c_str());
    return GetAppPath();
}
