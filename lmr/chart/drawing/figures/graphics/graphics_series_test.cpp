/*
 * Draws short series on a 200 x 100 canvas and checks the pixels, or the points handed on, against
 * figures that can be worked out by hand. One base fixture binds a coordinate system to the
 * canvas; a second adds a group of two figures to reach the bar dispatch, and a third replaces the
 * coordinate system with one that records its calls. With the usual range a value v lands on row
 * 100 - v, so expected rows follow from the values. A drawing must be open while a renderer runs,
 * and a test that changes canvas has to close one drawing before it begins the next.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include "common/formula/formula_value.h"
#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kSeriesPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 255);

// A coordinate system over a 200 x 100 plot at (0, 0), one logical unit per pixel, bound to a canvas.
class SeriesRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        LayPlainPlot(graphics, 200, 100);
        graphics.BeginDraw(&canvas.dc);
    }
    // Ends whichever drawing is open, so a test that has switched to another canvas begins again
    // on the fixture's canvas before it returns.
    void TearDown() override { graphics.EndDraw(); }

    // With the default step the samples stand at x 10, 30, 50, 70 and 90; the column ranges in the
    // tests are read off these positions.
    std::vector<SlotPos> Slots(int n, float step = 20) {
        std::vector<SlotPos> slots;
        for (int i = 0; i < n; ++i)
            slots.push_back(SlotPos{10 + i * step, i});
        return slots;
    }
    // Looks at columns x0 up to but not including x1, over the full height. The tests keep a pixel
    // or two away from the samples, so that the end of one segment is not taken for the next.
    bool InkBetween(int x0, int x1) const { return InkBetween(canvas, x0, x1); }
    static bool InkBetween(const ChartCanvas& on, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 100; ++y)
                if (!on.IsPaper(x, y))
                    return true;
        return false;
    }

    // Members are built in this order and destroyed in reverse, so the engine is there before the
    // canvas and the coordinate system and outlives both.
    kline_testing::FormulaEngine engine;
    ChartCanvas canvas{200, 100, kSeriesPaper};
    CUOLinear graphics;
    ColorProperty pen{kInk, 1, PS_SOLID};
};

// Offsets count upwards from the bottom edge: 30 lands on row 100 - 30 = 70. Offsets far outside
// stop one pixel inside the plot, on rows 1 and 99.
TEST_F(SeriesRendererTest, MappedPointsStayInsideThePlot) {
    EXPECT_EQ(graphics.DataToPointF(0, 1e6).y, 1);
    EXPECT_EQ(graphics.DataToPointF(0, -1e6).y, 99);
    EXPECT_EQ(graphics.DataToPointF(50, 30).y, 70);
}

// The default FormulaValue is the gap at x 50. Segments are left from 10 to 30 and from 70 to 90,
// and the columns between must stay blank.
TEST_F(SeriesRendererTest, AGapLeavesOutTheSegmentAfterIt) {
    const std::vector<SlotPos> slots = Slots(5);
    const std::vector<FormulaValue> values{10.0, 20.0, FormulaValue(), 30.0, 40.0};
    graphics.DrawFormulaLine(0, slots.data(), values.data(), 5, 0, 5, pen, kInk, kInk);
    EXPECT_TRUE(InkBetween(12, 28));
    EXPECT_FALSE(InkBetween(31, 69)) << "nothing reaches the sample after the gap";
    EXPECT_TRUE(InkBetween(72, 88));
}

// A line whose values carry colours (DRAWCOLORLINE) leaves each value in its colour; values without
// one keep the colour the line last had.
TEST_F(SeriesRendererTest, AValuesOwnColourColoursTheSegmentLeavingIt) {
    constexpr COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    const std::vector<SlotPos> slots = Slots(4);
    std::vector<FormulaValue> values{50.0, 50.0, 50.0, 50.0};
    values[0].flags = static_cast<LONG>(red);
    values[1].flags = static_cast<LONG>(green);
    graphics.DrawFormulaLine(0, slots.data(), values.data(), 4, 0, 5, pen, kInk, kInk);
    const int y = graphics.DataToPointF(0, graphics.ValueToPixel(50)).y;
    // x 20 lies between samples 0 and 1, so red there shows that a segment takes the colour of the
    // value it leaves, not of the one it reaches.
    EXPECT_EQ(canvas.At(20, y), red);
    EXPECT_EQ(canvas.At(40, y), green);
    EXPECT_EQ(canvas.At(60, y), green) << "a value without a colour keeps the last";
    // MissingValue in flags means no colour of its own. With both cleared there is no earlier
    // colour to carry on, so the pen's colour must return.
    values[0].flags = values[1].flags = MissingValue;
    ChartCanvas plain{200, 100, kSeriesPaper};
    graphics.EndDraw();
    graphics.BeginDraw(&plain.dc);
    graphics.DrawFormulaLine(0, slots.data(), values.data(), 4, 0, 5, pen, kInk, kInk);
    EXPECT_EQ(plain.At(20, y), kInk) << "without colours the line pen draws";
    graphics.EndDraw();
    graphics.BeginDraw(&canvas.dc);
}

TEST_F(SeriesRendererTest, ColourSticksHangFromZeroByTheirSign) {
    // The range -50 to 50 puts zero on row 50, 30 on row 20 and -30 on row 80. Rows 35 and 65
    // therefore lie inside the two sticks, and row 65 at x 10 is on the far side of zero.
    graphics.SetValueRange(-50, 50, 0, 0, 1, 0, 1);
    const std::vector<SlotPos> slots = Slots(2);
    const std::vector<FormulaValue> values{30.0, -30.0};
    graphics.DrawFormulaLine(0x2, slots.data(), values.data(), 2, 0, 5, pen, RGB(255, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(10, 35), RGB(255, 0, 0)) << "a positive stick rises in the up colour";
    EXPECT_EQ(canvas.At(30, 65), RGB(0, 255, 0)) << "a negative stick falls in the down colour";
    EXPECT_TRUE(canvas.IsPaper(10, 65));
}

// Samples at x 10, 30 and 50: dots mark each sample but the last, a step joins the first two with a
// box and the level two with a line, sticks rise from zero and line sticks also join their tops.
TEST_F(SeriesRendererTest, DotsStepsAndSticksDrawByTheSampleBefore) {
    struct Span {
        int from;
        int to;
    };
    struct Case {
        const char* name;
        DWORD style;
        std::vector<Span> inked;
        std::vector<Span> blank;
    };
    const std::vector<Case> cases = {
        {"point dots", 0x40, {{8, 13}, {28, 33}}, {{15, 25}, {35, 60}}},
        {"cross dots", 0x10, {{8, 13}, {28, 33}}, {{16, 24}, {36, 60}}},
        {"steps", 0x8000, {{12, 28}, {32, 48}}, {{53, 60}}},
        {"sticks", 0x1, {{9, 12}, {29, 32}, {49, 52}}, {{15, 25}, {35, 45}}},
        {"line sticks", 0x8, {{9, 12}, {15, 25}, {35, 45}}, {{53, 60}}},
    };
    const std::vector<SlotPos> slots = Slots(3);
    const std::vector<FormulaValue> values{20.0, 60.0, 60.0};
    // Each case draws on a canvas of its own, as ink left by one style would fill the columns
    // another must leave blank. The fixture's drawing is closed for the loop and opened again
    // after it for TearDown.
    graphics.EndDraw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartCanvas drawn{200, 100, kSeriesPaper};
        graphics.BeginDraw(&drawn.dc);
        graphics.DrawFormulaLine(c.style, slots.data(), values.data(), 3, 0, 5, pen, kInk, kInk);
        graphics.EndDraw();
        for (const Span& span : c.inked)
            EXPECT_TRUE(InkBetween(drawn, span.from, span.to)) << span.from << " to " << span.to;
        for (const Span& span : c.blank)
            EXPECT_FALSE(InkBetween(drawn, span.from, span.to)) << span.from << " to " << span.to;
    }
    graphics.BeginDraw(&canvas.dc);
}

// With max equal to min the scale would divide by zero. Neither line nor shade may appear, and an
// untouched canvas has the empty rectangle as its ink box.
TEST_F(SeriesRendererTest, EqualBoundsStopThePriceLine) {
    const std::vector<SlotPos> slots = Slots(3);
    const std::vector<int> prices{10, 20, 30};
    graphics.DrawPriceLine(0, slots.data(), prices.data(), 3, 50, 50, pen, TRUE, kSeriesPaper);
    EXPECT_EQ(canvas.InkBox(), CRect());
}

TEST_F(SeriesRendererTest, PriceLineFillShadesBelowTheLine) {
    const std::vector<SlotPos> slots = Slots(10);
    const std::vector<int> prices(10, 80);
    graphics.DrawPriceLine(0, slots.data(), prices.data(), 10, 100, 0, pen, TRUE, kSeriesPaper);
    EXPECT_EQ(canvas.At(50, 20), kInk);
    // Price 80 puts the line on row 20, so row 40 is below it and row 10 above. Ink has no red and
    // paper has 255: a red part over 100 means paper shows through the shade.
    const COLORREF shade = canvas.At(50, 40);
    EXPECT_NE(shade, kSeriesPaper);
    EXPECT_GT(GetRValue(shade), 100) << "the shade is mixed over the paper";
    EXPECT_TRUE(canvas.IsPaper(50, 10));
}

TEST_F(SeriesRendererTest, LongPriceLinesKeepDrawingPastTheFillPoints) {
    const int n = 20001;
    std::vector<SlotPos> slots(static_cast<size_t>(n));
    std::vector<int> prices(static_cast<size_t>(n), 50);
    for (int i = 0; i < n; ++i)
        slots[static_cast<size_t>(i)] = SlotPos{static_cast<float>(i) * 198 / n, i};
    // The last two samples share column 197, so the jump from 50 to 90 is a vertical stroke over
    // rows 50 to 10. Row 20 gets ink only if the very last sample is joined to the one before.
    prices.back() = 90;
    graphics.DrawPriceLine(0, slots.data(), prices.data(), n, 100, 0, pen, TRUE, kSeriesPaper);
    EXPECT_EQ(canvas.At(197, 20), kInk) << "the last sample is still joined";
}

// An ordinary GDI pen wider than one pixel draws solid whatever dash style it is given, so a width
// of 3 is the case that needs care. Of the 176 columns read on row 50, both ink and gaps must have
// a fair share.
TEST_F(SeriesRendererTest, WideDashedPensStayDashed) {
    const std::vector<SlotPos> slots = Slots(2, 180);
    const std::vector<FormulaValue> values{50.0, 50.0};
    ColorProperty dashed{kInk, 3, PS_DASH};
    graphics.DrawFormulaLine(0, slots.data(), values.data(), 2, 0, 5, dashed, kInk, kInk);
    int ink = 0, gaps = 0;
    for (int x = 12; x < 188; ++x)
        (canvas.At(x, 50) == kInk ? ink : gaps) += 1;
    EXPECT_GT(ink, 50);
    EXPECT_GT(gaps, 10);
}

// A bar drawn through the dispatch in a figure group whose second member colours bars.
class BarDispatchTest : public SeriesRendererTest {
protected:
    // The group is filled by object ID, so each figure gets its ID before AddObject asks for it.
    // The tests later change the indicator's style and the line's first value to choose how the
    // bar is coloured.
    void SetUp() override {
        SeriesRendererTest::SetUp();
        DWORD id = CUOBase::kReservedIdFirst;
        for (CDrawTechKLine* figure : {&main, &colouring}) {
            figure->AssignObjectID(id++, 2);
            pane.AddChild(figure);
            group.AddObject(figure->GetObjectID(), FALSE);
        }
        colouring.SetIndicator(new CTechAnalysisObj, 0, nullptr);
        line = new CLineProperty;
        line->SetSeriesSize(1, 0);
        line->SetDrawFlag(indicator::kDrawn);
        line->style = ColorProperty(RGB(200, 0, 200), 1, PS_SOLID);
        colouring.GetIndicator()->m_lines.Add(line);
        state.styleId = 28724;
    }
    // The figures are device rows, so yHigh is the smaller number. The wick shows alone on rows 20
    // to 30 and 70 to 80, and the body covers rows 30 to 70: (100, 25) reads the wick and (98, 50)
    // the filling.
    BarGeometry RisingBar() {
        BarGeometry bar;
        bar.x = 100;
        bar.yHigh = 20;
        bar.yLow = 80;
        bar.rising = TRUE;
        bar.body = CRect(95, 30, 106, 70);
        return bar;
    }

    // The order of the members counts: the group takes the pane's address and pens those of the
    // four GDI objects, so these must come first. In reverse order the group goes before the
    // figures, and the figures before the pane.
    CUODrawObj pane;
    CDrawTechKLine main{CRect(0, 0, 200, 100), CRect(), "KLINE", 8, nullptr, nullptr};
    CDrawTechKLine colouring{CRect(0, 0, 200, 100), CRect(), "", 8, nullptr, nullptr};
    CDragObjManager group{CRect(0, 0, 200, 100), nullptr, &pane};
    CLineProperty* line = nullptr;
    BarState state;
    CPen risePen{PS_SOLID, 1, RGB(255, 0, 0)};
    CPen fallPen{PS_SOLID, 1, RGB(0, 255, 0)};
    CBrush riseBrush{RGB(255, 200, 200)};
    CBrush fallBrush{RGB(200, 255, 200)};
    BarPens pens{&risePen, &fallPen, &riseBrush, &fallBrush};
    StockDay bar{20240102, 10, 30, 5, 20, 0, 1, 0, 0, 0};
};

// The geometry says rising, so a green wick can only come from the colouring indicator, which here
// has the value 0. The second drawing goes over the first on the same canvas and must repaint that
// pixel.
TEST_F(BarDispatchTest, UncolouredBarOfAColourKLineFallsInOutline) {
    colouring.GetIndicator()->SetStyle(8);
    line->series[0] = 0.0;
    graphics.DrawKLineBar(&state, &bar, &group, TRUE, 0, RisingBar(), pens);
    EXPECT_EQ(canvas.At(100, 25), RGB(0, 255, 0)) << "the wick in the falling pen";
    EXPECT_EQ(canvas.At(98, 50), RGB(255, 200, 200)) << "the rising body keeps the rising brush";
    line->series[0] = 1.0;
    graphics.DrawKLineBar(&state, &bar, &group, TRUE, 0, RisingBar(), pens);
    EXPECT_EQ(canvas.At(100, 25), RGB(200, 0, 200)) << "a value colours the bar in the line's colour";
}

// The same zero as in the test before, but with style 1 and kColouredKLine on the line: now the
// whole bar is left out, wick and body.
TEST_F(BarDispatchTest, ColouringStatementWithZeroDrawsNothing) {
    colouring.GetIndicator()->SetStyle(1);
    line->int1 = kColouredKLine;
    line->series[0] = 0.0;
    graphics.DrawKLineBar(&state, &bar, &group, TRUE, 0, RisingBar(), pens);
    EXPECT_EQ(canvas.InkBox(), CRect());
}

// A group with the main figure alone has no member that colours bars, so the rising pen draws the
// wick.
TEST_F(BarDispatchTest, PlainBarsKeepTheirColours) {
    CDragObjManager alone(CRect(0, 0, 200, 100), nullptr, &pane);
    alone.AddObject(main.GetObjectID(), FALSE);
    graphics.DrawKLineBar(&state, &bar, &alone, TRUE, 0, RisingBar(), pens);
    EXPECT_EQ(canvas.At(100, 25), RGB(255, 0, 0));
}

} // namespace

namespace {

TEST_F(BarDispatchTest, TowerLinesAskTheFlipOncePerWalk) {
    state.styleId = 28727;
    colouring.figureType |= CUOMinuteFigure::kInvertedAxis;
    colouring.GetIndicator()->SetStyle(1);
    const BarGeometry first = RisingBar();
    graphics.DrawKLineBar(&state, &bar, &group, TRUE, 0, first, pens);
    EXPECT_EQ(state.inverted, 1) << "a flipped member flips the walk";
    // The first query may have passed the flip on to the main figure, so both flags are cleared.
    // If the second call asked again it would find no flip and give 0; a kept answer stays 1.
    main.figureType &= ~CUOMinuteFigure::kInvertedAxis;
    colouring.figureType &= ~CUOMinuteFigure::kInvertedAxis;
    graphics.DrawKLineBar(&state, &bar, &group, TRUE, 0, first, pens);
    EXPECT_EQ(state.inverted, 1) << "asked once: the walk keeps its answer";
    EXPECT_FALSE(main.figureType & CUOMinuteFigure::kInvertedAxis) << "no second query spread the flip again";
}

// The columns of a point-and-figure chart put their cells on one grid from the top of the value
// range, a body width apart; a column rises when its close is above the previous column's.
TEST_F(BarDispatchTest, PointAndFigureColumnsShareOneGridOfCells) {
    state.styleId = 28731;
    // The highs 73 and 57 are no multiples of the cell size 10, so two tops with the same
    // remainder can only come from a common grid, not from the bars' own prices.
    const StockDay bars[] = {{20240102, 50, 73, 41, 60, 0, 1, 0, 0, 0},
                             {20240103, 60, 57, 22, 70, 0, 1, 0, 0, 0}};
    const std::vector<SlotPos> slots{SlotPos{50, 0}, SlotPos{150, 1}};
    constexpr int kWidth = 10;
    graphics.DrawCandles(state, &group, slots.data(), bars, 0, 2, kWidth, pens, nullptr, 0, nullptr, 0);
    const int gridTop = graphics.DataToPointF(0, graphics.ValueToPixel(100)).y;
    for (int column = 0; column < 2; ++column) {
        int top = -1;
        COLORREF ink = 0;
        // Scans from the top row down and stops at the first inked pixel within 10 columns of the
        // slot; its row gives the top of the column and its colour the direction.
        for (int y = 0; y < 100 && top < 0; ++y)
            for (int x = 40 + column * 100; x <= 60 + column * 100; ++x)
                if (!canvas.IsPaper(x, y)) {
                    top = y;
                    ink = canvas.At(x, y);
                    break;
                }
        ASSERT_GE(top, 0) << column;
        EXPECT_EQ((top - gridTop) % kWidth, kWidth / 2) << "column " << column << " starts at " << top;
        EXPECT_EQ(ink, column == 0 ? RGB(0, 255, 0) : RGB(255, 0, 0))
            << "the first column has no close before it; the second closes higher";
    }
}

// On the flipped axis the box keeps its edges the other way round: the body from row 20 to 60
// gives boxTop 60 and boxBottom 20, and a fall moves up the screen.
TEST_F(SeriesRendererTest, InvertedTowerOutlinesItsFirstBox) {
    CPen rise(PS_SOLID, 1, RGB(255, 0, 0));
    CPen fall(PS_SOLID, 1, RGB(0, 255, 0));
    const BarPens towerPens{&rise, &fall, nullptr, nullptr};
    BarState tower;
    BarGeometry up;
    up.rising = TRUE;
    up.body = CRect(10, 20, 16, 60);
    graphics.DrawTowerBarInverted(tower, up, towerPens);
    EXPECT_EQ(canvas.At(10, 40), RGB(255, 0, 0));
    EXPECT_EQ(tower.boxTop, 60);
    EXPECT_EQ(tower.boxBottom, 20);
    BarGeometry reversal;
    reversal.rising = FALSE;
    // Rows 10 to 15 lie past the box edge at 20, which makes this a reversal. Row 17 is outside
    // the body but must be green, so the new part starts at the old box's edge.
    reversal.body = CRect(20, 10, 26, 15);
    graphics.DrawTowerBarInverted(tower, reversal, towerPens);
    EXPECT_EQ(tower.direction, 0) << "a fall past the box reverses";
    EXPECT_EQ(canvas.At(20, 40), RGB(255, 0, 0)) << "the old box in the rising pen";
    EXPECT_EQ(canvas.At(20, 17), RGB(0, 255, 0)) << "the new part in the falling pen";
}

} // namespace

namespace {

TEST_F(SeriesRendererTest, IntegerLinesSkipZerosAndTheSampleAfterAGap) {
    const std::vector<SlotPos> slots = Slots(6);
    // The samples stand at x 10 to 110. Segments 10 to 30 and 70 to 90 remain: the gap at x 50
    // breaks the line, and the zero at x 110 gets no segment from 90.
    const std::vector<int> values{10, 20, 0x7FFFFFFF, 30, 40, 0};
    graphics.DrawLine(0, slots.data(), values.data(), 6, 100, 0, pen);
    EXPECT_TRUE(InkBetween(12, 28));
    EXPECT_FALSE(InkBetween(31, 69)) << "no segment reaches the sample after the gap";
    EXPECT_TRUE(InkBetween(72, 88));
    EXPECT_FALSE(InkBetween(92, 110)) << "a zero is not drawn";
    ChartCanvas zeros(200, 100, kSeriesPaper);
    graphics.EndDraw();
    graphics.BeginDraw(&zeros.dc);
    const std::vector<int> none(6, 0);
    graphics.DrawLine(0, slots.data(), none.data(), 6, 100, 0, pen);
    graphics.EndDraw();
    graphics.BeginDraw(&canvas.dc);
    EXPECT_EQ(zeros.InkBox(), CRect()) << "a series of zeros draws nothing";
}

// Without rows the middle is the plot's top, row 0, so only the negative bar can be seen. With 4
// rows it is 2 * 100 / 4 = 50. The start value -1 shows that the method really writes the result.
TEST_F(SeriesRendererTest, SignedBarsHangFromTheTopWithoutRows) {
    graphics.SetYDivisions(0);
    const std::vector<SlotPos> slots = Slots(2);
    const std::vector<int> values{-50, 50};
    int middle = -1;
    graphics.DrawSignedBars(0, slots.data(), values.data(), 2, 100, &middle, RGB(255, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(middle, 0);
    EXPECT_EQ(canvas.At(10, 20), RGB(0, 255, 0)) << "a negative bar hangs down from the top";
    graphics.SetYDivisions(4);
    graphics.DrawSignedBars(0, slots.data(), values.data(), 2, 100, &middle, RGB(255, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(middle, 50);
}

TEST_F(SeriesRendererTest, HitsFindTheSampleAndSelectTheLine) {
    const std::vector<SlotPos> slots = Slots(5);
    const std::vector<FormulaValue> values{10.0, 20.0, 30.0, 40.0, 50.0};
    EXPECT_EQ(graphics.HitTestFormulaLine(0, POINT{40, 75}, slots.data(), values.data(), 5, nullptr, 5, 7),
              2);
    EXPECT_TRUE(graphics.IsSelectedId(7));
    EXPECT_EQ(
        graphics.HitTestFormulaLine(0x4000, POINT{40, 10}, slots.data(), values.data(), 5, nullptr, 5, 8),
        -1);
    std::vector<StockDay> bars(5);
    for (int i = 0; i < 5; ++i)
        bars[static_cast<size_t>(i)] = StockDay{20240102, 40, 60, 20, 50, 0, 1, 0, 0, 0};
    // Sample 2 stands at x 50; a width of 6 gives columns 47 to 53, and low 20 to high 60 gives
    // rows 80 to 40. The point is inside, while row 95 in the last candle test is below the low.
    EXPECT_EQ(graphics.HitTestCandles(0x4000, POINT{50, 50}, slots.data(), bars.data(), 0, 5, 6), 2);
    EXPECT_TRUE(graphics.IsSelectedId(7)) << "style 0x4000 keeps the selection";
    EXPECT_EQ(graphics.HitTestCandles(0, POINT{50, 95}, slots.data(), bars.data(), 0, 5, 6), -1);
    EXPECT_EQ(CUOLinear::CompareClose(&bars[0], &bars[1]), 0);
}

} // namespace

namespace {

// Columns in which the canvas differs from the reference, in runs of neighbouring columns.
int DifferingRuns(const ChartCanvas& a, const ChartCanvas& b) {
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < 200; ++x) {
        bool differs = false;
        for (int y = 0; y < 100 && !differs; ++y)
            differs = a.At(x, y) != b.At(x, y);
        // Adds one where a run begins: columns 10, 11 and 20 make two runs. Marks that touch would
        // count as one.
        runs += differs && !inRun;
        inRun = differs;
    }
    return runs;
}

// The distance must be greater than the spacing, not equal to it. The last position moves on only
// when a mark is drawn, so a refused one does not delay the next.
TEST_F(SeriesRendererTest, SpacedMarksNeedMoreThanTheSpacing) {
    int last = 0;
    EXPECT_EQ(graphics.DrawSpacedMarker(10, 50, &last, 10), 0) << "exactly the spacing away";
    EXPECT_EQ(last, 0);
    EXPECT_EQ(graphics.DrawSpacedMarker(11, 50, &last, 10), 1);
    EXPECT_EQ(last, 11);
}

TEST_F(SeriesRendererTest, TheSelectedLineShowsAMarkAboutEveryTenthOfTheWidth) {
    const std::vector<SlotPos> slots = Slots(100, 2);
    std::vector<FormulaValue> values;
    for (int i = 0; i < 100; ++i)
        values.push_back(FormulaValue(50.0));
    // Draws the same line, whose ID is 3, with a given selection on a fresh canvas, then opens the
    // fixture's drawing again. As the line itself is equal on all canvases, comparing two of them
    // leaves just the marks.
    const auto draw = [&](ChartCanvas& target, SHORT selected) {
        graphics.EndDraw();
        graphics.BeginDraw(&target.dc);
        graphics.SetSelectedId(selected);
        graphics.DrawFormulaLine(0, slots.data(), values.data(), 100, 0, 1, pen, kInk, kInk, 3);
        graphics.EndDraw();
        graphics.BeginDraw(&canvas.dc);
    };
    ChartCanvas plain(200, 100, kSeriesPaper);
    ChartCanvas marked(200, 100, kSeriesPaper);
    ChartCanvas otherMarked(200, 100, kSeriesPaper);
    draw(plain, -1);
    draw(marked, 3);
    draw(otherMarked, 4);
    // A tenth of the 200 pixels is 20, and the samples start at x 10, which leaves room for about
    // nine marks. The limits allow one either way for the strict spacing rule.
    const int marks = DifferingRuns(plain, marked);
    EXPECT_GE(marks, 8);
    EXPECT_LE(marks, 10);
    EXPECT_EQ(DifferingRuns(plain, otherMarked), 0) << "another line's selection marks nothing here";
}

TEST_F(SeriesRendererTest, LegendEntriesOnlyWithTheLayoutLocked) {
    // Narrowing the plot to 140 leaves 60 columns beside it. The samples end at x 50, so ink from
    // column 141 on can only be the legend entry. The unlocked case comes first because both use
    // one canvas.
    graphics.SetDrawRect(CRect(0, 0, 140, 100));
    const std::vector<SlotPos> slots = Slots(3);
    const std::vector<int> values{10, 20, 30};
    const ChartLegendEntry legend{kInk, 1, "MA5"};
    graphics.DrawLine(0, slots.data(), values.data(), 3, 100, 0, pen, legend);
    EXPECT_FALSE(InkBetween(141, 200)) << "the layout is not locked";
    graphics.SetLayoutLocked(1);
    graphics.DrawLine(0, slots.data(), values.data(), 3, 100, 0, pen, legend);
    EXPECT_TRUE(InkBetween(141, 200)) << "the entry beside the plot";
}

} // namespace

namespace {

// A coordinate system that records the drawing-function records handed to it.
class RecordingLinear : public CUOLinear {
public:
    struct Drawn {
        BYTE kind;
        int index;
        POINT p1, p2, l, m;
    };
    int DrawFormulaPoint(DWORD, const ColorProperty&, POINT* p1, POINT* p2, const FormulaValue&,
                         ValueAttachment* record, int* index, float, float, const SlotPos*, POINT* l,
                         POINT* m, CRect*) override {
        drawn.push_back({record->kind, *index, *p1, *p2, *l, *m});
        return -1;
    }
    int DrawFormulaSeries(DWORD, const ColorProperty&, const SlotPos*, const FormulaValue*, int, int* index,
                          float, CRect*) override {
        wholeLine.push_back(*index);
        return 1;
    }
    std::vector<Drawn> drawn;
    std::vector<int> wholeLine;
};

bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

// The base opens a drawing for its own coordinate system, so this one ends that first and opens
// the recorder on the same canvas. TearDown closes the recorder alone and does not call the base.
class FormulaRecordTest : public SeriesRendererTest {
protected:
    void SetUp() override {
        SeriesRendererTest::SetUp();
        graphics.EndDraw();
        LayPlainPlot(recording, 200, 100);
        recording.BeginDraw(&canvas.dc);
    }
    void TearDown() override { recording.EndDraw(); }
    // Maps a sample the way the method under test does; the plot's left edge is 0 here, so nothing
    // is taken off x.
    POINT At(int sample, double value) const {
        return recording.DataToPointF(slots[static_cast<size_t>(sample)].x, recording.ValueToPixel(value));
    }
    // Five samples 10, 20, 30, 40, 50 with a record of the kind on sample 2.
    std::vector<FormulaValue> Values(BYTE kind, int span = 0, double parameter = 70) {
        std::vector<FormulaValue> values{10.0, 20.0, 30.0, 40.0, 50.0};
        ValueAttachment* record = values[2].Attach(nullptr, TRUE);
        record->kind = kind;
        record->param1 = static_cast<BYTE>(span);
        record->number = parameter;
        record->extra = 0x7FFFFFFF;
        return values;
    }

    RecordingLinear recording;
    std::vector<SlotPos> slots = Slots(5);
};

TEST_F(FormulaRecordTest, EachKindGetsThePointsItNeeds) {
    // The points are worked out through At once the recorder has its plot, so they follow its
    // mapping. Kind 3 has no case of its own and covers the default. The record sits on sample 2,
    // at x 50.
    const struct {
        BYTE kind;
        int span;
        POINT p1, p2;
    } cases[] = {
        {2, 2, At(2, 30), At(4, 70)},  // to the sample n later at the parameter
        {2, 0, {}, {}},                // no span, nothing
        {8, 1, At(2, 30), At(3, 30)},  // a level n samples long
        {5, 0, At(2, 30), At(2, 70)},  // from the value to the parameter
        {22, 0, At(2, 30), At(1, 70)}, // back to the sample before
        {3, 0, At(1, 20), At(2, 30)},  // from the previous point
    };
    for (const auto& c : cases) {
        recording.drawn.clear();
        const std::vector<FormulaValue> values = Values(c.kind, c.span);
        // Style 0x100 makes the line drawer hand records on; with style 0, as the last test shows,
        // they are ordinary points.
        recording.DrawFormulaLine(0x100, slots.data(), values.data(), 5, 0, 5, pen, kInk, kInk);
        if (c.kind == 2 && c.span == 0) {
            EXPECT_TRUE(recording.drawn.empty());
            continue;
        }
        ASSERT_EQ(recording.drawn.size(), 1u) << int(c.kind);
        EXPECT_EQ(recording.drawn[0].index, 2);
        EXPECT_TRUE(recording.drawn[0].p1 == c.p1) << int(c.kind);
        EXPECT_TRUE(recording.drawn[0].p2 == c.p2) << int(c.kind);
    }
}

TEST_F(FormulaRecordTest, ALinePastTheLastSampleRunsOnBySlots) {
    // Sample 2 plus 4 is 6, past the last index 4. The end is reckoned from the slot width
    // instead: 50 + 4 * 20 = 130, on the row of the parameter 70.
    const std::vector<FormulaValue> values = Values(2, 4);
    recording.DrawFormulaLine(0x100, slots.data(), values.data(), 5, 0, 5, pen, kInk, kInk);
    ASSERT_EQ(recording.drawn.size(), 1u);
    EXPECT_EQ(recording.drawn[0].p2.x, At(2, 30).x + 4 * 20);
    EXPECT_EQ(recording.drawn[0].p2.y, At(2, 70).y);
}

// Kind 9 on sample 2 goes to the whole-line drawing, whose 1 ends the walk. The record on sample 3
// is there to show this: had the walk gone on, it would appear in drawn.
TEST_F(FormulaRecordTest, WholeLineKindsMayStopTheWalk) {
    std::vector<FormulaValue> values = Values(9);
    ValueAttachment* later = values[3].Attach(nullptr, TRUE);
    later->kind = 5;
    later->extra = 0x7FFFFFFF;
    recording.DrawFormulaLine(0x100, slots.data(), values.data(), 5, 0, 5, pen, kInk, kInk);
    EXPECT_EQ(recording.wholeLine, std::vector<int>{2});
    EXPECT_TRUE(recording.drawn.empty()) << "the walk stopped at the whole-line picture";
}

TEST_F(FormulaRecordTest, WithoutTheRecordStyleRecordsAreOrdinaryPoints) {
    const std::vector<FormulaValue> values = Values(5);
    recording.DrawFormulaLine(0, slots.data(), values.data(), 5, 0, 5, pen, kInk, kInk);
    EXPECT_TRUE(recording.drawn.empty());
    EXPECT_FALSE(canvas.IsPaper(At(2, 30).x, At(2, 30).y)) << "drawn as part of the line";
}

} // namespace
