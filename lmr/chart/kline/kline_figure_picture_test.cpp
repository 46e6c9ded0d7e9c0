// The first chart a user sees, end to end: 500 daily bars in a pane's data holder, a main figure of
// candles with a moving-average formula drawn over it and a sub-figure of MACD, all formulas compiled
// by the engine and found by name, painted into one picture. The pixels are checked at the places the
// figures' own mapping gives; the picture is written beside the test and kept in testdata for review.
//
// After a deliberate change of the chart's look, refresh the reviewed picture:
//   LMR_WRITE_CHART_PICTURES=1 build/test/tests/lmr_chart_test --gtest_filter='KLinePicture*'
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/kline/kline_pane_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using kline_testing::BarSeries;
using kline_testing::FormulaEngine;
using kline_testing::SeededBars;

namespace {

constexpr COLORREF kBlackPaper = RGB(0, 0, 0);
// Lines and fills get four different colours, so one pixel tells a body from an outline and a rise
// from a fall.
constexpr COLORREF kRiseLine = RGB(250, 100, 100);
constexpr COLORREF kFallLine = RGB(100, 250, 100);
constexpr COLORREF kRiseFill = RGB(200, 40, 40);
constexpr COLORREF kFallFill = RGB(40, 200, 40);
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// SetUp paints the three figures once for every test; the tests then ask the figures where a bar
// or value lies and read the canvas there, so they don't depend on fixed pixel positions.
class KLinePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // A fatal failure inside a helper only leaves that helper; the macro makes it end SetUp
        // too, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"上涨线(阳线)", kRiseLine},
                                              {"下跌线(阴线)", kFallLine},
                                              {"上涨填充(阳线)", kRiseFill},
                                              {"下跌填充(阴线)", kFallFill}}));
        ASSERT_NE(engine.Register("MA", "MA5:MA(CLOSE,N1);MA10:MA(CLOSE,N2);", {{"N1", 5}, {"N2", 10}}), nullptr)
            << engine.lastError;
        // The order of the outputs matters: LineValue addresses them by index, 0 for DIFF, 1 for
        // DEA and 2 for the MACD sticks. The parameters' order and values also give the title
        // "MACD(12,26,9)" that the title test measures.
        ASSERT_NE(engine.Register("MACD", "DIFF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);DEA:EMA(DIFF,MID);"
                                          "MACD:(DIFF-DEA)*2,COLORSTICK;",
                                  {{"SHORT", 12}, {"LONG", 26}, {"MID", 9}}),
                  nullptr)
            << engine.lastError;
        // The group below refers to its figures by object id, so the ids have to be given out
        // before AddObject.
        DWORD id = CUOBase::kReservedIdFirst;
        for (CDrawTechKLine* figure : {&main, &average, &macd}) {
            figure->AssignObjectID(id++, 2);
            figure->SetView(&view);
            figure->SetStockData(&series.holder);
            figure->SetDataSource(series.source.get());
            figure->SetValueLimits(1, 2, TRUE);
            pane.AddChild(figure);
            figure->SetData(series.Update(0), &view, FALSE, -1);
        }
        group.AddObject(main.GetObjectID(), FALSE);
        group.AddObject(average.GetObjectID(), FALSE);
        main.group = average.group = &group;
        average.stacked = 1;
        // The main figure draws first because its valueMin and valueMax are copied to the average
        // afterwards; drawn the other way round, the average would not have the range the candles
        // were painted with.
        main.Draw(&canvas.dc, &view);
        // The average is drawn on the main figure's scale.
        average.fixedMin = main.valueMin;
        average.fixedMax = main.valueMax;
        average.Draw(&canvas.dc, &view);
        macd.Draw(&canvas.dc, &view);
        canvas.KeepPicture("kline_figures.png", LMR_CHART_TESTDATA);
    }

    // Right and bottom edges are excluded, and an empty box holds no ink.
    bool InkIn(const CRect& box) const {
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (!canvas.IsPaper(x, y))
                    return true;
        return false;
    }
    // The first bar in view, from the end, that passes the test.
    template <class Test> int FindBar(const CDrawTechKLine& figure, Test test) const {
        // Both ends of the view are left out, so a test may also read bars i - 1 and i + 1. With
        // bars 400 to 499 in view, GetVisibleEnd() is 500 and the search runs from 498 down to
        // 401. A result of -1 means no bar fits, hence the ASSERT_GE after each search that guards
        // the indexing.
        for (int i = figure.GetVisibleEnd() - 2; i > figure.firstVisible; --i)
            if (test(i))
                return i;
        return -1;
    }
    double LineValue(CDrawTechKLine& figure, int line, int bar) {
        return figure.GetIndicator()->GetLineProperty(line)->series[bar].value;
    }
    int BarX(const CDrawTechKLine& figure, int bar) const { return static_cast<int>(figure.GetBarX(bar)); }

    FormulaEngine engine;
    // The series and the view come before the figures, which keep pointers to them, and so are
    // destroyed after them. Likewise main precedes average and macd, whose constructors take its
    // address.
    BarSeries series{SeededBars(500)};
    RecordingUOView view;
    CUODrawObj pane;
    CDrawTechKLine main{CRect(0, 0, kWidth, 380), CRect(), "KLINE", 8, nullptr, nullptr};
    CDrawTechKLine average{CRect(0, 0, kWidth, 380), CRect(), "MA", 8, &main, nullptr};
    CDrawTechKLine macd{CRect(0, 380, kWidth, kHeight), CRect(), "MACD", 8, &main, nullptr};
    CDragObjManager group{CRect(0, 0, kWidth, 380), nullptr, &pane};
    ChartCanvas canvas{kWidth, kHeight, kBlackPaper};
};

TEST_F(KLinePictureTest, CandlesFillTheirBodiesAndDrawTheirWicks) {
    const StockDay* bars = series.holder.GetBars();
    // A body of at least 6 pixels keeps its middle clear of the outline: with edges at y 100 and
    // 106 the sample is at 103, three pixels from either.
    const auto bodyTall = [&](int i) {
        return std::abs(main.ValueToY(bars[i].open) - main.ValueToY(bars[i].close)) >= 6;
    };
    const int rising = FindBar(main, [&](int i) { return bars[i].close > bars[i].open && bodyTall(i); });
    const int falling = FindBar(main, [&](int i) { return bars[i].close < bars[i].open && bodyTall(i); });
    ASSERT_GE(rising, 0);
    ASSERT_GE(falling, 0);
    for (const auto& [bar, fill] : {std::pair{rising, kRiseFill}, std::pair{falling, kFallFill}}) {
        const int middle = (main.ValueToY(bars[bar].open) + main.ValueToY(bars[bar].close)) / 2;
        EXPECT_EQ(canvas.At(BarX(main, bar), middle), fill) << bar;
    }
    // y grows downwards, so the high has the smaller y. With the high at 105 and the body's top at
    // 110, the sample two pixels below the tip is at 107, still on the wick and above the body.
    const int wick = FindBar(main, [&](int i) {
        return main.ValueToY(std::max(bars[i].open, bars[i].close)) - main.ValueToY(bars[i].high) >= 5;
    });
    ASSERT_GE(wick, 0);
    // A bar that closes at its open counts as falling here.
    const COLORREF pen = bars[wick].close > bars[wick].open ? kRiseLine : kFallLine;
    EXPECT_TRUE(canvas.ColourNear(BarX(main, wick), main.ValueToY(bars[wick].high) + 2, pen));
}

TEST_F(KLinePictureTest, IndicatorLinesPassThroughTheirPoints) {
    const CLineProperty* ma5 = average.GetIndicator()->GetLineProperty(0);
    // The two averages must lie more than 4 pixels apart at the bar, so that the colour found
    // belongs to the first one. ValueToY is given whole numbers, so the series values lose their
    // fraction.
    const int bar = FindBar(average, [&](int i) {
        return std::abs(average.ValueToY(static_cast<int>(LineValue(average, 0, i))) -
                        average.ValueToY(static_cast<int>(LineValue(average, 1, i)))) > 4;
    });
    ASSERT_GE(bar, 0);
    EXPECT_TRUE(canvas.ColourNear(BarX(average, bar),
                                  average.ValueToY(static_cast<int>(LineValue(average, 0, bar))),
                                  ma5->style.colour));
    const CLineProperty* diff = macd.GetIndicator()->GetLineProperty(0);
    // DIFF has to be clear of both the stick and DEA, or they could cover it. With zero at y 490
    // and the stick's end at 470, DIFF qualifies at 467 or less, or at 493 or more, if it is also
    // over 3 pixels from DEA.
    const int diffBar = FindBar(macd, [&](int i) {
        const int y = macd.ValueToY(static_cast<int>(LineValue(macd, 0, i)));
        const int stickEnd = macd.ValueToY(static_cast<int>(LineValue(macd, 2, i)));
        const int zero = macd.ValueToY(0);
        return (y < std::min(stickEnd, zero) - 2 || y > std::max(stickEnd, zero) + 2) &&
               std::abs(y - macd.ValueToY(static_cast<int>(LineValue(macd, 1, i)))) > 3;
    });
    ASSERT_GE(diffBar, 0);
    EXPECT_TRUE(canvas.ColourNear(BarX(macd, diffBar),
                                  macd.ValueToY(static_cast<int>(LineValue(macd, 0, diffBar))),
                                  diff->style.colour));
}

TEST_F(KLinePictureTest, MacdSticksRiseAndFallFromZero) {
    const int zero = macd.ValueToY(0);
    const auto stickAt = [&](int i) { return macd.ValueToY(static_cast<int>(LineValue(macd, 2, i))); };
    // Sign and direction are both required: a positive stick must end above the zero line, at a
    // smaller y, and a negative one below it. The 6 pixels leave room for a sample halfway, such
    // as y 484 between 490 and 478.
    const int positive = FindBar(macd, [&](int i) { return LineValue(macd, 2, i) > 0 && zero - stickAt(i) >= 6; });
    const int negative = FindBar(macd, [&](int i) { return LineValue(macd, 2, i) < 0 && stickAt(i) - zero >= 6; });
    ASSERT_GE(positive, 0);
    ASSERT_GE(negative, 0);
    // Sticks are expected in the line colours, not in the fills of the candle bodies.
    EXPECT_EQ(canvas.At(BarX(macd, positive), (zero + stickAt(positive)) / 2), kRiseLine);
    EXPECT_EQ(canvas.At(BarX(macd, negative), (zero + stickAt(negative)) / 2), kFallLine);
}

TEST_F(KLinePictureTest, ScaleAndTitleTextsAreWritten) {
    const CRect plot = main.GetGraphics()->GetChartRect();
    // The box starts 6 pixels right of the plot, so ink on the plot's own edge can't pass for a
    // label.
    EXPECT_TRUE(InkIn(CRect(plot.right + 6, plot.top + 10, main.chartRect.right, plot.bottom - 10)))
        << "the right value scale has labels";
    // The text extent depends on the font selected in the DC, so the title's font must be in place
    // before measuring.
    ScopedFont font(canvas.canvas.dc, CGraphics::GetFont(11));
    const CString name = "MACD(12,26,9)";
    SIZE nameSize{};
    GetTextExtentPoint32(canvas.canvas.dc, name, name.GetLength(), &nameSize);
    const CRect macdPlot = macd.GetGraphics()->GetChartRect();
    // With the plot's left at 0 and a name 70 pixels wide, the search covers x 75 to 114 in the 14
    // rows above the chart rectangle, past the name itself.
    const int valueLeft = macdPlot.left + 1 + nameSize.cx + 4;
    EXPECT_TRUE(InkIn(CRect(valueLeft, macd.chartRect.top - 14, valueLeft + 40, macd.chartRect.top)))
        << "the DIFF value follows the name";
    EXPECT_GT(average.titleRight, main.titleRight) << "the average's title follows the K-line's";
}

} // namespace

namespace {

TEST_F(KLinePictureTest, TheMouseFindsCandlesAndLines) {
    const StockDay* bars = series.holder.GetBars();
    const int first = main.firstVisible;
    const int count = main.GetVisibleEnd() - first;
    const int bar = FindBar(main, [&](int i) {
        return std::abs(main.ValueToY(bars[i].open) - main.ValueToY(bars[i].close)) >= 6;
    });
    ASSERT_GE(bar, 0);
    const int middle = (main.ValueToY(bars[bar].open) + main.ValueToY(bars[bar].close)) / 2;
    // A hit returns the bar's index, a miss -1.
    EXPECT_EQ(main.GetIndicator()->HitTest(&main, BarX(main, bar), middle, first, count, 0, nullptr), bar);
    // A pane in state 1 passes over the candles.
    FakeKLinePane stateOne;
    stateOne.flagWord = 1;
    main.pane = &stateOne;
    EXPECT_EQ(main.GetIndicator()->HitTest(&main, BarX(main, bar), middle, first, count, 0, nullptr), -1);
    // stateOne is local while main belongs to the fixture and is destroyed later, so the pointer
    // is taken back. The check above is an EXPECT, so this line runs even when it fails.
    main.pane = nullptr;
    // A level stretch of DIFF, away from the other lines: a segment is tested along its box's diagonal.
    const auto diffY = [&](int i) { return macd.ValueToY(static_cast<int>(LineValue(macd, 0, i))); };
    // Neighbours within one pixel make the segments on both sides nearly flat, so the point at the
    // bar lies on the line whichever segment is tested. The distances over 4 pixels keep DEA, the
    // stick's end and the zero line from being hit instead.
    const int diffBar = FindBar(macd, [&](int i) {
        return std::abs(diffY(i) - diffY(i - 1)) <= 1 && std::abs(diffY(i) - diffY(i + 1)) <= 1 &&
               std::abs(diffY(i) - macd.ValueToY(static_cast<int>(LineValue(macd, 1, i)))) > 4 &&
               std::abs(diffY(i) - macd.ValueToY(static_cast<int>(LineValue(macd, 2, i)))) > 4 &&
               std::abs(diffY(i) - macd.ValueToY(0)) > 4;
    });
    ASSERT_GE(diffBar, 0);
    CLineProperty* line = nullptr;
    const int y = macd.ValueToY(static_cast<int>(LineValue(macd, 0, diffBar)));
    EXPECT_EQ(macd.GetIndicator()->HitTest(&macd, BarX(macd, diffBar), y, macd.firstVisible,
                                           macd.GetVisibleEnd() - macd.firstVisible, 0x4000, &line),
              diffBar);
    // The index alone would be the same for a hit on DEA or a stick; the returned line shows that
    // DIFF was found.
    EXPECT_EQ(line, macd.GetIndicator()->GetLineProperty(0));
}

} // namespace
