/*
 * Draws arcs, pies and chords on small canvases and compares the pixels with expected shapes, with
 * a plain ellipse or with a second drawing. The pen is black and the brush gray, so one picture
 * shows the outline and another the fill. The cases also cover equal radials, XOR drawing and the
 * CDC wrappers.
 */
#include <gtest/gtest.h>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_test_canvas.h"

using platform::testing::Canvas;
using platform::testing::Rows;

namespace {

const COLORREF kGray = RGB(128, 128, 128);

// A canvas with a gray brush selected, so fill and pen can be told apart.
struct FigureCanvas : Canvas {
    FigureCanvas(int w, int h) : Canvas(w, h), brush(CreateSolidBrush(kGray)) {
        old = SelectObject(dc, brush);
    }
    // Runs before the Canvas destructor, so the DC still exists when the old brush is put back;
    // only then is the gray one free to be deleted.
    ~FigureCanvas() {
        SelectObject(dc, old);
        DeleteObject(brush);
    }
    HBRUSH brush;
    HGDIOBJ old;
};

// Picture without arguments marks the black pen pixels, so the gray fill does not show and figures
// can be compared by outline alone. The parameter is a plain function pointer, so the lambdas
// passed in must capture nothing.
std::string Outline(void (*draw)(HDC)) {
    FigureCanvas c(11, 11);
    draw(c.dc);
    return c.Picture();
}

TEST(Arcs, PieFillsOnlyTheQuadrantBetweenItsRadials) {
    // Counterclockwise on the screen: right -> top is the upper right quarter, and so on.
    struct Case {
        POINT start, end;
        bool right, lower;
    };
    // The points give directions from the centre (5,5). In the first case (11,5) points right and
    // (5,0) up, so the pie is the upper right quarter: right is true, lower false.
    const Case cases[] = {{{11, 5}, {5, 0}, true, false},
                          {{5, 0}, {0, 5}, false, false},
                          {{0, 5}, {5, 11}, false, true},
                          {{5, 11}, {11, 5}, true, true}};
    for (const auto& k : cases) {
        FigureCanvas c(11, 11);
        Pie(c.dc, 0, 0, 11, 11, k.start.x, k.start.y, k.end.x, k.end.y);
        int filled = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) {
                // Row 5 and column 5 count for both sides, because the radials run along them.
                const bool inQuarter = (k.right ? x >= 5 : x <= 5) && (k.lower ? y >= 5 : y <= 5);
                if (GetPixel(c.dc, x, y) == kGray) {
                    ++filled;
                    EXPECT_TRUE(inQuarter) << x << "," << y << "\n" << c.Picture();
                }
                if (!inQuarter) {
                    EXPECT_EQ(GetPixel(c.dc, x, y), RGB(255, 255, 255)) << x << "," << y << "\n"
                                                                        << c.Picture();
                }
            }
        // A lower bound proves that the quarter is filled at all, without fixing the exact pixels
        // along its curve.
        EXPECT_GE(filled, 9) << c.Picture(kGray, 'g');
        // Both radials are drawn with the pen from the centre.
        EXPECT_EQ(GetPixel(c.dc, 5, 5), RGB(0, 0, 0));
        // Probes each radial three pixels from the centre, on the side this quarter lies: 5 + 3 =
        // 8 or 5 - 3 = 2.
        EXPECT_EQ(GetPixel(c.dc, k.right ? 8 : 2, 5), RGB(0, 0, 0)) << c.Picture();
        EXPECT_EQ(GetPixel(c.dc, 5, k.lower ? 8 : 2), RGB(0, 0, 0)) << c.Picture();
    }
}

TEST(Arcs, ChordCutsTheEllipseAlongTheLineBetweenItsEnds) {
    FigureCanvas c(11, 11);
    // Counterclockwise from the left point to the right one leads through the bottom, so the lower
    // half remains, closed by a line along row 5.
    Chord(c.dc, 0, 0, 11, 11, 0, 5, 11, 5);
    EXPECT_EQ(c.Picture(),
              Rows({"...........", "...........", "...........", "...........", "...........", "###########",
                    "#.........#", "#.........#", ".#.......#.", "..#.....#..", "...#####..."}));
    EXPECT_EQ(c.Picture(kGray, 'g'),
              Rows({"...........", "...........", "...........", "...........", "...........", "...........",
                    ".ggggggggg.", ".ggggggggg.", "..ggggggg..", "...ggggg...", "..........."}));
}

TEST(Arcs, EqualRadialsMakeTheWholeEllipse) {
    const std::string ellipse = Outline([](HDC dc) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Ellipse(dc, 0, 0, 11, 11);
    });
    EXPECT_EQ(Outline([](HDC dc) { Arc(dc, 0, 0, 11, 11, 11, 2, 11, 2); }), ellipse);
    // A radial drawn inside the pie, or a line across the chord, would add black pixels and break
    // the match with the ellipse.
    EXPECT_EQ(Outline([](HDC dc) { Pie(dc, 0, 0, 11, 11, 11, 2, 11, 2); }), ellipse);
    EXPECT_EQ(Outline([](HDC dc) { Chord(dc, 0, 0, 11, 11, 11, 2, 11, 2); }), ellipse);
    // Two halves of the outline together give the whole of it, and an arc never fills.
    FigureCanvas halves(11, 11);
    // Right to left passes over the top and gives the upper half; the next call swaps the ends and
    // gives the lower one.
    Arc(halves.dc, 0, 0, 11, 11, 11, 5, 0, 5);
    Arc(halves.dc, 0, 0, 11, 11, 0, 5, 11, 5);
    EXPECT_EQ(halves.Picture(), ellipse);
    EXPECT_EQ(halves.Picture(kGray, 'g').find('g'), std::string::npos);
}

TEST(Arcs, XorArcDrawnTwiceRestoresEveryPixel) {
    FigureCanvas c(12, 12);
    // The arc crosses gray as well as white, so XOR is tried on two backgrounds.
    const RECT stripe{0, 3, 12, 7};
    FillRect(c.dc, &stripe, c.brush);
    // Each picture marks one colour. The canvas holds only gray and white at this point, so the
    // two together account for every pixel.
    const std::string before = c.Picture(kGray, 'g'), white = c.Picture(RGB(255, 255, 255), 'w');
    SetROP2(c.dc, R2_XORPEN);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 255, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    Arc(c.dc, 1, 1, 11, 10, 11, 1, 1, 10);
    // Makes sure the first arc changed something; otherwise the comparison after the second would
    // pass with nothing drawn.
    EXPECT_NE(c.Picture(kGray, 'g'), before);
    Arc(c.dc, 1, 1, 11, 10, 11, 1, 1, 10);
    EXPECT_EQ(c.Picture(kGray, 'g'), before);
    EXPECT_EQ(c.Picture(RGB(255, 255, 255), 'w'), white);
    SelectObject(c.dc, old);
    DeleteObject(pen);
}

TEST(Arcs, CdcWrappersDrawTheSameAsTheFunctions) {
    // The same numbers as in the plain calls below, packed for the overloads taking a rectangle
    // and two points. Arc goes through the overload with eight integers.
    const RECT box{1, 2, 10, 9};
    const POINT start{10, 2}, end{1, 9};
    FigureCanvas plain(11, 11), wrapped(11, 11);
    Pie(plain.dc, 1, 2, 10, 9, 10, 2, 1, 9);
    Chord(plain.dc, 1, 2, 10, 9, 1, 9, 10, 2);
    Arc(plain.dc, 0, 0, 11, 11, 0, 0, 11, 11);
    CDC cdc;
    cdc.Attach(wrapped.dc);
    cdc.Pie(&box, start, end);
    // The ends are swapped as in the plain Chord call, since their order decides which side of the
    // line is kept. The figures overlap, so both canvases must also draw them in the same order.
    cdc.Chord(&box, end, start);
    cdc.Arc(0, 0, 11, 11, 0, 0, 11, 11);
    cdc.Detach();
    EXPECT_EQ(wrapped.Picture(), plain.Picture());
    EXPECT_EQ(wrapped.Picture(kGray, 'g'), plain.Picture(kGray, 'g'));
}

} // namespace
