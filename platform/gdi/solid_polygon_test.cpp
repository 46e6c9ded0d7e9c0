/*
 * Draws polygons in two raster modes and expects the same picture from both. One test crosses
 * tables of figures, looks, clips, fill modes and origins, and hands each combination to DrawnWith
 * twice, changing the mode alone. DrawnWith renders on a fresh black canvas and returns the
 * surface as text, one letter per pixel and one line per row, so a mismatch can be read as two
 * pictures. Pen, brush and canvas are made anew in each call, so no drawing state carries over
 * between combinations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_test_canvas.h"

using platform::testing::Canvas;

namespace {

// Polygons of a solid brush and a solid one-pixel pen over R2_COPYPEN are written straight out;
// every other mode goes the region way. On black paper R2_MERGEPEN gives the same colours as a
// copy, so drawing a figure both ways shows whether the two ways put down the same pixels.
struct Figure {
    const char* name;
    std::vector<POINT> points;
    // Vertices per figure, in order, adding up to points.size(): {4, 3} splits seven points into a
    // square and a triangle.
    std::vector<INT> counts; // one figure when empty
};

struct Look {
    const char* name;
    bool pen;   // a solid one-pixel pen, else the null pen
    bool brush; // a solid brush, else the hollow one
    // Both colours are set even when the pen or brush is off, because DrawnWith also uses them to
    // name the pixels it reads back.
    COLORREF penColour;
    COLORREF brushColour;
};

struct Clip {
    const char* name;
    std::vector<RECT> rects; // none: the whole surface
};

constexpr int kSize = 40;

std::string DrawnWith(const Figure& figure, const Look& look, const Clip& clip, int mode, int fillMode,
                      POINT origin) {
    Canvas canvas(kSize, kSize, RGB(0, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, look.penColour);
    HBRUSH brush = CreateSolidBrush(look.brushColour);
    HGDIOBJ oldPen = SelectObject(canvas.dc, look.pen ? pen : GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(canvas.dc, look.brush ? brush : GetStockObject(NULL_BRUSH));
    // An empty list leaves the surface unclipped, while a list holding one empty rectangle selects
    // an empty region, which lets nothing through.
    if (!clip.rects.empty()) {
        HRGN area = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& r : clip.rects) {
            HRGN part = CreateRectRgnIndirect(&r);
            CombineRgn(area, area, part, RGN_OR);
            DeleteObject(part);
        }
        // GDI keeps its own copy of a clip region, so the handle can go at once. The clip is in
        // device units: the origin set below shifts the figure but not the clip.
        SelectClipRgn(canvas.dc, area);
        DeleteObject(area);
    }
    // With origin (3, -2) the point (10, 4) lands on pixel (13, 2).
    SetViewportOrgEx(canvas.dc, origin.x, origin.y, nullptr);
    SetROP2(canvas.dc, mode);
    SetPolyFillMode(canvas.dc, fillMode);
    if (figure.counts.empty())
        Polygon(canvas.dc, figure.points.data(), static_cast<int>(figure.points.size()));
    else
        PolyPolygon(canvas.dc, figure.points.data(), figure.counts.data(),
                    static_cast<int>(figure.counts.size()));
    // A pen or brush must be out of the device context before it is deleted, so the previous
    // objects go back first.
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    std::string pixels;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const COLORREF c = GetPixel(canvas.dc, x, y);
            // Where outline and fill overlapped under R2_MERGEPEN, red over blue would combine to
            // RGB(255, 0, 255) and show as '?'. In the one-colour look the pen test comes first,
            // so its fill reads 'p' too.
            pixels += c == 0 ? '.' : (c == look.penColour ? 'p' : (c == look.brushColour ? 'b' : '?'));
        }
        pixels += '\n';
    }
    return pixels;
}

TEST(SolidPolygon, WrittenStraightOutItGivesThePixelsOfTheRegionWay) {
    // The star and the nested figures tell the fill modes apart. Square and triangle run the same
    // way round, so WINDING fills the triangle and ALTERNATE leaves it as a hole.
    const std::vector<Figure> figures = {
        {"up arrow", {{5, 14}, {10, 4}, {15, 14}}, {}},
        {"down arrow", {{5, 4}, {15, 4}, {10, 14}}, {}},
        {"arrow with a stem", {{10, 2}, {16, 9}, {12, 9}, {12, 18}, {8, 18}, {8, 9}, {4, 9}}, {}},
        {"square", {{3, 3}, {20, 3}, {20, 20}, {3, 20}}, {}},
        {"star", {{20, 1}, {32, 38}, {1, 14}, {39, 14}, {8, 38}}, {}},
        {"line", {{2, 2}, {30, 12}}, {}},
        {"points off the surface", {{-10, -5}, {50, 10}, {20, 60}}, {}},
        {"two figures", {{2, 2}, {12, 2}, {7, 12}, {20, 20}, {35, 25}, {22, 36}}, {3, 3}},
        {"a figure inside another",
         {{2, 2}, {37, 2}, {37, 37}, {2, 37}, {10, 10}, {28, 10}, {19, 30}},
         {4, 3}},
    };
    const std::vector<Look> looks = {
        {"outlined", true, true, RGB(255, 0, 0), RGB(0, 0, 255)},
        {"one colour", true, true, RGB(0, 200, 0), RGB(0, 200, 0)},
        {"no pen", false, true, RGB(255, 0, 0), RGB(0, 0, 255)},
        {"no brush", true, false, RGB(255, 0, 0), RGB(0, 0, 255)},
    };
    const std::vector<Clip> clips = {
        {"none", {}},
        {"one rectangle", {{4, 6, 25, 30}}},
        {"two columns", {{0, 0, 8, kSize}, {17, 0, 26, kSize}}},
        {"nothing", {{0, 0, 0, 0}}},
    };
    // 9 figures, 4 looks, 4 clips, 2 fill modes and 2 origins make 576 comparisons.
    for (const Figure& figure : figures)
        for (const Look& look : looks)
            for (const Clip& clip : clips)
                for (int fillMode : {ALTERNATE, WINDING})
                    for (POINT origin : {POINT{0, 0}, POINT{3, -2}}) {
                        const std::string straight =
                            DrawnWith(figure, look, clip, R2_COPYPEN, fillMode, origin);
                        const std::string regions =
                            DrawnWith(figure, look, clip, R2_MERGEPEN, fillMode, origin);
                        // Two blank pictures would also be equal, so some ink is demanded where it
                        // is certain: unclipped and with a pen. Without a pen the two-point line
                        // encloses no area to fill.
                        if (clip.rects.empty() && look.pen) {
                            EXPECT_NE(straight.find_first_not_of(".\n"), std::string::npos) << figure.name;
                        }
                        EXPECT_EQ(straight, regions)
                            << figure.name << ", " << look.name << ", clip " << clip.name << ", fill mode "
                            << fillMode << ", origin " << origin.x;
                    }
}

} // namespace
