/*
 * Draws bars with marker flags on a 200 by 100 canvas and checks single pixels to see which
 * markers appeared and where. The fixture opens the drawing, hands out bars whose records are
 * reached through pointer tokens, and releases those tokens at the end. Two tests leave the
 * markers aside and call the picture loader directly, to pin down when a file is decoded again and
 * which bytes are accepted.
 */
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/bitmap_pictures.h"

#include "platform/base/pointer_token.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_codecs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

void WriteBitmap(const std::string& path, int width, int height, uint32_t argb) {
    std::string bytes;
    ASSERT_TRUE(platform::EncodeBmp(platform::ArgbImage(width, height, argb), bytes));
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // test reads its times or draws it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class BarMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        LayPlotArea(graphics, 200, 100, CRect(0, 0, 200, 100));
        graphics.BeginDraw(&canvas.dc);
    }
    void TearDown() override {
        graphics.EndDraw();
        for (DWORD token : tokens)
            platform::ReleasePointerToken(token);
    }
    // A bar carrying flags and a record whose second word is the signal serial.
    StockDay SignalBar(DWORD flags, LONG* record) {
        // Only the address goes into the token, so the caller's record must live until the bar is
        // drawn. The token is kept in tokens for TearDown to release.
        StockDay bar{};
        bar.markWord = flags;
        bar.markValue = platform::PointerToken(record);
        tokens.push_back(bar.markValue);
        return bar;
    }
    // Rows run from y0 up to but not including y1.
    bool InkOnColumnBetween(int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (!canvas.IsPaper(x, y))
                return true;
        return false;
    }

    ChartCanvas canvas{200, 100};
    CUOLinear graphics;
    std::vector<DWORD> tokens;
};

TEST_F(BarMarkerTest, SignalsJoinOnlyInTheOrderOfTheirSerials) {
    // The second word is the serial. Bar 5 follows 3 and gets a line from (20,56) to (100,56); bar
    // 4 follows 5 and gets none, so column 140 stays blank over its whole height.
    LONG records[3][2] = {{0, 3}, {0, 5}, {0, 4}};
    const int xs[3] = {20, 100, 180};
    for (int i = 0; i < 3; ++i) {
        StockDay bar = SignalBar(0x4000, records[i]);
        // Built anew for each bar, because DrawBarMarkers moves the bottom it is given.
        CRect markers(xs[i] - 2, 30, xs[i] + 2, 60);
        graphics.DrawBarMarkers(xs[i], 100, &markers, &bar);
    }
    // Without pictures each signal point is 8 above the moved marker bottom: y 56.
    EXPECT_TRUE(InkOnColumnBetween(60, 55, 58)) << "3 joins 5";
    EXPECT_FALSE(InkOnColumnBetween(140, 0, 100)) << "5 does not join the later 4";
}

TEST_F(BarMarkerTest, NewsHidesTheOtherMarkers) {
    ScopedChartIcons shown;
    CImageListEx& icons = shown.List();
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR32, 0, 0));
    // Sixty icons in one strip, each with its own red of four times its index, so a pixel tells
    // which icon was drawn: 56 gives 224 and 11 gives 44.
    platform::ArgbImage strip(16 * 60, 16);
    for (int i = 0; i < 60; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                strip.At(i * 16 + x, y) = 0xFF000000u | static_cast<uint32_t>(i * 4) << 16;
    CBitmap bitmap;
    bitmap.Attach(platform::CreateBitmapFromImage(strip));
    icons.Add(&bitmap, static_cast<CBitmap*>(nullptr));
    // Category 0 shows news without reading the bar's items, so this bar needs no news node.
    InfoMarkerCategory() = 0;
    StockDay bar{};
    bar.markWord = bar_marks::kNews | bar_marks::kExRights;
    CRect markers(98, 30, 102, 60);
    graphics.DrawBarMarkers(100, 100, &markers, &bar);
    // The news icon starts at x 92, y 1 and the ex-rights icon at x 92, y 83, so column 95 crosses
    // both.
    EXPECT_EQ(canvas.At(95, 5), RGB(56 * 4, 0, 0)) << "the news icon at the top";
    EXPECT_TRUE(canvas.IsPaper(95, 90)) << "no ex-rights icon";
    bar.markWord = bar_marks::kExRights;
    graphics.DrawBarMarkers(100, 100, &markers, &bar);
    EXPECT_EQ(canvas.At(95, 90), RGB(11 * 4, 0, 0));
}

TEST_F(BarMarkerTest, PicturesAreDecodedOncePerFileTime) {
    const std::string path = (std::filesystem::current_path() / "marker.bmp").string();
    WriteBitmap(path, 8, 16, 0xFF0000FF);
    // The returned y lies 32 above the given 100, twice the picture's height of 16.
    EXPECT_EQ(DrawBitmapFile(&canvas.dc, 50, 100, path.c_str(), 0, kPictureAbove).y, 68);
    EXPECT_EQ(canvas.At(50, 90), RGB(0, 0, 255));
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    WriteBitmap(path, 8, 16, 0xFF00FF00);
    // The new picture has the same size and gets the old times back, so a change of colour would
    // prove that the file was decoded again.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    DrawBitmapFile(&canvas.dc, 50, 100, path.c_str(), 0, kPictureAbove);
    EXPECT_EQ(canvas.At(50, 90), RGB(0, 0, 255)) << "same time: the kept picture";
    // Five seconds later, with the contents untouched since the last draw, so the new time alone
    // brings in the green picture.
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    DrawBitmapFile(&canvas.dc, 50, 100, path.c_str(), 0, kPictureAbove);
    EXPECT_EQ(canvas.At(50, 90), RGB(0, 255, 0)) << "a new time: decoded again";
}

TEST_F(BarMarkerTest, OnlyBitmapFilesLoad) {
    std::string png;
    ASSERT_TRUE(platform::EncodePng(platform::ArgbImage(4, 4, 0xFF000000), png));
    const std::string path = (std::filesystem::current_path() / "marker.png").string();
    std::ofstream(path, std::ios::binary) << png;
    CBitmap bitmap;
    // The bytes are a valid PNG image, so the refusal is about the format and not about damage.
    EXPECT_EQ(LoadBitmapFile(&bitmap, path.c_str(), nullptr), 0);
    std::string bmp;
    ASSERT_TRUE(platform::EncodeBmp(platform::ArgbImage(4, 4, 0xFF000000), bmp));
    platform::ArgbImage image;
    EXPECT_TRUE(DecodeBitmapFileBytes(bmp, image));
    EXPECT_FALSE(DecodeBitmapFileBytes(bmp.substr(0, bmp.size() - 4), image)) << "rows past the bytes";
}

} // namespace
