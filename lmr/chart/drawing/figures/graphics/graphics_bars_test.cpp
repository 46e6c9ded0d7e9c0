/*
 * Draws single bars of each shape on a white canvas and checks the colour of chosen pixels or the
 * box around everything drawn. The fixture gives rising and falling bars distinct colours, so a
 * pixel also tells which pen or brush was used. Shapes that depend on earlier bars are drawn
 * several times with one BarState, and its fields are checked along with the picture. Further
 * cases inside a test go to a canvas of their own, so that earlier ink does not count.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"

#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBarPaper = RGB(255, 255, 255);
constexpr COLORREF kRiseInk = RGB(220, 0, 0);
constexpr COLORREF kFallInk = RGB(0, 160, 0);
constexpr COLORREF kRiseFill = RGB(255, 200, 200);

// Screen coordinates: high is the smaller y and low the larger one.
BarGeometry MakeTestBar(int x, int high, int low, BOOL rising, CRect body) {
    BarGeometry bar;
    bar.x = x;
    bar.yHigh = high;
    bar.yLow = low;
    bar.rising = rising;
    bar.body = body;
    return bar;
}

} // namespace

class GraphicsBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // Outer (0,0)-(200,100) less the default margins: the plot is (66,0)-(150,100), 84 px wide.
        graphics.SetDrawRect(CRect(0, 0, 200, 100));
        // BarPens holds pointers, so the pens and brushes are members of the fixture and live as
        // long as it does.
        pens.risePen = &risePen;
        pens.fallPen = &fallPen;
        pens.riseBrush = &riseBrush;
        pens.fallBrush = &fallBrush;
        graphics.BeginDraw(&paper.dc);
    }
    void TearDown() override { graphics.EndDraw(); }

    ChartCanvas paper{200, 100, kBarPaper};
    CUOLinear graphics;
    CPen risePen{PS_SOLID, 1, kRiseInk};
    CPen fallPen{PS_SOLID, 1, kFallInk};
    CBrush riseBrush{kRiseFill};
    CBrush fallBrush{kFallInk};
    BarPens pens;
};

TEST_F(GraphicsBarsTest, CandlestickOfOnePixelWithoutBodyIsItsWick) {
    graphics.DrawCandleBar(MakeTestBar(50, 20, 80, TRUE, CRect(50, 50, 50, 50)), pens, 0);
    EXPECT_EQ(CRect(50, 20, 51, 80), paper.InkBox());
    // LineTo leaves out row 80, so the wick covers rows 20 to 79, which is 60 pixels. The single
    // pixel for the body falls on the wick and adds none.
    EXPECT_EQ(60, paper.CountColour(kRiseInk));
}

TEST_F(GraphicsBarsTest, CandlestickBodyIsFilledInsideItsOutline) {
    graphics.DrawCandleBar(MakeTestBar(50, 20, 80, TRUE, CRect(45, 40, 55, 60)), pens, 0);
    EXPECT_EQ(kRiseFill, paper.At(48, 50));
    EXPECT_EQ(kRiseInk, paper.At(45, 50));
    EXPECT_EQ(kRiseInk, paper.At(55, 50));
    EXPECT_EQ(kRiseInk, paper.At(47, 41));
    EXPECT_EQ(kRiseInk, paper.At(47, 60));
    // The outline starts one row below body.top, so row 40 is blank beside the wick.
    EXPECT_EQ(kBarPaper, paper.At(47, 40));
    EXPECT_EQ(kRiseInk, paper.At(50, 25));
    // The brush and pen selected before are back.
    EXPECT_NE(&risePen, paper.dc.GetCurrentPen());

    ChartCanvas shaded(200, 100, kBarPaper);
    graphics.BeginDraw(&shaded.dc);
    // 0x200 asks for the shaded body, which here spans x 47 to 57: column 46 is still paper and
    // column 56 is inside.
    graphics.DrawCandleBar(MakeTestBar(50, 20, 80, TRUE, CRect(45, 40, 55, 60)), pens, 0x200);
    // The shaded body moves two pixels right.
    EXPECT_EQ(kBarPaper, shaded.At(46, 50));
    EXPECT_NE(kBarPaper, shaded.At(48, 50));
    EXPECT_NE(kBarPaper, shaded.At(56, 50));
    // The second canvas is a local variable and is gone before TearDown runs, so its drawing is
    // closed here.
    graphics.EndDraw();
}

TEST_F(GraphicsBarsTest, PointAndFigureColumns) {
    // A cell one pixel wide has a half-side of 0, so the column turns into a plain line.
    graphics.DrawOXBar(MakeTestBar(50, 20, 80, TRUE, CRect()), pens, CRect(0, 0, 1, 0));
    EXPECT_EQ(CRect(50, 20, 51, 80), paper.InkBox());

    ChartCanvas crosses(200, 100, kBarPaper);
    graphics.BeginDraw(&crosses.dc);
    // (44 - 20) / 6 + 1 = 5 crosses of half-side 3, centred 6 px apart from 23.
    graphics.DrawOXBar(MakeTestBar(50, 20, 44, TRUE, CRect()), pens, CRect(0, 0, 6, 0));
    for (const int y : {23, 29, 35, 41, 47})
        EXPECT_EQ(kRiseInk, crosses.At(50, y)) << y;
    EXPECT_EQ(CRect(47, 20, 53, 51), crosses.InkBox());

    ChartCanvas circles(200, 100, kBarPaper);
    graphics.BeginDraw(&circles.dc);
    // 6 / 6 + 1 gives two circles, centred at 23 and 29. The first is hollow at its centre and
    // touches row 20; the lower edge of the second shows on row 31.
    graphics.DrawOXBar(MakeTestBar(50, 20, 26, FALSE, CRect()), pens, CRect(0, 0, 6, 0));
    EXPECT_EQ(kBarPaper, circles.At(50, 23));
    EXPECT_EQ(kFallInk, circles.At(50, 20));
    EXPECT_EQ(kFallInk, circles.At(50, 31));
    graphics.EndDraw();
}

TEST_F(GraphicsBarsTest, TowerLineReversalDrawsATwoColourBox) {
    BarState state;
    graphics.DrawTowerBar(state, MakeTestBar(50, 30, 50, TRUE, CRect(40, 30, 60, 50)), pens);
    EXPECT_EQ(1, state.direction);
    // A falling bar below the rising box: the box part in the rising pen, the rest in the falling one.
    graphics.DrawTowerBar(state, MakeTestBar(72, 35, 70, FALSE, CRect(62, 35, 82, 70)), pens);
    EXPECT_EQ(0, state.direction);
    EXPECT_EQ(30, state.boxTop);
    EXPECT_EQ(70, state.boxBottom);
    // The bar's own top is 35, yet the rising part starts at row 30, because a turning bar redraws
    // the whole box in its own columns. The falling part starts at row 51, one below the old
    // bottom.
    EXPECT_EQ(kRiseInk, paper.At(62, 40));
    EXPECT_EQ(kRiseInk, paper.At(72, 30));
    EXPECT_EQ(kRiseInk, paper.At(72, 50));
    EXPECT_EQ(kFallInk, paper.At(72, 51));
    EXPECT_EQ(kFallInk, paper.At(62, 60));
    EXPECT_EQ(kFallInk, paper.At(72, 70));

    // A falling bar ending at the box bottom draws nothing and keeps the box.
    ChartCanvas still(200, 100, kBarPaper);
    graphics.BeginDraw(&still.dc);
    BarState rising;
    graphics.DrawTowerBar(rising, MakeTestBar(50, 30, 50, TRUE, CRect(40, 30, 60, 50)), pens);
    const CRect first = still.InkBox();
    graphics.DrawTowerBar(rising, MakeTestBar(72, 40, 50, FALSE, CRect(62, 40, 82, 50)), pens);
    EXPECT_EQ(first, still.InkBox());
    EXPECT_EQ(1, rising.direction);
    EXPECT_EQ(30, rising.boxTop);
    graphics.EndDraw();
}

TEST_F(GraphicsBarsTest, OhlcTicksAndVolumeCandleWidth) {
    graphics.DrawOHLCBar(MakeTestBar(50, 20, 80, TRUE, CRect(45, 40, 55, 60)), pens);
    // A rising bar closes at 40, with its tick on the right, and opens at 60, with its tick on the
    // left.
    EXPECT_EQ(kRiseInk, paper.At(53, 40));
    EXPECT_EQ(kBarPaper, paper.At(47, 40));
    EXPECT_EQ(kRiseInk, paper.At(47, 60));
    EXPECT_EQ(kBarPaper, paper.At(53, 60));

    ChartCanvas volume(200, 100, kBarPaper);
    graphics.BeginDraw(&volume.dc);
    BarState state;
    state.totalVolume = 1000;
    // A tenth of the volume in view: a body a tenth of the 84-pixel plot wide; the lower wick is drawn
    // from the low up.
    graphics.DrawVolumeCandle(state, 100, MakeTestBar(100, 20, 80, FALSE, CRect(95, 40, 105, 60)), pens);
    // 84 * 0.1 / 2 is 4.2 on each side of x 100, which puts the edges on columns 95 and 104. The
    // box ends at 81 because the low's own pixel on row 80 is drawn.
    EXPECT_EQ(CRect(95, 20, 105, 81), volume.InkBox());

    ChartCanvas empty(200, 100, kBarPaper);
    graphics.BeginDraw(&empty.dc);
    BarState noVolume;
    graphics.DrawVolumeCandle(noVolume, 100, MakeTestBar(100, 20, 80, FALSE, CRect(95, 40, 105, 60)), pens);
    // A total of zero gives a share of zero, so the body shrinks to the wick's single column.
    EXPECT_EQ(CRect(100, 20, 101, 81), empty.InkBox());
    graphics.EndDraw();
}

TEST_F(GraphicsBarsTest, CloseLineJoinsTheClosesInTheBarsPens) {
    BarState state;
    graphics.DrawCloseLineBar(state, MakeTestBar(10, 20, 80, TRUE, CRect(5, 30, 15, 40)), pens);
    // The first bar sets the start of the line and draws nothing.
    EXPECT_EQ(CRect(), paper.InkBox());
    EXPECT_EQ(10, state.lastPoint.x);
    EXPECT_EQ(30, state.lastPoint.y);
    // A falling bar closes at body.bottom, so the segment runs from (10,30) to (20,60) and passes
    // (15,45) in the falling pen of the bar it leads to.
    graphics.DrawCloseLineBar(state, MakeTestBar(20, 20, 80, FALSE, CRect(15, 50, 25, 60)), pens);
    EXPECT_EQ(kFallInk, paper.At(10, 30));
    EXPECT_EQ(kFallInk, paper.At(15, 45));
    // The x of the first bar again: this moves back to (10,30), so the next segment runs level to
    // (30,30) through (20,30).
    graphics.DrawCloseLineBar(state, MakeTestBar(10, 20, 80, TRUE, CRect(5, 30, 15, 40)), pens);
    graphics.DrawCloseLineBar(state, MakeTestBar(30, 20, 80, TRUE, CRect(25, 30, 35, 40)), pens);
    EXPECT_EQ(kRiseInk, paper.At(20, 30));
}

TEST_F(GraphicsBarsTest, HighAndLowMarksStayInsideThePlot) {
    BarState state;
    CDispMaxMinValue high{3, 12.5};
    CDispMaxMinValue low{5, 10.25};
    // No owner figure is set yet, so nothing is drawn even with both values given.
    graphics.DrawMaxMinMarks(state, 80, 2, 90, &low, &high);
    EXPECT_EQ(CRect(), paper.InkBox());

    TestGraphicsOwner owner;
    owner.objectStyle = GraphicsOwner::kNoMaxMinMarks;
    graphics.SetOwnerFigure(&owner);
    graphics.DrawMaxMinMarks(state, 80, 2, 90, &low, &high);
    EXPECT_EQ(CRect(), paper.InkBox());

    owner.objectStyle = 0;
    // The inverse of this colour is pure red, which differs from both label colours, so the marks
    // can be told from the text.
    FindChartColor("背景")->colour = RGB(0, 255, 255);
    graphics.SetValueRange(10, 13, 0, -1, 0, 2, -1);
    graphics.DrawMaxMinMarks(state, 80, 2, 90, &low, &high);
    const COLORREF highText = RGB(250, 100, 100);
    const COLORREF lowText = RGB(100, 250, 100);
    ASSERT_GT(paper.CountColour(highText), 0);
    ASSERT_GT(paper.CountColour(lowText), 0);
    // The high label, closer to the top than its height, is centred half its height below the top.
    CFont* font = CGraphics::GetFont(12);
    // Measured in the same font the marks use, so the height gives the rows the labels may cover.
    paper.dc.SelectObject(font);
    SIZE size{};
    GetTextExtentPoint32(paper.dc, "12.50", 5, &size);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (paper.At(x, y) == highText) {
                EXPECT_LT(y, size.cy) << x;
                // The text starts 5 pixels right of the bar's x of 80.
                EXPECT_GE(x, 85) << y;
            }
            if (paper.At(x, y) == lowText) {
                // The low at 90 is closer to the plot's bottom of 100 than the label's height, so
                // the label is centred half its height above that edge.
                EXPECT_GE(y, 100 - size.cy) << x;
            }
        }
    }
    // The marks: a plus of size 2 at each bar point in the inverse of the background.
    EXPECT_EQ(RGB(255, 0, 0), paper.At(78, 90));
    EXPECT_EQ(RGB(255, 0, 0), paper.At(80, 88));
    EXPECT_EQ(RGB(255, 0, 0), paper.At(80, 3));

    ChartCanvas edge(200, 100, kBarPaper);
    graphics.BeginDraw(&edge.dc);
    // 145 + 5 already reaches the right edge of 150, so a label of any width is pushed back. The
    // null low leaves the high mark alone on this canvas.
    graphics.DrawMaxMinMarks(state, 145, 50, 60, nullptr, &high);
    // Pushed back from the plot's right edge.
    for (int y = 0; y < 100; ++y) {
        for (int x = 150; x < 200; ++x)
            EXPECT_NE(highText, edge.At(x, y)) << x << "," << y;
    }
    EXPECT_GT(edge.CountColour(highText), 0);
    graphics.EndDraw();
}

TEST_F(GraphicsBarsTest, PointAndFigureColumnStopsBelowThePlot) {
    // The low is the largest int, which would mean over 500 million cells of 4 pixels. Cells
    // starting at rows 90, 94 and 98 are drawn; the next would start at 102, below the plot's
    // bottom of 100, and ends the loop.
    graphics.DrawOXBar(MakeTestBar(100, 90, 2147483647, TRUE, CRect()), pens, CRect(0, 0, 4, 0));
    EXPECT_EQ(kRiseInk, paper.At(100, 92));
    EXPECT_EQ(CRect(98, 90, 102, 100), paper.InkBox());
}
