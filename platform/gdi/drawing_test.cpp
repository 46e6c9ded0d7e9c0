/*
 * Exercises GDI drawing calls on small in-memory surfaces and checks the result pixel by pixel:
 * lines, outlines, filled shapes, pens, brushes, raster operations and clipping. Most tests draw
 * on a Canvas, which starts white unless given another colour, and compare its text picture or
 * single pixels read back with GetPixel. Where a drawing must undo itself exactly, DibCanvas gives
 * access to the raw bytes so that whole snapshots can be compared. Each test builds its own
 * surface, so no drawing state passes from one to another. Pens and brushes are taken out of the
 * device context before they are deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/sys_colors.h"

using platform::testing::Canvas;
using platform::testing::Rows;

namespace {

// Selects a pen for the test's lifetime.
struct UsePen {
    // Declare this after the canvas it draws on: locals are destroyed in reverse order, so the pen
    // is then deselected while the device context still exists.
    UsePen(HDC dc, int style, int width, COLORREF color) : dc(dc), pen(CreatePen(style, width, color)) {
        old = SelectObject(dc, pen);
    }
    // The old pen goes back first because GDI does not delete a pen that is still selected into a
    // device context.
    ~UsePen() {
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    HDC dc;
    HPEN pen;
    HGDIOBJ old;
};

TEST(Drawing, LineToDrawsFromStartAndLeavesOutTheEndPoint) {
    struct Case {
        POINT from, to;
    };
    // Covers both directions along a row, a column and a diagonal, one shallow slope, and a line
    // of zero length.
    const Case cases[] = {{{1, 1}, {6, 1}}, {{6, 1}, {1, 1}}, {{2, 0}, {2, 5}}, {{2, 5}, {2, 0}},
                          {{0, 0}, {5, 5}}, {{5, 5}, {0, 0}}, {{0, 4}, {7, 1}}, {{3, 3}, {3, 3}}};
    for (const auto& c : cases) {
        Canvas canvas(8, 6);
        MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
        LineTo(canvas.dc, c.to.x, c.to.y);
        // A thin line inks one pixel per step along its longer axis. From (0,4) to (7,1) that is
        // max(7, 3) = 7 pixels, the end point not counted; from (3,3) to itself it is none.
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        const std::string picture = canvas.Picture();
        EXPECT_EQ(std::count(picture.begin(), picture.end(), '#'), steps) << picture;
        EXPECT_EQ(GetPixel(canvas.dc, c.to.x, c.to.y), RGB(255, 255, 255)) << picture;
        if (steps > 0) {
            EXPECT_EQ(GetPixel(canvas.dc, c.from.x, c.from.y), RGB(0, 0, 0)) << picture;
        }
        // The current position must reach the end point even though that pixel is not inked, since
        // the next LineTo starts there.
        POINT at;
        GetCurrentPositionEx(canvas.dc, &at);
        EXPECT_EQ(at.x, c.to.x);
        EXPECT_EQ(at.y, c.to.y);
    }
}

// A paint that exposed several parts clips to all of them at once: what a thin line or a frame inks
// is what it inks under each part's clip alone, and nothing between them.
TEST(Drawing, AClipOfSeveralRectanglesInksWhatEachOfThemAloneInks) {
    // Right and bottom edges are exclusive, so the parts cover columns 1-4 of rows 1-3 and columns
    // 6-9 of rows 2-6. Column 5 lies between them: the row at y = 3 must ink 1-4 and 6-9 and skip
    // 5.
    const RECT parts[] = {{1, 1, 5, 4}, {6, 2, 10, 7}};
    struct Case {
        const char* what;
        void (*draw)(HDC dc);
    };
    const Case cases[] = {
        {"a diagonal", [](HDC dc) { MoveToEx(dc, 0, 0, nullptr), LineTo(dc, 11, 8); }},
        {"a row", [](HDC dc) { MoveToEx(dc, 0, 3, nullptr), LineTo(dc, 11, 3); }},
        {"a column", [](HDC dc) { MoveToEx(dc, 7, 0, nullptr), LineTo(dc, 7, 8); }},
        {"a frame", [](HDC dc) { Rectangle(dc, 2, 2, 9, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas together(11, 8);
        // CombineRgn needs an existing region as its destination, so the union starts from an
        // empty one and grows by one part per pass.
        HRGN both = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& part : parts) {
            HRGN one = CreateRectRgnIndirect(&part);
            CombineRgn(both, both, one, RGN_OR);
            DeleteObject(one);
        }
        SelectClipRgn(together.dc, both);
        // SelectClipRgn works on a copy, so the region can be deleted while the clip stays in
        // force.
        DeleteObject(both);
        HGDIOBJ hollow = SelectObject(together.dc, GetStockObject(NULL_BRUSH));
        c.draw(together.dc);
        SelectObject(together.dc, hollow);
        Canvas apart(11, 8);
        hollow = SelectObject(apart.dc, GetStockObject(NULL_BRUSH));
        for (const RECT& part : parts) {
            // IntersectClipRect can only narrow the clip. Without the save and restore, the second
            // part would be intersected with the first, which it does not overlap, and nothing
            // more would be drawn.
            const int saved = SaveDC(apart.dc);
            IntersectClipRect(apart.dc, part.left, part.top, part.right, part.bottom);
            c.draw(apart.dc);
            RestoreDC(apart.dc, saved);
        }
        SelectObject(apart.dc, hollow);
        const std::string picture = together.Picture();
        // Two blank pictures would also be equal, so this makes sure something was drawn at all.
        EXPECT_NE(std::string::npos, picture.find('#'));
        EXPECT_EQ(apart.Picture(), picture);
    }
}

// The corner (4,1) is left out by the first segment as its end and inked by the second as its
// start; only (4,4) has no segment after it.
TEST(Drawing, PolylineJoinsSegmentsAndLeavesOutOnlyTheLastPoint) {
    Canvas canvas(6, 5);
    const POINT points[] = {{1, 1}, {4, 1}, {4, 4}};
    Polyline(canvas.dc, points, 3);
    EXPECT_EQ(canvas.Picture(), Rows({"......", ".####.", "....#.", "....#.", "......"}));
}

TEST(Drawing, AClosedOutlineDrawsEachCornerOnce) {
    Canvas canvas(6, 5);
    // R2_NOT turns white to black on the first pass and back to white on a second, so a corner
    // drawn twice would show as a gap. The start (1,1) is inked by the first segment and left out
    // by the last, which ends there.
    SetROP2(canvas.dc, R2_NOT);
    const POINT points[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}, {1, 1}};
    Polyline(canvas.dc, points, 5);
    EXPECT_EQ(canvas.Picture(), Rows({"......", ".####.", ".#..#.", ".####.", "......"}))
        << "an inverting pen shows every pixel drawn twice";
}

TEST(Drawing, RectangleFrameLeavesOutRightAndBottomAndFillsInside) {
    Canvas canvas(8, 7);
    HBRUSH gray = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(canvas.dc, gray);
    // The box covers columns 1-5 and rows 1-4. The one-pixel frame takes its rim, which leaves
    // columns 2-4 of rows 2-3 for the brush.
    Rectangle(canvas.dc, 1, 1, 6, 5);
    SelectObject(canvas.dc, old);
    DeleteObject(gray);
    EXPECT_EQ(canvas.Picture(),
              Rows({"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........", "........"}));
    EXPECT_EQ(canvas.Picture(RGB(128, 128, 128), 'g'),
              Rows({"........", "........", "..ggg...", "..ggg...", "........", "........", "........"}));
}

TEST(Drawing, FiguresWithoutPenAreOnePixelSmallerThanFillRect) {
    Canvas canvas(7, 5);
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(canvas.dc, 1, 1, 5, 4);
    const RECT r{1, 1, 5, 4};
    EXPECT_EQ(canvas.Picture(), Rows({".......", ".###...", ".###...", ".......", "......."}));
    // Painted over the first figure on the same canvas. The same coordinates now reach column 4
    // and row 3, while Rectangle without a pen stopped at column 3 and row 2.
    FillRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.Picture(), Rows({".......", ".####..", ".####..", ".####..", "......."}));
}

TEST(Drawing, WidePenInsideFrameStaysInsideTheBox) {
    Canvas canvas(9, 9);
    UsePen pen(canvas.dc, PS_INSIDEFRAME, 2, RGB(0, 0, 0));
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    // The box spans 1 to 7 in both directions. A two-pixel frame kept within it takes 1-2 and 6-7
    // and leaves 3-5 open.
    Rectangle(canvas.dc, 1, 1, 8, 8);
    EXPECT_EQ(canvas.Picture(), Rows({".........", ".#######.", ".#######.", ".##...##.", ".##...##.",
                                      ".##...##.", ".#######.", ".#######.", "........."}));
}

TEST(Drawing, DottedPenPatternCarriesOnAcrossLineToAndRestartsAtMoveTo) {
    const std::string threeOnThreeOff = "###...###...###...##";
    auto row = [](Canvas& c) {
        std::string s;
        for (int x = 0; x < 20; ++x)
            s += GetPixel(c.dc, x, 0) == RGB(0, 0, 0) ? '#'
                                                      : (GetPixel(c.dc, x, 0) == RGB(0, 0, 255) ? 'b' : '.');
        return s;
    };
    {
        Canvas c(21, 1);
        UsePen pen(c.dc, PS_DOT, 1, RGB(0, 0, 0));
        SetBkMode(c.dc, TRANSPARENT);
        MoveToEx(c.dc, 0, 0, nullptr);
        LineTo(c.dc, 4, 0);
        // The first call used four pixels of the pattern, three on and one off, so this one begins
        // with the two gap pixels still due at columns 4 and 5.
        LineTo(c.dc, 20, 0);
        EXPECT_EQ(row(c), threeOnThreeOff);
    }
    {
        // An opaque background fills the gaps with the background colour.
        Canvas c(21, 1);
        UsePen pen(c.dc, PS_DOT, 1, RGB(0, 0, 0));
        SetBkColor(c.dc, RGB(0, 0, 255));
        MoveToEx(c.dc, 0, 0, nullptr);
        LineTo(c.dc, 20, 0);
        EXPECT_EQ(row(c), "###bbb###bbb###bbb##");
    }
    {
        Canvas c(21, 1);
        UsePen pen(c.dc, PS_DOT, 1, RGB(0, 0, 0));
        SetBkMode(c.dc, TRANSPARENT);
        MoveToEx(c.dc, 0, 0, nullptr);
        LineTo(c.dc, 4, 0);
        // Moving to the point where the pen already stands still restarts the pattern, so column 4
        // begins a new dash after a gap of only one pixel.
        MoveToEx(c.dc, 4, 0, nullptr);
        LineTo(c.dc, 20, 0);
        EXPECT_EQ(row(c), "###.###...###...###.");
    }
}

TEST(Drawing, WidePensDrawSolidWhateverTheirStyle) {
    Canvas c(12, 5);
    UsePen pen(c.dc, PS_DOT, 3, RGB(0, 0, 0));
    MoveToEx(c.dc, 2, 2, nullptr);
    LineTo(c.dc, 9, 2);
    // A width of 3 centred on row 2 covers rows 1-3. Column 9 is included: unlike a one-pixel
    // line, the wide one covers its end point.
    for (int x = 2; x <= 9; ++x)
        for (int y = 1; y <= 3; ++y)
            EXPECT_EQ(GetPixel(c.dc, x, y), RGB(0, 0, 0)) << x << "," << y;
    EXPECT_EQ(GetPixel(c.dc, 2, 0), RGB(255, 255, 255));
}

// A 24-bit DIB section whose bytes the test can compare whole.
struct DibCanvas {
    DibCanvas(int w, int h) : dc(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        // Rows of a DIB are padded to a multiple of four bytes. For w = 31 the 744 bits round up
        // to 24 double words, or 96 bytes, of which 93 hold pixels.
        size = static_cast<size_t>(((w * 24 + 31) / 32) * 4) * h;
        SelectObject(dc, bitmap);
    }
    ~DibCanvas() {
        // The device context goes first, so the bitmap is no longer selected anywhere when it is
        // deleted. The memory behind bits belongs to the bitmap and ends with it.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Returns a copy, so a snapshot taken before drawing is not changed by it.
    std::vector<BYTE> Bytes() const { return std::vector<BYTE>(bits, bits + size); }
    HDC dc;
    HBITMAP bitmap;
    BYTE* bits = nullptr;
    size_t size = 0;
};

TEST(Drawing, CrossCursorDrawnTwiceWithNotXorPenRestoresEveryByte) {
    DibCanvas canvas(31, 23);
    // Fills the padding bytes too, so a write past the last pixel of a row would also show up in
    // the comparison.
    for (size_t i = 0; i < canvas.size; ++i)
        canvas.bits[i] = static_cast<BYTE>(i * 37 + i / 7);
    const std::vector<BYTE> before = canvas.Bytes();
    // This mode stores ~(pen ^ dest), which is its own inverse. With pen 0xC8 and destination 0x25
    // the first pass gives 0x12 and the second gives 0x25 again.
    SetROP2(canvas.dc, R2_NOTXORPEN);
    UsePen pen(canvas.dc, PS_SOLID, 1, RGB(200, 60, 10));
    auto cross = [&](int x, int y) {
        MoveToEx(canvas.dc, 0, y, nullptr);
        // The end point is left out, so a target one past the last column, 30, inks the full row;
        // the column below does the same with 23.
        LineTo(canvas.dc, 31, y);
        MoveToEx(canvas.dc, x, 0, nullptr);
        LineTo(canvas.dc, x, 23);
    };
    cross(12, 9);
    EXPECT_NE(canvas.Bytes(), before);
    cross(12, 9);
    EXPECT_EQ(canvas.Bytes(), before);
}

TEST(Drawing, InvertingDrawsTwiceToNothing) {
    DibCanvas canvas(16, 12);
    for (size_t i = 0; i < canvas.size; ++i)
        canvas.bits[i] = static_cast<BYTE>(i * 11);
    const std::vector<BYTE> before = canvas.Bytes();
    const RECT r{2, 3, 13, 10};
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one initializer list.
    for (auto draw : {+[](HDC dc, const RECT*rc) { InvertRect(dc, rc); },
                      +[](HDC dc, const RECT*rc) { DrawFocusRect(dc, rc); }}) {
        draw(canvas.dc, &r);
        // Guards against a call that does nothing, which would pass the check for restored bytes.
        EXPECT_NE(canvas.Bytes(), before);
        draw(canvas.dc, &r);
        EXPECT_EQ(canvas.Bytes(), before);
    }
}

TEST(Drawing, Rop2ModesCombinePenAndDestinationBitwise) {
    // Pen 0xF0 against destination 0xCC in every channel shows each mode's truth table.
    struct Case {
        int mode;
        BYTE expected;
    };
    const BYTE p = 0xF0, d = 0xCC;
    // The casts cut off the high bits that ~ sets when it promotes a byte to int. Worked results:
    // p ^ d is 0x3C, p & d is 0xC0, p & ~d is 0x30 and ~p | d is 0xCF.
    const Case cases[] = {{R2_BLACK, 0},
                          {R2_WHITE, 0xFF},
                          {R2_COPYPEN, p},
                          {R2_NOTCOPYPEN, BYTE(~p)},
                          {R2_NOP, d},
                          {R2_NOT, BYTE(~d)},
                          {R2_XORPEN, BYTE(p ^ d)},
                          {R2_NOTXORPEN, BYTE(~(p ^ d))},
                          {R2_MASKPEN, BYTE(p & d)},
                          {R2_MERGEPEN, BYTE(p | d)},
                          {R2_MASKPENNOT, BYTE(p & ~d)},
                          {R2_MERGENOTPEN, BYTE(~p | d)}};
    for (const auto& c : cases) {
        Canvas canvas(3, 1, RGB(d, d, d));
        UsePen pen(canvas.dc, PS_SOLID, 1, RGB(p, p, p));
        SetROP2(canvas.dc, c.mode);
        MoveToEx(canvas.dc, 0, 0, nullptr);
        // Inks columns 0 and 1 only, which leaves column 2 as a sample of the untouched
        // destination.
        LineTo(canvas.dc, 2, 0);
        EXPECT_EQ(GetPixel(canvas.dc, 1, 0), RGB(c.expected, c.expected, c.expected)) << "mode " << c.mode;
        EXPECT_EQ(GetPixel(canvas.dc, 2, 0), RGB(d, d, d)) << "mode " << c.mode;
    }
}

TEST(Drawing, EllipseIsSymmetricAndInsideItsBox) {
    Canvas canvas(12, 10);
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    Ellipse(canvas.dc, 1, 1, 11, 9);
    const std::string pic = canvas.Picture();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inBox = x >= 1 && x <= 10 && y >= 1 && y <= 8;
            // Each row of the picture is 12 characters and a line break, hence the stride of 13.
            const bool set = pic[static_cast<size_t>(y * 13 + x)] == '#';
            if (!inBox) {
                EXPECT_FALSE(set) << pic;
            }
            // Mirror image left-right and top-bottom inside the box.
            EXPECT_EQ(set, pic[static_cast<size_t>(y * 13 + (11 - x))] == '#') << pic;
            if (y >= 1 && y <= 8) {
                EXPECT_EQ(set, pic[static_cast<size_t>((9 - y) * 13 + x)] == '#') << pic;
            }
        }
    // A row at mid-height must span the full width of the box, columns 1-10.
    EXPECT_EQ(pic.substr(4 * 13, 12), ".##########.") << pic;
}

TEST(Drawing, PolygonFillModes) {
    // A five-pointed star: alternate leaves the centre empty, winding fills it.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas canvas(21, 21);
        SelectObject(canvas.dc, GetStockObject(NULL_PEN));
        SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(canvas.dc, mode);
        Polygon(canvas.dc, star, 5);
        EXPECT_EQ(GetPixel(canvas.dc, 10, 11), mode == WINDING ? RGB(0, 0, 0) : RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(canvas.dc, 10, 3), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(canvas.dc, 1, 18), RGB(255, 255, 255));
    }
}

TEST(Drawing, SetPixelIgnoresRop2AndFailsOutsideTheClip) {
    Canvas canvas(4, 4);
    SetROP2(canvas.dc, R2_XORPEN);
    // Were the XOR mode applied, the white pixel would become RGB(254, 253, 252) instead.
    EXPECT_EQ(SetPixel(canvas.dc, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(1, 2, 3));
    EXPECT_EQ(SetPixel(canvas.dc, 4, 0, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc, -1, 0), CLR_INVALID);
    IntersectClipRect(canvas.dc, 0, 0, 2, 2);
    // The pixel (2,2) is on the canvas but just outside the clip, which covers columns and rows
    // 0-1.
    EXPECT_EQ(SetPixel(canvas.dc, 2, 2, RGB(1, 2, 3)), CLR_INVALID);
}

TEST(Drawing, HatchBrushDrawsBackgroundOnlyWhenOpaque) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        // Starts green, so pixels the brush leaves alone differ from both the red hatch lines and
        // the blue background.
        Canvas canvas(8, 8, RGB(0, 255, 0));
        HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(255, 0, 0));
        SetBkMode(canvas.dc, mode);
        SetBkColor(canvas.dc, RGB(0, 0, 255));
        const RECT all{0, 0, 8, 8};
        SelectObject(canvas.dc, hatch);
        PatBlt(canvas.dc, 0, 0, 8, 8, PATCOPY);
        // Drawn over the PatBlt result. Both calls must place the hatch on the same row: in
        // transparent mode a shifted line would leave 16 red pixels instead of 8.
        FillRect(canvas.dc, &all, hatch);
        const std::string red = canvas.Picture(RGB(255, 0, 0));
        EXPECT_EQ(std::count(red.begin(), red.end(), '#'), 8) << red;
        const std::string blue = canvas.Picture(RGB(0, 0, 255));
        // One hatch line takes 8 of the 64 pixels, so an opaque background fills the other 56.
        EXPECT_EQ(std::count(blue.begin(), blue.end(), '#'), mode == OPAQUE ? 56 : 0) << blue;
        SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(hatch);
    }
}

} // namespace

namespace {

TEST(Drawing, FillRectTakesASystemColourIndexInPlaceOfABrush) {
    Canvas canvas(3, 1);
    const RECT r{0, 0, 2, 1};
    // The index is passed plus one so that colour index 0 is not mistaken for a null brush handle.
    FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(canvas.dc, 2, 0), RGB(255, 255, 255));
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // Deleting a system colour brush reports success but must leave the brush alive, as the next
    // check shows.
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetSysColorBrush(COLOR_MENUBAR + 1), nullptr);
}

} // namespace

namespace {

// How many pixels of row y between x0 and x1 have the colour.
int InkOnRow(HDC dc, int y, int x0, int x1, COLORREF colour) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
        n += GetPixel(dc, x, y) == colour;
    return n;
}

TEST(Drawing, GeometricDashedPensKeepTheirDashesWhenWide) {
    const COLORREF ink = RGB(0, 0, 0);
    LOGBRUSH brush{BS_SOLID, ink, 0};
    for (const bool geometric : {true, false}) {
        Canvas c(120, 10);
        // The style count is 0 and the array null because PS_DASH is a built-in pattern; only
        // PS_USERSTYLE takes custom lengths.
        HPEN pen = geometric ? ExtCreatePen(PS_GEOMETRIC | PS_DASH, 3, &brush, 0, nullptr)
                             : CreatePen(PS_DASH, 3, ink);
        ASSERT_NE(pen, nullptr);
        HGDIOBJ old = SelectObject(c.dc, pen);
        MoveToEx(c.dc, 5, 5, nullptr);
        LineTo(c.dc, 115, 5);
        SelectObject(c.dc, old);
        DeleteObject(pen);
        const int ink5 = InkOnRow(c.dc, 5, 5, 115, ink);
        if (geometric) {
            // The line is 110 pixels long. The loose bounds ask for more than half of it inked
            // with clear gaps, without fixing exact dash lengths.
            EXPECT_GT(ink5, 60);
            EXPECT_LT(ink5, 105) << "gaps between the dashes";
        } else {
            EXPECT_GE(ink5, 110) << "a wide cosmetic pen draws solid";
        }
    }
    LOGBRUSH hatched{BS_HATCHED, ink, 0};
    EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_DASH, 3, &hatched, 0, nullptr), nullptr) << "only solid brushes";
}

} // namespace
