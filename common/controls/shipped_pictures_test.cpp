#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/load_image.h"

namespace {

std::string shippedPicture(const char* file) {
    return std::string(LMR_RUNTIME_DIR) + "/res/" + file;
}

SIZE shippedBitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

TEST(ShippedPicturesTest, BitmapsHaveTheSizesTheirUsersCutThemBy) {
    struct Expected {
        const char* file;
        int imageWidth, height; // the width is a whole number of images
    };
    for (const Expected& e :
         {Expected{"28637.bmp", 16, 14}, Expected{"28604.bmp", 16, 16}, Expected{"28601.bmp", 16, 18},
          Expected{"28594.bmp", 14, 14}, Expected{"28595.bmp", 14, 14}, Expected{"140.bmp", 14, 14},
          Expected{"28598.bmp", 24, 24}}) {
        SCOPED_TRACE(e.file);
        auto bitmap = static_cast<HBITMAP>(
            LoadImage(nullptr, shippedPicture(e.file).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        ASSERT_NE(bitmap, nullptr);
        SIZE size = shippedBitmapSize(bitmap);
        EXPECT_EQ(size.cy, e.height);
        EXPECT_GT(size.cx, 0);
        EXPECT_EQ(size.cx % e.imageWidth, 0);
        DeleteObject(bitmap);
    }
    // The check boxes' surroundings and the item strip's background are the mask colours.
    auto boxes = static_cast<HBITMAP>(
        LoadImage(nullptr, shippedPicture("28604.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    auto items = static_cast<HBITMAP>(
        LoadImage(nullptr, shippedPicture("28601.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, boxes);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    SelectObject(dc, items);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 128, 128));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(boxes);
    DeleteObject(items);
}

TEST(ShippedPicturesTest, CursorsPointWithTheirTopLeftAndTheIconComesInTwoSizes) {
    for (const char* file : {"28547.cur", "28548.cur"}) {
        SCOPED_TRACE(file);
        HCURSOR cursor = LoadCursorFromFile(shippedPicture(file).c_str());
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_EQ(info.xHotspot, 0u);
        EXPECT_EQ(info.yHotspot, 0u);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyCursor(cursor);
    }
    for (int side : {16, 32}) {
        auto icon = static_cast<HICON>(
            LoadImage(nullptr, shippedPicture("10111.ico").c_str(), IMAGE_ICON, side, side, LR_LOADFROMFILE));
        ASSERT_NE(icon, nullptr) << side;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        EXPECT_EQ(static_cast<int>(info.xHotspot) * 2, side);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// The pointers over the charts' splitter bars point from the middle of the bar they cross.
TEST(ShippedPicturesTest, SplitterBarCursorsPointFromTheirMiddle) {
    const struct {
        const char* file;
        unsigned x, y;
    } cases[] = {{"28549.cur", 16, 16}, {"28551.cur", 15, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        HCURSOR cursor = LoadCursorFromFile(shippedPicture(c.file).c_str());
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_EQ(info.xHotspot, c.x);
        EXPECT_EQ(info.yHotspot, c.y);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyCursor(cursor);
    }
}

} // namespace

namespace {

// The keyboard settings' row icon: a key cap whose corners show the list behind it.
TEST(ShippedPicturesTest, TheKeyIconIsAKeyCapWithClearCorners) {
    auto icon = static_cast<HICON>(
        LoadImage(nullptr, shippedPicture("10157.ico").c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, info.hbmMask);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255)) << "the corner is masked out";
    EXPECT_EQ(GetPixel(memory, 8, 8), RGB(0, 0, 0)) << "the cap is drawn";
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

} // namespace
