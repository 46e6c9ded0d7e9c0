#pragma once
// The splash's files for a test's settings folder: the pictures and the region file.
#include "common/controls/controls_test_support.h"
#include "platform/base/win_types.h"
#include "platform/testing/test_environment.h"

#include <cstdint>
#include <cstring>
#include <string>

// The normal picture in one colour, the lit one in another.
inline void WriteSplashPictures(int width, int height, COLORREF normal, COLORREF lit) {
    platform::testing::WriteTestFile("Setting\\SplashScreen.bmp", SolidBitmapFile(width, height, normal));
    platform::testing::WriteTestFile("Setting\\SplashScreen_down.bmp", SolidBitmapFile(width, height, lit));
}

inline void WriteLoginPos(const std::string& lines) {
    platform::testing::WriteTestFile("Setting\\LoginPos.cfg", "[LoginPostionSetting]\r\n" + lines);
}
