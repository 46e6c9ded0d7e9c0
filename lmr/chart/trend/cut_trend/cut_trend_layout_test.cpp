// How the trend pane is built and laid out: its figures for each bottom chart, the bottom-chart keys,
// the zoom steps of the time axis, the slots of a day by the market's minutes, and its buttons.
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_market_tests.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

namespace trend_testing {

// Each case builds a new pane, so no earlier place or visibility can affect the shares.
TEST_F(TrendPaneTest, FirstLayoutsShareThePaneByBottomChart) {
    struct Case {
        const char* name;
        int bottomChart;
        int indicatorShown;
        int height;
        CRect price;
        CRect volume;
        CRect bottom;
    };
    // For 500 high the price gets 500 / 5 * 3 = 300, the volume starts a pixel lower at 301, and
    // the indicator takes 120 from the bottom, hence 380. For 400 high the split is 200, 100 and
    // 100.
    const Case cases[] = {
        {"indicator under the volume", 48, 1, 500, {0, 0, 800, 300}, {0, 301, 800, 380}, {0, 380, 800, 500}},
        {"price alone", 48, 0, 500, {0, 0, 800, 500}, {}, {}},
        {"volume ratio", 50, 1, 400, {0, 0, 800, 200}, {0, 200, 800, 300}, {0, 300, 800, 400}},
        {"buy and sell power", 49, 1, 400, {0, 0, 800, 200}, {0, 200, 800, 300}, {0, 300, 800, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pane = std::make_unique<CCutStockTrend>(CRect(), &view, stock, 0x3000);
        // The chart and indicator fields are set directly, before SetRect, so the layout runs with
        // exactly these codes and not with what SetBottomChart would turn them into.
        pane->bottomChart = c.bottomChart;
        pane->indicatorShown = c.indicatorShown;
        pane->SetRect(CRect(0, 0, 800, c.height), &view);
        EXPECT_EQ(c.price, RectOf(pane->trendFigure));
        if (c.bottomChart == 48 && c.indicatorShown) {
            EXPECT_EQ(c.volume, RectOf(pane->volumeFigure));
            EXPECT_EQ(c.bottom, RectOf(pane->indicatorFigure));
            EXPECT_TRUE(pane->indicatorFigure->IsVisible());
        } else if (c.bottomChart == 48) {
            // The price-alone layout hides these two without placing them for that shape, so their
            // visibility is checked and not their rectangles.
            EXPECT_FALSE(pane->volumeFigure->IsVisible());
            EXPECT_FALSE(pane->indicatorFigure->IsVisible());
        } else {
            EXPECT_EQ(c.volume, RectOf(pane->volumeFigure));
            CUOBase* bottom = c.bottomChart == 50 ? static_cast<CUOBase*>(pane->volumeRatioFigure)
                                                  : static_cast<CUOBase*>(pane->buySellPowerFigure);
            EXPECT_EQ(c.bottom, RectOf(bottom));
            EXPECT_TRUE(bottom->IsVisible());
        }
    }
}

TEST_F(TrendPaneTest, ADraggedSplitKeepsItsShareOnAProportionalLayout) {
    auto pane = std::make_unique<CCutStockTrend>(CRect(), &view, stock, 0x3000);
    pane->bottomChart = 50;
    pane->SetRect(CRect(0, 0, 800, 400), &view);
    // Stands in for dragging the bars: the figures are moved by hand to 300, 50 and 50 of 400.
    pane->trendFigure->MoveTo(RECT{0, 0, 800, 300});
    pane->volumeFigure->MoveTo(RECT{0, 300, 800, 350});
    pane->volumeRatioFigure->MoveTo(RECT{0, 350, 800, 400});
    // The price held 300 of a union of 400, so three quarters of 800 gives 600.
    pane->Layout(CRect(0, 0, 800, 800), &view, 1);
    EXPECT_EQ(600, CRect(RectOf(pane->trendFigure)).Height());
    pane->SetRect(CRect(0, 0, 800, 400), &view);
    EXPECT_EQ(200, CRect(RectOf(pane->trendFigure)).Height()) << "a placement starts from the first shares";
}

// A zoom step or a new axis lays the pane out again in proportion: the indicator under the volume
// keeps its place, the volume its height, and a layout of the price alone before starts afresh.
TEST_F(TrendPaneTest, AProportionalLayoutUnderTheIndicatorKeepsTheVolumesShare) {
    auto pane = std::make_unique<CCutStockTrend>(CRect(), &view, stock, 0x3000);
    pane->bottomChart = 48;
    pane->indicatorShown = 1;
    pane->SetRect(CRect(0, 0, 800, 500), &view);
    // Two passes show that the shares do not drift. If the indicator were missing from the union,
    // the union would end at 380 and the price would grow to 500 * 300 / 380 = 394.
    for (int again = 0; again < 2; ++again) {
        pane->Layout(CRect(0, 0, 800, 500), &view, 1);
        EXPECT_EQ(CRect(0, 0, 800, 300), RectOf(pane->trendFigure)) << again;
        EXPECT_EQ(CRect(0, 301, 800, 380), RectOf(pane->volumeFigure)) << again;
        EXPECT_EQ(CRect(0, 380, 800, 500), RectOf(pane->indicatorFigure)) << again;
    }
    // Price alone fills all 500, so keeping that share would leave the volume no room. The hidden
    // volume tells the next proportional layout to use the first height, 300, instead.
    pane->indicatorShown = 0;
    pane->SetRect(CRect(0, 0, 800, 500), &view);
    pane->indicatorShown = 1;
    pane->Layout(CRect(0, 0, 800, 500), &view, 1);
    EXPECT_EQ(CRect(0, 0, 800, 300), RectOf(pane->trendFigure)) << "after the price alone";
    EXPECT_EQ(CRect(0, 301, 800, 380), RectOf(pane->volumeFigure));
}

TEST_F(TrendPaneTest, BottomChartChoicesAndKeys) {
    auto pane = MakePane();
    pane->SetBottomChart(52, 0);
    EXPECT_EQ(48, pane->bottomChart) << "the compare chart is not chosen this way";
    EXPECT_EQ(48, view.GetPageRecord()->flags & 0xFF);
    // Setting the field and calling Layout gets round SetBottomChart, which turns 52 into 48, and
    // shows that the layout itself can still place the compare chart.
    pane->bottomChart = 52;
    pane->Layout(CRect(0, 0, 800, 600), &view, 0);
    EXPECT_TRUE(pane->compareTrendFigure->IsVisible());
    pane->SetBottomChart(50, 0);
    EXPECT_FALSE(pane->compareTrendFigure->IsVisible());
    EXPECT_TRUE(pane->volumeRatioFigure->IsVisible());
    // End steps forward, Home back, through the codes of a stock.
    struct Step {
        UINT key;
        int from;
        int to;
    };
    // Keys 35 and 36 walk the ring 48, 49, 53, 50 in opposite directions, wrapping at the ends; 51
    // and 52 are not visited. The last two rows check keys that lead from 48 straight to 49 and
    // 50.
    const Step steps[] = {{35, 48, 49}, {35, 49, 53}, {35, 53, 50}, {35, 50, 48}, {36, 48, 50},
                          {36, 50, 49}, {36, 49, 53}, {36, 53, 48}, {106, 48, 49}, {191, 48, 50}};
    for (const Step& s : steps) {
        // Each row sets its own starting code, so a failed step does not upset the next.
        pane->bottomChart = s.from;
        EXPECT_EQ(1, pane->OnKeyDown(s.key, 0, 0));
        EXPECT_EQ(s.to, pane->bottomChart) << s.key << " from " << s.from;
    }
}

TEST_F(TrendPaneTest, ZoomStepsOfTheTimeAxis) {
    auto pane = MakePane();
    // The expectations below depend on this count: 241 slots by a unit of 30 make nine steps.
    ASSERT_EQ(241, pane->pointCount);
    EXPECT_EQ(30, pane->GetTrendZoomUnit());
    pane->SetZoomStep(0, &view);
    EXPECT_EQ(0, pane->zoomStep);
    pane->SetZoomStep(1, &view);
    EXPECT_EQ(1, pane->zoomStep);
    // 1 + 7 = 8 is the last step, so it is accepted.
    pane->SetZoomStep(7, &view);
    EXPECT_EQ(8, pane->zoomStep);
    // Step 9 is refused and the zoom stays at 8, while the -20 below is cut to 0: the two ends
    // behave differently.
    pane->SetZoomStep(1, &view);
    EXPECT_EQ(8, pane->zoomStep) << "nine steps, 0 to 8";
    pane->SetZoomStep(-20, &view);
    EXPECT_EQ(0, pane->zoomStep);
}

TEST_F(TrendPaneTest, TheDaysSlotsFollowTheMarketsMinutes) {
    MarketKindEntry* kind = GetMarketTypeEntry(stock->code.market);
    ASSERT_NE(kind, nullptr);
    // The test writes into the market table that other code looks up as well, so the value is kept
    // and put back at the end. The checks in the loop are EXPECT, not ASSERT, so a failure does
    // not skip the restoring.
    const WORD kept = kind->totalMinutes;
    const struct {
        WORD minutes;
        int points;
    } cases[] = {{239, 240}, {240, 241}, {1440, 1440}};
    // 239 and 240 minutes give one slot more than the minutes, but 1440 gives exactly 1440.
    for (const auto& c : cases) {
        kind->totalMinutes = c.minutes;
        EXPECT_EQ(c.points, TrendPointsPerDay(stock->code.market)) << c.minutes;
    }
    kind->totalMinutes = kept;
    EXPECT_EQ(241, TrendPointsPerDay(0x7F00)) << "an unknown kind";
}

// The limit is ten days of 241 slots, 2410. One slot more is refused and leaves the count as it
// was; a negative count is accepted and becomes 0.
TEST_F(TrendPaneTest, SeriesAllocationsStopAtTenDays) {
    auto pane = MakePane();
    EXPECT_TRUE(pane->AllocateSeries(2410, 0));
    EXPECT_EQ(2410, pane->pointCount);
    EXPECT_FALSE(pane->AllocateSeries(2411, 0));
    EXPECT_EQ(2410, pane->pointCount);
    EXPECT_TRUE(pane->AllocateSeries(-5, 0));
    EXPECT_EQ(0, pane->pointCount);
}

TEST_F(TrendPaneTest, ButtonsAndTheIndicatorByHowThePaneIsShown) {
    for (const char* name : {"Left.bmp", "bigview.bmp", "Right.bmp", "NewPriceShow.bmp"})
        pane_testing::WriteButtonPicture(name, 16, 16);
    auto small = MakePane(0x4000);
    EXPECT_EQ(48, small->bottomChart) << "the page's 49 does not reach a small pane";
    EXPECT_EQ(0, small->m_buttons1.GetCount());
    EXPECT_EQ(0, small->m_buttons3.GetCount());
    auto page = MakePane();
    ASSERT_EQ(1, page->m_buttons1.GetCount());
    EXPECT_EQ(3, page->m_buttons1.GetButton(0)->id);
    ASSERT_EQ(1, page->m_buttons3.GetCount());
    EXPECT_EQ(25, page->m_buttons3.GetButton(0)->id);
    // Declared before the pane that points to it, so it is destroyed after that pane.
    pane_testing::SplitPageView split;
    split.SetMainFrame(&frame);
    split.split = TRUE;
    auto inSplit = std::make_unique<CCutStockTrend>(CRect(), &split, stock, 0x3000);
    std::vector<int> ids;
    for (int i = 0; i < inSplit->m_buttons1.GetCount(); ++i)
        ids.push_back(inSplit->m_buttons1.GetButton(i)->id);
    // Compares the order of the buttons as well as their ids.
    EXPECT_EQ((std::vector<int>{23, 29, 16}), ids);
    EXPECT_NE(nullptr, inSplit->bigViewButton);
    // ASSERT, because the next line dereferences the indicator.
    ASSERT_NE(page->indicatorFigure->GetIndicator(), nullptr);
    EXPECT_EQ("RSI", page->indicatorFigure->GetIndicator()->GetLineDef().name) << "no setting means RSI";
}

TEST_F(TrendPaneTest, TradeDatesOfNightMarketsAreTheNextBusinessDay) {
    EXPECT_EQ(20240105, GetMarketTradeDate(stock));
    EXPECT_EQ(0, GetMarketTradeDate(nullptr));
    // Plain calendar days: the 5th plus 3 is the 8th, from a Friday to a Monday.
    EXPECT_EQ(20240108, AddDaysToDate(20240105, 3));
    EXPECT_TRUE(IsNightTradeMarket(0x5900));
    EXPECT_TRUE(IsNightTradeMarketB(0x4284));
    EXPECT_FALSE(IsNightTradeMarket(0x1101));
    // 2024 is a leap year, so 29 February is valid and 30 February is not.
    EXPECT_FALSE(IsValidTradeDate(20240230));
    EXPECT_TRUE(IsValidTradeDate(20240229));
}


TEST(TrendButtonPicturesTest, TheShippedPicturesOfBothSkinsLoad) {
    for (const char* name : {"Left.bmp", "Right.bmp", "bigview.bmp", "smallview.bmp", "NewPriceShow.bmp",
                             "NewPriceHide.bmp"}) {
        // The black skin appends its suffix to the whole file name, extension included, as in
        // Left.bmp_black.bmp.
        for (const std::string& path : {std::string(LMR_RUNTIME_DIR "/ObjectButtomDir/") + name,
                                        std::string(LMR_RUNTIME_DIR "/ObjectButtomDir/black/") + name + "_black.bmp"}) {
            // A new bitmap for each path, so every load starts from an empty object.
            CBitmap bitmap;
            EXPECT_EQ(1, LoadBitmapFile(&bitmap, CString(path.c_str()), nullptr)) << path;
        }
    }
}

} // namespace trend_testing
