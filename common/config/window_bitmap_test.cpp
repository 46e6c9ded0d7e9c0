#include "common/config/window_bitmap.h"

#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

class WindowBitmapTest : public platform::testing::WindowTest {};

TEST_F(WindowBitmapTest, TheClientAreaIsWrittenAsABitmapFile) {
    const HWND window =
        platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 30, 20});
    ASSERT_NE(nullptr, window);
    platform::testing::RunUntilIdle();
    const HDC dc = ::GetDC(window);
    const HBRUSH red = ::CreateSolidBrush(platform::testing::kRed);
    const RECT corner{0, 0, 10, 10};
    ::FillRect(dc, &corner, red);
    ::DeleteObject(red);
    ::ReleaseDC(window, dc);
    const std::string path = platform::testing::InProgramFolder("window.bmp");
    ASSERT_TRUE(SaveWindowBitmap(path.c_str(), window));
    platform::DecodedImage image;
    ASSERT_TRUE(platform::DecodeBmp(platform::testing::ReadTestFile(path), image));
    ASSERT_EQ(1u, image.frames.size());
    EXPECT_EQ(30, image.frames[0].width);
    EXPECT_EQ(20, image.frames[0].height);
    EXPECT_EQ(0xFFFF0000u, image.frames[0].At(5, 5));
    EXPECT_FALSE(SaveWindowBitmap(path.c_str(), nullptr));
    EXPECT_FALSE(SaveWindowBitmap(nullptr, window));
    ::DestroyWindow(window);
}
