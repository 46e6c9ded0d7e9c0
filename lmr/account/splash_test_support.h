#pragma once
// The splash's files for a test's settings folder: a plain 24-bit picture of one colour and the
// region file.
#include "platform/base/win_types.h"
#include "platform/testing/test_environment.h"

#include <cstdint>
#include <cstring>
#include <string>

inline std::string PlainSplashBmp(int width, int height, COLORREF colour) {
    const int rowBytes = (width * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * height);
    std::string bmp(54 + dataSize, '\0');
    const auto put32 = [&bmp](size_t at, uint32_t value) { std::memcpy(bmp.data() + at, &value, 4); };
    const auto put16 = [&bmp](size_t at, uint16_t value) { std::memcpy(bmp.data() + at, &value, 2); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char* pixel = bmp.data() + 54 + y * rowBytes + x * 3;
            pixel[0] = static_cast<char>(GetBValue(colour));
            pixel[1] = static_cast<char>(GetGValue(colour));
            pixel[2] = static_cast<char>(GetRValue(colour));
        }
    return bmp;
}

// The normal picture in one colour, the lit one in another.
inline void WriteSplashPictures(int width, int height, COLORREF normal, COLORREF lit) {
    platform::testing::WriteTestFile("Setting\\SplashScreen.bmp", PlainSplashBmp(width, height, normal));
    platform::testing::WriteTestFile("Setting\\SplashScreen_down.bmp", PlainSplashBmp(width, height, lit));
}

inline void WriteLoginPos(const std::string& lines) {
    platform::testing::WriteTestFile("Setting\\LoginPos.cfg", "[LoginPostionSetting]\r\n" + lines);
}
