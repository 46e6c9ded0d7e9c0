// The intraday figures fed as a pane feeds them: packs over a seeded day, the scales they take from
// them and the areas each update dirties.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/intraday_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// With its corner at 0,0 the figure has the same coordinates as the test canvases, which take this
// width and height, and a whole-figure redraw, whose top is forced to 0, equals this rectangle.
const CRect kFigureRect(0, 0, 600, 300);
// The three inks differ from one another and from the black canvas, so counting the pixels of one
// colour tells rising bars, falling bars and the title apart.
constexpr COLORREF kVolumeUp = RGB(250, 60, 60);
constexpr COLORREF kVolumeDown = RGB(60, 250, 60);
constexpr COLORREF kVolumeTitle = RGB(200, 200, 40);

// Brings a figure to the state a pane leaves it in before the first pack. The pane and view go in
// before the rectangle, because the layout takes the market from them; without a pane RecalcLayout
// returns before it sets the time divisions. The data count must be there too, since VisibleSpan
// is capped by it.
void Place(CIntradayFigure& figure, TestTrendPane& pane, CUOView* view) {
    figure.SetTrendPane(&pane);
    figure.SetView(view);
    figure.SetDataCount(SeededDay::kSlots);
    figure.SetRect(kFigureRect, nullptr);
}

// One figure of the family as the pack tests drive it: how it is made and fed, which series of the
// day it takes and which extent of its scale the pack moves.
struct FigureCase {
    // Shown in the failure trace, and also compared by MinutesWithoutAValueCountInNoScan to leave
    // out "index" and "price", so renaming those two changes what that test covers.
    const char* name;
    std::function<std::unique_ptr<CIntradayFigure>()> make;
    // Hides the concrete OnUpdate behind one signature, so a test can loop over figures whose
    // update methods belong to different classes.
    std::function<void(CIntradayFigure&, const TrendDataPack*, CUOView*)> feed;
    // The day's series in pack order; the int series first for the series figures.
    std::function<std::vector<void*>(SeededDay&)> series;
    // The extent an update may only widen: maximum, or half range of the price scales.
    std::function<double(const CIntradayFigure&)> extent;
};

// Fits the figures built from two rectangles; those with a third constructor argument bring their
// own lambda. The empty rectangles are placeholders until Place sets the real one.
template <class Figure> std::function<std::unique_ptr<CIntradayFigure>()> Maker() {
    return [] { return std::make_unique<Figure>(CRect(), CRect()); };
}

// The cast is unchecked, so Figure must be the class that the same case's make creates.
template <class Figure> std::function<void(CIntradayFigure&, const TrendDataPack*, CUOView*)> Feeder() {
    return [](CIntradayFigure& f, const TrendDataPack* p, CUOView* v) { static_cast<Figure&>(f).OnUpdate(p, v); };
}

double MaxOf(const CIntradayFigure& f) {
    return f.valueMax;
}

// The pointers lead straight into the day's arrays, so the day has to outlive the pack and any
// later drawing from it.
std::vector<void*> RatioSeries(SeededDay& d) {
    return {d.ratio.data()};
}

std::vector<void*> TwoSeries(SeededDay& d) {
    return {d.ratio.data(), d.volumes.data()};
}

// A new figure type joins the pack tests by getting a row here. Its series must stand in the order
// its OnUpdate reads them, as the pack carries untyped pointers.
std::vector<FigureCase> AllFigures() {
    return {
        {"volume", [] { return std::make_unique<CDrawTVolume>(CRect(), CRect(), 0); }, Feeder<CDrawTVolume>(),
         [](SeededDay& d) { return std::vector<void*>{d.volumes.data(), d.records.data()}; }, MaxOf},
        {"ratio", Maker<CDrawTVolumeRatio>(), Feeder<CDrawTVolumeRatio>(), RatioSeries, MaxOf},
        {"adl", Maker<CDrawTMajorIndexADL>(), Feeder<CDrawTMajorIndexADL>(), RatioSeries, MaxOf},
        {"bbi", Maker<CDrawTBBI>(), Feeder<CDrawTBBI>(), RatioSeries, MaxOf},
        {"holding", Maker<CDrawTTotalHolding>(), Feeder<CDrawTTotalHolding>(), RatioSeries, MaxOf},
        {"buysell", Maker<CDrawTBuySellPower>(), Feeder<CDrawTBuySellPower>(), TwoSeries, MaxOf},
        {"index", [] { return std::make_unique<CDrawTMajorIndexTrend>(CRect(), CRect(), 0); },
         Feeder<CDrawTMajorIndexTrend>(),
         [](SeededDay& d) { return std::vector<void*>{d.records.data(), d.average.data()}; },
         [](const CIntradayFigure& f) { return static_cast<const CDrawTMajorIndexTrend&>(f).halfRange; }},
        {"price", [] { return std::make_unique<CDrawTStockTrend>(CRect(), CRect(), 0); },
         [](CIntradayFigure& f, const TrendDataPack* p, CUOView* v) {
             // This OnUpdate has one more argument between the pack and the view, which is why
             // Feeder cannot build the call.
             static_cast<CDrawTStockTrend&>(f).OnUpdate(p, nullptr, v);
         },
         [](SeededDay& d) { return std::vector<void*>{d.records.data(), d.average.data()}; },
         [](const CIntradayFigure& f) { return static_cast<const CDrawTStockTrend&>(f).halfRange; }},
    };
}

// Runs the figures without a real pane: a test places a figure, feeds it packs built over the
// seeded day, then reads its scale, the rectangles the view recorded or the pixels of a canvas.
// The figures are locals of the tests, so they are gone before the pane and view they point to.
class IntradayFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // A fatal assertion inside a helper ends just that helper. The wrapper carries it on to
        // SetUp, and the test body is then not run with wrong inks.
        ASSERT_NO_FATAL_FAILURE(SetChartInks(
            {{"成交量涨", kVolumeUp}, {"成交量跌", kVolumeDown}, {"成交量纵坐标文本", kVolumeTitle}}));
    }

    TestTrendPane pane;
    DirtyRecordingView view;
    SeededDay day{10000};
};

TEST_F(IntradayFigureTest, AnEmptyPackClearsEveryFigureWithoutARedraw) {
    for (const FigureCase& c : AllFigures()) {
        SCOPED_TRACE(c.name);
        auto figure = c.make();
        Place(*figure, pane, &view);
        const PackOf full(120, 0, day.prevClose, c.series(day));
        c.feed(*figure, full.get(), &view);
        // These two checks show that the first pack did set a count and a scale, so the zeros
        // after the empty pack are a real change.
        ASSERT_EQ(120, figure->validCount);
        ASSERT_GT(c.extent(*figure), 0);
        const size_t redraws = view.redrawn.size();
        // The pack has 0 minutes but still carries valid series pointers: the count alone has to
        // clear the figure.
        const PackOf empty(0, 0, day.prevClose, c.series(day));
        c.feed(*figure, empty.get(), &view);
        EXPECT_EQ(0, figure->validCount);
        EXPECT_EQ(0, c.extent(*figure));
        EXPECT_EQ(redraws, view.redrawn.size());
    }
}

TEST_F(IntradayFigureTest, ALaterPartOfTheDayNeverNarrowsTheScale) {
    for (const FigureCase& c : AllFigures()) {
        SCOPED_TRACE(c.name);
        auto figure = c.make();
        Place(*figure, pane, &view);
        c.feed(*figure, PackOf(200, 0, day.prevClose, c.series(day)).get(), &view);
        const double extent = c.extent(*figure);
        const double min = figure->valueMin;
        // The tail of the day now holds only the reference and small values.
        SeededDay quiet = day;
        // Minutes 0 to 99 keep their seeded values and the rest go flat. The change is made in a
        // copy, so the next figure starts from the untouched day.
        for (int i = 100; i < SeededDay::kSlots; ++i) {
            quiet.records[static_cast<size_t>(i)].price = day.prevClose;
            quiet.average[static_cast<size_t>(i)] = day.prevClose;
            quiet.ratio[static_cast<size_t>(i)] = 90;
            quiet.volumes[static_cast<size_t>(i)] = 1;
        }
        // The pack counts 200 minutes in total and starts its new part at minute 100. A scale
        // taken afresh from that part could shrink, for its peaks are gone.
        c.feed(*figure, PackOf(200, 100, day.prevClose, c.series(quiet)).get(), &view);
        EXPECT_GE(c.extent(*figure), extent);
        EXPECT_LE(figure->valueMin, min);
    }
}

TEST_F(IntradayFigureTest, MinutesWithoutAValueCountInNoScan) {
    for (const FigureCase& c : AllFigures()) {
        // These two scale by price records, and the flat int series below cannot stand in for
        // records.
        if (std::string(c.name) == "index" || std::string(c.name) == "price")
            continue;
        SCOPED_TRACE(c.name);
        auto figure = c.make();
        Place(*figure, pane, &view);
        std::vector<int> flat(SeededDay::kSlots, 50);
        flat[10] = TrendDataPack::kNoValue;
        std::vector<void*> series = c.series(day);
        // Swaps the int series in place and leaves other pointers alone, so the volume figure
        // still gets its price records. Minute 10 lies within the 60 minutes fed, and the maximum
        // must still be the 50 of its neighbours.
        for (void*& s : series)
            if (s == day.ratio.data() || s == day.volumes.data())
                s = flat.data();
        c.feed(*figure, PackOf(60, 0, day.prevClose, series).get(), &view);
        EXPECT_EQ(50, figure->valueMax);
    }
}

TEST_F(IntradayFigureTest, AKeptMaximumRedrawsTheChartAndANewOneTheWholeFigure) {
    CDrawTVolume volume(CRect(), CRect(), 0);
    Place(volume, pane, &view);
    volume.OnUpdate(PackOf(120, 0, day.prevClose, {day.volumes.data(), day.records.data()}).get(), &view);
    // The first pack creates the scale, so the axis labels change and the area reaches from 0 to
    // the figure's bottom.
    ASSERT_EQ(1u, view.redrawn.size());
    EXPECT_EQ(0, view.redrawn.back().top);
    EXPECT_EQ(kFigureRect.bottom, view.redrawn.back().bottom);
    const int kept = static_cast<int>(volume.valueMax);
    // One below the maximum: minute 120 is new but the scale and its labels stay, so redrawing the
    // chart area is enough. One above it, at minute 121, moves the labels and needs the whole
    // figure.
    day.volumes[120] = kept - 1;
    volume.OnUpdate(PackOf(121, 120, day.prevClose, {day.volumes.data(), day.records.data()}).get(), &view);
    EXPECT_EQ(volume.GetGraphics()->GetChartRect(), view.redrawn.back());
    day.volumes[121] = kept + 1;
    volume.OnUpdate(PackOf(122, 121, day.prevClose, {day.volumes.data(), day.records.data()}).get(), &view);
    EXPECT_EQ(kept + 1, volume.valueMax);
    EXPECT_EQ(CRect(0, 0, kFigureRect.right, kFigureRect.bottom), view.redrawn.back());
}

// A pack that claims more minutes than the day has slots, over series of exactly the day's slots:
// every figure scans and draws the slots and reads nothing past them.
TEST_F(IntradayFigureTest, APackLongerThanTheDayIsCutAtItsSlots) {
    constexpr int kLonger = SeededDay::kSlots + 40;
    std::vector<int> values(SeededDay::kSlots, 120);
    std::vector<TrendMinuteRecord> records(SeededDay::kSlots, TrendMinuteRecord{10030, 0, 0});
    for (const FigureCase& c : AllFigures()) {
        SCOPED_TRACE(c.name);
        auto figure = c.make();
        Place(*figure, pane, &view);
        // The day's own pointers serve as a pattern here: an entry equal to the records is
        // replaced by records, any other by ints, which keeps the types the figure expects at each
        // position.
        std::vector<void*> series = c.series(day);
        for (void*& s : series)
            s = s == day.records.data() ? static_cast<void*>(records.data()) : static_cast<void*>(values.data());
        c.feed(*figure, PackOf(kLonger, 0, day.prevClose, series).get(), &view);
        EXPECT_EQ(SeededDay::kSlots, figure->validCount);
        ChartCanvas canvas(kFigureRect.Width(), kFigureRect.Height(), RGB(0, 0, 0));
        // No pixel is checked. The call is there to make the drawing code walk the series after
        // the scan has done so.
        figure->Draw(&canvas.dc, &view);
    }
}

// Bars of the volume figure by what the pack and the instrument give.
TEST_F(IntradayFigureTest, VolumeBarsFollowTheMarketAndThePack) {
    const struct {
        const char* name;
        WORD market;
        bool threeSeries;
        bool bars;
        bool downBars;
    } cases[] = {
        {"shares with prices", 0x1101, false, true, true},
        {"three series: prices ignored", 0x1101, true, true, false},
        {"foreign exchange", 0x8001, false, false, false},
        {"a market without volumes", 0x5C01, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The market has to be set before Place, because the layout already reads it from the
        // pane.
        pane.stock.code.market = c.market;
        CDrawTVolume volume(CRect(), CRect(), 0);
        Place(volume, pane, &view);
        std::vector<void*> series{day.volumes.data(), day.records.data()};
        // A null third series is enough, since what counts is the number of series. The bars then
        // have no prices to compare and come out in the rising colour.
        if (c.threeSeries)
            series.push_back(nullptr);
        volume.OnUpdate(PackOf(120, 0, day.prevClose, series).get(), &view);
        ChartCanvas canvas(kFigureRect.Width(), kFigureRect.Height(), RGB(0, 0, 0));
        // Marks the range with 1 and 2 after the update and before Draw. For a market without bars
        // both must survive, which shows that Draw left the scale alone as well as the pixels.
        volume.GetGraphics()->SetValueRange(1, 2, 0, 0, 1, 0, 0);
        volume.Draw(&canvas.dc, &view);
        EXPECT_EQ(c.bars, canvas.CountColour(kVolumeUp) > 0);
        EXPECT_EQ(c.downBars, canvas.CountColour(kVolumeDown) > 0);
        EXPECT_EQ(c.bars, canvas.CountColour(kVolumeTitle) > 0);
        if (!c.bars) {
            EXPECT_EQ(1, volume.GetGraphics()->GetRangeMin());
            EXPECT_EQ(2, volume.GetGraphics()->GetRangeMax());
        }
    }
}

// The grid columns of a day's trend fall every few minutes, by the market of the view's instrument:
// every half hour for shares, one column for a foreign-exchange day.
TEST_F(IntradayFigureTest, GridColumnsFallEveryStepOfTheViewsMarket) {
    // Answers with a stock of its own, so the grid step can be traced to the view's market while
    // the pane's stock stays the same in both cases.
    class StockView : public DirtyRecordingView {
    public:
        StockUserInfo* GetStock() override { return &stock; }
        StockUserInfo stock;
    };
    const struct {
        const char* name;
        WORD market;
        int step;
        // Step times columns is 240 in both rows: 30 x 8 for shares and 240 x 1 for foreign
        // exchange.
        int columns;
    } cases[] = {{"shares", 0x1101, 30, 8}, {"foreign exchange", 0x8100, 240, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StockView stockView;
        stockView.stock.code.market = c.market;
        CDrawTStockTrend price(CRect(), CRect(), 0);
        Place(price, pane, &stockView);
        // There is one more edge than columns, 9 for shares and 2 for foreign exchange. Placing
        // the figure is enough to get them, no pack is needed. The check is fatal because the
        // lines below index into the edges.
        ASSERT_EQ(static_cast<size_t>(c.columns) + 1, price.gridX.size());
        // The first slot lies one pixel inside the area's left edge, the closing record holds its right.
        EXPECT_EQ(static_cast<int>(price.GetSlotX(0)) - 1, price.GetGridX(0));
        EXPECT_EQ(static_cast<float>(price.slotX.back().index), price.gridX.back());
        // Inner edges sit on the slot that starts their column, for example column 3 of shares on
        // slot 90. With a single column there are none and the loop does not run.
        for (int column = 1; column < c.columns; ++column)
            EXPECT_EQ(static_cast<int>(price.GetSlotX(column * c.step)), price.GetGridX(column)) << column;
    }
}

} // namespace
