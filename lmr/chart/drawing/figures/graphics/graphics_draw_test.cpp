/*
 * Draws the primitives of CGraphics through a CUOLinear onto small white canvases and checks the
 * pixels that come out. The fixture binds a shared canvas before each test; tests that need a
 * fresh surface bind another with BeginDraw, and several bind the shared one again afterwards.
 * Expected values come from exact pixel pictures, from the bounding box of the ink, or, for dotted
 * lines, from a second canvas painted with one plain call per dot. Extreme coordinates, clip
 * regions and moved origins are covered as well.
 */
#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"

#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

namespace {

// InkBox and IsPaper tell drawn pixels from this background, so a primitive drawing in white would
// go unnoticed.
constexpr COLORREF kDrawPaper = RGB(255, 255, 255);
constexpr COLORREF kDrawInk = RGB(0, 0, 0);

} // namespace

// Gives each test a 200 by 100 canvas with the draw rectangle over all of it. No axis margins are
// set here, and the tests rely on the plot's top row being 0.
class GraphicsDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        graphics.SetDrawRect(CRect(0, 0, 200, 100));
        graphics.BeginDraw(&paper.dc);
    }
    void TearDown() override { graphics.EndDraw(); }

    // Declared before graphics and therefore destroyed after it, so the canvas outlives the object
    // that draws on it.
    ChartCanvas paper{200, 100, kDrawPaper};
    CUOLinear graphics;
};

TEST_F(GraphicsDrawTest, FrameInsetShrinksTheOutline) {
    graphics.AddStyle(CGraphics::kDrawFrame);
    graphics.DrawFrame(FindChartColor("图形边框线"), 3);
    // The outline runs from 3 to 200 - 3 = 197 and from 3 to 97. The right and bottom of an ink
    // box lie one past the last pixel, hence 198 and 98.
    EXPECT_EQ(CRect(3, 3, 198, 98), paper.InkBox());
}

TEST_F(GraphicsDrawTest, TextAnchorsPlaceTheTextAroundThePoint) {
    CFont* font = CGraphics::GetFont(5);
    ASSERT_NE(nullptr, font);
    // The font used for measuring must be the one used for drawing, since DrawTextEx measures with
    // whatever font the context holds; the loop selects it into every new canvas for the same
    // reason.
    paper.dc.SelectObject(font);
    SIZE size{};
    GetTextExtentPoint32(paper.dc, "88", 2, &size);
    const struct {
        int h, v;
        int left, top;
    } cases[] = {
        {CGraphics::kAlignLeft, CGraphics::kAlignTop, 100, 50},
        {CGraphics::kAlignRight, CGraphics::kAlignBottom, 100 - size.cx, 50 - size.cy},
        {CGraphics::kAlignCentre, CGraphics::kAlignMiddle, 100 - size.cx / 2, 50 - size.cy / 2},
    };
    for (const auto& c : cases) {
        // A new canvas per case keeps the ink of one anchor out of the box measured for the next.
        ChartCanvas text(200, 100, kDrawPaper);
        text.dc.SelectObject(font);
        graphics.BeginDraw(&text.dc);
        graphics.SetTextAlign(c.h, c.v);
        graphics.DrawTextEx(100, 50, "88", CGraphics::kPlainText);
        graphics.EndDraw();
        const CRect ink = text.InkBox();
        ASSERT_FALSE(ink.IsRectEmpty()) << c.h;
        // The glyphs lie inside the text's cell, whose corner the anchor moved.
        EXPECT_GE(ink.left, c.left) << c.h;
        EXPECT_GE(ink.top, c.top) << c.h;
        EXPECT_LE(ink.right, c.left + size.cx) << c.h;
        EXPECT_LE(ink.bottom, c.top + size.cy) << c.h;
        // The ink must also begin in the left half of the cell, so a text pushed too far right
        // fails even while it still ends inside.
        EXPECT_LT(ink.left, c.left + size.cx / 2) << c.h;
    }
    // The loop left graphics unbound; the box is checked on the shared canvas, which still has the
    // measuring font selected.
    graphics.BeginDraw(&paper.dc);
    graphics.SetTextAlign(CGraphics::kAlignLeft, CGraphics::kAlignTop);
    graphics.DrawTextEx(20, 20, "88", CGraphics::kBoxedText);
    // The box runs from the corner to (corner + width, corner + height - 3) in the frame colour.
    EXPECT_EQ(RGB(200, 0, 0), paper.At(20, 20));
    // The far corner is inked because the box is a polyline that includes its right and bottom
    // coordinates.
    EXPECT_EQ(RGB(200, 0, 0), paper.At(20 + size.cx, 20 + size.cy - 3));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(20, 20 + size.cy - 3));
    EXPECT_NE(RGB(200, 0, 0), paper.At(20, 20 + size.cy - 2));
}

TEST_F(GraphicsDrawTest, LinesSolidStyledAndDotted) {
    ColorProperty* frame = FindChartColor("图形边框线");
    // Dots fall on 10, 13, 16 and 19. The end, 20, is left out, so the eleventh column stays
    // blank.
    graphics.DrawLine(10, 10, 20, 10, 3, frame);
    EXPECT_EQ(platform::testing::Rows({"#..#..#..#."}), paper.Ink(CRect(10, 10, 21, 11)));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(13, 10));
    // A dotted diagonal is a row of pixels down the first column.
    graphics.DrawLine(30, 10, 40, 14, 2, frame);
    // Dots at y 10 and 12 only: 14 is the excluded end, and the x of the second point has no
    // effect.
    EXPECT_EQ(platform::testing::Rows({"#.", "..", "#.", "..", ".."}), paper.Ink(CRect(30, 10, 32, 15)));
    // Dots need a colour.
    graphics.DrawLine(10, 30, 20, 30, 2, nullptr);
    EXPECT_EQ(platform::testing::Rows({"..........."}), paper.Ink(CRect(10, 30, 21, 31)));

    graphics.DrawLine(10, 40, 20, 40, 0, frame);
    EXPECT_EQ(RGB(200, 0, 0), paper.At(15, 40));
    // A pen of a colour used nowhere else shows that a null entry draws with whatever pen is
    // selected.
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* old = paper.dc.SelectObject(&pen);
    graphics.DrawLine(10, 50, 20, 50, 0, nullptr);
    EXPECT_EQ(RGB(1, 2, 3), paper.At(15, 50));
    graphics.DrawLine(10, 60, 20, 60, 0, frame);
    // The entry's pen is put back afterwards.
    EXPECT_EQ(&pen, paper.dc.GetCurrentPen());
    // The local pen has to leave the context before it is destroyed at the end of the test.
    paper.dc.SelectObject(old);

    graphics.DrawDottedLine(50, 70, 50, 80, 5, RGB(7, 8, 9));
    EXPECT_EQ(RGB(7, 8, 9), paper.At(50, 70));
    EXPECT_EQ(RGB(7, 8, 9), paper.At(50, 75));
    // Two below a dot with step 5: the gaps keep the paper colour.
    EXPECT_EQ(kDrawPaper, paper.At(50, 72));
    graphics.DrawColorLine(60, 90, 80, 90, 1, PS_SOLID);
    EXPECT_EQ(RGB(100, 50, 0), paper.At(70, 90));
}

// The dots of a dotted line are the pixels that one SetPixelV per dot, every step from the lower
// end to the upper one (left out), gives: whatever the order of the ends, the clipping (one
// rectangle or several) and the DC's origin, and however far the line runs past the surface.
TEST_F(GraphicsDrawTest, DottedLinesSetThePixelsOfOneSetPixelPerDot) {
    ColorProperty* dotted = FindChartColor("图形边框线");
    const COLORREF dot = dotted->colour;
    // Each case is one line with its clip rectangles and origin. In the longest, the start at
    // -20003 with step 3 puts the first visible dot at 1, so the result shows whether skipping
    // ahead keeps the phase. In the last, an origin of 25 puts logical x -20 at device x 5, which
    // makes negative coordinates visible.
    const struct {
        const char* name;
        int x1, y1, x2, y2, step;
        std::vector<RECT> clip; // none: the whole surface
        POINT origin;
    } cases[] = {
        {"a row", 3, 10, 190, 10, 3, {}, {0, 0}},
        {"a row drawn right to left", 190, 20, 3, 20, 4, {}, {0, 0}},
        {"a column", 50, 2, 50, 97, 2, {}, {0, 0}},
        {"a slanted line runs down the first column", 60, 5, 90, 80, 3, {}, {0, 0}},
        {"clipped to one rectangle", 0, 30, 200, 30, 3, {{17, 0, 121, 100}}, {0, 0}},
        {"clipped to two rectangles", 0, 40, 200, 40, 2, {{5, 0, 40, 100}, {71, 0, 150, 100}}, {0, 0}},
        {"a clipped column", 120, 0, 120, 100, 3, {{0, 7, 200, 30}, {0, 51, 200, 93}}, {0, 0}},
        {"far longer than the surface", -20003, 50, 20000, 50, 3, {}, {0, 0}},
        {"a moved origin", -20, 60, 150, 60, 4, {}, {25, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartCanvas drawn(200, 100, kDrawPaper), expected(200, 100, kDrawPaper);
        // Both canvases get the same clip and origin, so only the way the dots are set can differ.
        for (ChartCanvas* canvas : {&drawn, &expected}) {
            if (!c.clip.empty()) {
                // Starts as an empty region and gathers the rectangles by union. SelectClipRgn
                // works on a copy, so the region can be deleted right after it is selected.
                HRGN clip = CreateRectRgn(0, 0, 0, 0);
                for (const RECT& r : c.clip) {
                    HRGN part = CreateRectRgnIndirect(&r);
                    CombineRgn(clip, clip, part, RGN_OR);
                    DeleteObject(part);
                }
                SelectClipRgn(canvas->dc, clip);
                DeleteObject(clip);
            }
            // The clip was given in device units and does not move with the origin, while the
            // line's coordinates do.
            SetViewportOrgEx(canvas->dc, c.origin.x, c.origin.y, nullptr);
        }
        graphics.BeginDraw(&drawn.dc);
        graphics.DrawLine(c.x1, c.y1, c.x2, c.y2, static_cast<BYTE>(c.step), dotted);
        graphics.EndDraw();
        const bool alongX = c.y1 == c.y2;
        const int from = alongX ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
        const int to = alongX ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
        // The plain reference: every dot from the lower end, none skipped, with the clipping left
        // to GDI.
        for (int at = from; at < to; at += c.step)
            SetPixelV(expected.dc, alongX ? at : c.x1, alongX ? c.y1 : at, dot);
        // Clip and origin are reset before reading, so that the pixels are compared over the whole
        // surface in device coordinates.
        for (ChartCanvas* canvas : {&drawn, &expected}) {
            SelectClipRgn(canvas->dc, nullptr);
            SetViewportOrgEx(canvas->dc, 0, 0, nullptr);
        }
        // Two blank canvases would be equal too; this makes sure that the case draws something.
        ASSERT_GT(expected.CountColour(dot), 0);
        EXPECT_EQ(expected.Ink(CRect(0, 0, 200, 100)), drawn.Ink(CRect(0, 0, 200, 100)));
        // The count adds the colour to the comparison of the ink pictures: the dots must have
        // exactly the entry's colour.
        EXPECT_EQ(expected.CountColour(dot), drawn.CountColour(dot));
    }
    // The loop ended the drawing; this binds the shared canvas again for the EndDraw in TearDown.
    graphics.BeginDraw(&paper.dc);
}

// Compares whole 7 by 7 pictures, because the shapes differ in which border pixels they include.
// The plus lacks the last pixel of each arm, as LineTo leaves it out. The outlined square of size
// 1 is 3 pixels wide, the filled one only 2. The value 3 stands for a shape that does not exist
// and must leave the paper blank.
TEST_F(GraphicsDrawTest, MarkerShapes) {
    CPen pen(PS_SOLID, 1, kDrawInk);
    CBrush brush(kDrawInk);
    const struct {
        int shape;
        const char* name;
        std::string picture;
    } cases[] = {
        {1, "plus",
         platform::testing::Rows(
             {".......", "...#...", "...#...", ".####..", "...#...", ".......", "......."})},
        {64, "square",
         platform::testing::Rows(
             {".......", ".......", "..###..", "..#.#..", "..###..", ".......", "......."})},
        {1024, "filled square",
         platform::testing::Rows(
             {".......", ".......", "..##...", "..##...", ".......", ".......", "......."})},
        {32, "diamond",
         platform::testing::Rows(
             {".......", "...#...", "..#.#..", ".#...#.", "..#.#..", "...#...", "......."})},
        {4096, "filled downward triangle",
         platform::testing::Rows(
             {".......", ".#####.", "..###..", "..###..", "...#...", ".......", "......."})},
        {3, "none",
         platform::testing::Rows(
             {".......", ".......", ".......", ".......", ".......", ".......", "......."})},
    };
    for (const auto& c : cases) {
        ChartCanvas marks(7, 7, kDrawPaper);
        marks.dc.SelectObject(&pen);
        marks.dc.SelectObject(&brush);
        graphics.BeginDraw(&marks.dc);
        // The two squares are drawn with size 1, the others with 2. For the triangle, size 2 gives
        // offsets of 1 below and 2 above the point, hence four rows.
        graphics.DrawMarker(3, 3, c.shape, c.shape == 64 || c.shape == 1024 ? 1 : 2, CString());
        graphics.EndDraw();
        EXPECT_EQ(c.picture, marks.Ink(CRect(0, 0, 7, 7))) << c.name;
        // Pen and brush outlive each canvas, so they are taken out of its context before the
        // canvas goes and they are selected into the next.
        marks.dc.SelectStockObject(BLACK_PEN);
        marks.dc.SelectStockObject(WHITE_BRUSH);
    }
}

TEST_F(GraphicsDrawTest, CircleMarkerIgnoresItsSizeAndInvertedSquareFlipsPixels) {
    ChartCanvas small(20, 20, kDrawPaper);
    ChartCanvas large(20, 20, kDrawPaper);
    graphics.BeginDraw(&small.dc);
    graphics.DrawMarker(10, 10, 8, 1, CString());
    graphics.BeginDraw(&large.dc);
    graphics.DrawMarker(10, 10, 8, 9, CString());
    EXPECT_EQ(small.Ink(CRect(0, 0, 20, 20)), large.Ink(CRect(0, 0, 20, 20)));
    // The fixed radius 2 around 10 inks the pixels 8 to 11, whether the size passed is 1 or 9.
    EXPECT_EQ(CRect(8, 8, 12, 12), small.InkBox());

    graphics.BeginDraw(&paper.dc);
    // Size 4 covers 48 to 51 in both directions: it starts at 50 - 4 / 2 and is 4 wide, so 52 is
    // already outside. White inverts to black.
    graphics.DrawMarker(50, 50, 2048, 4, CString());
    EXPECT_EQ(RGB(0, 0, 0), paper.At(48, 48));
    EXPECT_EQ(RGB(0, 0, 0), paper.At(51, 51));
    EXPECT_EQ(kDrawPaper, paper.At(52, 52));
    // The second pass inverts the same pixels back, and no ink remains.
    graphics.DrawMarker(50, 50, 2048, 4, CString());
    EXPECT_EQ(CRect(), paper.InkBox());
}

TEST_F(GraphicsDrawTest, CaptionUnitTextAndShadedFillStayInTheirAreas) {
    // An object of its own, because this test needs axis areas. The margins 66, 0, 50 and 20 leave
    // a plot from x 66 to 150 and y 0 to 80 on the 200 by 100 surface.
    CUOLinear axes;
    axes.AddStyle(CGraphics::kBottomArea);
    axes.SetAxisMargins(66, 0, 50, 20);
    axes.SetDrawRect(CRect(0, 0, 200, 100));
    axes.BeginDraw(&paper.dc);
    axes.DrawAxisCaption("时间", CGraphics::kAlignRight);
    const CRect caption = paper.InkBox();
    ASSERT_FALSE(caption.IsRectEmpty());
    // Right-anchored 8 px inside the plot's right edge, centred in the bottom axis area.
    EXPECT_LE(caption.right, 150 - 8);
    // The bottom area spans y 80 to 100, and the caption is centred on 80 + 20 / 2 + 1 = 91.
    EXPECT_GE(caption.top, 80);
    EXPECT_LE(caption.bottom, 100);

    ChartCanvas unit(200, 100, kDrawPaper);
    axes.BeginDraw(&unit.dc);
    axes.DrawUnitText("万股", 1);
    const CRect cell = unit.InkBox();
    ASSERT_FALSE(cell.IsRectEmpty());
    // Inside the left axis area, in the lowest grid row.
    EXPECT_GE(cell.left, 8);
    EXPECT_LE(cell.right, 66 - 4);
    // The lowest row is 8 px high here. The cell starts at its top, y 72, and DrawText cuts off
    // what does not fit, so even a tall font stays within these bounds.
    EXPECT_GE(cell.top, 80 - 8);
    EXPECT_LE(cell.bottom, 80);

    ChartCanvas shaded(200, 100, kDrawPaper);
    axes.BeginDraw(&shaded.dc);
    ColorProperty colour(RGB(0, 0, 255), 1, 0);
    axes.FillShaded(20, 20, 40, 60, &colour, 0x8);
    // The shaded fill reaches every edge of its rectangle and leaves out the right and bottom
    // coordinates.
    EXPECT_EQ(CRect(20, 20, 40, 60), shaded.InkBox());
    axes.EndDraw();
}

TEST(GraphicsLineStyleTest, CopyTakesEveryField) {
    // Every field gets a value of its own, so a field that was missed or swapped shows up.
    ColorProperty from(12, RGB(1, 2, 3), 2, PS_DOT, "线");
    from.flag = 5;
    from.extraWord = 9;
    ColorProperty to;
    CGraphics::CopyLineStyle(&to, &from);
    EXPECT_EQ(12, to.id);
    EXPECT_EQ(RGB(1, 2, 3), to.colour);
    EXPECT_EQ(2, to.width);
    EXPECT_EQ(PS_DOT, to.penStyle);
    EXPECT_EQ(CString("线"), to.name);
    EXPECT_EQ(5, to.flag);
    EXPECT_EQ(9, to.extraWord);
    // A null source leaves the target as it was.
    CGraphics::CopyLineStyle(&to, nullptr);
    EXPECT_EQ(12, to.id);
}

TEST_F(GraphicsDrawTest, LinesAndMarkersFarBeyondTheSurface) {
    ColorProperty* frame = FindChartColor("图形边框线");
    // The dots keep their places: every third pixel counted from the far-away start.
    graphics.DrawLine(-2000000000, 10, 2000000000, 10, 3, frame);
    // The first visible dot is at -2000000000 + 2000000001 = 1, and every third pixel from there
    // reaches 199.
    EXPECT_EQ(RGB(200, 0, 0), paper.At(1, 10));
    EXPECT_TRUE(paper.IsPaper(2, 10));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(199, 10));
    // The span of 4294967294 exceeds int, and step 1 would mean billions of dots if the line were
    // not cut to the clip box first.
    graphics.DrawLine(5, -2147483647, 5, 2147483647, 1, frame);
    EXPECT_EQ(RGB(200, 0, 0), paper.At(5, 0));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(5, 99));
    // Nothing is compared after these calls: they exercise the clamp of the size to 32768 in
    // either direction, without which the corner sums would overflow.
    graphics.DrawMarker(50, 50, 256, 2147483647, CString());
    graphics.DrawMarker(50, 50, 4, -2147483647, CString());
}

TEST_F(GraphicsDrawTest, IconMarkerDrawsFromTheChartIconsOnceLoaded) {
    graphics.DrawMarker(60, 50, 8192, 1, CString());
    // Without loaded icons the marker draws nothing.
    EXPECT_EQ(CRect(), paper.InkBox());

    ScopedChartIcons shown;
    CImageListEx& icons = shown.List();
    // 57 images make 56, the index DrawMarker uses for this shape, the last valid one.
    ASSERT_TRUE(icons.Create(4, 4, ILC_COLOR32, 57, 1));
    ASSERT_TRUE(icons.SetImageCount(57));
    // 32-bit bitmap pixels hold red in the third byte, while a COLORREF holds it in the lowest;
    // both spellings here mean the same red.
    const DWORD red[16] = {0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000,
                           0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000,
                           0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000};
    CBitmap picture;
    ASSERT_TRUE(picture.CreateBitmap(4, 4, 1, 32, red));
    ASSERT_TRUE(icons.Replace(56, &picture, nullptr));
    // At 12 pixels left of the point, on the plot's top row.
    graphics.DrawMarker(80, 50, 8192, 1, CString());
    // x runs from 80 - 12 = 68 for the icon's 4 pixels; y is 0, the plot's top, although the point
    // lies at 50.
    EXPECT_EQ(CRect(68, 0, 72, 4), paper.InkBox());
    EXPECT_EQ(RGB(255, 0, 0), paper.At(68, 0));
}
