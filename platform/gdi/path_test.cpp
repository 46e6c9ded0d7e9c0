/*
 * Draws the same figures through a path and directly, then compares the canvases pixel by pixel.
 * The tests follow a path from BeginPath through collecting and EndPath to the fill or stroke that
 * uses it up, and also check the calls that fail when the path is still open or already gone.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/path.h"

using platform::testing::Canvas;
using platform::testing::Rows;

namespace {

TEST(Path, FiguresAreCollectedNotDrawnUntilFilled) {
    Canvas canvas(6, 5);
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(BeginPath(canvas.dc));
    // Each line starts where the last one ended, so all three join into one figure with the points
    // (1,1), (5,1), (5,4) and (1,4).
    MoveToEx(canvas.dc, 1, 1, nullptr);
    LineTo(canvas.dc, 5, 1);
    LineTo(canvas.dc, 5, 4);
    LineTo(canvas.dc, 1, 4);
    EXPECT_EQ(Canvas(6, 5).Picture(), canvas.Picture()); // nothing drawn yet
    ASSERT_TRUE(EndPath(canvas.dc));
    ASSERT_TRUE(FillPath(canvas.dc));
    // The open figure is closed for filling; right and bottom edges are left out, as for Polygon.
    EXPECT_EQ(Rows({"......", ".####.", ".####.", ".####.", "......"}), canvas.Picture());
    EXPECT_FALSE(FillPath(canvas.dc)); // the path is used up
}

TEST(Path, StrokeMatchesTheSameFiguresDrawnDirectly) {
    Canvas viaPath(12, 10), direct(12, 10);
    // StrokePath draws with NULL_BRUSH in place of the DC's brush, so the direct canvas needs the
    // same brush for its rectangle to stay unfilled.
    SelectObject(direct.dc, GetStockObject(NULL_BRUSH));
    BeginPath(viaPath.dc);
    Rectangle(viaPath.dc, 1, 1, 8, 6);
    MoveToEx(viaPath.dc, 0, 9, nullptr);
    LineTo(viaPath.dc, 11, 7);
    EndPath(viaPath.dc);
    EXPECT_EQ(Canvas(12, 10).Picture(), viaPath.Picture());
    ASSERT_TRUE(StrokePath(viaPath.dc));

    Rectangle(direct.dc, 1, 1, 8, 6);
    MoveToEx(direct.dc, 0, 9, nullptr);
    LineTo(direct.dc, 11, 7);
    EXPECT_EQ(direct.Picture(), viaPath.Picture());
}

TEST(Path, StrokeAndFillUsesPenAndBrushAndAbortDiscards) {
    Canvas canvas(8, 8);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(canvas.dc, red);
    SelectObject(canvas.dc, blue);
    BeginPath(canvas.dc);
    const POINT triangle[] = {{1, 1}, {6, 1}, {6, 6}};
    Polygon(canvas.dc, triangle, 3);
    EndPath(canvas.dc);
    // The fill comes first and the stroke second, so the red outline stays on top of the blue. (6,
    // 4) lies on the right edge, (5, 3) inside, and (1, 5) outside, below the slanted side.
    ASSERT_TRUE(StrokeAndFillPath(canvas.dc));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(canvas.dc, 1, 1));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(canvas.dc, 6, 4));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(canvas.dc, 5, 3));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 1, 5));

    BeginPath(canvas.dc);
    Ellipse(canvas.dc, 0, 0, 8, 8);
    // A refused fill leaves the open path in place, so AbortPath still has something to discard.
    // After that there is neither a finished path to stroke nor an open one to end.
    EXPECT_FALSE(FillPath(canvas.dc)); // still open
    EXPECT_TRUE(AbortPath(canvas.dc));
    EXPECT_FALSE(StrokePath(canvas.dc));
    EXPECT_FALSE(EndPath(canvas.dc));

    // After the path, drawing goes to the surface again.
    Rectangle(canvas.dc, 0, 0, 2, 2);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(canvas.dc, 0, 0));
    // Stock objects replace the red pen and blue brush first, because objects still selected into
    // a DC must not be deleted.
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(Path, EllipsePathFillsLikeAnEllipse) {
    Canvas viaPath(16, 12), direct(16, 12);
    SelectObject(viaPath.dc, GetStockObject(BLACK_BRUSH));
    SelectObject(direct.dc, GetStockObject(BLACK_BRUSH));
    BeginPath(viaPath.dc);
    // For these bounds AddPathEllipse has a centre of (7.5, 5.5) and radii of 7.5 and 5.5, which
    // gives 7.5 * 4 = 30 sides.
    Ellipse(viaPath.dc, 0, 0, 16, 12);
    EndPath(viaPath.dc);
    StrokeAndFillPath(viaPath.dc);
    Ellipse(direct.dc, 0, 0, 16, 12);
    int differ = 0, inked = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            differ += GetPixel(viaPath.dc, x, y) != GetPixel(direct.dc, x, y);
            inked += GetPixel(direct.dc, x, y) == RGB(0, 0, 0);
        }
    // The limit scales with the directly drawn ellipse: fewer than a tenth as many pixels may
    // differ as it has black ones.
    EXPECT_LT(differ, inked / 10); // a polygon of many sides, not the exact curve
}

} // namespace
