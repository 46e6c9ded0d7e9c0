/*
 * Exercises device context state and regions through the GDI calls themselves, checking return
 * values and, where drawing matters, the pixels on a small Canvas. In its pictures # is a pixel
 * painted black and . one left alone. Fill paints through whatever clip and mapping the DC has at
 * that moment, so the picture shows what the state did. Stock objects are shared by the whole
 * process, which is why the test that counts created objects first makes and deletes a DC.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_test_canvas.h"

using platform::testing::Canvas;
using platform::testing::Rows;

namespace {

void Fill(HDC dc, RECT r) {
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST(DcState, ClipRectanglesLimitDrawingAndRestoreDcRemovesThem) {
    Canvas c(6, 4);
    const int level = SaveDC(c.dc);
    // Right and bottom edges are exclusive: this leaves columns 1 to 4 of rows 1 and 2.
    EXPECT_EQ(IntersectClipRect(c.dc, 1, 1, 5, 3), SIMPLEREGION);
    // Cuts columns 2 and 3 out of row 1 only. The outer bounds stay 1, 1, 5, 3, but the area is no
    // longer one rectangle.
    EXPECT_EQ(ExcludeClipRect(c.dc, 2, 1, 4, 2), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.bottom, 3);
    Fill(c.dc, {0, 0, 6, 4});
    EXPECT_EQ(c.Picture(), Rows({"......", ".#..#.", ".####.", "......"}));
    EXPECT_TRUE(RestoreDC(c.dc, level));
    Fill(c.dc, {0, 0, 6, 4});
    EXPECT_EQ(c.Picture(), Rows({"######", "######", "######", "######"}));
    // The restore above used up the only saved level, so -1 works out to level 0 and is refused.
    EXPECT_FALSE(RestoreDC(c.dc, -1));
}

TEST(DcState, RectVisibleAsksWhetherTheRectangleMeetsAnyPartOfTheClip) {
    Canvas c(40, 10);
    // Two columns apart, as two flashing columns of a grid leave the update region.
    IntersectClipRect(c.dc, 0, 0, 30, 10);
    ExcludeClipRect(c.dc, 10, 0, 20, 10);
    struct Case {
        RECT rect;
        POINT origin;
        BOOL visible;
    } cases[] = {
        {{2, 2, 5, 5}, {0, 0}, TRUE},     // inside the first column
        {{12, 0, 18, 10}, {0, 0}, FALSE}, // between the columns, inside their bounding box
        {{8, 0, 12, 10}, {0, 0}, TRUE},   // over the first column's edge
        {{30, 0, 40, 10}, {0, 0}, FALSE}, // right of both
        {{22, 3, 22, 8}, {0, 0}, FALSE},  // empty
        // With the viewport moved 8 right, logical x is device x + 8.
        {{13, 0, 20, 10}, {8, 0}, TRUE}, // device 21..28: the second column
        {{3, 0, 12, 10}, {8, 0}, FALSE}, // device 11..20: the gap
        {{1, 0, 3, 10}, {8, 0}, TRUE},   // device 9..11: the first column's last pixel
    };
    for (const Case& k : cases) {
        // The clip stays in device pixels, so moving the viewport origin shifts only the rectangle
        // being asked about. The origin is set for each case and so doesn't carry over from the
        // last.
        SetViewportOrgEx(c.dc, k.origin.x, k.origin.y, nullptr);
        EXPECT_EQ(RectVisible(c.dc, &k.rect), k.visible)
            << k.rect.left << ".." << k.rect.right << " at " << k.origin.x;
    }
    EXPECT_FALSE(RectVisible(c.dc, nullptr));
}

TEST(DcState, SaveAndRestoreBringBackObjectsColoursAndModes) {
    Canvas c(2, 2);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SetROP2(c.dc, R2_XORPEN);
    EXPECT_EQ(SaveDC(c.dc), 1);
    HGDIOBJ before = SelectObject(c.dc, red);
    SetTextColor(c.dc, RGB(1, 1, 1));
    SetROP2(c.dc, R2_NOT);
    EXPECT_EQ(SaveDC(c.dc), 2);
    // Changed after the second save, so it is in neither saved level; only the restore brings
    // MM_TEXT back.
    SetMapMode(c.dc, MM_ANISOTROPIC);
    EXPECT_TRUE(RestoreDC(c.dc, 1)); // both levels go
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), before);
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetROP2(c.dc), R2_XORPEN);
    EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
    // Level 1 was consumed along with level 2, so the same number no longer names a save.
    EXPECT_FALSE(RestoreDC(c.dc, 1));
    DeleteObject(red);
}

TEST(DcState, SelectObjectReturnsThePreviousObject) {
    Canvas c(2, 2);
    HBRUSH a = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH b = CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ stock = SelectObject(c.dc, a);
    EXPECT_EQ(stock, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(c.dc, b), a);
    // Putting the stock brush back leaves neither `a` nor `b` selected before they are deleted.
    EXPECT_EQ(SelectObject(c.dc, stock), b);
    EXPECT_EQ(SelectObject(c.dc, reinterpret_cast<HGDIOBJ>(99999)), nullptr);
    // A deleted brush is gone from the table; stock objects survive DeleteObject.
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_EQ(GetObjectType(a), 0u);
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    DeleteObject(b);
}

TEST(DcState, MemoryDcStartsWithAOnePixelMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 1);
    HBITMAP colour = CreateBitmap(5, 3, 1, 32, nullptr);
    HGDIOBJ original = SelectObject(dc, colour);
    // Stops the test here, since the steps below select this bitmap back.
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 5);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(SelectObject(dc, original), colour);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1);
    DeleteDC(dc);
    DeleteObject(colour);
}

// The one-pixel bitmap is one stock object for every memory DC: a DC painted through and deleted
// leaves no object behind however often it is made (a window that paints through one each time,
// the scrolling news bar say, grew the table without end).
TEST(DcState, EveryMemoryDcStartsWithTheOneStockOnePixelBitmap) {
    // The stock objects a DC starts with are made by the process's first DC.
    DeleteDC(CreateCompatibleDC(nullptr));
    // Counts objects ever made, so deleting doesn't lower it. The loop should add 101: the colour
    // bitmap and 100 DCs. One new bitmap per DC would make it 201.
    const unsigned long long before = platform::GdiObjectsCreated();
    HBITMAP colour = CreateBitmap(5, 3, 1, 32, nullptr);
    HGDIOBJ first = nullptr;
    for (int i = 0; i < 100; ++i) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ original = SelectObject(dc, colour);
        if (first == nullptr)
            first = original;
        EXPECT_EQ(original, first) << i;
        SelectObject(dc, original);
        DeleteDC(dc);
    }
    // A DC and its pen, brush and font lookups make no objects of their own past the DC.
    EXPECT_EQ(platform::GdiObjectsCreated() - before, 1u + 100u);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP)) << "a stock object survives DeleteObject";
    DeleteObject(colour);
}

TEST(DcState, MappingBetweenLogicalAndDevicePoints) {
    Canvas c(4, 4);
    // Must come before the extents, which are ignored while the DC is in MM_TEXT.
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowOrgEx(c.dc, 100, 50, nullptr);
    SetWindowExtEx(c.dc, 1000, 200, nullptr);
    SetViewportOrgEx(c.dc, 10, 20, nullptr);
    SetViewportExtEx(c.dc, 100, -100, nullptr);
    struct Case {
        POINT logical, device;
    };
    // Device x is (x - 100) * 100 / 1000 + 10 and device y is (y - 50) * -100 / 200 + 20. For
    // (120, 52) that gives 2 + 10 = 12 and -1 + 20 = 19.
    const Case cases[] = {
        {{100, 50}, {10, 20}}, {{1100, 250}, {110, -80}}, {{0, 0}, {0, 45}}, {{120, 52}, {12, 19}}};
    for (const auto& k : cases) {
        POINT p = k.logical;
        LPtoDP(c.dc, &p, 1);
        EXPECT_EQ(p.x, k.device.x);
        EXPECT_EQ(p.y, k.device.y);
    }
    POINT back = {110, -80};
    DPtoLP(c.dc, &back, 1);
    EXPECT_EQ(back.x, 1100);
    EXPECT_EQ(back.y, 250);
    // Extents do not apply in MM_TEXT, only origins.
    SetMapMode(c.dc, MM_TEXT);
    // Only the origins count now: 115 - 100 + 10 = 25 and 51 - 50 + 20 = 21.
    POINT p{115, 51};
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 25);
    EXPECT_EQ(p.y, 21);
}

TEST(DcState, SelectClipRgnTakesACopyInDevicePixels) {
    Canvas c(5, 3);
    HRGN rgn = CreateRectRgn(1, 0, 3, 2);
    // Were the region taken in logical units, this origin would move it to columns 2 and 3; the
    // picture shows columns 1 and 2.
    SetViewportOrgEx(c.dc, 1, 0, nullptr);
    EXPECT_EQ(SelectClipRgn(c.dc, rgn), SIMPLEREGION);
    // Enlarging the region after selecting it must not widen the clip.
    SetRectRgn(rgn, 0, 0, 5, 3);
    // Logical -1 is device 0 under the shifted origin, so the fill covers the full canvas and the
    // clip alone shapes the picture.
    Fill(c.dc, {-1, 0, 5, 3});
    SetViewportOrgEx(c.dc, 0, 0, nullptr);
    EXPECT_EQ(c.Picture(), Rows({".##..", ".##..", "....."}));
    EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
    DeleteObject(rgn);
}

TEST(Regions, CombineModes) {
    struct Case {
        int mode;
        int complexity;
        std::vector<POINT> inside, outside;
    };
    // The squares overlap from 4 to 6 on both axes. (5, 5) lies in both, (1, 1) and (8, 8) in one
    // each, (8, 1) in neither, and (9, 9) on the second square's excluded corner.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {{5, 5}}, {{1, 1}, {8, 8}}},
        {RGN_OR, COMPLEXREGION, {{1, 1}, {5, 5}, {8, 8}}, {{8, 1}, {9, 9}}},
        {RGN_XOR, COMPLEXREGION, {{1, 1}, {8, 8}}, {{5, 5}}},
        {RGN_DIFF, COMPLEXREGION, {{1, 1}}, {{5, 5}, {8, 8}}},
    };
    for (const auto& k : cases) {
        // `out` starts as an empty region because CombineRgn writes into an existing one.
        HRGN a = CreateRectRgn(0, 0, 6, 6), b = CreateRectRgn(4, 4, 9, 9), out = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(out, a, b, k.mode), k.complexity) << k.mode;
        for (POINT p : k.inside)
            EXPECT_TRUE(PtInRegion(out, p.x, p.y)) << k.mode << " " << p.x << "," << p.y;
        for (POINT p : k.outside)
            EXPECT_FALSE(PtInRegion(out, p.x, p.y)) << k.mode << " " << p.x << "," << p.y;
        for (HRGN r : {a, b, out})
            DeleteObject(r);
    }
}

TEST(Regions, ShapesAndFills) {
    HRGN poly;
    {
        const POINT tri[] = {{0, 0}, {4, 0}, {0, 4}};
        poly = CreatePolygonRgn(tri, 3, ALTERNATE);
    }
    RECT box;
    EXPECT_EQ(GetRgnBox(poly, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 4);
    HRGN same = CreateRectRgn(0, 0, 4, 4);
    const POINT square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    HRGN fromPolygon = CreatePolygonRgn(square, 4, WINDING);
    // Equality is about the area covered, not how a region was made.
    EXPECT_TRUE(EqualRgn(same, fromPolygon));
    HRGN ellipse = CreateEllipticRgn(0, 0, 8, 6);
    EXPECT_TRUE(PtInRegion(ellipse, 0, 2));
    EXPECT_TRUE(PtInRegion(ellipse, 7, 3));
    EXPECT_FALSE(PtInRegion(ellipse, 0, 0));
    // x = 8 is the excluded right edge of the bounds.
    EXPECT_FALSE(PtInRegion(ellipse, 8, 3));

    Canvas c(5, 5);
    FrameRgn(c.dc, same, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    EXPECT_EQ(c.Picture(), Rows({"####.", "#..#.", "#..#.", "####.", "....."}));
    FillRgn(c.dc, poly, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // On row 2 the triangle covers columns 0 and 1, and column 3 comes from the frame drawn
    // before, so column 2 stays open.
    EXPECT_EQ(c.Picture(), Rows({"####.", "####.", "##.#.", "####.", "....."}));
    for (HRGN r : {poly, same, fromPolygon, ellipse})
        DeleteObject(r);
}

} // namespace
