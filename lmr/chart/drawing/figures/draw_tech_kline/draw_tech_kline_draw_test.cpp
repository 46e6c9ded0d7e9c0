/*
 * Checks CDrawTechKLine by drawing it on canvases and probing or counting pixels, together with
 * checks of its fields and return values. The fixtures give chart elements known colours, so the
 * colour of a pixel tells which element drew it. A test builds a bar series, binds a figure to a
 * view, the bar holder and the data source, lays it out through SetData and then draws; a formula
 * is registered before the figure that names it is built. Chart colours and option bits live
 * outside the fixtures, so colours are set again in SetUp and the fixtures that use option bits
 * clear them in TearDown.
 */
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include "lmr/chart/drawing/figures/chip_distribution.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/kline/kline_pane_test_support.h"
#include "lmr/chart/tables/draw_bit_but.h"

#include "common/formula/uo_data_source.h"
#include "lmr/tables/command_ids.h"

#include <gtest/gtest.h>

using kline_testing::BarSeries;
using kline_testing::FormulaEngine;
using kline_testing::SeededBars;

namespace {

constexpr COLORREF kPriceLine = RGB(255, 255, 0);
constexpr COLORREF kBodyFill = RGB(200, 40, 40);

// Base fixture for the drawing tests. The canvas has the size of the figures drawn on it, 300 by
// 200, and a black background that matches none of the colours counted, so an untouched pixel
// never adds to a count.
class KLineDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // The settings are prepared first because these lookups are dereferenced at once. The
        // strings are lookup keys and have to stay exactly as the colour table spells them.
        FindChartColor("分时图, 价格线")->colour = kPriceLine;
        // Rising and falling bodies share one fill, so a count of kBodyFill finds candle bodies
        // whatever the direction of the seeded bars.
        FindChartColor("上涨填充(阳线)")->colour = kBodyFill;
        FindChartColor("下跌填充(阴线)")->colour = kBodyFill;
    }
    // A figure over the bars, laid out and shown from the first bar.
    void Show(CDrawTechKLine& figure, BarSeries& series) {
        // The flag, view, holder and source are in place before SetData, which does the layout
        // with them. The figure goes on reading the holder after this call, so the series must
        // outlive the figure's last draw.
        figure.figureType |= CUOMinuteFigure::kKeepAxisAreas;
        figure.SetView(&view);
        figure.SetStockData(&series.holder);
        figure.SetDataSource(series.source.get());
        figure.SetData(series.Update(0), &view, FALSE, -1);
    }

    RecordingUOView view;
    ChartCanvas canvas{300, 200, RGB(0, 0, 0)};
};

// Both formulas are the same, the negated close, so the name is the only difference between the
// two figures. A close of 12000 gives -12000: under the name MACD the top of the scale is held at
// 0, under another name it stays below zero with the values.
TEST_F(KLineDrawTest, MacdBelowZeroKeepsZeroAsItsTop) {
    FormulaEngine engine;
    ASSERT_NE(engine.Register("MACD", "X:0-CLOSE;"), nullptr) << engine.lastError;
    ASSERT_NE(engine.Register("OTHER", "X:0-CLOSE;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(40));
    for (const char* name : {"MACD", "OTHER"}) {
        CDrawTechKLine figure(CRect(0, 0, 300, 200), CRect(), name, 8, nullptr, nullptr);
        Show(figure, series);
        figure.Draw(&canvas.dc, &view);
        if (CString(name) == "MACD")
            EXPECT_EQ(figure.valueMax, 0);
        else
            EXPECT_LT(figure.valueMax, 0);
    }
}

// One figure is drawn twice over the same bars and only the code in the holder changes in between.
// With the first code the closes are joined by a line and no body is filled; with the second the
// bodies appear.
TEST_F(KLineDrawTest, ForeignExchangeBarsDrawAClosePriceLine) {
    const CodeInfo code{0x8701, {'E', 'U', 'R', 'U', 'S', 'D'}};
    BarSeries series(SeededBars(40));
    series.holder.SetCode(&code);
    CDrawTechKLine figure(CRect(0, 0, 300, 200), CRect(), "KLINE", 8, nullptr, nullptr);
    Show(figure, series);
    figure.Draw(&canvas.dc, &view);
    EXPECT_GT(canvas.CountColour(kPriceLine), 50) << "the close line";
    EXPECT_EQ(canvas.CountColour(kBodyFill), 0) << "no candle bodies";
    // A second canvas keeps the pixels of the close line out of the candle count.
    ChartCanvas candles(300, 200, RGB(0, 0, 0));
    const CodeInfo stock{0x1101, {'6', '0', '0', '0', '0', '0'}};
    // SetData is not called again, so this also checks that the kind of instrument is looked up
    // when drawing and not fixed at layout.
    series.holder.SetCode(&stock);
    figure.Draw(&candles.dc, &view);
    EXPECT_GT(candles.CountColour(kBodyFill), 50);
}

} // namespace

namespace {

// Boundaries every five bars; the time intervals every seven.
class EveryFewBars : public KLineCalendar {
public:
    // Rounds up to a multiple of five and returns a boundary unchanged: 5 gives 9 / 5 * 5 = 5,
    // while 6 gives 10 / 5 * 5 = 10. A caller looking for the following boundary therefore has to
    // pass an index past the current one.
    int NextCalendarBoundary(int index) override { return (index + 4) / 5 * 5; }
    // The same rounding with sevens: 7 gives 13 / 7 * 7 = 7 and 8 gives 14 / 7 * 7 = 14.
    int NextTimeIntervalBoundary(int index) override { return (index + 6) / 7 * 7; }
};

// The expected distances come from three pixels a bar. Boundaries five bars apart are 15 pixels
// apart, less than the 20 required, so every second one is drawn, at 30. Intervals of seven bars
// stand 21 pixels apart.
TEST_F(KLineDrawTest, GridColumnsStandTwentyPixelsApartAtLeast) {
    constexpr COLORREF kColumn = RGB(0, 0, 250);
    constexpr COLORREF kInterval = RGB(250, 250, 0);
    FindChartColor("日线图，网格竖线")->colour = kColumn;
    FindChartColor("日线图，时间间隔线")->colour = kInterval;
    BarSeries series(SeededBars(80));
    CDrawTechKLine figure(CRect(0, 0, 300, 200), CRect(), "KLINE", 6, nullptr, nullptr);
    Show(figure, series);
    figure.SetFirstVisible(&view, 0, TRUE);
    EveryFewBars calendar;
    figure.calendar = &calendar;
    figure.showSeparators = 1;
    // The two line methods are called directly instead of through Draw, so the test has to open
    // and close the drawing on the graphics object itself.
    figure.GetGraphics()->BeginDraw(&canvas.dc);
    figure.DrawGridColumns(&canvas.dc);
    figure.DrawTimeIntervalLines(&canvas.dc);
    figure.GetGraphics()->EndDraw();
    // Holds the x of every pixel column where the colour was found. The scan runs from left to
    // right, so the values ascend and neighbouring differences are the gaps between lines.
    std::vector<int> columns, intervals;
    for (int x = 0; x < 300; ++x) {
        bool column = false, interval = false;
        // One matching pixel is enough to count the column, so a line may be dashed or partly
        // covered. Rows near the top and bottom edges are left out of the scan.
        for (int y = 20; y < 190; ++y) {
            column = column || canvas.At(x, y) == kColumn;
            interval = interval || canvas.At(x, y) == kInterval;
        }
        if (column)
            columns.push_back(x);
        if (interval)
            intervals.push_back(x);
    }
    // At least three lines are needed before columns[0] and columns[1] may be read, and so that
    // more than one gap is compared.
    ASSERT_GE(columns.size(), 3u);
    for (size_t i = 1; i < columns.size(); ++i)
        EXPECT_GE(columns[i] - columns[i - 1], 20);
    EXPECT_EQ(columns[1] - columns[0], 30) << "boundaries 15 px apart: every other one";
    ASSERT_GE(intervals.size(), 3u);
    EXPECT_EQ(intervals[1] - intervals[0], 21) << "time-interval lines are not thinned out";
}

} // namespace

namespace {

// A page frame that is only there.
class PresentFrame : public CUOBaseMainFrame {};

// The formula brings the values down to a thousandth of the bar prices, a scale far from that of
// the bars. The same figure is drawn on the same canvas without and then with a frame; the first
// draw must leave no line pixel, or the second count would prove nothing.
TEST_F(KLineDrawTest, AnOverlaidInstrumentNeedsTheMainFrameForItsScale) {
    FormulaEngine engine;
    ASSERT_NE(engine.Register("OVER", "X:CLOSE/1000;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(40));
    CDrawTechKLine figure(CRect(0, 0, 300, 200), CRect(), "OVER", 8, nullptr, nullptr);
    Show(figure, series);
    figure.GetIndicator()->GetLineProperty(0)->style.colour = kPriceLine;
    figure.GetIndicator()->GetLineProperty(0)->int3 = -1;
    figure.stacked = 1;
    figure.overlayScale = 1;
    figure.AddStyle(0x40000);
    figure.Draw(&canvas.dc, &view);
    EXPECT_EQ(canvas.CountColour(kPriceLine), 0) << "without the main frame nothing is drawn";
    // The frame is never handed to the figure. Its construction alone makes the difference, so it
    // has to stay in scope during the draw that follows.
    PresentFrame frame;
    figure.Draw(&canvas.dc, &view);
    EXPECT_GT(canvas.CountColour(kPriceLine), 50);
}

} // namespace

TEST_F(KLineDrawTest, TheFiguresButtonRowStandsAtTheTopRightUnlessItsPaneDrawsIt) {
    UseTestProgramFolder();
    // The same three bytes as in the picture written below, A0, 60 and 30. RGB stores red in the
    // lowest byte, whereas the picture's value carries it above green and blue, so the two
    // constants look different but name one colour.
    constexpr COLORREF kButton = RGB(0xA0, 0x60, 0x30);
    pane_testing::WriteButtonPicture("Figure16.bmp", 16, 10, 0xFFA06030);
    BarSeries series(SeededBars(40));
    CDrawTechKLine figure(CRect(0, 0, 300, 200), CRect(0, 0, 60, 20), "KLINE", 8, nullptr, nullptr);
    Show(figure, series);
    FakeKLinePane pane;
    figure.pane = &pane;
    struct Case {
        const char* name;
        BOOL paneDraws;
        int width;
    };
    // The first draw runs with the pane in charge of the buttons, so the check on the row below
    // covers the case where the figure does not paint it.
    pane.drawsButtons = TRUE;
    ChartCanvas first{300, 200, RGB(0, 0, 0)};
    figure.Draw(&first.dc, &view);
    auto* row = static_cast<CDrawBitBut*>(figure.GetButtonBar());
    ASSERT_NE(row, nullptr) << "the row exists though the pane draws it";
    // The button is added once, before the loop, and serves both cases; only pane.drawsButtons
    // differs between them.
    ASSERT_NE(row->AddButton("Figure16.bmp,0,70,,,", 0), nullptr);
    for (const Case& c : {Case{"the pane draws it", TRUE, 0}, Case{"the figure draws it", FALSE, 18}}) {
        SCOPED_TRACE(c.name);
        pane.drawsButtons = c.paneDraws;
        ChartCanvas picture{300, 200, RGB(0, 0, 0)};
        figure.Draw(&picture.dc, &view);
        EXPECT_EQ(figure.buttonsWidth, c.width);
        const CRect chart = figure.GetGraphics()->GetChartRect();
        // Aims at the middle of the 16 by 10 picture: 8 pixels left of the chart's right edge less
        // one, and 5 pixels below the first row inside the figure's top.
        const int x = chart.right - 1 - 8, y = figure.chartRect.top + 1 + 5;
        EXPECT_EQ(picture.At(x, y) == kButton, c.width != 0);
    }
}

namespace {

// An uncommon mix of components, so that no other element is likely to produce it and even a
// single pixel found counts as a selection mark.
constexpr COLORREF kSelectionInk = RGB(1, 254, 3);

// A view whose current pane carries the given style bits, and whose command objects are the
// pane's caption holder (0) and a separate moving-cost figure (40008) when one is given.
class StyledPaneView : public RecordingUOView {
public:
    // Returns only the bits that are both asked for and set: with paneStyle 0x8000, a mask of
    // 0x8000 gives 0x8000 and a mask without that bit gives 0.
    DWORD TestCutStyle(DWORD mask) override { return paneStyle & mask; }
    CUOBase* FindCommandObject(int command) override {
        // Returns null until a test sets moveCost, which is how the tests choose between a figure
        // that shows the moving costs itself and one that passes them on.
        if (command == 40008)
            return moveCost;
        return command == 0 ? &captionHolder : nullptr;
    }
    DWORD paneStyle = 0;
    CUOBase* moveCost = nullptr;
    CUODrawObj captionHolder;
};

// Builds one KLINE figure over 120 bars on the styled view. It repeats the steps of Show because
// Show binds the plain view. The pane is prepared but not attached; a test that needs it sets
// figure.pane.
class KLineDrawExtrasTest : public KLineDrawTest {
protected:
    void SetUp() override {
        KLineDrawTest::SetUp();
        FindChartColor("加亮前景颜色")->colour = kSelectionInk;
        figure.figureType |= CUOMinuteFigure::kKeepAxisAreas;
        figure.SetView(&styled);
        figure.SetStockData(&series.holder);
        figure.SetDataSource(series.source.get());
        pane.source = series.source.get();
        figure.SetData(series.Update(0), &styled, FALSE, -1);
    }
    // Clears all bits of option word 0. The options outlast a test, so bits left set would change
    // how figures draw in the tests run after it.
    void TearDown() override { GetPublicData()->ClearOptionBits(0xFFFFFFFF, 0); }

    // Members are destroyed in reverse order, so the figure goes first, while the series, view and
    // pane it points to still exist. Keep it declared last.
    BarSeries series{SeededBars(120)};
    StyledPaneView styled;
    FakeKLinePane pane;
    CDrawTechKLine figure{CRect(0, 0, 300, 200), CRect(), "KLINE", 8, nullptr, nullptr};
};

TEST_F(KLineDrawExtrasTest, ASelectedPaneIsMarkedAboveAndBelowItsChart) {
    for (DWORD style : {0u, 0x8000u}) {
        styled.paneStyle = style;
        // Taller than the figure: the lower line lies just below the chart area.
        ChartCanvas picture(300, 210, RGB(0, 0, 0));
        figure.Draw(&picture.dc, &styled);
        CRect chart = figure.GetGraphics()->GetChartRect();
        // Moves the probes just outside the chart: the top becomes the row above it, and the
        // bottom, which already lies one past the last row, moves one further down.
        chart.InflateRect(1, 1);
        const int x = (chart.left + chart.right) / 2;
        EXPECT_EQ(picture.At(x, chart.top) == kSelectionInk, style != 0) << style;
        EXPECT_EQ(picture.At(x, chart.bottom) == kSelectionInk, style != 0) << style;
        // Covers the whole picture, so without the style bit no selection colour may appear
        // anywhere, not just at the two probes.
        EXPECT_EQ(picture.CountColour(kSelectionInk) > 0, style != 0) << style;
    }
}

TEST_F(KLineDrawExtrasTest, TheBarSeriesDrawsTheWindowsBars) {
    BarState state;
    state.styleId = kCandleChartCommand;
    ChartCanvas scaled(300, 200, RGB(0, 0, 0));
    // This draw sets up the window and scale that DrawBarSeries relies on. It goes to another
    // canvas, so the count below holds only what DrawBarSeries itself paints.
    figure.Draw(&scaled.dc, &styled);
    const int drawn = figure.DrawBarSeries(&canvas.dc, &state);
    // The window may reach past the last bar, so the count is limited by the bars left: a window
    // of 50 slots starting at bar 80 of 120 would draw 40.
    EXPECT_EQ(drawn, std::min(figure.visibleCount, figure.dataCount - figure.firstVisible));
    EXPECT_GT(canvas.CountColour(kBodyFill), 50);
    // A negative first bar means there is no window to walk, reported as -1 and so distinct from a
    // walk that drew 0 bars.
    figure.firstVisible = -1;
    EXPECT_EQ(figure.DrawBarSeries(&canvas.dc, &state), -1);
}

// Covers three outcomes: an indicator with the asked bit is returned, an indicator without it
// gives null, and a figure that has no indicator answers with itself. The null result therefore
// means that an indicator exists but does not match.
TEST_F(KLineDrawExtrasTest, TheStyleItemIsTheIndicatorHoldingTheCodeOrTheFigure) {
    ASSERT_NE(figure.indicator, nullptr);
    figure.indicator->SetStyle(0x8);
    EXPECT_EQ(figure.GetIndicatorStyleItem(0x8), figure.indicator.get());
    EXPECT_EQ(figure.GetIndicatorStyleItem(0x4), nullptr);
    CDrawTechKLine bare(0);
    EXPECT_EQ(bare.GetIndicatorStyleItem(0x8), &bare);
}

TEST_F(KLineDrawExtrasTest, TheChipDistributionShowsOnlyOnADayChartWithItsOption) {
    FindChartColor("火焰山")->colour = RGB(0, 0, 200);
    series.source->financeRecord.valid = 1;
    series.source->financeRecord.figures[2] = 1e6f;
    figure.pane = &pane;
    // Counts the pixels in the colours of bands 1 and up; band 0 is left out. Bands sharing a
    // colour would count a pixel more than once, which does not matter to tests for zero or for
    // more than 100.
    const auto bandPixels = [](const ChartCanvas& picture, const CRect& area) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                for (int z = 1; z < kMoveCostBands; ++z)
                    n += picture.At(x, y) == GetMoveCostParam(z)->color;
        return n;
    };
    // The second and third cases each change one thing from the first, the 0x400000 bit or the day
    // chart, so each condition is shown to be necessary by itself.
    const struct {
        const char* what;
        BOOL dayChart;
        DWORD options;
        bool chips;
    } cases[] = {
        {"inside the figure on a day chart", TRUE, 0x400000 | 0x200000, true},
        {"switched off", TRUE, 0x200000, false},
        {"not a day chart", FALSE, 0x400000 | 0x200000, false},
    };
    for (const auto& c : cases) {
        // Clearing first leaves each case with just its own bits; otherwise the second case would
        // inherit 0x400000 from the first. The band parameters are set up again before the draw,
        // so bandPixels compares with the colours in force.
        GetPublicData()->ClearOptionBits(0xFFFFFFFF, 0);
        GetPublicData()->SetOptionBits(c.options | kChipFlameForm, 0);
        InitMoveCostParams();
        pane.dayPeriod = c.dayChart;
        ChartCanvas picture(300, 200, RGB(0, 0, 0));
        figure.Draw(&picture.dc, &styled);
        const CRect chart = figure.GetGraphics()->GetChartRect();
        // A chart 290 pixels wide gives a strip of 96, as the division drops the remainder. The
        // column just left of the strip belongs to neither area, since leftPart ends one pixel
        // early.
        const CRect rightThird(chart.right - chart.Width() / 3, chart.top, chart.right, chart.bottom);
        const CRect leftPart(chart.left, chart.top, rightThird.left - 1, chart.bottom);
        EXPECT_EQ(bandPixels(picture, rightThird) > 100, c.chips) << c.what;
        EXPECT_EQ(bandPixels(picture, leftPart), 0) << c.what;
    }
}

// The view returns the separate figure for command 40008, and one draw of the main figure must
// hand over its rectangle, stock data pointer and scale. The scale is checked both in valueMax and
// in the graphics object, because the two are stored separately.
TEST_F(KLineDrawExtrasTest, ASeparateMovingCostFigureTakesThePlaceScaleAndBars) {
    GetPublicData()->SetOptionBits(0x400000, 0);
    pane.dayPeriod = TRUE;
    figure.pane = &pane;
    CDrawTechKLine separate(0);
    styled.moveCost = &separate;
    ChartCanvas picture(300, 200, RGB(0, 0, 0));
    figure.Draw(&picture.dc, &styled);
    const RECT place = RectOf(&separate);
    const RECT own = RectOf(&figure);
    EXPECT_EQ(place.left, own.left);
    EXPECT_EQ(place.top, own.top);
    EXPECT_EQ(place.right, own.right);
    EXPECT_EQ(place.bottom, own.bottom);
    EXPECT_EQ(separate.stockData, figure.stockData);
    EXPECT_EQ(separate.valueMax, figure.valueMax);
    EXPECT_EQ(separate.GetGraphics()->GetRangeMax(), figure.GetGraphics()->GetRangeMax());
}

TEST_F(KLineDrawExtrasTest, TheMovingCostIconsHandTheirCommandsToThePageFrame) {
    figure.figureType |= CUOMinuteFigure::kMoveCost;
    // As with the page frame above, the figure finds this one without being given it. It records
    // each command together with the icon number.
    pane_testing::ObjectCommandFrame frame;
    const int right = figure.GetGraphics()->GetChartRect().right;
    // The points fit four cells of 16 by 16 pixels counted leftwards from the chart's right edge:
    // right - 1 to right - 16 is icon 27, then come 59, 58 and 57, ending at right - 64. Points
    // one step outside, at right, right - 65 and row 16, give 0.
    const struct {
        int x, y;
        int icon;
    } cases[] = {{right - 1, 0, 27},  {right - 16, 15, 27}, {right - 17, 8, 59}, {right - 40, 8, 58},
                 {right - 64, 8, 57}, {right - 65, 8, 0},   {right - 8, 16, 0},  {right, 8, 0}};
    for (const auto& c : cases) {
        // Without this, commands from an earlier press would make a later miss look like a hit.
        frame.commands.clear();
        EXPECT_EQ(figure.MoveCostIconAt(c.x, c.y), c.icon) << c.x << "," << c.y;
        const BOOL taken = figure.OnLButtonDown(0, c.x, c.y, static_cast<CUOView*>(&styled));
        if (c.icon != 0) {
            EXPECT_TRUE(taken) << c.x;
            EXPECT_EQ(frame.commands, (std::vector<std::pair<UINT, int>>{{29858u, c.icon}})) << c.x;
        } else {
            // For a miss only the absence of a command is required; whether the press was taken is
            // left open.
            EXPECT_TRUE(frame.commands.empty()) << c.x << "," << c.y;
        }
    }
}

} // namespace

namespace {

constexpr COLORREF kRiseLine = RGB(255, 0, 0);
constexpr COLORREF kFallLine = RGB(0, 255, 0);

// A figure of the bars in its own colours of rising and falling lines, drawn on the canvas.
class KLineLineStylesTest : public KLineDrawTest {
protected:
    void SetUp() override {
        KLineDrawTest::SetUp();
        FindChartColor("上涨线(阳线)")->colour = kRiseLine;
        FindChartColor("下跌线(阴线)")->colour = kFallLine;
    }
    // The figure of the formula (the candles of KLINE) drawn over the bars on a fresh canvas.
    void DrawFigure(const char* name, std::vector<StockDay> bars) {
        series = std::make_unique<BarSeries>(std::move(bars));
        figure = std::make_unique<CDrawTechKLine>(CRect(0, 0, 300, 200), CRect(), name, 8, nullptr, nullptr);
        Show(*figure, *series);
        picture = std::make_unique<ChartCanvas>(300, 200, RGB(0, 0, 0));
        figure->Draw(&picture->dc, &view);
    }
    // The x of bar index's centre.
    int BarX(int index) const {
        return static_cast<int>(figure->slotX[index - figure->firstVisible - figure->rightBlankBars].x);
    }
    int CountInColumn(int x, COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            n += picture->At(x, y) == colour;
        return n;
    }
    // Leaves out the outermost pixel on each side of the chart, so a frame drawn there in the same
    // colour is not counted as part of the line.
    int CountInPlot(COLORREF colour) const {
        const CRect plot = figure->GetGraphics()->GetChartRect();
        int n = 0;
        for (int y = plot.top + 1; y < plot.bottom - 1; ++y)
            for (int x = plot.left + 1; x < plot.right - 1; ++x)
                n += picture->At(x, y) == colour;
        return n;
    }

    // The figure is declared after the engine and the series, so at the end of a test it is
    // destroyed before both.
    FormulaEngine engine;
    std::unique_ptr<BarSeries> series;
    std::unique_ptr<CDrawTechKLine> figure;
    std::unique_ptr<ChartCanvas> picture;
};

// A bar that opens and closes at one price rises when it closes at or above the bar before, as the
// figure counts it everywhere else, not by its own open alone.
TEST_F(KLineLineStylesTest, CandlesRiseAsTheFigureCountsTheirBars) {
    std::vector<StockDay> bars = SeededBars(30);
    for (size_t i = 0; i < bars.size(); ++i) {
        const LONG previous = i == 0 ? 12000 : bars[i - 1].close;
        // Closes run 12300, 12100, 12400, 12200 and so on: even bars end above the bar before and
        // odd ones below. With open equal to close, only that comparison can decide the colour.
        const LONG close = previous + (i % 2 == 0 ? 300 : -200);
        bars[i].open = bars[i].close = close;
        bars[i].high = close + 150;
        bars[i].low = close - 150;
    }
    DrawFigure("KLINE", bars);
    // Starts one after the first visible bar, so the bar that decides the direction is in the
    // window too. The counts are compared with each other because the column may hold a few pixels
    // of the other colour.
    for (int i = figure->firstVisible + 1; i < figure->dataCount; ++i) {
        const int x = BarX(i);
        const bool rising = i % 2 == 0;
        EXPECT_GT(CountInColumn(x, rising ? kRiseLine : kFallLine),
                  CountInColumn(x, rising ? kFallLine : kRiseLine))
            << "bar " << i << (rising ? " closes higher" : " closes lower");
    }
}

// A close line or tower line walked again with the record of an earlier walk, after the window
// moved on, draws what a walk with a fresh record draws.
TEST_F(KLineLineStylesTest, EveryWalkOfTheBarsStartsItsLineAfresh) {
    for (int style : {kCloseLineChartCommand, kTowerChartCommand}) {
        std::vector<StockDay> bars = SeededBars(60);
        // The walk ends on a strong rise; the window then starts on a falling bar.
        bars.back().close = bars.back().open + 800;
        DrawFigure("KLINE", bars);
        // The series owns a copy of the bars, so the falling bar has to be written into the
        // holder's own array; changing the local vector would have no effect.
        StockDay* shown = const_cast<StockDay*>(series->holder.GetBars());
        // The bar that lands in slot 0 once firstVisible has grown by 5. Its open is put 400 above
        // its close, so the second walk begins on a fall after the first ended on a rise.
        const int moved = figure->firstVisible + figure->rightBlankBars + 5;
        shown[moved].open = shown[moved].close + 400;
        BarState earlier;
        earlier.styleId = style;
        ChartCanvas before(300, 200, RGB(0, 0, 0));
        ASSERT_GT(figure->DrawBarSeries(&before.dc, &earlier), 0);
        figure->firstVisible += 5;
        ChartCanvas again(300, 200, RGB(0, 0, 0));
        ChartCanvas fresh(300, 200, RGB(0, 0, 0));
        // The record still carries what the first walk left in it. A line start or direction taken
        // from there would show as pixels that differ from the fresh record's picture.
        figure->DrawBarSeries(&again.dc, &earlier);
        BarState record;
        record.styleId = style;
        figure->DrawBarSeries(&fresh.dc, &record);
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                differing += again.At(x, y) != fresh.At(x, y);
        EXPECT_EQ(differing, 0) << "style " << style;
        // Two empty pictures would also be equal, so the walk must be seen to have drawn
        // something.
        EXPECT_GT(fresh.CountColour(kRiseLine) + fresh.CountColour(kFallLine), 100) << "style " << style;
    }
}

// On a close line the label of the highest bar hangs from the close by a leader in the bar's colour.
TEST_F(KLineLineStylesTest, TheHighLabelOfACloseLineHangsFromTheCloseInTheBarsColour) {
    std::vector<StockDay> bars = SeededBars(40);
    StockDay& top = bars[30];
    // A close above the open makes the bar a rising one, which fixes the leader's colour, and a
    // high 3000 above the close makes the leader long enough to stand out from the close line's
    // own pixels in that column.
    top.close = top.open + 100;
    top.high = top.close + 3000;
    DrawFigure("KLINE", bars);
    BarState state;
    state.styleId = kCloseLineChartCommand;
    ChartCanvas line(300, 200, RGB(0, 0, 0));
    ASSERT_GT(figure->DrawBarSeries(&line.dc, &state), 0);
    const int x = BarX(30);
    int leader = 0;
    for (int y = 0; y < 200; ++y)
        leader += line.At(x, y) == kRiseLine;
    const CGraphics* graphics = figure->GetGraphics();
    const int span = graphics->ValueToPixel(top.high) - graphics->ValueToPixel(top.close);
    // Half the span is enough, which leaves room for parts of the leader that are covered or not
    // drawn.
    EXPECT_GT(leader, span / 2) << "a leader of " << span << " pixels from the close up to the high";
}

// Output lines drawn as boxes: as wide as their bars in the bar-box style, in colour sticks with it
// and in colour sticks whose pen style asks for boxes; from one value to the next in the step
// style. Each beside the same line without it. Plain numbers
// among a line's attributes count from the last: style, colour, pen style.
TEST_F(KLineLineStylesTest, BarBoxesAndBoxPensFillTheirBarsWidth) {
    struct Case {
        const char* thin;
        const char* boxes;
        COLORREF ink;
    };
    // Read from the end, "C,COLORRED,512" has style 512 and colour red, and
    // "-100,COLORWHITE,COLORSTICK" has a stick style, white and pen style -100. The value 514 is
    // 512 + 2, the bar-box bit added to the stick style.
    const Case cases[] = {
        {"B:C,COLORRED;Z:0;", "B:C,COLORRED,512;Z:0;", RGB(255, 0, 0)},
        {"B:C,COLORRED;", "B:C,COLORRED,32768;", RGB(255, 0, 0)},
        {"S:C-O,COLORSTICK;Z:0;", "S:C-O,514;Z:0;", kRiseLine},
        {"S:C-O,COLORSTICK;Z:0;", "S:C-O,-100,COLORWHITE,COLORSTICK;Z:0;", kRiseLine},
    };
    std::vector<StockDay> bars = SeededBars(40);
    // Every close is 200 to 600 above its open, for example 400 for bar 7, so C-O is positive on
    // all bars and the sticks appear in the rising colour alone.
    for (size_t i = 0; i < bars.size(); ++i)
        bars[i].close = bars[i].open + 200 + static_cast<LONG>(i % 5) * 100;
    for (const Case& c : cases) {
        int ink[2] = {};
        for (int boxes = 0; boxes < 2; ++boxes) {
            // The loop variable is a reference into the array, so the pointer difference is the
            // case's index. The third case gives STYLE4 and STYLE5, and no formula replaces
            // another.
            const std::string name = "STYLE" + std::to_string((&c - cases) * 2 + boxes);
            ASSERT_NE(nullptr, engine.Register(name.c_str(), boxes ? c.boxes : c.thin)) << engine.lastError;
            DrawFigure(name.c_str(), bars);
            ink[boxes] = CountInPlot(c.ink);
        }
        EXPECT_GT(ink[1], ink[0] * 2)
            << c.boxes << " beside " << c.thin << ", body " << figure->GetBodyWidth();
    }
}

// With line selection on, a right press on an output line selects it; the pixel y of a value.
class KLineLineHitTest : public KLineLineStylesTest {
protected:
    static constexpr DWORD kLineSelectOption = 4096;
    void SetUp() override {
        KLineLineStylesTest::SetUp();
        GetPublicData()->SetOptionBits(kLineSelectOption, 0);
    }
    void TearDown() override { GetPublicData()->ClearOptionBits(kLineSelectOption, 0); }
    // ValueToPixel gives a position on the value scale, which DataToPointF turns into a y on the
    // canvas, growing downwards. The cast requires the figure's graphics to be a CUOLinear.
    int PixelY(double value) const {
        auto* linear = static_cast<CUOLinear*>(figure->GetGraphics());
        return linear->DataToPointF(0, linear->ValueToPixel(value)).y;
    }
    // Whether a right press at (x, y) picks one of the figure's lines.
    bool PressPicksALine(int x, int y) {
        MoveHint hint;
        return figure->OnRButtonDown(MK_RBUTTON, x, y, &view, &hint) &&
               hint.kind == CDrawTechKLine::kLineHitHint;
    }
};

// A dotted line leaves gaps between its marks, so a press on it never selects it; the same line
// drawn solid is selected from the same press.
TEST_F(KLineLineHitTest, DottedLinesAreNeverPickedWhereSolidOnesAre) {
    const std::vector<StockDay> bars = SeededBars(40);
    const char* const texts[] = {"X:C;", "X:C,CROSSDOT;", "X:C,CIRCLEDOT;", "X:C,POINTDOT;"};
    // Iterating by reference lets the address give the index for the name, and marks the first
    // text, the only solid line, as the one expected to be picked.
    for (const char* const& text : texts) {
        const std::string name = "HIT" + std::to_string(&text - texts);
        ASSERT_NE(nullptr, engine.Register(name.c_str(), text)) << engine.lastError;
        DrawFigure(name.c_str(), bars);
        const int bar = figure->firstVisible + figure->rightBlankBars + 10;
        const bool solid = &text == texts;
        // The formula returns the close, so the press falls on the line's value at the centre of
        // the bar in slot 10, right where a dotted line has a mark.
        EXPECT_EQ(PressPicksALine(BarX(bar), PixelY(bars[bar].close)), solid) << text;
    }
}

// An indicator that colours bars is picked anywhere on a bar's span from its high to its low, not
// only on the line of its values.
TEST_F(KLineLineHitTest, AColourKLineIsPickedOnItsBarsSpan) {
    std::vector<StockDay> bars = SeededBars(40);
    for (StockDay& bar : bars) {
        // Gives each bar wicks of 400 beyond its body, so there are places on the span well away
        // from the close, where the indicator's line runs.
        bar.high = std::max(bar.open, bar.close) + 400;
        bar.low = std::min(bar.open, bar.close) - 400;
    }
    ASSERT_NE(nullptr, engine.Register("TINT", "X:C;")) << engine.lastError;
    DrawFigure("TINT", bars);
    // Bound as a colour K-line formula, as the pane binds one it lays over its K-line.
    figure->GetIndicator()->SetStyle(FormulaKindColorKLine);
    // The figure lies over the K-line of its group and takes the K-line's scale.
    figure->valueMin = bars[0].low;
    figure->valueMax = bars[0].high;
    for (const StockDay& bar : bars) {
        figure->valueMin = std::min<double>(figure->valueMin, bar.low);
        figure->valueMax = std::max<double>(figure->valueMax, bar.high);
    }
    const int bar = figure->firstVisible + figure->rightBlankBars + 10;
    const StockDay& at = bars[bar];
    // Changing valueMin and valueMax does not by itself move the graphics object's scale, so the
    // range is passed on here, before PixelY is used to find the places to press.
    figure->GetGraphics()->SetValueRange(figure->valueMin, figure->valueMax, -1, -1, -1, -1, -1);
    const int high = PixelY(at.high), low = PixelY(at.low);
    // The presses below need a span with room for points clearly inside it; on a span of a few
    // pixels they would fall together.
    ASSERT_GT(low - high, 12) << "a span of some pixels";
    // Halfway between the top of the body and the high. With an open of 12000 and a close of 12100
    // the high is 12500 and the press lies near 12300, about 200 above the indicator's value.
    EXPECT_TRUE(PressPicksALine(BarX(bar), (PixelY(std::max(at.open, at.close)) + high) / 2))
        << "above the body";
    EXPECT_TRUE(PressPicksALine(BarX(bar), low - 2)) << "near the low";
    // As y grows downwards, low + 6 is outside the span, so whatever tolerance the hit test allows
    // must be less than 6 pixels.
    EXPECT_FALSE(PressPicksALine(BarX(bar), low + 6)) << "below the low";
}

} // namespace
