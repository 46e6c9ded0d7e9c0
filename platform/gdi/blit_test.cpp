/*
 * Checks the block transfers pixel by pixel: each test draws on a small surface, makes one or more
 * transfer calls, then compares the outcome with fixed colours or with a text picture of the
 * canvas. Same-size colour copies, raster codes, conversion to and from one bit per pixel,
 * scaling, mirroring and keyed copies are covered. The DIB section tests look at the pixel memory
 * directly, so they also pin down row order, byte order and palette matching. A test that selects
 * its own object into a canvas or memory DC either selects the old one back or deletes the DC
 * before it deletes the object.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_test_canvas.h"

using platform::testing::Canvas;
using platform::testing::Rows;

namespace {

// Reading the three bytes bit by bit gives one row of the truth table per bit: bit 7 has P, S and
// D all 1, bit 0 has all three 0. PATPAINT, for instance, is 0xF0 | 0x33 | 0xAA = 0xFB.
TEST(Blit, RasterCodesFollowTheirTruthTables) {
    // Pattern 0xF0, source 0xCC and destination 0xAA in every channel cover all eight input combinations.
    const BYTE P = 0xF0, S = 0xCC, D = 0xAA;
    struct Case {
        DWORD rop;
        BYTE expected;
    };
    // The operators promote to int, so ~S is a negative number until the BYTE cast cuts it back to
    // 0x33; without the cast the braces would refuse the narrowing. No expected value equals 0xAA,
    // so a pixel that was never written cannot pass for a result.
    const Case cases[] = {
        {SRCCOPY, S},
        {SRCAND, BYTE(S & D)},
        {SRCPAINT, BYTE(S | D)},
        {SRCINVERT, BYTE(S ^ D)},
        {SRCERASE, BYTE(S & ~D)},
        {NOTSRCCOPY, BYTE(~S)},
        {NOTSRCERASE, BYTE(~(S | D))},
        {MERGECOPY, BYTE(P & S)},
        {MERGEPAINT, BYTE(~S | D)},
        {PATCOPY, P},
        {PATINVERT, BYTE(P ^ D)},
        {PATPAINT, BYTE(P | ~S | D)},
        {DSTINVERT, BYTE(~D)},
        {BLACKNESS, 0},
        {WHITENESS, 0xFF},
    };
    Canvas source(2, 2, RGB(S, S, S));
    for (const auto& c : cases) {
        // A fresh target for each code, because many results depend on what the destination held
        // before.
        Canvas target(4, 4, RGB(D, D, D));
        HBRUSH brush = CreateSolidBrush(RGB(P, P, P));
        HGDIOBJ old = SelectObject(target.dc, brush);
        // The 2 x 2 block sits one pixel inside the 4 x 4 target, so a write outside it would show
        // up in the frame.
        ASSERT_TRUE(BitBlt(target.dc, 1, 1, 2, 2, source.dc, 0, 0, c.rop));
        const COLORREF want = RGB(c.expected, c.expected, c.expected);
        EXPECT_EQ(target.Picture(want, 'x'), Rows({"....", ".xx.", ".xx.", "...."})) << std::hex << c.rop;
        SelectObject(target.dc, old);
        DeleteObject(brush);
    }
}

// A monochrome bitmap from rows of '#' (black, bit 0) and '.' (white, bit 1).
HBITMAP MonoBitmap(std::initializer_list<const char*> rows) {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width, so the list must not be empty and no later row may be shorter.
    const int w = static_cast<int>(std::strlen(*rows.begin()));
    // Rows are padded to 16 bits: a width of 2 takes 2 bytes, a width of 17 takes 4. Starting from
    // zero makes each pixel black until its bit is set.
    std::vector<BYTE> bits(static_cast<size_t>((w + 15) / 16 * 2 * h), 0);
    int y = 0;
    for (const char* r : rows) {
        // The leftmost pixel is the highest bit of its byte: x = 0 sets 0x80, x = 9 sets 0x40 in
        // the second byte.
        for (int x = 0; x < w; ++x)
            if (r[x] == '.')
                bits[static_cast<size_t>(y * ((w + 15) / 16 * 2) + x / 8)] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
        ++y;
    }
    return CreateBitmap(w, h, 1, 1, bits.data());
}

TEST(Blit, MonochromeSourceTakesTextAndBackgroundColours) {
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = MonoBitmap({"#.", ".#"});
    HGDIOBJ old = SelectObject(mono, bitmap);
    Canvas target(2, 2);
    // The two colours are read from the destination DC, so setting them on `mono` would have no
    // effect here.
    SetTextColor(target.dc, RGB(255, 0, 0));
    SetBkColor(target.dc, RGB(0, 0, 255));
    BitBlt(target.dc, 0, 0, 2, 2, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(target.dc, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target.dc, 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target.dc, 1, 1), RGB(255, 0, 0));
    SelectObject(mono, old);
    DeleteObject(bitmap);
    DeleteDC(mono);
}

TEST(Blit, ColourToMonochromeMakesTheSourceBackgroundWhite) {
    Canvas source(3, 1, RGB(10, 20, 30));
    SetPixel(source.dc, 1, 0, RGB(200, 200, 200));
    // Here the deciding background colour is that of the source DC, not of the monochrome
    // destination.
    SetBkColor(source.dc, RGB(10, 20, 30));
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mono, bitmap);
    BitBlt(mono, 0, 0, 3, 1, source.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mono, 2, 0), RGB(255, 255, 255));
    SelectObject(mono, old);
    DeleteObject(bitmap);
    DeleteDC(mono);
}

TEST(Blit, MaskMakesTheKeyColourTransparent) {
    // The classic sequence: a mask from the key colour, then image XOR, mask AND, image XOR.
    const COLORREF key = RGB(255, 0, 255), ink = RGB(0, 128, 0), back = RGB(30, 40, 50);
    Canvas image(3, 1, key);
    SetPixel(image.dc, 1, 0, ink);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDc, mask);
    // Makes the mask white where the image has the key colour and black where it has ink.
    SetBkColor(image.dc, key);
    BitBlt(maskDc, 0, 0, 3, 1, image.dc, 0, 0, SRCCOPY);

    Canvas screen(3, 1, back);
    // With black text and a white background the mask expands to 0 and 0xFFFFFF, so the AND below
    // either clears a pixel or keeps it.
    SetTextColor(screen.dc, RGB(0, 0, 0));
    SetBkColor(screen.dc, RGB(255, 255, 255));
    // A key pixel goes from (30, 40, 50) to (225, 40, 205), passes the white mask unchanged, and
    // the second XOR restores (30, 40, 50). The ink pixel is cleared by the black mask, so the
    // second XOR leaves the ink itself.
    BitBlt(screen.dc, 0, 0, 3, 1, image.dc, 0, 0, SRCINVERT);
    BitBlt(screen.dc, 0, 0, 3, 1, maskDc, 0, 0, SRCAND);
    BitBlt(screen.dc, 0, 0, 3, 1, image.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(GetPixel(screen.dc, 0, 0), back);
    EXPECT_EQ(GetPixel(screen.dc, 1, 0), ink);
    EXPECT_EQ(GetPixel(screen.dc, 2, 0), back);
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

// A copy at the same size writes only where the source has pixels and the clip allows.
TEST(Blit, ACopyLeavesWhatLiesOutsideTheSourceOrTheClip) {
    const COLORREF red = RGB(255, 0, 0);
    Canvas source(2, 2, red);
    {
        Canvas target(4, 4);
        // Target column x reads source column x - 1, so columns 0 and 3 fall outside the two
        // source columns, as rows 2 and 3 do below the source; those pixels keep their colour.
        ASSERT_TRUE(BitBlt(target.dc, 0, 0, 4, 4, source.dc, -1, 0, SRCCOPY));
        EXPECT_EQ(target.Picture(red, 'x'), Rows({".xx.", ".xx.", "....", "...."}));
    }
    {
        Canvas target(4, 4);
        // The clip admits columns 0 and 1 and the block covers 1 and 2, which leaves only column
        // 1.
        IntersectClipRect(target.dc, 0, 0, 2, 4);
        ASSERT_TRUE(BitBlt(target.dc, 1, 1, 2, 2, source.dc, 0, 0, SRCCOPY));
        EXPECT_EQ(target.Picture(red, 'x'), Rows({"....", ".x..", ".x..", "...."}));
    }
}

TEST(Blit, StretchBltScalesAndMirrors) {
    Canvas source(2, 1);
    SetPixel(source.dc, 0, 0, RGB(0, 0, 0));
    {
        Canvas target(4, 2);
        // Target columns 0 to 3 sample source columns 0, 0, 1, 1, from i * 2 / 4 rounded down.
        StretchBlt(target.dc, 0, 0, 4, 2, source.dc, 0, 0, 2, 1, SRCCOPY);
        EXPECT_EQ(target.Picture(), Rows({"##..", "##.."}));
    }
    {
        Canvas target(4, 1);
        // A width of -4 starting at 3 covers columns 3 down to 0. The sampling is reversed, so
        // columns 0 to 3 read source columns 1, 1, 0, 0 and the black pixel lands on the right.
        StretchBlt(target.dc, 3, 0, -4, 1, source.dc, 0, 0, 2, 1, SRCCOPY);
        EXPECT_EQ(target.Picture(), Rows({"..##"}));
    }
}

TEST(Blit, DibSectionBitsShowWhatWasDrawnBottomUp) {
    struct Case {
        WORD bits;
        int offsetOfTopLeft; // byte offset of pixel (0, 0) in a bottom-up 4 x 2 DIB
    };
    // The top row is stored last, after one full row of 4 pixels: 4 * 3 = 12 bytes at 24 bits, 4 *
    // 4 = 16 at 32 bits.
    for (const Case& c : {Case{24, 12}, Case{32, 16}}) {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 2, 1, c.bits, BI_RGB, 0, 0, 0, 0, 0};
        BYTE* bits = nullptr;
        HBITMAP dib =
            CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        ASSERT_NE(dib, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, dib);
        SetPixel(dc, 0, 0, RGB(1, 2, 3));
        // Bytes within a pixel run blue, green, red, hence 3, 2, 1 for RGB(1, 2, 3).
        EXPECT_EQ(bits[c.offsetOfTopLeft], 3);
        EXPECT_EQ(bits[c.offsetOfTopLeft + 1], 2);
        EXPECT_EQ(bits[c.offsetOfTopLeft + 2], 1);
        // Writes behind the drawing calls' back; GetPixel must still see the change.
        bits[0] = 0xFF; // pixel (0, 1): blue
        EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
        BITMAP bm{};
        ASSERT_EQ(GetObject(dib, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
        EXPECT_EQ(bm.bmBits, bits);
        EXPECT_EQ(bm.bmBitsPixel, c.bits);
        // The bitmap is still selected, so the DC has to go before it.
        DeleteDC(dc);
        DeleteObject(dib);
    }
}

TEST(Blit, EightBitDibSectionTakesTheNearestPaletteEntry) {
    // BITMAPINFO has room for one colour only, so this struct lays a two-entry table behind the
    // header. The height of -1 makes the rows top-down, and {0, 0, 250, 0} is red, since RGBQUAD
    // starts with blue.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{{sizeof(BITMAPINFOHEADER), 2, -1, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 0, 0}, {0, 0, 250, 0}}};
    BYTE* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                   reinterpret_cast<void**>(&bits), nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, dib);
    // The colour is in neither entry; it is stored as index 1, the closer one, and so reads back
    // as that entry's exact colour.
    SetPixel(dc, 1, 0, RGB(240, 10, 10));
    EXPECT_EQ(bits[0], 0);
    EXPECT_EQ(bits[1], 1);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(250, 0, 0));
    DeleteDC(dc);
    DeleteObject(dib);
}

TEST(Blit, RefusesBadDibHeaders) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 2, 1, 7, BI_RGB, 0, 0, 0, 0, 0};
    // Starts non-null so that the check below proves the failed call cleared it.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    // The depth is valid now, so only the size, 2^20 * 2^20 * 3 bytes, is left as a reason to
    // refuse.
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biWidth = 1 << 20;
    info.bmiHeader.biHeight = 1 << 20;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

} // namespace

namespace {

TEST(Blit, TransparentBltLeavesTheKeyColourOut) {
    const COLORREF key = RGB(255, 0, 255);
    Canvas source(2, 2, key);
    SetPixel(source.dc, 1, 0, RGB(0, 0, 0));
    SetPixel(source.dc, 0, 1, RGB(255, 0, 254)); // one step from the key: drawn
    Canvas target(4, 4, RGB(0, 255, 0));
    // Each source pixel becomes a 2 x 2 block, and the two key pixels on the diagonal leave the
    // green target showing.
    ASSERT_TRUE(TransparentBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 2, 2, key));
    EXPECT_EQ(target.Picture(RGB(0, 255, 0), 'g'), Rows({"gg..", "gg..", "..gg", "..gg"}));
    EXPECT_EQ(GetPixel(target.dc, 2, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(target.dc, 0, 3), RGB(255, 0, 254));
    // Unlike StretchBlt, this call refuses negative extents instead of mirroring.
    EXPECT_FALSE(TransparentBlt(target.dc, 0, 0, -4, 4, source.dc, 0, 0, 2, 2, key));
}

} // namespace
