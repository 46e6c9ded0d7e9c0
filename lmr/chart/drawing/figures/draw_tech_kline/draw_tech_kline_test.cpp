/*
 * Checks the geometry and navigation of CDrawTechKLine: zoom widths, the visible window,
 * conversion between bars, values and pixels, cursor movement and hit tests. The Figure helper
 * fixes the chart width, and its Show attaches the holder and then delivers the bars, which sets
 * window and scale for the checks that follow. Tests of repeated deliveries replace the clock,
 * because recomputation depends on the time elapsed. The search for local extremes is compared
 * with a slower direct one written here, and the last test uses a real window so that axis text
 * can be measured.
 */
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_kline.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

using kline_testing::BarSeries;
using kline_testing::SeededBars;

namespace {

// A pane figure whose chart area is exactly `areaWidth` pixels wide: the axis areas are switched off.
struct Figure {
    explicit Figure(int areaWidth, int height = 300)
        : figure(CRect(0, 0, areaWidth, height), CRect(), "KLINE", 8, nullptr, nullptr) {
        figure.figureType |= CUOMinuteFigure::kKeepAxisAreas;
        figure.SetView(&view);
        // Has to come after the flag above, or the layout would still set width aside for the
        // axes.
        figure.RecalcLayout(0);
    }
    // The bars handed to the figure as an answer of the kind brings them.
    void Show(BarSeries& series, SHORT kind = SeriesUpdate::kKLineAnswer) {
        // The holder goes in before the bars, the same order the tests use when they make these
        // calls themselves.
        figure.SetStockData(&series.holder);
        figure.SetData(series.Update(kind), &view, FALSE, -1);
    }
    // Declared before the figure, which keeps a pointer to it, and so destroyed after it.
    RecordingUOView view;
    CDrawTechKLine figure;
};

class KLineFigureTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareChartSettings(); }
};

// The body is the bar width less a gap, 5.5 at width 55 and 1 at widths 4 and 5, and its whole
// part is kept odd so that it has a middle pixel. Width 5 leaves 4, which is even and drops to 3.
// No series is attached, so no bar count alters the widths.
TEST_F(KLineFigureTest, ZoomStepsSetBarAndBodyWidth) {
    Figure f(900);
    f.figure.bodyWidth = 4;
    f.figure.SetZoom(23, nullptr, nullptr, -1);
    EXPECT_FLOAT_EQ(f.figure.barWidth, 55);
    EXPECT_FLOAT_EQ(f.figure.bodyWidth, 49.5f) << "55 - 5.5, integer part odd, kept";
    f.figure.bodyWidth = 3;
    f.figure.SetZoom(7, nullptr, nullptr, -1);
    EXPECT_FLOAT_EQ(f.figure.barWidth, 4);
    EXPECT_FLOAT_EQ(f.figure.bodyWidth, 3);
    f.figure.SetZoom(8, nullptr, nullptr, -1);
    EXPECT_FLOAT_EQ(f.figure.barWidth, 5);
    EXPECT_FLOAT_EQ(f.figure.bodyWidth, 3) << "a body of 4 becomes odd";
}

// Step 0 divides the inner width, 898 of 900 pixels, by the number of bars, but by no more than
// 10000: 0.0898 and not 898 / 12000. The window is then counted over 876 pixels, so 9755 bars fit
// and the rest of the series stays outside.
TEST_F(KLineFigureTest, FitAllSqueezesAtMostTenThousandBars) {
    BarSeries series(SeededBars(12000));
    Figure f(900);
    f.figure.SetStockData(&series.holder);
    f.figure.SetZoom(0, nullptr, nullptr, -1);
    EXPECT_NEAR(f.figure.barWidth, 898.0 / 10000, 1e-6);
    EXPECT_EQ(f.figure.visibleCount, 9755) << "876 / 0.0898";
}

// The window never holds more bars than the series has. At width 5 there would be room for 175
// bars in 876 pixels, but with 100 bars the window stops at 100 and the width stays 5.
TEST_F(KLineFigureTest, ShortSeriesCapTheWindow) {
    const struct {
        int bars;
        int step;
        int visible;
        float width;
    } cases[] = {
        {400, 4, 400, 876.0f / 400}, // 300 bars or more spread over the width: 2.19
        {100, 8, 100, 5},            // fewer keep their width
    };
    for (const auto& c : cases) {
        BarSeries series(SeededBars(c.bars));
        Figure f(900);
        f.figure.SetStockData(&series.holder);
        f.figure.SetZoom(c.step, nullptr, nullptr, -1);
        EXPECT_EQ(f.figure.visibleCount, c.visible) << c.bars;
        EXPECT_FLOAT_EQ(f.figure.barWidth, c.width) << c.bars;
    }
}

// Blank slots shift the bars against the slots: with the window at 10 and 3 blanks, bar 13 takes
// slot 0 and bars 10 to 12 have no position. A bar beyond the last slot, or before the window,
// gives -1 as well.
TEST_F(KLineFigureTest, BlankSlotsHaveNoBarX) {
    BarSeries series(SeededBars(50));
    Figure f(400);
    f.Show(series);
    f.figure.SetFirstVisible(&f.view, 10, TRUE);
    f.figure.rightBlankBars = 3;
    EXPECT_EQ(f.figure.GetBarX(10), -1) << "the first bar of the window stands in a blank slot";
    EXPECT_EQ(f.figure.GetBarX(13), f.figure.slotX[0].x);
    EXPECT_EQ(f.figure.GetBarX(13 + f.figure.visibleCount), -1);
    f.figure.rightBlankBars = 0;
    EXPECT_EQ(f.figure.GetBarX(9), -1);
}

// A request outside the series is clamped to a valid index: -5 becomes 0, and 70 becomes 59, the
// last of 60 bars.
TEST_F(KLineFigureTest, FirstVisibleStaysInsideTheSeries) {
    BarSeries series(SeededBars(60));
    Figure f(400);
    f.Show(series);
    f.figure.SetFirstVisible(&f.view, -5, FALSE);
    EXPECT_EQ(f.figure.firstVisible, 0);
    f.figure.SetFirstVisible(&f.view, 70, FALSE);
    EXPECT_EQ(f.figure.firstVisible, 59);
}

TEST_F(KLineFigureTest, EmptyDeliveryChangesNothing) {
    BarSeries series(SeededBars(80));
    Figure f(400);
    f.Show(series);
    const int first = f.figure.firstVisible;
    const double top = f.figure.valueMax;
    SeriesUpdate empty = series.Update();
    // Both the count and the pointer are emptied, so the figure must keep the bars it has and not
    // take over the null pointer.
    empty.count = 0;
    empty.bars = nullptr;
    f.figure.SetData(empty, &f.view, FALSE, -1);
    EXPECT_EQ(f.figure.dataCount, 80);
    EXPECT_EQ(f.figure.bars, series.holder.GetBars());
    EXPECT_EQ(f.figure.firstVisible, first);
    EXPECT_EQ(f.figure.valueMax, top);
}

// An indicator that counts its computations.
class CountingIndicator : public CTechAnalysisKLine {
public:
    int Calculate(const StockDay* bars, int first, int end, int* mode, CDrawTechKLine* figure,
                  int option) override {
        // Calls that pass a mode pointer go through uncounted, so the counter shows plain
        // computations alone.
        if (mode == nullptr)
            ++computed;
        return CTechAnalysisKLine::Calculate(bars, first, end, mode, figure, option);
    }
    int computed = 0;
};

// The delivery in Show does not start the waiting time. The first one of the same length computes
// at 0 ms, the one at 2000 ms is skipped, and the one at 3000 ms computes again, so the limit
// itself already counts as elapsed.
TEST_F(KLineFigureTest, SameLengthDeliveriesComputeOnceInThreeSeconds) {
    platform::testing::FakeClock clock;
    BarSeries series(SeededBars(80));
    Figure f(400);
    // The figure takes the indicator over; this pointer is kept just to read the counter, and
    // nothing here deletes it.
    auto* counting = new CountingIndicator;
    f.figure.SetIndicator(counting, 0, nullptr);
    f.Show(series);
    counting->computed = 0;
    f.figure.SetData(series.Update(), &f.view, FALSE, -1);
    clock.Advance(2000);
    f.figure.SetData(series.Update(), &f.view, FALSE, -1);
    EXPECT_EQ(counting->computed, 1);
    clock.Advance(1000);
    f.figure.SetData(series.Update(), &f.view, FALSE, -1);
    EXPECT_EQ(counting->computed, 2) << "three seconds later it computes again";
}

TEST_F(KLineFigureTest, DeliveryAtTheEndKeepsTheScaleOrWidensTheTop) {
    platform::testing::FakeClock clock;
    kline_testing::FormulaEngine engine;
    ASSERT_NE(engine.Register("HIGHS", "HH:HIGH;"), nullptr);
    BarSeries series(SeededBars(80));
    Figure f(400);
    f.figure.SetIndicator(CreateTechAnalysisObj("HIGHS", 0), 0, nullptr);
    f.figure.GetIndicator()->BuildLines("HIGHS", FormulaKindIndicator);
    f.figure.SetDataSource(series.source.get());
    f.figure.SetStockData(&series.holder);
    // The first series is loaded; later deliveries are the pane's answers.
    f.figure.SetData(series.Update(0), &f.view, FALSE, -1);
    const double top = f.figure.valueMax;
    const double bottom = f.figure.valueMin;
    // With a real gap between the two, the midpoint used below is sure to lie inside the scale.
    ASSERT_LT(bottom, top);
    StockDay* last = const_cast<StockDay*>(series.holder.GetBars()) + 79;
    const auto deliver = [&] {
        series.Reload();
        // Longer than the three seconds within which deliveries of equal length are not computed
        // again; without it the changed high would go unnoticed.
        clock.Advance(5000);
        f.figure.SetData(series.Update(), &f.view, FALSE, -1);
    };
    // A last bar inside the old range must not shrink the scale. The next delivery, 500 above the
    // top, raises the maximum by exactly that much.
    last->high = static_cast<LONG>((top + bottom) / 2);
    deliver();
    EXPECT_EQ(f.figure.valueMax, top);
    EXPECT_EQ(f.figure.valueMin, bottom);
    last->high = static_cast<LONG>(top) + 500;
    deliver();
    EXPECT_EQ(f.figure.valueMax, top + 500);
    EXPECT_EQ(f.figure.valueMin, bottom) << "the bottom stays";
}

// The direct search the linear one must equal: every bar compared with its whole window.
std::pair<std::vector<int>, std::vector<int>> DirectExtremes(const std::vector<StockDay>& bars, int w) {
    std::vector<int> highs, lows;
    const int n = static_cast<int>(bars.size());
    for (int i = 0; i < n; ++i) {
        bool high = true, low = true;
        // The window is cut off at both ends of the series, so the first and last bars can be
        // extremes too. Ties pass the comparison, so on a flat stretch several bars qualify, and
        // append thins them out.
        for (int j = std::max(i - w, 0); j <= std::min(i + w, n - 1); ++j) {
            high = high && bars[j].high <= bars[i].high;
            low = low && bars[j].low >= bars[i].low;
        }
        const auto append = [&](std::vector<int>& marks, LONG value, LONG (*of)(const StockDay&)) {
            // Drops a mark that repeats the value of the last kept one less than w bars away. With
            // w = 5 and equal highs at 10, 14 and 15, bar 14 is dropped and bar 15 is kept,
            // because the distance is measured from bar 10.
            if (!marks.empty() && of(bars[marks.back()]) == value && i - marks.back() < w)
                return;
            marks.push_back(i);
        };
        if (high)
            append(highs, bars[i].high, [](const StockDay& b) { return b.high; });
        if (low)
            append(lows, bars[i].low, [](const StockDay& b) { return b.low; });
    }
    return {highs, lows};
}

TEST_F(KLineFigureTest, LocalExtremesMatchTheDirectSearch) {
    std::vector<StockDay> flat = SeededBars(40);
    // Highs take just three values and lows two, which fills the series with ties and puts the
    // rule for equal neighbours to the test.
    for (StockDay& bar : flat) {
        bar.high = 100 + static_cast<LONG>(bar.date % 3);
        bar.low = 90 - static_cast<LONG>(bar.date % 2);
    }
    for (const std::vector<StockDay>& bars : {SeededBars(1000), SeededBars(37, 7), flat}) {
        BarSeries series(bars);
        Figure f(400);
        f.figure.SetStockData(&series.holder);
        f.figure.SetData(series.Update(), &f.view, FALSE, -1);
        const int n = static_cast<int>(bars.size());
        CDispMaxMinValue lowest, highest;
        f.figure.MarkLocalExtremes(0, n, &lowest, &highest, nullptr);
        // A quarter of the range but at least 5 bars: 250 for 1000 bars, 9 for 37 and 10 for 40.
        // It has to match the window MarkLocalExtremes uses, or the lists would differ.
        const int w = std::max(n * 25 / 100, 5);
        const auto [highs, lows] = DirectExtremes(bars, w);
        std::vector<int> gotHighs, gotLows;
        for (const auto& mark : f.figure.GetLocalHighs())
            gotHighs.push_back(mark->index);
        for (const auto& mark : f.figure.GetLocalLows())
            gotLows.push_back(mark->index);
        EXPECT_EQ(gotHighs, highs) << n;
        EXPECT_EQ(gotLows, lows) << n;
    }
}

// The extremes of the scale lie one pixel inside the chart area, at top + 1 and bottom - 1. A date
// asked for outside the series comes from the nearest bar, and the return value tells the side: 1
// before the first, 3 after the last.
TEST_F(KLineFigureTest, CoordinatesRoundTrip) {
    BarSeries series(SeededBars(100));
    Figure f(600);
    f.Show(series);
    const int first = f.figure.firstVisible;
    const POINT centre{static_cast<int>(f.figure.GetBarX(first + 5)), 100};
    EXPECT_EQ(f.figure.IndexAtPoint(centre, FALSE), first + 5);
    EXPECT_EQ(f.figure.ValueToY(static_cast<int>(f.figure.valueMax)), f.figure.chartRect.top + 1);
    EXPECT_EQ(f.figure.ValueToY(static_cast<int>(f.figure.valueMin)), f.figure.chartRect.bottom - 1);
    DWORD date = 0;
    EXPECT_EQ(f.figure.GetBarDate(-5, &date), 1);
    EXPECT_EQ(date, series.holder.GetBar(0).date);
    EXPECT_EQ(f.figure.GetBarDate(100, &date), 3);
    EXPECT_EQ(date, series.holder.GetBar(99).date);
}

// The range must not be cut to whole numbers: 1.25 lies 0.25 below the top of a 0.5 range, so y is
// 50 of 100. An equal or reversed range gives -1 and is never divided by.
TEST_F(KLineFigureTest, NarrowRangesStillSpreadOverTheBaseFigure) {
    CUOMinuteFigure base(CRect(0, 0, 200, 100), CRect());
    base.slotX = {SlotPos{1, 0}, SlotPos{0, 200}};
    base.dataCount = 2;
    base.valueMin = 1.0;
    base.valueMax = 1.5;
    EXPECT_EQ(base.DataToPoint(CDoublePoint{0, 1.25}).y, 50) << "half of a 0.5 range is half the height";
    base.valueMax = 1.0;
    EXPECT_EQ(base.DataToPoint(CDoublePoint{0, 1.0}).x, -1);
    base.valueMax = 0.5;
    EXPECT_EQ(base.DataToPoint(CDoublePoint{0, 1.0}).y, -1) << "a reversed range is empty";
}

} // namespace

namespace {

// The window moves no further than it must. A bar past the right edge becomes the last in view,
// one before the left edge becomes the first, and -1 clears the cursor without scrolling.
TEST_F(KLineFigureTest, CursorMovesTheWindowOnlyWhenItLeavesIt) {
    BarSeries series(SeededBars(200));
    Figure f(400);
    f.Show(series, 0);
    f.figure.SetFirstVisible(&f.view, 0, TRUE);
    f.figure.MoveCursorTo(-1, &f.view, nullptr);
    EXPECT_EQ(f.figure.cursorIndex, -1);
    EXPECT_EQ(f.figure.firstVisible, 0);
    f.figure.MoveCursorTo(199, &f.view, nullptr);
    EXPECT_EQ(f.figure.firstVisible + f.figure.visibleCount - 1, 199) << "the last bar is the last in view";
    f.figure.MoveCursorTo(10, &f.view, nullptr);
    EXPECT_EQ(f.figure.firstVisible, 10) << "the cursor bar becomes the first drawn";
}

// The first slot reaches half a bar width to the left of its centre. Two pixels beyond that the
// answer is 49, a bar outside the window, so the result is not clamped to the first visible bar.
TEST_F(KLineFigureTest, PointsLeftOfTheFirstSlotTruncateTowardZero) {
    BarSeries series(SeededBars(200));
    Figure f(400);
    f.Show(series, 0);
    f.figure.SetFirstVisible(&f.view, 50, TRUE);
    const int x0 = static_cast<int>(f.figure.slotX[0].x);
    const int half = static_cast<int>(f.figure.barWidth / 2);
    EXPECT_EQ(f.figure.IndexAtPoint(POINT{x0, 50}, FALSE), 50);
    EXPECT_EQ(f.figure.IndexAtPoint(POINT{x0 - half, 50}, FALSE), 50);
    EXPECT_EQ(f.figure.IndexAtPoint(POINT{x0 - half - 2, 50}, FALSE), 49);
}

// With open equal to close the body has no height, yet it can still be hit on the row of its
// price. Passing TRUE ignores the price and accepts a point at the top of the slot.
TEST_F(KLineFigureTest, ADojiIsHitOnOnePixelRow) {
    std::vector<StockDay> bars = SeededBars(50);
    bars[45].open = bars[45].close;
    BarSeries series(bars);
    Figure f(400);
    f.Show(series, 0);
    const int x = static_cast<int>(f.figure.GetBarX(45));
    const int y = f.figure.ValueToY(bars[45].close);
    EXPECT_EQ(f.figure.HitTestBar(x, y, FALSE), 45);
    EXPECT_EQ(f.figure.HitTestBar(x, y + 1, FALSE), -1);
    EXPECT_EQ(f.figure.HitTestBar(x, f.figure.chartRect.top + 1, TRUE), 45) << "the whole slot";
}

// With V visible bars, paging forward moves the window by V + 1 and sets shiftBars to 1 - V. The
// reset returns 1 if there was a shift to undo and 0 if not, and in the first case it goes to the
// end of the series, not back to bar 50.
TEST_F(KLineFigureTest, PagingRunsTheCursorThroughTheWindow) {
    BarSeries series(SeededBars(200));
    Figure f(400);
    f.Show(series, 0);
    f.figure.SetFirstVisible(&f.view, 50, TRUE);
    EXPECT_EQ(f.figure.PageCursor(0, TRUE), 0) << "nothing to reset";
    f.figure.PageCursor(1, FALSE);
    EXPECT_EQ(f.figure.firstVisible, 50 + f.figure.visibleCount + 1);
    EXPECT_EQ(f.figure.shiftBars, 1 - f.figure.visibleCount);
    EXPECT_EQ(f.figure.PageCursor(0, TRUE), 1);
    EXPECT_EQ(f.figure.firstVisible, 200 - f.figure.visibleCount) << "a reset shows the end";
}

// A view whose window lends the figures its DC to measure their axes with.
class WindowedView : public RecordingUOView {
public:
    CWnd* GetWnd() override { return &wnd; }
    CWnd wnd;
};

TEST_F(KLineFigureTest, AnIndicatorsRowsFollowTheAxisTextWhileKLineBarsKeepTheirs) {
    HWND window = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400});
    ASSERT_NE(nullptr, window);
    WindowedView view;
    view.wnd.Attach(window);
    const struct {
        const char* name;
        bool followsText;
    } cases[] = {{"VOL", true}, {"MACD", true}, {"KLINE", false}};
    for (const auto& c : cases) {
        CDrawTechKLine figure(CRect(0, 0, 600, 120), CRect(), c.name, 8, nullptr, nullptr);
        // Read before the layout, which replaces it for figures whose rows follow the axis text.
        const int ownRows = figure.rowHeight;
        figure.SetView(&view);
        figure.RecalcLayout(0);
        if (c.followsText) {
            // One line of axis text and a little air: twice as many levels as the figure's own rows.
            EXPECT_LT(figure.rowHeight, ownRows / 2) << c.name;
            EXPECT_GT(figure.rowHeight, 8) << c.name;
            EXPECT_GE(figure.rowCount, 4) << c.name;
        } else {
            EXPECT_EQ(ownRows, figure.rowHeight) << c.name;
        }
    }
    // Released first, so the wrapper no longer holds the handle when the window is destroyed. The
    // figures are local to the loop and are gone by now.
    view.wnd.Detach();
    ::DestroyWindow(window);
}

} // namespace
