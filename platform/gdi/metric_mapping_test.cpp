/*
 * Checks how logical coordinates and stored pictures reach the device: fixed metric units on a PDF
 * printer DC, and StretchDIBits enlarging a small bitmap on a test canvas.
 */
#include <gtest/gtest.h>

#include "platform/gdi/dib_bits.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/printer_dc.h"

namespace {

TEST(MetricMapping, LoMetricIsTenthsOfAMillimetreUpwardsAndTakesNoExtents) {
    HDC dc = CreateDC(nullptr, "PDF", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(SetMapMode(dc, MM_LOMETRIC), MM_TEXT);
    // 254 tenths of a millimetre are 25.4 mm, one inch, so the result must equal the printer's
    // dots per inch. Logical y grows upwards in this mode, so -254 maps to a positive device y.
    POINT inch = {254, -254};
    LPtoDP(dc, &inch, 1);
    EXPECT_EQ(inch.x, platform::kPrinterDpi);
    EXPECT_EQ(inch.y, platform::kPrinterDpi);
    SIZE window{}, viewport{};
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    EXPECT_EQ(window.cx, GetDeviceCaps(dc, HORZSIZE) * 10);
    EXPECT_EQ(viewport.cy, -GetDeviceCaps(dc, VERTRES));
    SetWindowExtEx(dc, 1, 1, nullptr);
    GetWindowExtEx(dc, &window);
    EXPECT_EQ(window.cx, GetDeviceCaps(dc, HORZSIZE) * 10) << "a fixed mode keeps its extents";
    // The usual way to tenths of a millimetre downwards.
    SetMapMode(dc, MM_ANISOTROPIC);
    // The extents read in the metric mode are reused, so the scale stays the same. viewport.cy was
    // negative, and negating it makes y grow downwards: +254 now gives the positive result that
    // -254 gave before.
    SetWindowExtEx(dc, window.cx, window.cy, nullptr);
    SetViewportExtEx(dc, viewport.cx, -viewport.cy, nullptr);
    POINT down = {254, 254};
    LPtoDP(dc, &down, 1);
    EXPECT_EQ(down.y, platform::kPrinterDpi);
    DeleteDC(dc);
}

TEST(MetricMapping, StretchDibitsScalesTheWholeBottomUpPicture) {
    platform::testing::Canvas canvas(4, 4);
    // Bottom-up 2 x 2: the first stored row is the bottom one.
    const uint32_t bits[] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // The result counts source rows, so it is 2 although 4 rows are drawn. Each source pixel
    // becomes a 2 x 2 block, and the second stored row, white then black, comes out on top as
    // "..##".
    EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(canvas.Picture(), "..##\n..##\n##..\n##..\n");
    info.bmiHeader.biCompression = 3;
    EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
}

} // namespace
