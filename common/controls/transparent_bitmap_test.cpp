#include "common/controls/transparent_bitmap.h"

#include <gtest/gtest.h>

#include "common/controls/controls_test_support.h"
#include "common/controls/dialog_bar_base.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

constexpr COLORREF kKeyColour = RGB(255, 0, 255);
constexpr COLORREF kTargetColour = RGB(0, 160, 0);
constexpr COLORREF kInkColour = RGB(200, 0, 0);

// 4 x 4: the left half in the key colour, the right half inked.
HBITMAP halfKeyedBitmap() {
    return SplitColourBitmap(4, 4, 2, kKeyColour, kInkColour);
}

TEST(TransparentBitmapTest, TheKeyColourLeavesTheTargetAndTheContextColoursStay) {
    platform::testing::Canvas target(10, 10, kTargetColour);
    SetTextColor(target.dc, RGB(1, 2, 3));
    SetBkColor(target.dc, RGB(4, 5, 6));
    HBITMAP bitmap = halfKeyedBitmap();
    DrawTransparentBitmap(target.dc, bitmap, 3, 3, kKeyColour);
    EXPECT_EQ(GetPixel(target.dc, 3, 3), kTargetColour);
    EXPECT_EQ(GetPixel(target.dc, 4, 6), kTargetColour);
    EXPECT_EQ(GetPixel(target.dc, 5, 3), kInkColour);
    EXPECT_EQ(GetPixel(target.dc, 6, 6), kInkColour);
    EXPECT_EQ(GetPixel(target.dc, 7, 3), kTargetColour) << "nothing past the bitmap";
    EXPECT_EQ(GetTextColor(target.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(target.dc), RGB(4, 5, 6));

    DrawTransparentBitmap(target.dc, bitmap, 0, 0, RGB(1, 1, 1));
    EXPECT_EQ(GetPixel(target.dc, 0, 0), kKeyColour) << "an unused key colour covers the whole rectangle";
    EXPECT_EQ(GetPixel(target.dc, 3, 3), kInkColour);
    DeleteObject(bitmap);
}

TEST(TransparentBitmapTest, AResourceBitmapIsLoadedAndDrawnAndAMissingOneDrawsNothing) {
    platform::testing::WriteTestFile("res/28990.bmp", SolidBitmapFile(2, 2, kInkColour));
    platform::testing::Canvas target(10, 10, kTargetColour);
    DrawTransparentResource(target.dc, 28990, 1, 1, kKeyColour);
    EXPECT_EQ(GetPixel(target.dc, 1, 1), kInkColour);
    EXPECT_EQ(GetPixel(target.dc, 3, 3), kTargetColour);
    DrawTransparentResource(target.dc, 28991, 5, 5, kKeyColour);
    EXPECT_EQ(GetPixel(target.dc, 5, 5), kTargetColour);
}

class DialogBarBaseTest : public platform::testing::WindowTest {};

TEST_F(DialogBarBaseTest, TheBarPaintsNoBorder) {
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "bar host", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr));
    CDialogBarBase bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 50, host.m_hWnd,
                             nullptr));
    platform::testing::RunUntilIdle();
    HDC dc = GetWindowDC(bar.m_hWnd);
    FillSolid(dc, {0, 0, 100, 50}, kInkColour);
    ReleaseDC(bar.m_hWnd, dc);
    bar.SendMessage(WM_NCPAINT, 1, 0);
    dc = GetWindowDC(bar.m_hWnd);
    EXPECT_EQ(GetPixel(dc, 0, 0), kInkColour);
    ReleaseDC(bar.m_hWnd, dc);
    bar.DestroyWindow();
    host.DestroyWindow();
    platform::testing::RunUntilIdle();
}

} // namespace
