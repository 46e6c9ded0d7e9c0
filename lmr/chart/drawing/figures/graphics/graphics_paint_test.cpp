/*
 * Draws on a 200 by 100 canvas and reads single pixels back to check the paint pass, the measured
 * axis areas and the legend line. The fixture loads the chart settings before each test, because
 * fonts and colours are looked up there by name. Expected sizes are measured again with the same
 * fonts instead of being written as numbers, so they hold for whatever font the system supplies.
 * Positions that follow from the drawing rectangle are exact.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"

#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kPaintPaper = RGB(255, 255, 255);

} // namespace

class GraphicsPaintTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareChartSettings(); }
    // Closes the pass for a test that leaves it open, while the canvas still exists. After a
    // test's own EndDraw it does nothing.
    void TearDown() override { graphics.EndDraw(); }

    ChartCanvas paper{200, 100, kPaintPaper};
    CUOLinear graphics;
};

TEST_F(GraphicsPaintTest, PaintPassFillsTheGivenRectangleAndFramesTheFigure) {
    // Starts from the opposite mode, so that both the switch to TRANSPARENT and the later return
    // to OPAQUE can be seen.
    paper.dc.SetBkMode(OPAQUE);
    graphics.AddStyle(CGraphics::kFillBackground | CGraphics::kDrawFrame);
    // The given rectangle is 80 high from y = 10, so a top of 0.5 puts the frame at 10 + 40 = 50.
    graphics.SetPlacement(0, 0.5, 1, 1);
    graphics.SetDrawRect(CRect(10, 10, 110, 90));
    graphics.BeginDraw(&paper.dc);
    EXPECT_EQ(TRANSPARENT, paper.dc.GetBkMode());
    // The background covers the given rectangle; the frame outlines the lower half placed in it.
    EXPECT_EQ(RGB(10, 20, 30), paper.At(50, 20));
    // Below the given rectangle, which ends at 90, the paper stays untouched.
    EXPECT_EQ(kPaintPaper, paper.At(50, 95));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(10, 60));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(50, 50));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(110, 70));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(50, 90));
    // One pixel above the frame is still background, which fixes the frame's top at exactly 50.
    EXPECT_EQ(RGB(10, 20, 30), paper.At(50, 49));
    graphics.EndDraw();
    EXPECT_EQ(OPAQUE, paper.dc.GetBkMode());
    EXPECT_EQ(nullptr, graphics.GetDC());

    ChartCanvas plain(200, 100, kPaintPaper);
    // Without the fill and frame styles neither BeginDraw nor a direct call of DrawFrame leaves
    // ink.
    CUOLinear unframed;
    unframed.SetDrawRect(CRect(10, 10, 110, 90));
    unframed.BeginDraw(&plain.dc);
    unframed.DrawFrame(FindChartColor("图形边框线"), 2);
    unframed.EndDraw();
    EXPECT_EQ(CRect(), plain.InkBox());
}

TEST_F(GraphicsPaintTest, MeasuredAxisAreasFollowTheSettingsFonts) {
    graphics.AddStyle(CGraphics::kTopArea | CGraphics::kBottomArea | CGraphics::kRightArea);
    int io[2] = {0, 0};
    const CRect margins = graphics.CalcAxisMargins(io, 0, &paper.dc);
    SIZE values{};
    paper.dc.SelectObject(CGraphics::GetFont(5));
    GetTextExtentPoint32(paper.dc, "999999.99", 9, &values);
    SIZE title{};
    paper.dc.SelectObject(CGraphics::GetFont(11));
    // The length is in bytes, and the character takes two in the encoding used here.
    GetTextExtentPoint32(paper.dc, "测", 2, &title);
    const AxisMetrics* left = graphics.GetAxisInfo(CGraphics::kLeft);
    // The width is the larger of two texts + 4 - 10, so the price text alone gives just a lower
    // bound.
    EXPECT_GE(left->size, values.cx - 6);
    EXPECT_EQ(values.cy + values.cy / 3, left->textHeight);
    EXPECT_EQ(left->textHeight + 3, io[1]);
    EXPECT_EQ(title.cy + 4, graphics.GetAxisInfo(CGraphics::kTop)->size);
    // The right area is as wide as the left; the top area keeps the margin the measuring gave it.
    EXPECT_EQ(left->size, margins.left);
    EXPECT_EQ(left->size, margins.right);
    EXPECT_EQ(title.cy + 4, margins.top);
    EXPECT_EQ(graphics.GetAxisInfo(CGraphics::kBottom)->size + 1, margins.bottom);
}

TEST_F(GraphicsPaintTest, LegendLineBesideThePlot) {
    graphics.SetDrawRect(CRect(0, 0, 200, 100));
    graphics.BeginDraw(&paper.dc);
    // A blue pen and red text let the checks tell the line from the text.
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* old = paper.dc.SelectObject(&pen);
    graphics.DrawLegendLine(RGB(255, 0, 0), 0, "MA5");
    paper.dc.SelectObject(old);
    // c = (200 - 150) / 20 + 1 = 3: the line from 156 to 168 on the plot's top row, the text from 171.
    EXPECT_EQ(RGB(0, 0, 255), paper.At(156, 0));
    EXPECT_EQ(RGB(0, 0, 255), paper.At(167, 0));
    // LineTo leaves out its end point, so 168 stays paper.
    EXPECT_TRUE(paper.IsPaper(168, 0));
    EXPECT_TRUE(paper.IsPaper(155, 0));
    const CRect text = paper.InkBox();
    // The text is centred on the canvas's top row, so its upper half is cut off. One pixel in the
    // pure colour is enough to show that it was drawn.
    EXPECT_GE(paper.CountColour(RGB(255, 0, 0)), 1);
    EXPECT_GE(text.right, 172);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 171; ++x)
            EXPECT_NE(RGB(255, 0, 0), paper.At(x, y)) << x << "," << y;
}
