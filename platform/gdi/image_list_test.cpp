/*
 * Tests image lists, icon drawing and DrawState by drawing onto a small canvas and comparing its
 * pixels. Pictures go in as rows of colour letters through BitmapFrom and IconFrom, and Row reads
 * the canvas back in the same letters, so an expectation looks like the picture it describes. The
 * teal key and white mask pixels both mean "transparent", and a transparent draw over the white
 * paper reads back as a dot. The helpers hand ownership of what they create to the test, which
 * deletes bitmaps, icons and lists itself. Several tests draw repeatedly on one canvas, so the
 * order of their draws matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/gdi/draw_state.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"

using platform::testing::Canvas;

namespace {

// White cannot be told from untouched paper in these tests, so strips mark transparency with this
// colour, which no opaque pixel uses.
const COLORREF kKey = RGB(0, 128, 128); // the teal mask colour the program's strips use
const COLORREF kListPaper = RGB(255, 255, 255);

const std::map<char, COLORREF> kColors{{'R', RGB(255, 0, 0)},
                                       {'G', RGB(0, 255, 0)},
                                       {'K', kKey},
                                       {'B', RGB(0, 0, 0)},
                                       {'W', RGB(255, 255, 255)}};

// A bitmap drawn from rows of colour letters.
HBITMAP BitmapFrom(std::initializer_list<const char*> rows, int bitsPixel = 32) {
    // The width comes from the first row alone, so the other rows must be at least as long. With
    // bitsPixel 1 only B and W are used, giving a mask of black and white bits. The caller deletes
    // the returned bitmap.
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(std::strlen(*rows.begin()));
    HBITMAP bitmap = CreateBitmap(w, h, 1, bitsPixel, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    int y = 0;
    for (const char* row : rows) {
        // A letter missing from kColors makes at() throw, so a typing error in a test picture
        // cannot pass as some default colour.
        for (int x = 0; x < w; ++x)
            SetPixel(dc, x, y, kColors.at(row[x]));
        ++y;
    }
    // The bitmap must leave this DC before it is returned, because a bitmap can be selected into
    // only one DC at a time and the callers select or add it elsewhere.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// The canvas row as colour letters ('.' for the paper, '?' for anything else).
std::string Row(const Canvas& canvas, int y, int width, std::map<char, COLORREF> colors = kColors) {
    // The map is taken by value so that the dot can be added without changing the caller's
    // colours. White paper would also match W, which is why the loop skips that letter and white
    // is reported as a dot.
    colors['.'] = kListPaper;
    std::string out;
    for (int x = 0; x < width; ++x) {
        char c = '?';
        for (const auto& [letter, color] : colors)
            if (GetPixel(canvas.dc, x, y) == color && letter != 'W')
                c = letter;
        out += c;
    }
    return out;
}

// Two 3x2 images: a red one with a keyed corner, a green one with a keyed middle column.
HIMAGELIST TwoImageList(UINT flags = ILC_COLOR32 | ILC_MASK) {
    // The strip is 6 pixels wide and an image 3, so one add yields two images: RRK over RRR, and
    // GKG over GKG. The add returns the index of the first new image, which is 0 in an empty list.
    HIMAGELIST list = ImageList_Create(3, 2, flags, 0, 0);
    HBITMAP strip = BitmapFrom({"RRKGKG", "RRRGKG"});
    EXPECT_EQ(0, ImageList_AddMasked(list, strip, kKey));
    DeleteObject(strip);
    return list;
}

// Image 0 is drawn at x 0 and image 1 at x 3, so six letters show a row of both. Row 0 of the
// strip, RRKGKG, becomes RR.G.G when the key is transparent and RRUGUG when the blue background
// fills it.
TEST(ImageList, MaskColourMakesPixelsTransparentInEachDrawMode) {
    HIMAGELIST list = TwoImageList();
    ASSERT_EQ(2, ImageList_GetImageCount(list));
    struct Case {
        UINT style;
        COLORREF listBk;
        const char* row0;
        const char* row1;
    };
    const COLORREF blue = RGB(0, 0, 255);
    // Blue gets the letter U here because B already means black.
    const std::map<char, COLORREF> withBlue{
        {'R', RGB(255, 0, 0)}, {'G', RGB(0, 255, 0)}, {'U', blue}, {'B', 0}};
    // In the ILD_MASK case the dots are white pixels of the mask rather than untouched paper; the
    // two look the same on this canvas.
    const Case cases[] = {
        {ILD_TRANSPARENT, blue, "RR.G.G", "RRRG.G"}, // the mask wins over the list's background
        {ILD_NORMAL, CLR_NONE, "RR.G.G", "RRRG.G"},  // no background colour: transparent
        {ILD_NORMAL, blue, "RRUGUG", "RRRGUG"},      // masked pixels take the background colour
        {ILD_MASK, blue, "BB.B.B", "BBBB.B"},        // the mask itself: black where the image is
    };
    for (const Case& c : cases) {
        // Each case needs a fresh canvas, since a transparent draw would otherwise show the
        // previous case's pixels through its holes.
        Canvas canvas(6, 2);
        ImageList_SetBkColor(list, c.listBk);
        EXPECT_TRUE(ImageList_Draw(list, 0, canvas.dc, 0, 0, c.style));
        EXPECT_TRUE(ImageList_Draw(list, 1, canvas.dc, 3, 0, c.style));
        EXPECT_EQ(c.row0, Row(canvas, 0, 6, withBlue)) << c.style;
        EXPECT_EQ(c.row1, Row(canvas, 1, 6, withBlue)) << c.style;
    }
    ImageList_Destroy(list);
}

// Image 0 is red at the pixels sampled and keyed at (2, 0). The blend colour is mixed with the
// image's own pixels, and the mask still decides which pixels are written.
TEST(ImageList, BlendModesMixWithTheForegroundColourOnTheImageOnly) {
    HIMAGELIST list = TwoImageList();
    Canvas canvas(3, 2);
    ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 0, 0, CLR_NONE, RGB(0, 0, 255), ILD_BLEND50);
    // Half red and half blue: 255 / 2 rounds down to 127 for red, and the remaining 128 goes to
    // blue.
    EXPECT_EQ(RGB(127, 0, 128), GetPixel(canvas.dc, 0, 0));
    EXPECT_EQ(kListPaper, GetPixel(canvas.dc, 2, 0)); // masked pixel untouched

    ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 0, 0, CLR_NONE, RGB(0, 0, 255), ILD_BLEND25);
    // A quarter of blue leaves three quarters of red, 191 and 64. The canvas already held the 50
    // percent mix here, so the result also shows that the blend starts from the image and not from
    // what was drawn before.
    EXPECT_EQ(RGB(191, 0, 64), GetPixel(canvas.dc, 0, 1));

    // ILD_SELECTED through ImageList_Draw blends with the highlight colour.
    const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_SELECTED | ILD_TRANSPARENT);
    // Pixel (1, 1) is opaque red in image 0. Each channel should be the average of red and the
    // highlight colour, and the tolerance of 1 allows for either rounding direction.
    const COLORREF mixed = GetPixel(canvas.dc, 1, 1);
    EXPECT_NEAR((255 + GetRValue(h)) / 2, GetRValue(mixed), 1);
    EXPECT_NEAR(GetBValue(h) / 2, GetBValue(mixed), 1);
    ImageList_Destroy(list);
}

// The same strip and mask go into a list with a mask and one without. In the mask black keeps a
// pixel and white drops it, so RG over GR becomes "R." over ".R" in the first list. The second
// list ignores the mask, and ILD_TRANSPARENT then has nothing to leave out.
TEST(ImageList, MaskBitmapAndListWithoutMask) {
    HBITMAP strip = BitmapFrom({"RG", "GR"});
    HBITMAP mask = BitmapFrom({"BW", "WB"}, 1);
    HIMAGELIST masked = ImageList_Create(2, 2, ILC_COLOR24 | ILC_MASK, 1, 1);
    HIMAGELIST opaque = ImageList_Create(2, 2, ILC_COLOR24, 1, 1);
    EXPECT_EQ(0, ImageList_Add(masked, strip, mask));
    EXPECT_EQ(0, ImageList_Add(opaque, strip, mask));
    Canvas canvas(4, 2);
    // The masked image covers columns 0 and 1 and the opaque one columns 2 and 3, so each expected
    // row shows the pair side by side.
    ImageList_Draw(masked, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(opaque, 0, canvas.dc, 2, 0, ILD_TRANSPARENT);
    EXPECT_EQ("R.RG", Row(canvas, 0, 4));
    EXPECT_EQ(".RGR", Row(canvas, 1, 4));
    DeleteObject(strip);
    DeleteObject(mask);
    ImageList_Destroy(masked);
    ImageList_Destroy(opaque);
}

// Follows one list through replace, add, remove, resize and destroy. Each step relies on the count
// left by the step before, so the calls cannot be reordered without changing the expected indexes.
TEST(ImageList, EditingTheListAndRefusingBadArguments) {
    HIMAGELIST list = TwoImageList();
    HBITMAP green = BitmapFrom({"GGG", "GGG"});
    EXPECT_TRUE(ImageList_Replace(list, 0, green, nullptr));
    // Two images have indexes 0 and 1, so index 2 is refused; Replace does not append.
    EXPECT_FALSE(ImageList_Replace(list, 2, green, nullptr));
    EXPECT_EQ(2, ImageList_AddMasked(list, green, kKey));
    EXPECT_EQ(3, ImageList_GetImageCount(list));
    // Removing index 1 closes the gap: the image added at index 2 moves down to 1, and index 2 is
    // out of range again for the draw below.
    EXPECT_TRUE(ImageList_Remove(list, 1));
    EXPECT_FALSE(ImageList_Remove(list, 5));
    EXPECT_EQ(2, ImageList_GetImageCount(list));

    Canvas canvas(3, 2);
    EXPECT_FALSE(ImageList_Draw(list, 2, canvas.dc, 0, 0, ILD_NORMAL));
    EXPECT_TRUE(ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL));
    // Image 0 had a keyed corner at (2, 0) before the replacement. Three green pixels show that a
    // null mask makes the whole image opaque instead of keeping the old mask.
    EXPECT_EQ("GGG", Row(canvas, 0, 3));

    // A bitmap narrower than one image adds nothing.
    HBITMAP narrow = BitmapFrom({"RR", "RR"});
    EXPECT_EQ(-1, ImageList_Add(list, narrow, nullptr));

    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(3, cx);
    EXPECT_EQ(2, cy);
    // Changing the image size empties the list, because the stored images no longer fit. RemoveAll
    // on the empty list still succeeds.
    EXPECT_TRUE(ImageList_SetIconSize(list, 4, 4));
    EXPECT_EQ(0, ImageList_GetImageCount(list));
    EXPECT_TRUE(ImageList_RemoveAll(list));

    EXPECT_TRUE(ImageList_Destroy(list));
    // A destroyed handle is refused instead of crashing: a second destroy fails, the count is 0
    // and an add gives -1.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(0, ImageList_GetImageCount(list));
    EXPECT_EQ(-1, ImageList_AddMasked(list, green, kKey));
    DeleteObject(green);
    DeleteObject(narrow);
}

HICON IconFrom(std::initializer_list<const char*> colour, std::initializer_list<const char*> mask) {
    HBITMAP c = BitmapFrom(colour);
    HBITMAP m = BitmapFrom(mask, 1);
    // The fields are the icon flag, the two hotspot coordinates, then the mask before the colour
    // bitmap.
    ICONINFO info{TRUE, 0, 0, m, c};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here and the caller is left with
    // just the icon to destroy.
    DeleteObject(c);
    DeleteObject(m);
    return icon;
}

// The icon has one transparent pixel, at (1, 0). It is put into a list, destroyed, and taken out
// again as a new icon, so the list must hold its own copy of the picture.
TEST(ImageList, IconsGoInAndComeOutWithTheirTransparency) {
    HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 0, 4);
    HICON icon = IconFrom({"RG", "GR"}, {"BW", "BB"});
    EXPECT_EQ(0, ImageList_AddIcon(list, icon));
    EXPECT_EQ(0, ImageList_ReplaceIcon(list, 0, icon));
    // The list was created with a growth step of 4, but it holds one image; room to grow does not
    // make index 3 valid.
    EXPECT_EQ(-1, ImageList_ReplaceIcon(list, 3, icon));
    DestroyIcon(icon);
    EXPECT_EQ(-1, ImageList_AddIcon(list, icon)); // destroyed

    HICON back = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ASSERT_NE(nullptr, back);
    ICONINFO info{};
    // GetIconInfo creates new bitmaps for the mask and the colours, and the caller must delete
    // both, as done at the end of this test.
    ASSERT_TRUE(GetIconInfo(back, &info));
    EXPECT_TRUE(info.fIcon);
    Canvas canvas(2, 2);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, info.hbmMask);
    BitBlt(canvas.dc, 0, 0, 2, 2, source, 0, 0, SRCCOPY);
    // Black in the mask is the opaque pixel and white the transparent one, so row 0 reads "B.".
    EXPECT_EQ("B.", Row(canvas, 0, 2));
    SelectObject(source, info.hbmColor);
    BitBlt(canvas.dc, 0, 0, 2, 2, source, 0, 0, SRCCOPY);
    EXPECT_EQ("RB", Row(canvas, 0, 2)); // the colour part is black under the mask
    // The colour bitmap has to leave the DC before the DC and the bitmap are deleted.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(back);
    ImageList_Destroy(list);
}

// The raw handle is kept outside the inner block so that the list can be examined after the
// wrapper object has gone.
TEST(ImageList, ClassWrapsTheHandle) {
    Canvas canvas(3, 2);
    HIMAGELIST handle;
    {
        CImageList images;
        ASSERT_TRUE(images.Create(3, 2, ILC_COLOR32 | ILC_MASK, 0, 1));
        handle = images;
        CBitmap strip;
        // Attach gives the bitmap to the CBitmap, whose destructor deletes it, so no DeleteObject
        // is needed.
        strip.Attach(BitmapFrom({"RKR", "KRK"}));
        EXPECT_EQ(0, images.Add(&strip, kKey));
        // For a handle owned by a living CImageList, FromHandle returns that very object and not a
        // second wrapper.
        EXPECT_EQ(&images, CImageList::FromHandle(handle));
        CDC* dc = CDC::FromHandle(canvas.dc);
        EXPECT_TRUE(images.Draw(dc, 0, POINT{0, 0}, ILD_TRANSPARENT));
        EXPECT_TRUE(images.DrawEx(dc, 0, POINT{0, 1}, SIZE{1, 1}, CLR_NONE, CLR_NONE, ILD_NORMAL));
        EXPECT_EQ(1, images.GetImageCount());
    }
    EXPECT_EQ("R.R", Row(canvas, 0, 3));
    EXPECT_EQ("RR.", Row(canvas, 1, 3));           // the image's own ".R." and the 1x1 corner at (0, 1)
    EXPECT_EQ(0, ImageList_GetImageCount(handle)); // the object's end destroyed the list

    HIMAGELIST foreign = ImageList_Create(1, 1, 0, 0, 0);
    // A list made without the class still gets a wrapper, but that wrapper does not own it, so the
    // test destroys the list by its handle.
    CImageList* wrapper = CImageList::FromHandle(foreign);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(foreign, wrapper->GetSafeHandle());
    EXPECT_TRUE(ImageList_Destroy(foreign));
}

// The 2x2 icon drawn at 4x4 turns each pixel into a 2x2 block: row 0 is RR followed by two
// transparent pixels, and row 3 is GGRR.
TEST(DrawIcon, MaskImageAndStretchedDrawing) {
    HICON icon = IconFrom({"RG", "GR"}, {"BW", "BB"});
    Canvas canvas(4, 4);
    EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL));
    EXPECT_EQ("RR..", Row(canvas, 0, 4));
    EXPECT_EQ("GGRR", Row(canvas, 3, 4));
    // A size of 0 without DI_DEFAULTSIZE means the icon's own size, so the mask's white pixel
    // lands at (1, 0) without stretching.
    EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_MASK));
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(canvas.dc, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 1, 0));
    EXPECT_TRUE(DrawIcon(canvas.dc, 2, 2, icon));
    // Columns 0 and 1 still hold the stretched draw, and columns 2 and 3 are the icon's lower row
    // GR at its own size.
    EXPECT_EQ("GGGR", Row(canvas, 3, 4));
    DestroyIcon(icon);
    EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, icon));
}

// A disabled icon is drawn as two flat copies of its shape: shadow at the given position and
// highlight one pixel down and right. With one opaque pixel drawn at (1, 1), the highlight falls
// on (2, 2).
TEST(DrawState, DisabledIconIsEmbossedAndMonoUsesTheBrush) {
    HICON icon = IconFrom({"RR", "RR"}, {"BW", "WW"}); // one opaque pixel at (0, 0)
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
    // If the two system colours were equal, the checks could not tell which copy reached which
    // pixel.
    ASSERT_NE(light, shadow);
    Canvas canvas(4, 4, RGB(10, 20, 30));
    EXPECT_TRUE(DrawState(canvas.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 1, 1, 0, 0,
                          DST_ICON | DSS_DISABLED));
    EXPECT_EQ(shadow, GetPixel(canvas.dc, 1, 1));
    EXPECT_EQ(light, GetPixel(canvas.dc, 2, 2));
    EXPECT_EQ(RGB(10, 20, 30), GetPixel(canvas.dc, 2, 1));

    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    // DSS_MONO fills the opaque shape with the brush, so the icon's red must not appear; the
    // transparent neighbour at (1, 0) keeps the canvas colour.
    EXPECT_TRUE(DrawState(canvas.dc, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0,
                          DST_ICON | DSS_MONO));
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(canvas.dc, 0, 0));
    EXPECT_EQ(RGB(10, 20, 30), GetPixel(canvas.dc, 1, 0));
    DeleteObject(brush);
    DestroyIcon(icon);
}

TEST(DrawState, DisabledTextShowsShadowWithHighlightBelowRight) {
    const char* text = "Hi";
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
    Canvas normal(40, 30), disabled(40, 30, RGB(0, 0, 0));
    SetTextColor(normal.dc, RGB(255, 0, 0));
    // A length of 0 means the text runs to its terminating null, while the disabled call passes
    // the length 2; both draw "Hi".
    EXPECT_TRUE(
        DrawState(normal.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 2, 2, 0, 0, DST_TEXT));
    EXPECT_TRUE(DrawState(disabled.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 2, 2, 2, 0, 0,
                          DST_TEXT | DSS_DISABLED));
    int red = 0, shadows = 0, lights = 0, others = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // One pass counts the pixels of both canvases. The disabled one has black paper, so
            // any pixel that is neither black nor one of the two system colours counts as other.
            const COLORREF n = GetPixel(normal.dc, x, y), d = GetPixel(disabled.dc, x, y);
            red += n == RGB(255, 0, 0);
            shadows += d == shadow;
            lights += d == light;
            others += d != shadow && d != light && d != RGB(0, 0, 0);
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(shadows, 0);
    EXPECT_GT(lights, 0);
    EXPECT_EQ(0, others); // only the two flat colours, no antialiased edge
    // The highlight copy lies one pixel down and right: the top-left ink pixel is shadow.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (GetPixel(disabled.dc, x, y) != RGB(0, 0, 0)) {
                // The scan runs row by row, so the first pixel that is not black lies in the top
                // row of the ink, which the lowered highlight copy cannot reach. The test ends
                // there.
                EXPECT_EQ(shadow, GetPixel(disabled.dc, x, y));
                return;
            }
}

} // namespace
