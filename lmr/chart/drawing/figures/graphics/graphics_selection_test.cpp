/*
 * Checks selection, hit tests, value tips, icon placement and missing-value rules on a linear
 * coordinate system. Most tests share a 200 by 200 plot at the origin, so expected pixels can be
 * worked out by hand. The last test draws onto a canvas and reads pixels back, which ties the
 * computed icon centre to what appears on screen.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/chart_icons_test_support.h"

#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A plot from (0,0) to (200,200) without axis areas.
void SetUpSelectionGraphics(CUOLinear& graphics) {
    // Without axis areas or margins the plot fills the draw rectangle, so plot offsets and device
    // pixels coincide.
    graphics.RemoveStyle(CGraphics::kLeftArea | CGraphics::kTopArea | CGraphics::kRightArea |
                         CGraphics::kBottomArea);
    graphics.SetAxisMargins(0, 0, 0, 0);
    graphics.SetLogicalRange(0, 0, 200, 200);
    graphics.SetDrawRect(CRect(0, 0, 200, 200));
}

} // namespace

TEST(GraphicsSelectionTest, KindZeroSelectsExclusivelyWithinThePane) {
    CUOLinear a;
    CUOLinear b;
    CUOLinear c;
    std::vector<CGraphics*> pane{&a, &b, &c};
    // Each figure needs the list, since SetSelectRect finds the others to deselect through it.
    for (CGraphics* g : pane)
        g->SetFigureList(&pane);
    b.SetSelectRect(1, 1, 50, 15, &b, 0);
    c.SetSelectRect(1, 1, 50, 15, &c, 0);
    EXPECT_TRUE(c.HasStyle(CGraphics::kSelectionShown));
    EXPECT_FALSE(b.HasStyle(CGraphics::kSelectionShown));
    EXPECT_TRUE(b.GetSelectRect().IsRectEmpty());
    // The mark has the shared indent's width, 0.
    EXPECT_EQ(CRect(1, 1, 1, 15), c.GetSelectMarkRect());
    // Losing the style alone makes the mark empty, whatever the indent is.
    EXPECT_TRUE(b.GetSelectMarkRect().IsRectEmpty());
    // Even an empty selection deselects the rest of the pane, so c loses its mark.
    a.SetSelectRect(0, 0, 0, 0, &a, 0);
    EXPECT_FALSE(a.HasStyle(CGraphics::kSelectionShown)) << "an empty selection is stored unshown";
    EXPECT_FALSE(c.HasStyle(CGraphics::kSelectionShown));
    // Kind 1 moves only a current selection; kind 2 does nothing; kind 3 only stores.
    b.SetSelectRect(5, 5, 9, 9, &b, 1);
    // The selection of c had emptied b's rectangle, so kind 1 found nothing to move.
    EXPECT_TRUE(b.GetSelectRect().IsRectEmpty());
    b.SetSelectRect(5, 5, 9, 9, &b, 3);
    EXPECT_EQ(CRect(5, 5, 9, 9), b.GetSelectRect());
    EXPECT_FALSE(b.HasStyle(CGraphics::kSelectionShown));
    // Kind 1 looks at the stored rectangle and not at the style, so the one left by kind 3 can be
    // moved while unshown.
    b.SetSelectRect(6, 6, 8, 8, &b, 1);
    EXPECT_EQ(CRect(6, 6, 8, 8), b.GetSelectRect());
    b.SetSelectRect(1, 1, 2, 2, &b, 2);
    EXPECT_EQ(CRect(6, 6, 8, 8), b.GetSelectRect());
}

TEST(GraphicsSelectionTest, HitTestsOfLinesAreasAndUntestableShapes) {
    CUOLinear graphics;
    SetUpSelectionGraphics(graphics);
    // The first pair brackets the tolerance: the line is at y 35 for x 60, so 42 is 7 away and 43
    // is 8 away. The swapped corners give the same hit after normalising. Area cases include the
    // top left corner but exclude the right and bottom edges. The 0x10 and 0x40 shapes answer 2
    // wherever the point lies.
    const struct {
        DWORD flags;
        CRect rect;
        POINT point;
        int hit;
    } cases[] = {
        {0, CRect(10, 10, 110, 60), {60, 42}, 1},       {0, CRect(10, 10, 110, 60), {60, 43}, 0},
        {0, CRect(110, 60, 10, 10), {60, 42}, 1},       {0, CRect(10, 10, 110, 60), {111, 61}, 1},
        {0, CRect(10, 10, 110, 60), {112, 61}, 0},      {0, CRect(20, 10, 20, 60), {20, 30}, 1},
        {0, CRect(20, 10, 20, 60), {20, 62}, 0},        {0x4, CRect(10, 10, 110, 60), {10, 10}, 1},
        {0x80, CRect(10, 10, 110, 60), {110, 30}, 0},   {0x200, CRect(10, 10, 110, 60), {50, 60}, 0},
        {0x10, CRect(10, 10, 110, 60), {60, 35}, 2},    {0x40, CRect(10, 10, 110, 60), {60, 35}, 2},
        {0x40000, CRect(10, 10, 110, 60), {60, 35}, 0},
    };
    for (const auto& c : cases) {
        // HitTest normalises the rectangle in place, so it gets a copy of the constant case.
        CRect rect = c.rect;
        // The qualified call bypasses the CUOLinear override, which would take these pixels for
        // values.
        EXPECT_EQ(c.hit, graphics.CGraphics::HitTest(c.flags, &c.point, &rect, 0))
            << c.flags << " " << c.point.x << "," << c.point.y;
    }
    // The linear system reads the corners as values: y grows upwards from the plot bottom.
    CRect values(10, 190, 110, 140);
    const POINT point{60, 42};
    EXPECT_EQ(1, graphics.HitTest(0, &point, &values, 0));
    // The caller's rectangle now holds pixels: 200 - 190 = 10 for the top and 200 - 140 = 60 for
    // the bottom.
    EXPECT_EQ(CRect(10, 10, 110, 60), values);
}

TEST(GraphicsSelectionTest, ValueTipsOnLinearAndLogScales) {
    CUOLinear graphics;
    SetUpSelectionGraphics(graphics);
    graphics.SetValueRange(10, 1000, 0, 0, 1, 0, 0);
    graphics.SetScaleType(4);
    CString text;
    // Half the height is half the exponent range: between 10^1 and 10^3 lies 10^2.
    const POINT middle{10, 100};
    EXPECT_EQ(1, graphics.GetValueTip(&text, &middle));
    EXPECT_STREQ("100", text);
    const POINT below{10, 201};
    EXPECT_EQ(0, graphics.GetValueTip(&text, &below));
    // The text still held 100 from the call before, so this shows that a failed tip clears it.
    EXPECT_TRUE(text.IsEmpty());
    graphics.SetScaleType(0);
    graphics.SetValueRange(0, 50, 0, 0, 1, 2, 0);
    // Row 150 of 200 gives 50 - 150 * 50 / 200 = 12.5, a quarter of the range above the bottom.
    const POINT quarter{10, 150};
    EXPECT_EQ(1, graphics.GetValueTip(&text, &quarter));
    EXPECT_STREQ("12.50", text);
    EXPECT_EQ(0, graphics.GetValueTip(nullptr, &quarter));
}

TEST(GraphicsSelectionTest, ItemIconsAndMissingValues) {
    CUOLinear graphics;
    SetUpSelectionGraphics(graphics);
    // Equal x limits make the range zero; it is taken as 1, so x 5 lands half an icon from the
    // left edge.
    graphics.SetScaleParams(5, 5, 0, 0, 1, 0, 0);
    graphics.SetValueRange(0, 100, 0, 0, 1, 0, 0);
    const POINT at = graphics.ItemIconPoint(5, 0);
    EXPECT_EQ(8, at.x);
    // Value 0 gives 200 - 0 - 8 and value 100 gives 200 - 184 - 8, so both icons stay inside the
    // plot.
    EXPECT_EQ(192, at.y);
    EXPECT_EQ(8, graphics.ItemIconPoint(5, 100).y);
    const int present = 5;
    const int missing = static_cast<int>(0x80000000u);
    const int formulaMissing = 0x7FFFFFFF;
    // One missing entry between present ones is enough to fail the whole list.
    EXPECT_FALSE(AreValuesValid({&present, &missing, &present}));
    EXPECT_FALSE(AreValuesValid({&formulaMissing}));
    EXPECT_TRUE(AreValuesValid({}));
    EXPECT_TRUE(CUOLinear::IsValidInt(&present));
    const double gone = 2147483647.0;
    const double value = 1.5;
    EXPECT_FALSE(AreDoublesValid({&value, &gone}));
    EXPECT_TRUE(AreDoublesValid({&value}));
    AxisMetrics metrics{1, 2, 3};
    metrics.SetAll(7);
    EXPECT_EQ(7, metrics.textHeight);
    EXPECT_EQ(7, metrics.spare);
    // This power of two is exact in a float, so widening it to double still matches the sentinel.
    const float missingFloat = -2147483648.0f;
    EXPECT_FALSE(CUOLinear::IsValidFloat(&missingFloat));
}

TEST(GraphicsSelectionTest, ItemIconsAreDrawnCentredOnTheirValuesAndMissingOnesSkipped) {
    CUOLinear graphics;
    SetUpSelectionGraphics(graphics);
    graphics.SetScaleParams(0, 100, 0, 0, 1, 0, 0);
    graphics.SetValueRange(0, 100, 0, 0, 1, 0, 0);
    CImageListEx images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
    ASSERT_EQ(0, AddSolidIcon(images, RGB(255, 0, 0)));
    platform::testing::Canvas canvas(200, 200, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(canvas.dc);
    ColorProperty style(RGB(0, 0, 255), 1, PS_SOLID);
    // The second item lacks only its x, which is enough to skip it.
    const GraphicsItemIcon items[] = {{0, 0, 0}, {2147483647.0, 50, 0}};
    graphics.DrawItemIcons(&dc, items, 0, 2, &style, &images);
    // The first item's icon covers (0,184)-(16,200); the missing one draws nothing at the middle.
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(1, 190));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(15, 199));
    // The icon's columns are 0 to 15, so column 17 keeps the background.
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(17, 190));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(100, 100));
    // A negative start and null items must return before anything is drawn; no expectation follows
    // them.
    graphics.DrawItemIcons(&dc, items, -1, 2, &style, &images);
    graphics.DrawItemIcons(&dc, nullptr, 0, 2, &style, &images);
    // The handle came from the canvas, so the wrapper gives it up before it is destroyed.
    dc.Detach();
}
