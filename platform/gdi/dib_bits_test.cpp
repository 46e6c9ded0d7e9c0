/*
 * Checks that pixels survive the trip between bitmaps and raw DIB memory, by reading a small
 * picture with GetDIBits and then comparing bytes or drawing them back with SetDIBitsToDevice. The
 * picture has a different colour in three corners, so a flipped row order or a swapped channel
 * changes a checked value. One BITMAPINFO usually serves both calls, so its header must still
 * describe the buffer when the rows are drawn back. The indexed tests work out the expected
 * colours by hand from bits and colour table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/dib_bits.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_test_canvas.h"

using platform::testing::Canvas;

namespace {

// A 4 x 3 picture with a distinct colour in three corners.
void DrawCorners(HDC dc) {
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    SetPixel(dc, 3, 0, RGB(0, 255, 0));
    SetPixel(dc, 0, 2, RGB(0, 0, 255));
}

// Writes the pixels row by row as decimal COLORREF values, so two pictures compare as one string
// and a failure prints both.
std::string Colours(HDC dc, int width, int height) {
    std::string out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out += std::to_string(GetPixel(dc, x, y)) + (x + 1 < width ? "," : "\n");
    return out;
}

TEST(DibBits, GetDIBitsReportsTheFormatAndRoundTripsThroughSetDIBitsToDevice) {
    Canvas canvas(4, 3);
    DrawCorners(canvas.dc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer the call only fills in the header. biBitCount is still zero here, which asks
    // for the bitmap's own format without a colour table.
    ASSERT_NE(GetDIBits(canvas.dc, canvas.bitmap, 0, 3, nullptr, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 4);
    EXPECT_EQ(info.bmiHeader.biHeight, 3);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);

    for (const int height : {3, -3}) {
        // Differs from the 32 bits reported above, so the rows have to be converted.
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biHeight = height;
        // A row is 4 * 3 = 12 bytes, already a multiple of four, so it has no padding. The filler
        // is neither 0 nor 255, so an unwritten byte fails the checks below.
        std::vector<BYTE> bits(3 * 12, 0xEE);
        ASSERT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 3, bits.data(), &info, DIB_RGB_COLORS), 3);
        // Stored rows run from the bottom of a bottom-up DIB; pixels are blue, green, red.
        const size_t red = height > 0 ? 2 * 12 : 0, blue = height > 0 ? 0 : 2 * 12;
        EXPECT_EQ((std::vector<BYTE>{bits[red], bits[red + 1], bits[red + 2]}),
                  (std::vector<BYTE>{0, 0, 255}));
        EXPECT_EQ((std::vector<BYTE>{bits[blue], bits[blue + 1], bits[blue + 2]}),
                  (std::vector<BYTE>{255, 0, 0}));

        // This background occurs nowhere in the picture, so a pixel left uncopied makes the
        // strings differ.
        Canvas copy(4, 3, RGB(9, 9, 9));
        EXPECT_EQ(SetDIBitsToDevice(copy.dc, 0, 0, 4, 3, 0, 0, 0, 3, bits.data(), &info, DIB_RGB_COLORS), 3);
        EXPECT_EQ(Colours(copy.dc, 4, 3), Colours(canvas.dc, 4, 3)) << height;
    }
}

TEST(DibBits, ScanLineRangesAndSourceRectangles) {
    Canvas canvas(4, 3);
    DrawCorners(canvas.dc);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // Scan line 2 of a bottom-up DIB is the top row of the picture.
    std::vector<BYTE> line(16, 0);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 2, 5, line.data(), &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(line[2], 255);
    // Pixel 3 starts at byte 3 * 4 = 12, and its green follows the blue.
    EXPECT_EQ(line[13], 255);

    // Only that scan line given: the rest of the destination stays as it was.
    Canvas part(4, 3, RGB(9, 9, 9));
    EXPECT_EQ(SetDIBitsToDevice(part.dc, 0, 0, 4, 3, 0, 0, 2, 1, line.data(), &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(GetPixel(part.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(part.dc, 3, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(part.dc, 0, 1), RGB(9, 9, 9));

    // The source rectangle's corner counts from the bottom of a bottom-up DIB.
    std::vector<BYTE> all(48, 0);
    GetDIBits(canvas.dc, canvas.bitmap, 0, 3, all.data(), &info, DIB_RGB_COLORS);
    Canvas corner(2, 2, RGB(9, 9, 9));
    // Source (0, 0) is therefore the bottom left pixel, the blue one.
    SetDIBitsToDevice(corner.dc, 1, 1, 1, 1, 0, 0, 0, 3, all.data(), &info, DIB_RGB_COLORS);
    EXPECT_EQ(GetPixel(corner.dc, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(corner.dc, 0, 0), RGB(9, 9, 9));
}

TEST(DibBits, CreateDIBitmapFromAnIndexedDib) {
    // The colour table must follow the header directly, as in BITMAPINFO, which itself declares
    // room for one entry only.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{{sizeof(BITMAPINFOHEADER), 3, 2, 1, 1, BI_RGB, 0, 0, 0, 2, 0},
           {{0, 0, 255, 0}, {255, 255, 255, 0}}};
    // Bottom-up rows, padded to four bytes: the bottom row 0 1 0, the top row 1 1 0.
    const BYTE bits[8] = {0x40, 0, 0, 0, 0xC0, 0, 0, 0};
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(&info);
    HBITMAP bitmap = CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits, bmi, DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    // The highest bit is the leftmost pixel. 0xC0 starts 1 1 0, so the top row is white, white,
    // red; 0x40 starts 0 1 0, so the bottom row is red, white, red.
    const COLORREF expected[2][3] = {{white, white, red}, {red, white, red}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), expected[y][x]) << x << "," << y;
    // A bitmap cannot be deleted while a DC has it selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    // Without CBM_INIT no pixels are read and the header only gives the size, so the contents are
    // not checked.
    HBITMAP blank = CreateDIBitmap(nullptr, &info.header, 0, nullptr, nullptr, DIB_RGB_COLORS);
    BITMAP b{};
    ASSERT_NE(GetObject(blank, sizeof b, &b), 0);
    EXPECT_EQ(b.bmWidth, 3);
    EXPECT_EQ(b.bmHeight, 2);
    DeleteObject(blank);
}

// A BITMAPINFO with room for a full 256-entry colour table.
struct IndexedInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

TEST(DibBits, IndexedRowsComeWithTheirColourTable) {
    Canvas canvas(4, 3);
    DrawCorners(canvas.dc); // red, green and blue corners on white
    struct Case {
        WORD bits;
        size_t tableSize;
    };
    for (const Case c : {Case{1, 2}, Case{4, 16}, Case{8, 256}}) {
        IndexedInfo info{};
        // Marks the table, so the first entry past the expected ones, colors[2] or colors[16],
        // shows whether it was overwritten. At 8 bits the table fills the array and no such entry
        // exists.
        std::memset(info.colors, 0xAB, sizeof info.colors);
        info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, -3, 1, c.bits, BI_RGB, 0, 0, 0, 0, 0};
        // Four pixels take 1, 2 or 4 bytes at these depths, and each row is padded to four, so 3 *
        // 4 bytes fit every case.
        std::vector<BYTE> bits(12, 0);
        ASSERT_EQ(3, GetDIBits(canvas.dc, canvas.bitmap, 0, 3, bits.data(), info.Info(), DIB_RGB_COLORS))
            << c.bits;
        EXPECT_EQ(0u, info.header.biClrUsed);
        if (c.tableSize < 256) {
            EXPECT_EQ(0xAB, info.colors[c.tableSize].rgbBlue) << "written past the table";
        }
        // Drawing the indexed rows back gives the colours the table holds for them.
        Canvas back(4, 3);
        ASSERT_EQ(
            3, SetDIBitsToDevice(back.dc, 0, 0, 4, 3, 0, 0, 0, 3, bits.data(), info.Info(), DIB_RGB_COLORS));
        EXPECT_EQ(RGB(255, 255, 255), GetPixel(back.dc, 1, 1)) << c.bits;
        // Two entries cannot hold the picture's four colours, so only the deeper formats can
        // return it unchanged.
        if (c.bits == 1) {
            EXPECT_EQ(RGB(0, 0, 0), GetPixel(back.dc, 0, 2)); // dark blue becomes black
        } else {
            EXPECT_EQ(Colours(canvas.dc, 4, 3), Colours(back.dc, 4, 3)) << c.bits;
        }
    }
}

TEST(DibBits, AColourCountBeyondTheIndexesReachIsNeverRead) {
    // A header from outside claims far more colours than 8-bit indexes reach; only 256 are given.
    IndexedInfo info{};
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, -3, 1, 8, BI_RGB, 0, 0, 0, 100000, 0};
    // Every pixel is index 0, so the drawing needs only the first table entry.
    std::vector<BYTE> bits(12, 0);
    Canvas back(4, 3);
    EXPECT_EQ(3, SetDIBitsToDevice(back.dc, 0, 0, 4, 3, 0, 0, 0, 3, bits.data(), info.Info(), DIB_RGB_COLORS));
}

TEST(DibBits, IndexedDibSectionGivesItsOwnTable) {
    IndexedInfo info{};
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    info.colors[0] = RGBQUAD{10, 20, 30, 0};
    info.colors[1] = RGBQUAD{40, 50, 60, 0};
    // Points into memory that belongs to the bitmap and is gone after DeleteObject.
    BYTE* pixels = nullptr;
    HBITMAP dib =
        CreateDIBSection(nullptr, info.Info(), DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
    ASSERT_NE(nullptr, dib);
    pixels[0] = 1;
    pixels[1] = 0;
    HDC dc = CreateCompatibleDC(nullptr);
    IndexedInfo out{};
    // The table in this header is empty, so the colours found in it afterwards were written by
    // GetDIBits.
    out.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    // Two 8-bit pixels are padded to a four-byte row.
    BYTE row[4] = {9, 9, 9, 9};
    ASSERT_EQ(1, GetDIBits(dc, dib, 0, 1, row, out.Info(), DIB_RGB_COLORS));
    // RGBQUAD holds blue, green, red in that order, so entry 1 has blue 40 and entry 0 has red 30.
    EXPECT_EQ(40, out.colors[1].rgbBlue);
    EXPECT_EQ(30, out.colors[0].rgbRed);
    EXPECT_EQ(1, row[0]);
    EXPECT_EQ(0, row[1]);
    DeleteDC(dc);
    DeleteObject(dib);
}

} // namespace
