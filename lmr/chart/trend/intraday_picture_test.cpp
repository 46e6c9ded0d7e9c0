// A day of an instrument's intraday chart as a user first sees it: the price trend with its average
// line, the volume bars and the volume ratio under it, fed 120 minutes of a seeded day and painted
// into one picture; then the index figure with its strength sticks, and two overlays in two panes.
// The pixels are checked at the places the figures' own mapping gives; the picture is written beside
// the test and kept in testdata for review.
//
// After a deliberate change of the chart's look, refresh the reviewed picture:
//   LMR_WRITE_CHART_PICTURES=1 build/test/tests/lmr_chart_test --gtest_filter='IntradayPicture*'
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/intraday_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// All three figures are painted onto one canvas of this size, so their rectangles in SetUp have to
// add up to it: heights of 300, 150 and 150 fill the 600 rows.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;
constexpr COLORREF kPicturePaper = RGB(0, 0, 0);
constexpr COLORREF kPriceLine = RGB(255, 255, 255);
constexpr COLORREF kAverageLine = RGB(255, 255, 0);
constexpr COLORREF kBarUp = RGB(255, 60, 60);
constexpr COLORREF kBarDown = RGB(60, 255, 60);
constexpr COLORREF kRatioLine = RGB(0, 200, 255);
constexpr COLORREF kCentreLine = RGB(100, 50, 0);
constexpr COLORREF kRise = RGB(255, 0, 0);
constexpr COLORREF kFall = RGB(0, 255, 0);
constexpr COLORREF kOverlayLine = RGB(255, 0, 255);
// Minutes 0 to 119 carry data, which makes index 120 the first empty slot. The day holds later
// minutes too, and the test of the next minute feeds two of them.
constexpr int kShownMinutes = 120;

// SetUp leaves each test a fed and painted chart: the pixel tests only read the canvas, while the
// redraw test changes the day and looks at the rectangles the view recorded. The index and overlay
// tests build their own figures and canvases and borrow just the pane, the view and the day.
class IntradayPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // The figures are members and already exist when the inks are set, so the tests rely on
        // the colours being taken up after construction. A solid pen leaves no gaps that a check
        // at a single minute could fall into.
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"分时图, 价格线", kPriceLine},
                                              {"均线", kAverageLine},
                                              {"成交量涨", kBarUp},
                                              {"成交量跌", kBarDown},
                                              {"量比指标", kRatioLine},
                                              {"上涨", kRise},
                                              {"下跌", kFall},
                                              {"分时图, 中间横线", kCentreLine}},
                                             InkPens::kSolid));
        pane.stock.code.market = 0x1101;
        pane.stock.prevClose = day.prevClose;
        const CRect rects[] = {CRect(0, 0, kPictureWidth, 300), CRect(0, 300, kPictureWidth, 450),
                               CRect(0, 450, kPictureWidth, kPictureHeight)};
        // The order matches rects: the price figure stands on top, the volume bars in the middle
        // and the ratio at the bottom.
        CIntradayFigure* figures[] = {&price, &volume, &ratio};
        for (int i = 0; i < 3; ++i) {
            figures[i]->SetTrendPane(&pane);
            figures[i]->SetView(&view);
            figures[i]->SetDataCount(SeededDay::kSlots);
            figures[i]->SetRect(rects[i], nullptr);
        }
        price.SetStock(&pane.stock);
        // A first changed minute of 0 declares the whole day new. All figures are fed before the
        // first Draw, because the scales and lines come from the data.
        Feed(kShownMinutes, 0);
        for (CIntradayFigure* figure : figures)
            figure->Draw(&canvas.dc, &view);
        canvas.KeepPicture("intraday_figures.png", LMR_CHART_TESTDATA);
    }
    // Each figure expects its series in a fixed order: records then average for the price, volumes
    // then records for the bars, which need the prices for their colours. The pack from PackOf is
    // a temporary that lives until the end of the full statement, so its pointer is good for that
    // one OnUpdate call only.
    void Feed(int count, int firstChanged) {
        price.OnUpdate(PackOf(count, firstChanged, day.prevClose, {day.records.data(), day.average.data()}).get(),
                       &pane.valuePerDivision, &view);
        volume.OnUpdate(PackOf(count, firstChanged, day.prevClose, {day.volumes.data(), day.records.data()}).get(),
                        &view);
        ratio.OnUpdate(PackOf(count, firstChanged, day.prevClose, {day.ratio.data()}).get(), &view);
    }
    int X(CIntradayFigure& figure, int minute) { return static_cast<int>(figure.GetSlotX(minute)); }
    // DataToPoint takes a time and a value together. Only y is wanted here, so the first minute
    // serves as a time that is known to have a point.
    int PriceY(int value) {
        return price.DataToPoint(CDoublePoint{static_cast<double>(TestTrendPane::kFirstMinute), double(value)}).y;
    }

    // The pane and the view come before the figures that hold their addresses; members are
    // destroyed in reverse order, so both outlive the figures.
    TestTrendPane pane;
    DirtyRecordingView view;
    SeededDay day{10000};
    CDrawTStockTrend price{CRect(), CRect(), 0};
    CDrawTVolume volume{CRect(), CRect(), 0};
    CDrawTVolumeRatio ratio{CRect(), CRect()};
    ChartCanvas canvas{kPictureWidth, kPictureHeight, kPicturePaper};
};

TEST_F(IntradayPictureTest, PriceAndAverageLinesPassThroughEveryMinute) {
    for (int i = 0; i < kShownMinutes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(canvas.ColourNear(X(price, i), PriceY(day.PriceAt(i)), kPriceLine));
        // Where the two lines cross the price line, drawn last, covers the average.
        const int y = PriceY(day.average[static_cast<size_t>(i)]);
        EXPECT_TRUE(canvas.ColourNear(X(price, i), y, kAverageLine) ||
                    canvas.ColourNear(X(price, i), y, kPriceLine));
    }
    // Nothing after the last minute with data.
    const CRect plot = price.GetGraphics()->GetChartRect();
    // The searched area starts two pixels right of the slot of minute 120 and stays inside the
    // borders of the plot, so neither the end of the last segment nor the frame is tested.
    const CRect after(X(price, kShownMinutes) + 2, plot.top + 1, plot.right - 2, plot.bottom - 1);
    for (int y = after.top; y < after.bottom; ++y)
        for (int x = after.left; x < after.right; ++x)
            ASSERT_TRUE(canvas.At(x, y) != kPriceLine && canvas.At(x, y) != kAverageLine) << x << "," << y;
}

TEST_F(IntradayPictureTest, TheMiddleGridLineStandsAtThePreviousClose) {
    const int middle = price.MiddleRowY();
    EXPECT_NEAR(middle, PriceY(day.prevClose), 1);
    const CRect plot = price.GetGraphics()->GetChartRect();
    // Each comparison adds 0 or 1, giving the number of pixels in the centre line's colour. Half
    // the width is enough, as the price and average lines may cover parts of the row.
    int centre = 0;
    for (int x = plot.left; x < plot.right; ++x)
        centre += canvas.At(x, middle) == kCentreLine;
    EXPECT_GT(centre, plot.Width() / 2);
}

TEST_F(IntradayPictureTest, BarsTakeTheColourOfTheirMinutesMove) {
    const CRect plot = volume.GetGraphics()->GetChartRect();
    int rising = -1;
    int falling = -1;
    // Minute 0 is left out because it has no earlier minute in the records to compare its price
    // with.
    for (int i = 1; i < kShownMinutes; ++i) {
        // Only bars above a quarter of the scale's maximum qualify, so that the pixel sampled
        // three rows above the bottom lies well inside the bar.
        const bool tall = day.volumes[static_cast<size_t>(i)] > volume.valueMax / 4;
        if (tall && day.PriceAt(i) > day.PriceAt(i - 1) && rising < 0)
            rising = i;
        if (tall && day.PriceAt(i) < day.PriceAt(i - 1) && falling < 0)
            falling = i;
    }
    // A day without such a bar would leave -1 here, and the colour checks below would then sample
    // a slot that does not exist.
    ASSERT_GT(rising, 0);
    ASSERT_GT(falling, 0);
    EXPECT_EQ(kBarUp, canvas.At(X(volume, rising), plot.bottom - 3));
    EXPECT_EQ(kBarDown, canvas.At(X(volume, falling), plot.bottom - 3));
    // The search ends at the shown minutes, since a larger volume later in the day has not been
    // fed and has no bar.
    const auto largest = std::max_element(day.volumes.begin(), day.volumes.begin() + kShownMinutes);
    const int top = static_cast<int>(largest - day.volumes.begin());
    int reach = plot.bottom;
    // Climbs from the bottom while the pixel above is not paper, so reach ends on the topmost
    // inked row of the column. The lower limit of plot.top - 2 stops the walk if ink continues
    // above the plot.
    while (reach > plot.top - 2 && canvas.At(X(volume, top), reach - 1) != kPicturePaper)
        --reach;
    EXPECT_LE(reach, plot.top + 2);
}

TEST_F(IntradayPictureTest, TheRatioLineAndItsLegend) {
    const CRect plot = ratio.GetGraphics()->GetChartRect();
    for (int i = 0; i < kShownMinutes; ++i) {
        SCOPED_TRACE(i);
        const double v = day.ratio[static_cast<size_t>(i)];
        // The linear mapping is written out here independently of the figure: valueMin lands on
        // the bottom and valueMax on the top. With a height of 100 and a scale from 0 to 200, a
        // ratio of 50 stands 25 pixels above the bottom.
        const int y = plot.bottom -
                      static_cast<int>(plot.Height() * (v - ratio.valueMin) / (ratio.valueMax - ratio.valueMin));
        // The extremes would fall on the plot's edges, so the checked row is held one pixel
        // inside.
        EXPECT_TRUE(canvas.ColourNear(X(ratio, i), std::clamp(y, plot.top + 1, plot.bottom - 1), kRatioLine));
    }
    const CRect strip = ratio.GetGraphics()->GetTitleRect();
    int legend = 0;
    for (int y = strip.top; y <= strip.bottom; ++y)
        for (int x = strip.left; x < strip.right; ++x)
            legend += canvas.At(x, y) == kRatioLine;
    EXPECT_GT(legend, 0);
}

TEST_F(IntradayPictureTest, TheNextMinuteRedrawsTheChartOrTheWholeFigure) {
    // SetUp has already recorded redraws; without clearing them the count of one below would not
    // hold.
    view.redrawn.clear();
    // A volume of 1 cannot raise the maximum, so the scale stays and repainting the plot is
    // enough. The pack has 121 minutes, of which only index 120 is new.
    day.volumes[kShownMinutes] = 1;
    volume.OnUpdate(PackOf(kShownMinutes + 1, kShownMinutes, day.prevClose, {day.volumes.data(), day.records.data()})
                        .get(),
                    &view);
    ASSERT_EQ(1u, view.redrawn.size());
    EXPECT_EQ(volume.GetGraphics()->GetChartRect(), view.redrawn.back());
    // Twice the current maximum forces a new scale, so the bars already drawn change height as
    // well.
    day.volumes[kShownMinutes + 1] = static_cast<int>(volume.valueMax) * 2;
    volume.OnUpdate(PackOf(kShownMinutes + 2, kShownMinutes + 1, day.prevClose,
                           {day.volumes.data(), day.records.data()})
                        .get(),
                    &view);
    // The rectangle begins at the top of the view, not at 300 where the volume figure starts, and
    // ends at that figure's bottom, 450.
    EXPECT_EQ(CRect(0, 0, kPictureWidth, 450), view.redrawn.back());
}

TEST_F(IntradayPictureTest, IndexStrengthSticksStandAboveAndBelowTheMiddle) {
    CDrawTMajorIndexTrend index(CRect(), CRect(), 0);
    index.SetTrendPane(&pane);
    index.SetDataCount(SeededDay::kSlots);
    index.SetRect(CRect(0, 0, kPictureWidth, 300), nullptr);
    const int reference = 3000000;
    index.SetReference(reference);
    SeededDay indexDay(reference, 11);
    std::vector<int> strength(SeededDay::kSlots, 0);
    // The sign changes at minute 60, so the 120 shown minutes have 60 sticks on each side.
    for (int i = 0; i < SeededDay::kSlots; ++i)
        strength[static_cast<size_t>(i)] = i < 60 ? 30 : -30;
    index.OnUpdate(PackOf(kShownMinutes, 0, reference,
                          {indexDay.records.data(), indexDay.average.data(), strength.data()})
                       .get(),
                   &view);
    ChartCanvas picture(kPictureWidth, 300, kPicturePaper);
    index.Draw(&picture.dc, &view);
    const int middle = index.MiddleRowY();
    int above = 0;
    int below = 0;
    for (int i = 0; i < kShownMinutes; ++i) {
        const int x = static_cast<int>(index.GetSlotX(i));
        // Sampled three pixels off the middle row, clear of the grid line itself. A stick of the
        // wrong sign would show its colour on the other side, which the two EXPECT_NE lines
        // exclude.
        above += picture.At(x, middle - 3) == kRise;
        below += picture.At(x, middle + 3) == kFall;
        EXPECT_NE(kFall, picture.At(x, middle - 3));
        EXPECT_NE(kRise, picture.At(x, middle + 3));
    }
    // More than 40 of the 60 sticks have to be visible; the rest is allowance for samples covered
    // by other ink.
    EXPECT_GT(above, 40);
    EXPECT_GT(below, 40);
    const CRect plot = index.GetGraphics()->GetChartRect();
    int lead = 0;
    for (int i = 0; i < kShownMinutes; ++i) {
        const double v = indexDay.average[static_cast<size_t>(i)];
        // Uses the scale the figure reports, so the check also ties GetScaleTop and GetScaleBottom
        // to what is really painted.
        const int y = plot.bottom - static_cast<int>(plot.Height() * (v - index.GetScaleBottom()) /
                                                     (index.GetScaleTop() - index.GetScaleBottom()));
        lead += picture.ColourNear(static_cast<int>(index.GetSlotX(i)), y, kAverageLine);
    }
    // At least 91 of 120 minutes must show the average line, leaving room for places where another
    // line lies over it.
    EXPECT_GT(lead, kShownMinutes * 3 / 4);
}

TEST_F(IntradayPictureTest, ClickingAnOverlaysTitleHighlightsItAlone) {
    ColorProperty overlayStyle(0, kOverlayLine, 1, PS_SOLID, "叠加");
    TestTrendPane panes[2];
    std::unique_ptr<CDrawTStockTrendAdd> overlays[2];
    for (int n = 0; n < 2; ++n) {
        overlays[n] = std::make_unique<CDrawTStockTrendAdd>(CRect(), CRect(), 0);
        CDrawTStockTrendAdd& overlay = *overlays[n];
        overlay.SetTrendPane(&panes[n]);
        overlay.SetView(&view);
        overlay.SetDataCount(SeededDay::kSlots);
        overlay.SetRect(CRect(0, 0, kPictureWidth, 300), nullptr);
        overlay.lineStyle = &overlayStyle;
        overlay.overlayNumber = n;
        overlay.OnUpdate(PackOf(kShownMinutes, 0, day.prevClose, {day.records.data()}).get(), nullptr, &view);
    }
    // Paints one overlay alone on a fresh canvas and counts its line pixels; a highlighted line
    // shows up as a larger count.
    const auto lineInk = [&](int n) {
        ChartCanvas picture(kPictureWidth, 300, kPicturePaper);
        overlays[n]->Draw(&picture.dc, &view);
        return picture.CountColour(kOverlayLine);
    };
    // The selection is static and shared by all overlays, so it is reset first; otherwise a choice
    // made earlier would spoil the plain count.
    CDrawTStockTrendAdd::SetSelected(-1);
    const int plain = lineInk(0);
    ASSERT_EQ(plain, lineInk(1));
    const CRect strip = overlays[0]->GetGraphics()->GetTitleRect();
    // The low word holds the title's left edge and the high word 60. A click 70 pixels right of
    // the edge misses, one at 10 hits.
    const DWORD title = MAKELONG(strip.left, 60);
    EXPECT_EQ(0, overlays[0]->HitTitle(title, strip.left + 70, strip.top + 2));
    EXPECT_EQ(1, overlays[0]->HitTitle(title, strip.left + 10, strip.top + 2));
    EXPECT_GT(lineInk(0), plain);
    EXPECT_EQ(plain, lineInk(1));
    // Selecting the second overlay has to take the highlight from the first, although the two sit
    // in different panes.
    EXPECT_EQ(1, overlays[1]->HitTitle(title, strip.left + 10, strip.top + 2));
    EXPECT_EQ(plain, lineInk(0));
    EXPECT_GT(lineInk(1), plain);
}

} // namespace
