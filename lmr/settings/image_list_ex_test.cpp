/*
 * Draws onto a canvas in memory and reads single pixels back to find the focus box, its colour and
 * its bounds. The background colour belongs to the shared settings object, so the test saves it,
 * changes it for each round and restores it at the end.
 */
#include "lmr/settings/image_list_ex.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"

#include <gtest/gtest.h>

TEST(ImageListExTest, FocusBoxAroundASmallIconInTheBackgroundsComplement) {
    CImageListEx images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 1, 1));
    // The settings entry "背景" as start-up leaves it, unless the settings were built already.
    if (GetPublicData()->GetColorProperty(4) == nullptr)
        GetPublicData()->InitDefaults();
    ColorProperty* background = GetPublicData()->GetColorProperty(4);
    ASSERT_NE(nullptr, background);
    const COLORREF saved = background->colour;
    for (const COLORREF paper : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
        background->colour = paper;
        platform::testing::Canvas canvas(130, 80, RGB(0, 128, 0));
        CDC dc;
        dc.Attach(canvas.dc);
        images.DrawFocused(&dc, 0, 100, 50, ILD_FOCUS, CRect());
        dc.Detach();
        // Subtracting whole colours works as a complement because no byte of white is smaller than
        // the byte taken from it.
        const COLORREF box = RGB(255, 255, 255) - paper;
        // The dotted box runs from (99,50) to (110,63): dots on each of its four edges, nothing outside.
        const auto dotsOn = [&canvas, box](int x0, int y0, int dx, int dy, int n) {
            int dots = 0;
            // Both ends count, so n = 13 looks at 14 pixels.
            for (int i = 0; i <= n; ++i)
                dots += GetPixel(canvas.dc, x0 + dx * i, y0 + dy * i) == box;
            return dots;
        };
        EXPECT_EQ(box, GetPixel(canvas.dc, 99, 50));
        // A dotted pen leaves gaps, so a minimum number of dots is asked for rather than a full
        // line.
        EXPECT_GE(dotsOn(99, 50, 0, 1, 13), 4);
        EXPECT_GE(dotsOn(99, 63, 1, 0, 11), 3);
        EXPECT_GE(dotsOn(110, 50, 0, 1, 13), 4);
        EXPECT_GE(dotsOn(99, 50, 1, 0, 11), 3);
        // This column lies one pixel left of the box and runs from y 49 to 65, past both its ends.
        EXPECT_EQ(0, dotsOn(98, 49, 0, 1, 16));
        EXPECT_EQ(RGB(0, 128, 0), GetPixel(canvas.dc, 111, 50));
        EXPECT_EQ(RGB(0, 128, 0), GetPixel(canvas.dc, 99, 64));

        // Without ILD_FOCUS the pixel at the box's corner must keep the canvas colour.
        platform::testing::Canvas plain(130, 80, RGB(0, 128, 0));
        CDC plainDc;
        plainDc.Attach(plain.dc);
        images.DrawFocused(&plainDc, 0, 100, 50, ILD_NORMAL, CRect());
        plainDc.Detach();
        EXPECT_EQ(RGB(0, 128, 0), GetPixel(plain.dc, 99, 50));
    }
    background->colour = saved;
}
