/*
 * Draws scales, grids and axes onto a small white in-memory canvas and checks single pixels,
 * colours and label shapes. The fixture gives every test the same margins, and LayOut fixes the
 * plot rectangle and starts drawing, so it has to run before any drawing call. Expected labels are
 * not stored as pictures: LabelDrawnAlone draws the same text with the same font and anchor on a
 * fresh canvas, and the ink of both regions is compared. Tests that need a second picture point
 * the same graphics object at another canvas with BeginDraw, keeping styles and ranges set so far.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"

#include "platform/gdi/text_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr COLORREF kScalePaper = RGB(255, 255, 255);
constexpr int kScaleWidth = 420;
constexpr int kScaleHeight = 260;

// "HH:MM" of a number of minutes after 9:30.
std::string ClockAfterOpen(int minutes) {
    char text[16];
    // 30 gives 600 minutes and so 10:00. The hour wraps at 24, so large values still print as a
    // clock time.
    const int at = 9 * 60 + 30 + minutes;
    std::snprintf(text, sizeof(text), "%02d:%02d", at / 60 % 24, at % 60);
    return text;
}

// The ink a text leaves in a region when drawn alone with the scale's font kind and anchor.
std::string LabelDrawnAlone(int fontKind, int h, int v, int x, int y, const char* text, const CRect& region,
                            int flags = CGraphics::kPlainText) {
    // Uses its own canvas and graphics object, so neither ticks nor neighbouring labels of the
    // tested picture get into the reference.
    ChartCanvas alone(kScaleWidth, kScaleHeight, kScalePaper);
    alone.dc.SelectObject(CGraphics::GetFont(fontKind));
    CUOLinear graphics;
    graphics.BeginDraw(&alone.dc);
    graphics.SetTextAlign(h, v);
    graphics.DrawTextEx(x, y, text, flags);
    graphics.EndDraw();
    return alone.Ink(region);
}

// The rows of the canvas holding a colour at column x.
std::set<int> RowsInColour(const ChartCanvas& canvas, int x, COLORREF colour) {
    // A set gives the exact rows regardless of drawing order, so a comparison fails on an extra
    // line as well as on a missing one.
    std::set<int> rows;
    for (int y = 0; y < kScaleHeight; ++y)
        if (canvas.At(x, y) == colour)
            rows.insert(y);
    return rows;
}

} // namespace

class GraphicsScalesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        graphics.SetOwnerFigure(&owner);
        graphics.AddStyle(CGraphics::kBottomArea);
        graphics.SetAxisMargins(66, 0, 50, 20);
    }
    // Ends the drawing that LayOut began. Tests that call EndDraw in their body reach this as a
    // second call.
    void TearDown() override { graphics.EndDraw(); }
    // A plot from x 66 to 66 + width and from y 0 to 200.
    void LayOut(int plotWidth) {
        // The margins of 66 and 50 beside the plot and 20 below it turn a height of 220 into a
        // plot 200 px tall, which makes row 100 the middle in all tests.
        graphics.SetDrawRect(CRect(0, 0, 66 + plotWidth + 50, 220));
        graphics.BeginDraw(&paper.dc);
    }

    // Members are destroyed in reverse order, so graphics goes before the owner and the canvas it
    // was pointed at.
    ChartCanvas paper{kScaleWidth, kScaleHeight, kScalePaper};
    TestGraphicsOwner owner;
    CUOLinear graphics;
};

// Each column is 30 minutes long, so every text passes the half-hour filter and the column width
// alone decides which labels remain.
TEST_F(GraphicsScalesTest, NarrowTrendLabelsEverySecondColumn) {
    // 300 / 10 = 30 px per column is too narrow; 300 / 5 = 60 is not.
    LayOut(300);
    owner.timeTrend = TRUE;
    owner.timeText = [](int value) { return ClockAfterOpen(value); };
    graphics.AddStyle(CGraphics::kTimeTexts);
    graphics.SetXDivisions(10);
    graphics.SetScaleParams(-1, -1, 0, 0, 30, 0, 0);
    graphics.SetTextAlign(CGraphics::kAlignCentre, CGraphics::kAlignTop);
    graphics.DrawBottomScale();
    // Major ticks are 4 px long and start at row 200; a GDI line leaves out its end point, so row
    // 203 is the last one inked.
    const int tickEnd = 200 + 3;
    for (int column = 1; column < 10; ++column) {
        const int x = 66 + 30 * column;
        EXPECT_EQ(column % 2 == 0, !paper.IsPaper(x, tickEnd)) << column;
    }
    // Minor ticks reach two pixels below the plot.
    EXPECT_FALSE(paper.IsPaper(72, 201));
    EXPECT_TRUE(paper.IsPaper(72, 202));
    // Labels under the first and last ticks, the last asked for as the day's end.
    EXPECT_FALSE(paper.Ink(CRect(56, 204, 76, 220)).find('#') == std::string::npos);
    // The last tick is asked for with the closing kind, the first with the ordinary one.
    EXPECT_EQ(4, owner.askedKinds.back());
    EXPECT_EQ(3, owner.askedKinds.front());
}

// Columns of 50 px are wide enough to be labelled one by one, so here only the half-hour filter
// removes columns, and it must do so for the grid and the scale alike.
TEST_F(GraphicsScalesTest, QuarterHoursGetNeitherGridLineNorLabel) {
    LayOut(300);
    owner.timeTrend = TRUE;
    owner.timeText = [](int value) { return ClockAfterOpen(value); };
    GetPublicData()->SetOptionBits(0x8, 0);
    graphics.AddStyle(CGraphics::kTimeTexts);
    graphics.SetXDivisions(6);
    graphics.SetScaleParams(-1, -1, 0, 0, 15, 0, 0);
    graphics.DrawGrid();
    graphics.SetTextAlign(CGraphics::kAlignCentre, CGraphics::kAlignTop);
    graphics.DrawBottomScale();
    // Columns 50 px apart at 9:45, 10:00, 10:15, 10:30, 10:45.
    for (int column = 1; column < 6; ++column) {
        const int x = 66 + 50 * column;
        const bool fullOrHalfHour = column % 2 == 0;
        EXPECT_EQ(fullOrHalfHour, !RowsInColour(paper, x, RGB(0, 200, 0)).empty()) << column;
        EXPECT_EQ(fullOrHalfHour, !paper.IsPaper(x, 203)) << column;
    }
    // Dotted every third pixel.
    EXPECT_EQ(RGB(0, 200, 0), paper.At(166, 1));
    EXPECT_TRUE(paper.IsPaper(166, 2));
    EXPECT_EQ(RGB(0, 200, 0), paper.At(166, 4));
}

// The reduced value is 123456.789, which prints as 123457 without decimals. kLabelBottomTick stays
// off because the mark is drawn only in place of the bottom label.
TEST_F(GraphicsScalesTest, WideTopLabelIsScaledDownByAPowerOfTen) {
    LayOut(300);
    graphics.AddStyle(CGraphics::kLabelTopTick);
    graphics.SetYDivisions(4);
    graphics.SetValueRange(0, 123456789, 0, -1, 0, 0, -1);
    // The mark is written in the inverse of the background colour.
    FindChartColor("背景")->colour = RGB(0, 255, 255);
    // The left axis area is three characters narrower than the top label.
    paper.dc.SelectObject(CGraphics::GetFont(6));
    // Measured in font 6, the one MeasureTopLabel uses, although the labels themselves are drawn
    // in font 5.
    SIZE size{};
    GetTextExtentPoint32(paper.dc, "123456789", 9, &size);
    const int perChar = size.cx / 9;
    // Three character widths too few give an exponent of 3 and thus a divisor of 1000.
    graphics.SetAxisMetrics(AxisMetrics{size.cx - 3 * perChar, 20, 0}, CGraphics::kLeft);
    paper.dc.SelectObject(CGraphics::GetFont(5));
    graphics.DrawLeftScale();
    // The label is centred on row 0, so only its lower half is on the canvas; the reference is cut
    // in the same way.
    const CRect top(0, 0, 66 - 3, 12);
    EXPECT_EQ(LabelDrawnAlone(5, CGraphics::kAlignRight, CGraphics::kAlignMiddle, 63, 0, "123457", top),
              paper.Ink(top));
    // "x千" boxed where the bottom label would be.
    const CRect mark(0, 200 - 8 - 12, 66 - 3, 200);
    EXPECT_EQ(LabelDrawnAlone(10, CGraphics::kAlignRight, CGraphics::kAlignMiddle, 63, 200 - 8, "x千", mark,
                              CGraphics::kBoxedText),
              paper.Ink(mark));
    EXPECT_GT(paper.CountColour(RGB(255, 0, 0)), 0);
}

// 1234 over 4 rows would be 308.5 per row; the step becomes 310 and the axis top 1240, above the
// largest value.
TEST_F(GraphicsScalesTest, WholeNumberScaleRoundsItsStep) {
    LayOut(300);
    graphics.AddStyle(CGraphics::kLabelTopTick | CGraphics::kLabelBottomTick);
    graphics.SetIntegerScale(1);
    graphics.SetYDivisions(4);
    graphics.SetValueRange(0, 1234, 0, -1, 0, 0, -1);
    paper.dc.SelectObject(CGraphics::GetFont(5));
    graphics.DrawLeftScale();
    EXPECT_EQ(1240, graphics.GetIntAxisTop());
    const char* labels[] = {"1240", "930", "620", "310", "0"};
    for (int row = 0; row <= 4; ++row) {
        // Four rows over 200 px place the labels 50 px apart.
        const int y = row * 50;
        const CRect region(0, y - 9, 66 - 3, y + 9);
        EXPECT_EQ(
            LabelDrawnAlone(5, CGraphics::kAlignRight, CGraphics::kAlignMiddle, 63, y, labels[row], region),
            paper.Ink(region))
            << labels[row];
    }
    // Whole-number labels carry the colour of the volume axis text, not that of ordinary values.
    EXPECT_GT(paper.CountColour(RGB(150, 150, 0)), 0);
}

TEST_F(GraphicsScalesTest, GoldenSectionGridLines) {
    LayOut(300);
    owner.timeTrend = TRUE;
    GetPublicData()->SetOptionBits(0x10, 0);
    graphics.SetScaleType(7);
    graphics.DrawGrid();
    // 19.1 %, 38.2 %, 50 %, 61.8 % and 80.9 % of 200 px from the top.
    EXPECT_EQ((std::set<int>{38, 76, 100, 123, 161}), RowsInColour(paper, 100, RGB(0, 0, 200)));

    ChartCanvas intraday(kScaleWidth, kScaleHeight, kScalePaper);
    graphics.BeginDraw(&intraday.dc);
    graphics.AddStyle(CGraphics::kIntradayLayout);
    graphics.DrawGrid();
    // In the intraday layout the middle line leaves the grid colour and is drawn in a colour of
    // its own.
    EXPECT_EQ((std::set<int>{38, 76, 123, 161}), RowsInColour(intraday, 100, RGB(0, 0, 200)));
    EXPECT_EQ((std::set<int>{100}), RowsInColour(intraday, 100, RGB(100, 50, 0)));
    graphics.EndDraw();
}

// No right base is set, so the percentage would need a division by zero; the scale has to write
// 0.00% for 10, 15 and 20 alike.
TEST_F(GraphicsScalesTest, IntradayPercentScaleWithoutBaseShowsZero) {
    LayOut(300);
    owner.timeTrend = TRUE;
    graphics.AddStyle(CGraphics::kLabelTopTick | CGraphics::kLabelBottomTick);
    graphics.SetYDivisions(2);
    graphics.SetValueRange(10, 20, 0, -1, 0, 2, -1);
    paper.dc.SelectObject(CGraphics::GetFont(9));
    graphics.DrawRightScalePercent();
    // With two divisions the ticks lie at these rows, and the top and bottom ones are labelled
    // only because both label styles are set.
    for (const int y : {0, 100, 200}) {
        const CRect region(366 + 4, y - 9, kScaleWidth, y + 9);
        EXPECT_EQ(LabelDrawnAlone(9, CGraphics::kAlignLeft, CGraphics::kAlignMiddle, 369, y, "0.00%", region),
                  paper.Ink(region))
            << y;
    }
    // Every value lies above a base of 0: the rise colour.
    EXPECT_GT(paper.CountColour(RGB(255, 0, 0)), 0);
    EXPECT_EQ(0, paper.CountColour(RGB(0, 255, 0)));
}

// Of the two levels, 0 equals the range minimum and must leave no trace, while 50 falls on row
// 100.
TEST_F(GraphicsScalesTest, RightScaleLevelsSkipTheRangeBottom) {
    LayOut(300);
    graphics.SetValueRange(0, 100, 0, -1, 0, 0, -1);
    graphics.AddLevel(0);
    graphics.AddLevel(50);
    graphics.DrawRightScale();
    // The level at 50: a tick into the right axis area and a dotted line across the plot.
    EXPECT_FALSE(paper.IsPaper(367, 100));
    // The dotted line starts one pixel inside the plot, at 67, and the pixel after it is blank.
    EXPECT_EQ(RGB(0, 0, 200), paper.At(67, 100));
    EXPECT_TRUE(paper.IsPaper(68, 100));
    // The axis lines are not drawn in this test, so any ink on row 200 could only come from the
    // skipped level.
    EXPECT_TRUE(paper.IsPaper(367, 200));
    EXPECT_TRUE(paper.IsPaper(67, 200));
}

// A negative minimum has no logarithm. Both label styles are on, so missing labels come from the
// range and not from a style.
TEST_F(GraphicsScalesTest, LogarithmicScaleWithoutLogarithmsHasNoLabels) {
    LayOut(300);
    graphics.AddStyle(CGraphics::kLabelTopTick | CGraphics::kLabelBottomTick);
    graphics.SetScaleType(4);
    graphics.SetValueRange(-5, 100, 0, -1, 0, 0, -1);
    graphics.DrawLeftScale();
    // Only ticks: nothing left of the longest tick.
    EXPECT_GE(paper.InkBox().left, 66 - 3);

    ChartCanvas valid(kScaleWidth, kScaleHeight, kScalePaper);
    valid.dc.SelectObject(CGraphics::GetFont(5));
    graphics.BeginDraw(&valid.dc);
    // 1 to 1000 over three rows gives a factor of 10 per row, so 10 belongs one row above the
    // bottom.
    graphics.SetYDivisions(3);
    graphics.SetValueRange(1, 1000, 0, -1, 0, 0, -1);
    graphics.DrawLeftScale();
    // Ratio 10 per grid row: 10 stands a third of the way up, at its own value.
    const int y = 200 - 200 / 3;
    const CRect region(0, y - 9, 66 - 3, y + 9);
    EXPECT_EQ(LabelDrawnAlone(5, CGraphics::kAlignRight, CGraphics::kAlignMiddle, 63, y, "10", region),
              valid.Ink(region));
    // The second canvas is local to the test, so drawing has to end before it goes out of scope;
    // TearDown would come too late.
    graphics.EndDraw();
}

TEST_F(GraphicsScalesTest, AxisLinesZeroLineAndPastDays) {
    LayOut(300);
    graphics.AddStyle(CGraphics::kZeroLine);
    graphics.SetValueRange(-10, 10, 0, -1, 0, 0, -1);
    graphics.DrawGrid();
    graphics.DrawAxisLines();
    // 0 is the middle of -10 to 10, hence row 100 and no other.
    EXPECT_EQ((std::set<int>{100}), RowsInColour(paper, 200, RGB(100, 50, 0)));
    // K-line figure: the top line in the vertical grid colour, the left and bottom axes in the frame's.
    EXPECT_EQ(RGB(0, 200, 0), paper.At(200, 0));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(66, 50));
    // Columns 10 and 417 lie outside the plot, which runs from 66 to 366: the bottom axis spans
    // the margins too.
    EXPECT_EQ(RGB(200, 0, 0), paper.At(10, 200));
    EXPECT_EQ(RGB(200, 0, 0), paper.At(417, 200));
    // A K-line figure has no axis line on the right of the plot; the time-trend figure below does.
    EXPECT_TRUE(paper.IsPaper(366, 50));

    ChartCanvas days(kScaleWidth, kScaleHeight, kScalePaper);
    graphics.BeginDraw(&days.dc);
    owner.timeTrend = TRUE;
    owner.paneStyle = GraphicsOwner::kMultiDayPane;
    graphics.RemoveStyle(CGraphics::kZeroLine);
    // Four days over 300 px are 75 px each, so the last one begins at 66 + 225.
    graphics.SetXDivisions(4);
    graphics.DrawGrid();
    // Every day but the last is shaded.
    EXPECT_EQ(RGB(60, 60, 60), days.At(100, 100));
    EXPECT_EQ(RGB(60, 60, 60), days.At(66 + 225, 100));
    EXPECT_TRUE(days.IsPaper(66 + 227, 100));
    graphics.DrawAxisLines();
    EXPECT_EQ(RGB(200, 0, 0), days.At(366, 50));
    graphics.EndDraw();
}

// A range of 9 to 11 around a base of 10 gives 10.00% at both ends, so only the colour shows which
// end is the loss.
TEST_F(GraphicsScalesTest, GroupedFiguresAndIntradayScalesColourAgainstTheirBase) {
    LayOut(300);
    owner.inFirstGroup = TRUE;
    graphics.AddStyle(CGraphics::kLabelTopTick | CGraphics::kLabelBottomTick);
    graphics.SetYDivisions(2);
    graphics.SetValueRange(9, 11, 0, 10, 0, 2, -1);
    paper.dc.SelectObject(CGraphics::GetFont(5));
    graphics.DrawLeftScale();
    const struct {
        int y;
        const char* text;
        COLORREF colour;
    } percent[] = {
        {0, "10.00%", RGB(255, 0, 0)}, {100, "0.00%", RGB(0, 0, 255)}, {200, "10.00%", RGB(0, 255, 0)}};
    for (const auto& row : percent) {
        // The region stops left of the ticks, which begin at 63, so all ink in it belongs to the
        // label and can be checked for one colour.
        const CRect region(0, row.y - 9, 66 - 4, row.y + 9);
        EXPECT_EQ(
            LabelDrawnAlone(5, CGraphics::kAlignRight, CGraphics::kAlignMiddle, 63, row.y, row.text, region),
            paper.Ink(region))
            << row.text;
        // Two blank regions would compare equal, so this makes sure that a label was drawn at all.
        EXPECT_NE(std::string::npos, paper.Ink(region).find('#'));
        // The region of the top label begins at row -9, and only rows on the canvas are read.
        for (int y = std::max<int>(region.top, 0); y < region.bottom; ++y) {
            for (int x = region.left; x < region.right; ++x) {
                if (!paper.IsPaper(x, y)) {
                    EXPECT_EQ(row.colour, paper.At(x, y)) << row.text;
                }
            }
        }
    }
    // A figure outside the first group, or told to show plain values, labels the values.
    owner.inFirstGroup = FALSE;
    // The owner's group is the only thing changed, and the same scale now writes 11.00, the value
    // itself with two decimals.
    ChartCanvas plain(kScaleWidth, kScaleHeight, kScalePaper);
    plain.dc.SelectObject(CGraphics::GetFont(5));
    graphics.BeginDraw(&plain.dc);
    graphics.DrawLeftScale();
    const CRect top(0, -9, 66 - 4, 9);
    EXPECT_EQ(LabelDrawnAlone(5, CGraphics::kAlignRight, CGraphics::kAlignMiddle, 63, 0, "11.00", top),
              plain.Ink(top));

    // The intraday left scale colours prices against the right-hand base.
    ChartCanvas intraday(kScaleWidth, kScaleHeight, kScalePaper);
    intraday.dc.SelectObject(CGraphics::GetFont(6));
    graphics.BeginDraw(&intraday.dc);
    // The intraday scale compares with the right base, which is separate from the base value
    // passed to SetValueRange.
    graphics.SetRightBase(10);
    graphics.SetTextAlign(CGraphics::kAlignRight, CGraphics::kAlignMiddle);
    graphics.DrawLeftScaleIntraday();
    const CRect middle(0, 91, 66 - 4, 109);
    EXPECT_EQ(LabelDrawnAlone(6, CGraphics::kAlignRight, CGraphics::kAlignMiddle, 63, 100, "10.00", middle),
              intraday.Ink(middle));
    // 11, 10 and 9 against 10 have to produce the rise, flat and fall colours.
    EXPECT_GT(intraday.CountColour(RGB(255, 0, 0)), 0);
    EXPECT_GT(intraday.CountColour(RGB(0, 0, 255)), 0);
    EXPECT_GT(intraday.CountColour(RGB(0, 255, 0)), 0);
    graphics.EndDraw();
}

TEST_F(GraphicsScalesTest, RightTextsOnlyForKLineFiguresOutsideTheIntradayLayout) {
    LayOut(300);
    graphics.AddStyle(CGraphics::kRightTexts | CGraphics::kLabelTopTick);
    graphics.SetValueRange(0, 100, 0, -1, 0, 0, -1);
    graphics.DrawAxes();
    // Begins one pixel right of the plot edge, so an axis line at 366 does not count as ink of the
    // right scale.
    const CRect rightArea(367, 0, kScaleWidth, 200);
    EXPECT_NE(std::string::npos, paper.Ink(rightArea).find('#'));
    // Scale texts in the scale-text colour, ticks in the scale-line colour.
    EXPECT_GT(paper.CountColour(RGB(0, 200, 200)), 0);
    EXPECT_EQ(RGB(200, 200, 0), paper.At(64, 100));

    // The style for right texts stays set; turning the owner into a time-trend figure alone must
    // empty the right area.
    owner.timeTrend = TRUE;
    ChartCanvas trend(kScaleWidth, kScaleHeight, kScalePaper);
    graphics.BeginDraw(&trend.dc);
    graphics.DrawAxes();
    EXPECT_EQ(std::string::npos, trend.Ink(rightArea).find('#'));
    graphics.EndDraw();
}
