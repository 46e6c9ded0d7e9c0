/*
 * Checks AlphaBlend, as a function and through CDC, by blending one-row sources of known pixels
 * onto a small canvas and reading the result back. The cases cover constant alpha, premultiplied
 * per-pixel alpha, stretching and the refusal of a negative width.
 */
#include <gtest/gtest.h>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"

using platform::testing::Canvas;

namespace {

// A memory DC over a top-down 32-bit DIB section whose bytes (blue, green, red, alpha) the test sets.
struct AlphaSource {
    explicit AlphaSource(int width) : dc(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    // The old bitmap goes back first, because a bitmap cannot be deleted properly while it is
    // selected into a DC.
    ~AlphaSource() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Set(int x, BYTE r, BYTE g, BYTE b, BYTE a) {
        // The section has a single row, so x alone gives the place: pixel 2 starts at byte 8.
        bits[x * 4] = b;
        bits[x * 4 + 1] = g;
        bits[x * 4 + 2] = r;
        bits[x * 4 + 3] = a;
    }
    HDC dc;
    HBITMAP bitmap;
    BYTE* bits = nullptr;
    HGDIOBJ old;
};

TEST(AlphaBlend, ConstantAlphaMixesSourceAndDestination) {
    struct Case {
        BYTE constant;
        COLORREF expected;
    };
    // Red over white.
    const Case cases[] = {
        {255, RGB(255, 0, 0)}, {0, RGB(255, 255, 255)}, {128, RGB(255, 127, 127)}, {64, RGB(255, 191, 191)}};
    // Red is 255 on both sides and stays so. Green and blue come from the white alone: constant
    // 128 leaves 255 * 127 / 255 = 127, and 64 leaves 191.
    for (const auto& c : cases) {
        AlphaSource source(1);
        source.Set(0, 255, 0, 0, 0); // the alpha byte counts only with AC_SRC_ALPHA
        Canvas canvas(3, 1);
        EXPECT_TRUE(AlphaBlend(canvas.dc, 1, 0, 1, 1, source.dc, 0, 0, 1, 1,
                               BLENDFUNCTION{AC_SRC_OVER, 0, c.constant, 0}));
        EXPECT_EQ(GetPixel(canvas.dc, 1, 0), c.expected) << int(c.constant);
        // The blend covers only the middle of three pixels, so a spill to either side would show
        // here.
        EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(canvas.dc, 2, 0), RGB(255, 255, 255));
    }
}

TEST(AlphaBlend, PerPixelAlphaTakesPremultipliedSourcePixels) {
    AlphaSource source(4);
    source.Set(0, 0, 0, 255, 255); // opaque blue
    source.Set(1, 0, 0, 0, 0);     // fully transparent
    source.Set(2, 128, 0, 0, 128); // half red, premultiplied
    source.Set(3, 0, 0, 0, 128);   // half black
    Canvas canvas(4, 1, RGB(200, 100, 50));
    CDC dst, src;
    dst.Attach(canvas.dc);
    src.Attach(source.dc);
    EXPECT_TRUE(
        dst.AlphaBlend(0, 0, 4, 1, &src, 0, 0, 4, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    // The handles belong to canvas and source, so the wrappers give them up before going out of
    // scope.
    src.Detach();
    dst.Detach();
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(canvas.dc, 1, 0), RGB(200, 100, 50));
    // A premultiplied source is added as it is, and only the destination is weighted: red 128 +
    // 200 * 127 / 255 = 227.6, rounded to 228; green 100 * 127 / 255 gives 50 and blue 25.
    EXPECT_EQ(GetPixel(canvas.dc, 2, 0), RGB(228, 50, 25));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 0), RGB(100, 50, 25));
}

TEST(AlphaBlend, StretchesAndRefusesMirroring) {
    AlphaSource source(2);
    source.Set(0, 0, 0, 0, 255);
    source.Set(1, 255, 255, 255, 255);
    Canvas canvas(4, 1, RGB(0, 255, 0));
    const BLENDFUNCTION opaque{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_TRUE(AlphaBlend(canvas.dc, 0, 0, 4, 1, source.dc, 0, 0, 2, 1, opaque));
    // Each of the two source pixels covers two of the four: black, black, white, white.
    EXPECT_EQ(canvas.Picture(), "##..\n");
    EXPECT_FALSE(AlphaBlend(canvas.dc, 3, 0, -4, 1, source.dc, 0, 0, 2, 1, opaque));
}

} // namespace
