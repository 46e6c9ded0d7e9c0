#include "common/config/byte_string_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/uo_tools.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/bitmap_file.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

namespace {

constexpr int kPictureWidth = 6;
constexpr int kPictureHeight = 4;

// Left half red, right half blue, and the top row green, so rows and columns are both told apart.
COLORREF expectedColour(int x, int y) {
    if (y == 0)
        return RGB(0, 255, 0);
    return x < kPictureWidth / 2 ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

void paintKnownColours(HDC dc) {
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            SetPixel(dc, x, y, expectedColour(x, y));
}

// A BMP file of 8 bits per pixel with a three-colour table, 2 x 1 pixels.
std::string eightBitFile(DWORD usedColours) {
    std::string data(14 + 40 + 4 * 3 + 4, '\0');
    BITMAPFILEHEADER file{BITMAP_FILE_TYPE, static_cast<DWORD>(data.size()), 0, 0, 14 + 40 + 12};
    BITMAPINFOHEADER info{};
    info.biSize = 40;
    info.biWidth = 2;
    info.biHeight = 1;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biClrUsed = usedColours;
    const RGBQUAD colours[3] = {{1, 2, 3, 0}, {40, 50, 60, 0}, {200, 100, 0, 0}};
    memcpy(data.data(), &file, 14);
    memcpy(data.data() + 14, &info, 40);
    memcpy(data.data() + 54, colours, 12);
    data[66] = 2;
    data[67] = 1;
    return data;
}

} // namespace

class UoToolsImagesTest : public ProgramFolderTest {};

TEST_F(UoToolsImagesTest, SavedWindowPictureLoadsBackWithTheSamePixels) {
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, kPictureWidth, kPictureHeight, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    HDC dc = GetDC(window);
    paintKnownColours(dc);
    ReleaseDC(window, dc);

    const CString path = app + "shot.bmp";
    ASSERT_EQ(1, CUOTools::SaveWindowImage(path, window));
    DestroyWindow(window);

    const std::string data = ReadTestFile(InProgramFolder("shot.bmp"));
    const size_t pixelBytes = kPictureWidth * kPictureHeight * 4;
    ASSERT_EQ(14 + 40 + 4 + pixelBytes, data.size());
    EXPECT_EQ(BITMAP_FILE_TYPE, BytesFieldAt<WORD>(data, 0));
    EXPECT_EQ(data.size(), BytesFieldAt<DWORD>(data, 2));
    EXPECT_EQ(58u, BytesFieldAt<DWORD>(data, 10));
    EXPECT_EQ(40u, BytesFieldAt<DWORD>(data, 14));
    EXPECT_EQ(kPictureWidth, BytesFieldAt<LONG>(data, 18));
    EXPECT_EQ(kPictureHeight, BytesFieldAt<LONG>(data, 22));
    EXPECT_EQ(32, BytesFieldAt<WORD>(data, 28));
    // Rows are stored bottom-up: the last row in the file is the green top row.
    EXPECT_EQ(0x00FF00u, BytesFieldAt<DWORD>(data, 58 + (kPictureHeight - 1) * kPictureWidth * 4) & 0xFFFFFF);

    CBitmap bitmap;
    CArray<RGBQUAD, const RGBQUAD&> colours;
    ASSERT_EQ(1, CUOTools::LoadBitmapFile(bitmap, path, &colours));
    BITMAP info{};
    bitmap.GetBitmap(&info);
    EXPECT_EQ(kPictureWidth, info.bmWidth);
    EXPECT_EQ(kPictureHeight, info.bmHeight);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            EXPECT_EQ(expectedColour(x, y), BitmapPixelAt(bitmap, x, y)) << x << "," << y;
    // A 32-bit picture has no colour table to hand back.
    EXPECT_EQ(0, colours.GetSize());
}

TEST_F(UoToolsImagesTest, ColourTableOfAPaletteFile) {
    WriteTestFile("eight.bmp", eightBitFile(3));
    CBitmap bitmap;
    CArray<RGBQUAD, const RGBQUAD&> colours;
    ASSERT_EQ(1, CUOTools::LoadBitmapFile(bitmap, app + "eight.bmp", &colours));
    ASSERT_EQ(3, colours.GetSize());
    EXPECT_EQ(200, colours[2].rgbBlue);
    EXPECT_EQ(RGB(0, 100, 200), BitmapPixelAt(bitmap, 0, 0));
    EXPECT_EQ(RGB(60, 50, 40), BitmapPixelAt(bitmap, 1, 0));
}

TEST_F(UoToolsImagesTest, FilesThatLieAreRefused) {
    std::string good = eightBitFile(3);
    std::string notBm = good;
    notBm[0] = 'X';
    std::string hugeColourCount = good;
    const DWORD lie = 0x7FFFFFFF;
    memcpy(hugeColourCount.data() + 14 + 32, &lie, 4);
    std::string badOffset = good;
    const DWORD past = 5000;
    memcpy(badOffset.data() + 10, &past, 4);
    std::string hugeWidth = good;
    const LONG wide = 0x40000000;
    memcpy(hugeWidth.data() + 18, &wide, 4);

    const struct {
        const char* name;
        std::string data;
    } cases[] = {{"empty", ""},
                 {"short", "BM"},
                 {"not bm", notBm},
                 {"colour count", hugeColourCount},
                 {"pixel offset", badOffset},
                 {"width", hugeWidth},
                 {"cut", good.substr(0, 60)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTestFile("bad.bmp", c.data);
        CBitmap bitmap;
        EXPECT_EQ(0, CUOTools::LoadBitmapFile(bitmap, app + "bad.bmp", nullptr));
        EXPECT_EQ(nullptr, bitmap.GetSafeHandle());
    }
    CBitmap bitmap;
    EXPECT_EQ(0, CUOTools::LoadBitmapFile(bitmap, app + "missing.bmp", nullptr));
}

TEST_F(UoToolsImagesTest, PictureBlocksForBitFieldsAreRefused) {
    HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    EXPECT_EQ(nullptr, CUOTools::WindowToDib(bitmap, 3, nullptr));
    HGLOBAL block = CUOTools::WindowToDib(bitmap, 0, nullptr);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(1, CUOTools::WriteDibFile(app + "block.bmp", block));
    EXPECT_EQ(0, CUOTools::WriteDibFile(app + "none.bmp", nullptr));
    EXPECT_EQ(0, CUOTools::WriteDibFile(app + "NoFolder\\x.bmp", block));
    GlobalFree(block);
    DeleteObject(bitmap);
}
