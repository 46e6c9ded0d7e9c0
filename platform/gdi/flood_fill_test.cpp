/*
 * Runs flood fills on a 7 by 5 canvas holding a framed box and checks which pixels took the paint
 * colour. The first test covers both fill types, with starts inside, outside and on the frame; the
 * second covers starts that must fail and leave the canvas unpainted.
 */
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_test_canvas.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::Canvas;
using platform::testing::Rows;

constexpr COLORREF kFloodInk = RGB(0, 0, 0);
constexpr COLORREF kFloodPaint = RGB(255, 0, 0);

// A 7 x 5 picture with a closed box from (1,1) to (5,3) whose inside is one pixel, and a gap-free
// outside ring.
void DrawFloodBox(Canvas& canvas) {
    HBRUSH ink = CreateSolidBrush(kFloodInk);
    // Right and bottom are exclusive: the frame covers columns 1 to 5 and rows 1 to 3, leaving
    // columns 2 to 4 of row 2 inside.
    const RECT box{1, 1, 6, 4};
    FrameRect(canvas.dc, &box, ink);
    DeleteObject(ink);
}

TEST(FloodFillTest, BorderAndSurfaceFillsStopWhereTheyShould) {
    struct Case {
        int x, y;
        UINT type;
        COLORREF color;
        const char* name;
        std::string painted;
    };
    // The two outside cases reach the same pixels by opposite rules: not the ink, or equal to
    // white.
    const Case cases[] = {
        {3, 2, FLOODFILLBORDER, kFloodInk, "inside up to the box",
         Rows({".......", ".......", "..###..", ".......", "......."})},
        {0, 0, FLOODFILLBORDER, kFloodInk, "outside up to the box",
         Rows({"#######", "#.....#", "#.....#", "#.....#", "#######"})},
        {0, 0, FLOODFILLSURFACE, RGB(255, 255, 255), "the white outside",
         Rows({"#######", "#.....#", "#.....#", "#.....#", "#######"})},
        {1, 1, FLOODFILLSURFACE, kFloodInk, "the box itself",
         Rows({".......", ".#####.", ".#...#.", ".#####.", "......."})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(7, 5);
        DrawFloodBox(canvas);
        HBRUSH paint = CreateSolidBrush(kFloodPaint);
        HGDIOBJ old = SelectObject(canvas.dc, paint);
        EXPECT_TRUE(ExtFloodFill(canvas.dc, c.x, c.y, c.color, c.type));
        // The old brush goes back first, since a GDI brush must not be deleted while it is
        // selected.
        SelectObject(canvas.dc, old);
        DeleteObject(paint);
        EXPECT_EQ(c.painted, canvas.Picture(kFloodPaint));
    }
}

TEST(FloodFillTest, AStartOnTheBorderOrOffTheSurfaceFillsNothing) {
    Canvas canvas(7, 5);
    DrawFloodBox(canvas);
    HBRUSH paint = CreateSolidBrush(kFloodPaint);
    HGDIOBJ old = SelectObject(canvas.dc, paint);
    EXPECT_FALSE(FloodFill(canvas.dc, 1, 1, kFloodInk)) << "the start pixel is the border colour";
    EXPECT_FALSE(FloodFill(canvas.dc, 40, 2, kFloodInk)) << "outside the surface";
    SelectObject(canvas.dc, old);
    DeleteObject(paint);
    EXPECT_EQ(Rows({".......", ".......", ".......", ".......", "......."}), canvas.Picture(kFloodPaint));
}

} // namespace
