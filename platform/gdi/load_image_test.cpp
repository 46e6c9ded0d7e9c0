/*
 * Pictures are built in memory, written out through WritePicture and loaded back by id, name or
 * path, or straight from the layer's built-in set. The checks then blit or draw the result on a
 * white Canvas and read pixels, or look at its data through GetObject, GetIconInfo and FindIcon.
 * Resource tests put their files under "res", since that is where the loaders look, so each file
 * has to be written before the load that expects it. Handles that a test owns are destroyed at its
 * end, while shared icons and cursors are left alone.
 */
#include <gtest/gtest.h>

#include "platform/gdi/cx_image.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/image_list.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_api.h"

using platform::ArgbImage;
using platform::DecodedImage;
using namespace platform::testing;

namespace {

// Writes a picture into the program folder in the given format.
std::string WritePicture(const std::string& relative, const DecodedImage& image, DWORD type) {
    std::string bytes;
    std::string png;
    EXPECT_TRUE(platform::EncodePng(image.frames.front(), png));
    CxImage picture;
    picture.Decode(reinterpret_cast<const BYTE*>(png.data()), static_cast<DWORD>(png.size()),
                   CXIMAGE_FORMAT_PNG);
    // Icons and cursors are encoded from the whole DecodedImage, because they can hold several
    // frames and hot spots. The other formats go through CxImage, which was given the first frame
    // only.
    if (type == CXIMAGE_FORMAT_ICO || type == CXIMAGE_FORMAT_CUR)
        EXPECT_TRUE(platform::EncodeIco(image, type == CXIMAGE_FORMAT_CUR, bytes));
    else
        EXPECT_TRUE(picture.Encode(bytes, type));
    return WriteTestFile(relative, bytes);
}

// assign replaces the pixel vector and its length, so the list must hold exactly w * h values to
// agree with the frame's width and height.
DecodedImage Strip(std::initializer_list<uint32_t> pixels, int w, int h) {
    DecodedImage image;
    image.frames.emplace_back(w, h);
    image.frames[0].pixels.assign(pixels);
    return image;
}

// The values are 0xAARRGGBB, the reverse channel order of RGB(). K equals RGB(0, 128, 128), the
// mask colour used by the image list test, and T has zero alpha.
const uint32_t R = 0xFFFF0000u, G = 0xFF00FF00u, K = 0xFF008080u, T = 0;

TEST(LoadImage, BitmapResourcesByIdAndNameFromTheResFolder) {
    WritePicture("res\\28601.png", Strip({R, K, G, G}, 4, 1), CXIMAGE_FORMAT_PNG);
    WritePicture("res\\Logo.bmp", Strip({G, R}, 2, 1), CXIMAGE_FORMAT_BMP);

    CBitmap byId;
    ASSERT_TRUE(byId.LoadBitmap(28601));
    BITMAP info{};
    byId.GetBitmap(&info);
    EXPECT_EQ(4, info.bmWidth);
    EXPECT_EQ(1, info.bmHeight);

    HBITMAP byName = LoadBitmap(nullptr, "LOGO"); // letter case does not matter, as on Windows
    ASSERT_NE(nullptr, byName);
    Canvas canvas(2, 1);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, byName);
    BitBlt(canvas.dc, 0, 0, 2, 1, source, 0, 0, SRCCOPY);
    // One pure green and one pure red pixel would show both a mirrored row and swapped colour
    // channels.
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(canvas.dc, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(canvas.dc, 1, 0));
    // The bitmap has to leave the DC before it is deleted, as GDI does not delete a bitmap that is
    // still selected.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(byName);

    // A missing resource and a missing file both give null rather than an empty bitmap.
    EXPECT_EQ(nullptr, LoadBitmap(nullptr, MAKEINTRESOURCE(999)));
    EXPECT_EQ(nullptr, LoadImage(nullptr, InProgramFolder("res/none.png").c_str(), IMAGE_BITMAP, 0, 0,
                                 LR_LOADFROMFILE));
}

TEST(LoadImage, SystemCheckMarkBitmap) {
    HBITMAP check = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECK));
    ASSERT_NE(nullptr, check);
    BITMAP info{};
    GetObject(check, sizeof info, &info);
    EXPECT_EQ(13, info.bmWidth);
    EXPECT_EQ(1, info.bmBitsPixel);
    Canvas canvas(13, 13);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, check);
    BitBlt(canvas.dc, 0, 0, 13, 13, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(check);
    // Picture() writes '#' for black and '.' for white, so this asks only that some of the mark
    // was drawn, not for its exact shape.
    EXPECT_NE(std::string::npos, canvas.Picture().find('#'));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 0, 0));
}

TEST(LoadImage, ImageListFromABitmapResourceWithMaskColour) {
    WritePicture("res\\28601.png", Strip({R, K, G, G}, 4, 1), CXIMAGE_FORMAT_PNG);
    CImageList images;
    // With cells 2 pixels wide, the 4-pixel strip splits into two images: {R, K} and {G, G}.
    ASSERT_TRUE(images.Create(28601, 2, 0, RGB(0, 128, 128)));
    EXPECT_EQ(2, images.GetImageCount());
    Canvas canvas(4, 1);
    images.Draw(CDC::FromHandle(canvas.dc), 0, POINT{0, 0}, ILD_TRANSPARENT);
    // Image 1 lands on canvas pixels 2 and 3, beside image 0 on pixels 0 and 1, so neither covers
    // the other.
    images.Draw(CDC::FromHandle(canvas.dc), 1, POINT{2, 0}, ILD_TRANSPARENT);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(canvas.dc, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 1, 0)); // the mask colour is see-through
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(canvas.dc, 3, 0));

    CImageList missing;
    EXPECT_FALSE(missing.Create(28602, 2, 0, RGB(0, 128, 128)));
}

TEST(LoadImage, IconFilesPickTheNearestSizeAndKeepTransparency) {
    DecodedImage icon;
    // Each size has its own colour, so the colour drawn later tells which frame was picked.
    icon.frames.emplace_back(16, 16, R);
    icon.frames.emplace_back(32, 32, G);
    icon.frames[1].At(0, 0) = T;
    const std::string path = WritePicture("app.ico", icon, CXIMAGE_FORMAT_ICO);

    HICON big = static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
    HICON small = static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    ASSERT_NE(nullptr, big);
    ASSERT_NE(nullptr, small);
    ICONINFO bigInfo{};
    ASSERT_TRUE(GetIconInfo(big, &bigInfo));
    EXPECT_EQ(bigInfo.xHotspot, 16u) << "an icon's hot spot is its centre";
    EXPECT_EQ(bigInfo.yHotspot, 16u);
    // GetIconInfo hands out new bitmaps that belong to the caller, so both are deleted here, apart
    // from the icon itself.
    DeleteObject(bigInfo.hbmColor);
    DeleteObject(bigInfo.hbmMask);
    Canvas canvas(48, 32);
    DrawIcon(canvas.dc, 0, 0, big);
    // Width and height 0 without DI_DEFAULTSIZE keep the icon's own size, so the small icon covers
    // x 32 to 47 and y 0 to 15. That is why (40, 8) is red below, while (40, 20) still shows the
    // white canvas.
    DrawIconEx(canvas.dc, 32, 0, small, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 0, 0));
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(canvas.dc, 31, 31));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(canvas.dc, 40, 8));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 40, 20));
    // Icons loaded without LR_SHARED belong to the caller. The shared one from LoadIcon further
    // down is not destroyed.
    DestroyIcon(big);
    DestroyIcon(small);

    // A resource icon found by LoadIcon is shared: the same handle each time.
    WritePicture("res\\128.ico", icon, CXIMAGE_FORMAT_ICO);
    HICON shared = LoadIcon(nullptr, MAKEINTRESOURCE(128));
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, LoadIcon(nullptr, MAKEINTRESOURCE(128)));
}

TEST(LoadImage, CursorFileKeepsItsHotSpot) {
    DecodedImage cursor;
    cursor.frames.emplace_back(32, 32, R);
    // Hot spots run parallel to the frames, one for each. 7 and 9 differ from each other and from
    // the centre at 16, so a swapped or defaulted hot spot would fail.
    cursor.hotspots.push_back(POINT{7, 9});
    const std::string path = WritePicture("hand.cur", cursor, CXIMAGE_FORMAT_CUR);
    HCURSOR loaded = LoadCursorFromFile(path.c_str());
    ASSERT_NE(nullptr, loaded);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(loaded, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(7u, info.xHotspot);
    EXPECT_EQ(9u, info.yHotspot);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyCursor(loaded));
    EXPECT_EQ(nullptr, LoadCursorFromFile(InProgramFolder("absent.cur").c_str()));
}

TEST(LoadImage, LoadCursorKeepsStandardIdsAndSharesTheProgramsOwn) {
    // A standard cursor's handle is simply its id cast to HCURSOR. No icon object stands behind
    // it, so FindIcon gives null on the next line.
    EXPECT_EQ(reinterpret_cast<HCURSOR>(const_cast<char*>(IDC_ARROW)), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(nullptr, platform::FindIcon(LoadCursor(nullptr, IDC_HAND)));
    DecodedImage cursor;
    cursor.frames.emplace_back(16, 16, G);
    cursor.hotspots.push_back(POINT{2, 3});
    WritePicture("res\\130.cur", cursor, CXIMAGE_FORMAT_CUR);
    HCURSOR own = LoadCursor(nullptr, MAKEINTRESOURCE(130));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(own, LoadCursor(nullptr, MAKEINTRESOURCE(130)));
    auto object = platform::FindIcon(own);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(2, object->hotspot.x);
    // An id that is neither standard nor backed by a file in "res" gives null.
    EXPECT_EQ(nullptr, LoadCursor(nullptr, MAKEINTRESOURCE(131)));
}

TEST(LoadImage, StandardIconsAreDrawnSharedAndDistinct) {
    LPCSTR ids[] = {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION};
    std::vector<std::string> pictures;
    for (LPCSTR id : ids) {
        HICON icon = LoadIcon(nullptr, id);
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(icon, LoadIcon(nullptr, id));
        auto object = platform::FindIcon(icon);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(32, object->image.width);
        EXPECT_EQ(0u, platform::Alpha(object->image.At(0, 0))); // corners are see-through
        EXPECT_EQ(255u, platform::Alpha(object->image.At(16, 16)));
        // The length is passed explicitly, four bytes for each pixel, because transparent pixels
        // contain zero bytes that would end a C string early.
        pictures.emplace_back(reinterpret_cast<const char*>(object->image.pixels.data()),
                              object->image.pixels.size() * 4);
    }
    // Starting j at i + 1 compares each pair once: five icons make ten comparisons.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
}

} // namespace
