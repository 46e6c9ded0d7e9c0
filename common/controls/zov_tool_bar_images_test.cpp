/*
 * Draws 9 x 9 images onto a small canvas and reads single pixels back to check counts, index
 * limits, appending, transparency, stretching and colour mapping. The tests that load a resource
 * first write a bitmap file whose name carries the id. The ground colour marks canvas that was
 * left alone, while ink or key colour must have come from an image.
 */
#include "common/controls/zov_tool_bar_images.h"

#include <gtest/gtest.h>

#include "common/controls/controls_test_support.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/test_environment.h"

namespace {

constexpr COLORREF kStripKey = RGB(255, 0, 255);
constexpr COLORREF kStripInk = RGB(220, 20, 20);
constexpr COLORREF kStripGround = RGB(0, 90, 0);

// A 9 x 9 image: the left four columns in the key colour, the rest inked.
HBITMAP keyedImage(COLORREF ink) {
    return SplitColourBitmap(9, 9, 4, kStripKey, ink);
}

TEST(ZovToolBarImagesTest, AStripOfNinePixelImagesHoldsTwentyTwoAndDrawsOnlyThose) {
    // 198 / 9 gives 22 images, so the valid indices run from 0 to 21.
    platform::testing::WriteTestFile("res/28900.bmp", SolidBitmapFile(198, 9, kStripInk));
    CZovToolBarImages strip;
    strip.SetImageSize(9, 9);
    ASSERT_EQ(strip.Load(28900), 1);
    EXPECT_EQ(strip.GetCount(), 22);
    platform::testing::Canvas target(40, 40, kStripGround);
    ZovToolBarDrawPass pass;
    ASSERT_EQ(strip.PrepareDraw(pass), 1);
    EXPECT_EQ(strip.Draw(target.dc, 0, 0, 22), 0);
    EXPECT_EQ(strip.Draw(target.dc, 0, 0, -1), 0);
    // This pixel lies inside the area that either refused draw would have covered.
    EXPECT_EQ(GetPixel(target.dc, 4, 4), kStripGround);
    EXPECT_EQ(strip.Draw(target.dc, 10, 10, 21), 1);
    strip.EndDraw(pass);
    // An image drawn at 10 covers pixels 10 to 18, so 14 is inside and 19 is the first one
    // outside.
    EXPECT_EQ(GetPixel(target.dc, 14, 14), kStripInk);
    EXPECT_EQ(GetPixel(target.dc, 19, 19), kStripGround);
    EXPECT_EQ(strip.Load(28999), 0) << "no such resource";
    EXPECT_EQ(strip.GetCount(), 0) << "a fresh load drops the old strip first";
}

TEST(ZovToolBarImagesTest, AppendedResourcesLoadOnceEach) {
    platform::testing::WriteTestFile("res/28901.bmp", SolidBitmapFile(18, 9, kStripInk));
    platform::testing::WriteTestFile("res/28902.bmp", SolidBitmapFile(9, 9, kStripKey));
    CZovToolBarImages strip;
    strip.SetImageSize(9, 9);
    ASSERT_EQ(strip.Load(28901, nullptr, true), 1);
    ASSERT_EQ(strip.Load(28902, nullptr, true), 1);
    // Two images from the 18 wide bitmap and one from the 9 wide one.
    EXPECT_EQ(strip.GetCount(), 3);
    EXPECT_EQ(strip.Load(28901, nullptr, true), 1);
    EXPECT_EQ(strip.GetCount(), 3) << "the second load of an id changes nothing";
    EXPECT_EQ(strip.AddImage(nullptr), -1);
}

TEST(ZovToolBarImagesTest, TheTransparentColourKeepsTheTargetAlsoWhenStretched) {
    CZovToolBarImages strip;
    strip.SetImageSize(9, 9);
    // AddImage copies the pixels, so both bitmaps remain the test's to delete.
    HBITMAP first = keyedImage(kStripInk), second = keyedImage(RGB(0, 0, 200));
    EXPECT_EQ(strip.AddImage(first), 0);
    EXPECT_EQ(strip.AddImage(second), 1);
    strip.SetTransparentColor(kStripKey);
    platform::testing::Canvas target(40, 40, kStripGround);
    ZovToolBarDrawPass pass;
    ASSERT_EQ(strip.PrepareDraw(pass), 1);
    EXPECT_EQ(strip.Draw(target.dc, 0, 0, 1), 1);
    strip.EndDraw(pass);
    // The key colour fills columns 0 to 3, so x 1 shows the canvas and x 6 the image.
    EXPECT_EQ(GetPixel(target.dc, 1, 4), kStripGround);
    EXPECT_EQ(GetPixel(target.dc, 6, 4), RGB(0, 0, 200));

    ASSERT_EQ(strip.PrepareDraw(pass, 18, 18), 1);
    EXPECT_EQ(strip.Draw(target.dc, 20, 20, 0), 1);
    strip.EndDraw(pass);
    // Doubled and drawn at x 20, the key columns cover 20 to 27 and the ink 28 to 37.
    EXPECT_EQ(GetPixel(target.dc, 22, 30), kStripGround);
    EXPECT_EQ(GetPixel(target.dc, 36, 36), kStripInk) << "stretched to twice the size";

    // Switches transparency off, so this pass stretches without a mask.
    strip.SetTransparentColor(static_cast<COLORREF>(-1));
    ASSERT_EQ(strip.PrepareDraw(pass, 18, 18), 1);
    EXPECT_EQ(strip.Draw(target.dc, 0, 20, 0), 1);
    strip.EndDraw(pass);
    EXPECT_EQ(GetPixel(target.dc, 2, 30), kStripKey)
        << "without a transparent colour the key colour is drawn";
    DeleteObject(first);
    DeleteObject(second);
}

TEST(ZovToolBarImagesTest, TheFixedGreysBecomeTheSystemButtonColours) {
    platform::testing::WriteTestFile("res/28903.bmp", SolidBitmapFile(9, 9, RGB(192, 192, 192)));
    CZovToolBarImages strip;
    strip.SetImageSize(9, 9);
    ASSERT_EQ(strip.Load(28903), 1);
    // Must come before PrepareDraw, as it replaces the bitmap that the pass selects.
    ASSERT_EQ(strip.MapTo3dColors(), 1);
    platform::testing::Canvas target(40, 40, kStripGround);
    ZovToolBarDrawPass pass;
    ASSERT_EQ(strip.PrepareDraw(pass), 1);
    strip.Draw(target.dc, 0, 0, 0);
    strip.EndDraw(pass);
    EXPECT_EQ(GetPixel(target.dc, 3, 3), GetSysColor(COLOR_BTNFACE));
}

} // namespace
