// A window with a region shows and takes the mouse only inside it.
#include <gtest/gtest.h>

#include "platform/backend/gtk_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

class WindowRegionTest : public WindowTest {};

TEST_F(WindowRegionTest, OutsideItsRegionAWindowLetsTheMouseAndTheScreenBehindThrough) {
    HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = red;
    wc.lpszClassName = "RegionBehind";
    RegisterClass(&wc);
    wc.hbrBackground = blue;
    wc.lpszClassName = "RegionFront";
    RegisterClass(&wc);
    HWND behind = CreateTestWindow("RegionBehind", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
    HWND front = CreateTestWindow("RegionFront", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    RunUntilIdle();
    EXPECT_EQ(WindowFromPoint(POINT{101, 101}), front);
    ASSERT_TRUE(SetWindowRgn(front, CreateEllipticRgn(0, 0, 100, 100), TRUE));
    RunUntilIdle();
    EXPECT_EQ(WindowFromPoint(POINT{101, 101}), behind) << "the corner is outside the circle";
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), front);
    EXPECT_EQ(ScreenPixel(101, 101), kRed);
    EXPECT_EQ(ScreenPixel(150, 150), kBlue);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(front, copy), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(copy, 50, 50));
    EXPECT_FALSE(PtInRegion(copy, 1, 1));
    // Without a region the whole rectangle is the window's again.
    ASSERT_TRUE(SetWindowRgn(front, nullptr, TRUE));
    RunUntilIdle();
    EXPECT_EQ(GetWindowRgn(front, copy), ERROR);
    EXPECT_EQ(WindowFromPoint(POINT{101, 101}), front);
    EXPECT_EQ(ScreenPixel(101, 101), kBlue);
    DeleteObject(copy);
    DestroyWindow(front);
    DestroyWindow(behind);
    UnregisterClass("RegionFront", nullptr);
    UnregisterClass("RegionBehind", nullptr);
    DeleteObject(red);
    DeleteObject(blue);
}

} // namespace
