// The legends of the single-series intraday figures, the total-holding figure of outer markets and
// the frame of the news area.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/trend/draw_news_info.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/intraday_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const CRect kLegendFigureRect(0, 0, 500, 200);

// One expected legend entry. The colour is kept as a scheme name and looked up at the comparison,
// after SetUp has changed the scheme.
struct LegendItem {
    const char* text;
    double value;
    SHORT decimals;
    const char* colour;
};

// Feeds single figures through a test pane and reads their legends, either as items or as ink on a
// canvas. The view is handed to the update and draw calls rather than set on the figure.
class IntradayLegendTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // Gives the nine names nine different colours, so an item that takes its colour from the
        // wrong name fails. They run from RGB(11, 0, 0) over RGB(24, 7, 3) to RGB(115, 56, 24); no
        // channel passes 255, so adding the packed numbers carries nothing into the next one.
        COLORREF colour = RGB(11, 0, 0);
        for (const char* name : {"买卖力道纵坐标文本", "量比指标", "ＡＤＬ纵坐标文本", "ＡＤＬ指标线", "多空纵坐标文本",
                                 "多空指标线", "买卖力道之买量", "买卖力道之卖量", "买卖差值"}) {
            ColorProperty* entry = FindChartColor(name);
            // The entry is written to below, so a name the scheme lacks has to stop the setup here
            // and be reported.
            ASSERT_NE(entry, nullptr) << name;
            entry->colour = colour;
            colour += RGB(13, 7, 3);
        }
    }
    void Place(CIntradayFigure& figure) {
        figure.SetTrendPane(&pane);
        figure.SetDataCount(SeededDay::kSlots);
        figure.SetRect(kLegendFigureRect, nullptr);
    }

    TestTrendPane pane;
    DirtyRecordingView view;
};

TEST_F(IntradayLegendTest, EachMemberLabelsItsValueInItsOwnColours) {
    // The same 150 gives a different value per figure: 1.5 for the ratio (by 100), 0.15 for ADL
    // and BBI (by 1000) and 150 for the holding, which is not divided.
    std::vector<int> first(SeededDay::kSlots, 150);
    const struct {
        const char* name;
        std::function<std::unique_ptr<CDrawTSeriesFigure>()> make;
        std::vector<LegendItem> items;
    } cases[] = {
        {"ratio", [] { return std::make_unique<CDrawTVolumeRatio>(CRect(), CRect()); },
         {{"量比指标   ", 0, 0, "买卖力道纵坐标文本"}, {" 量比：", 1.5, 2, "量比指标"}}},
        {"adl", [] { return std::make_unique<CDrawTMajorIndexADL>(CRect(), CRect()); },
         {{"ＡＤＬ指标   ", 0, 0, "ＡＤＬ纵坐标文本"}, {" ＡＤＬ：", 0.15, 0, "ＡＤＬ指标线"}}},
        {"bbi", [] { return std::make_unique<CDrawTBBI>(CRect(), CRect()); },
         {{"多空指标   ", 0, 0, "多空纵坐标文本"}, {" 多空：", 0.15, 0, "多空指标线"}}},
        {"holding", [] { return std::make_unique<CDrawTTotalHolding>(CRect(), CRect()); },
         {{"总持指标", 0, 0, "买卖力道纵坐标文本"}, {"总持:", 150, 0, "量比指标"}}},
        {"buysell", [] { return std::make_unique<CDrawTBuySellPower>(CRect(), CRect()); },
         {{"买卖力道   ", 0, 0, "买卖力道纵坐标文本"},
          {" Buy：", 1, 0, "买卖力道之买量"},
          {" Sell：", 0, 0, "买卖力道之卖量"},
          {" Diff：", 1, 0, "买卖差值"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto figure = c.make();
        Place(*figure);
        // A unit of 1000 for the members that divide by it; the buy/sell values split as 1150 and 150.
        std::vector<int> buy(SeededDay::kSlots, 1150);
        // Buy/sell needs two series. With 1150 and 150 the expected values are whole units of
        // 1000: buy 1, sell 0 and difference 1.
        const bool buySell = std::string(c.name) == "buysell";
        const PackOf pack(30, 0, 0, buySell ? std::vector<void*>{buy.data(), first.data()} : std::vector<void*>{first.data()});
        // Holding and buy/sell are called through their own classes, so the lookup of OnUpdate
        // starts there and not in CDrawTSeriesFigure.
        if (auto* holding = dynamic_cast<CDrawTTotalHolding*>(figure.get()))
            holding->OnUpdate(pack.get(), &view);
        else if (auto* power = dynamic_cast<CDrawTBuySellPower*>(figure.get()))
            power->OnUpdate(pack.get(), &view);
        else
            figure->OnUpdate(pack.get(), &view);
        // Minute 10 lies within the 30 minutes fed.
        const std::vector<CToptextType> items = figure->LegendItems(10);
        // Fatal, because the loop indexes both lists by the same position.
        ASSERT_EQ(c.items.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_STREQ(c.items[i].text, items[i].text);
            EXPECT_DOUBLE_EQ(c.items[i].value, items[i].value);
            EXPECT_EQ(c.items[i].decimals, items[i].decimals);
            EXPECT_EQ(ChartColor(c.items[i].colour), items[i].color) << c.items[i].colour;
        }
    }
}

TEST_F(IntradayLegendTest, AZeroValueShowsItsLabelAlone) {
    std::vector<int> series(SeededDay::kSlots, 0);
    // One minute with a value among zeros lets the same figure and pack give both legends to
    // compare.
    series[5] = 123;
    CDrawTVolumeRatio ratio{CRect(), CRect()};
    Place(ratio);
    ratio.OnUpdate(PackOf(10, 0, 0, {series.data()}).get(), &view);
    const CRect strip = ratio.GetGraphics()->GetTitleRect();
    // Draws the legend of one minute and returns the box around its pixels. A new canvas per call
    // keeps the ink of one minute out of the measurement of the other.
    const auto legendInk = [&](int index) {
        ChartCanvas canvas(kLegendFigureRect.Width(), kLegendFigureRect.Height(), RGB(0, 0, 0));
        ratio.SetCursor(index, nullptr, &canvas.dc);
        return canvas.InkBox();
    };
    const CRect withValue = legendInk(5);
    const CRect zero = legendInk(4);
    // The label must still be there for a zero; the number is what is left out, which makes the
    // box end further left than at minute 5.
    ASSERT_FALSE(zero.IsRectEmpty());
    EXPECT_GE(zero.top, strip.top - 1);
    EXPECT_LE(zero.bottom, strip.bottom + 2);
    EXPECT_LT(zero.right, withValue.right);
}

TEST_F(IntradayLegendTest, TotalHoldingOfAnOuterMarketDrawsNothing) {
    std::vector<int> series(SeededDay::kSlots, 5000);
    // Both markets get the same data. The second one, which does draw, shows that the empty canvas
    // of the first comes from its market and not from the pack.
    for (const auto& [market, drawn] : {std::pair{WORD{0x5101}, false}, std::pair{WORD{0x4001}, true}}) {
        SCOPED_TRACE(market);
        CDrawTTotalHolding holding{CRect(), CRect()};
        Place(holding);
        StockUserInfo stock;
        stock.code.market = market;
        // The market is read from this record and not from the pane, so it is set before the
        // update and the drawing.
        holding.stockRecord = &stock;
        holding.OnUpdate(PackOf(60, 0, 0, {series.data()}).get(), &view);
        ChartCanvas canvas(kLegendFigureRect.Width(), kLegendFigureRect.Height(), RGB(0, 0, 0));
        holding.Draw(&canvas.dc, &view);
        EXPECT_EQ(drawn, !canvas.InkBox().IsRectEmpty());
    }
}

TEST_F(IntradayLegendTest, TheNewsAreaIsOnlyItsFrame) {
    CDrawNewsInfo news(CRect(), CRect(), 0);
    news.SetRect(CRect(10, 10, 300, 150), nullptr);
    // Larger than the figure, whose right and bottom edges are 300 and 150, so ink outside the
    // frame would widen the box and fail the comparison.
    ChartCanvas canvas(320, 170, RGB(0, 0, 0));
    news.Draw(&canvas.dc, &view);
    const CRect area = news.GetNewsArea();
    // The frame runs one pixel outside the news area on all four sides, leaving the area itself
    // free for text.
    EXPECT_EQ(CRect(area.left - 1, area.top - 1, area.right + 1, area.bottom + 1), canvas.InkBox());
    CRect inside(area);
    inside.DeflateRect(1, 1);
    // A '#' in the map stands for an inked pixel, so finding none means the inside is blank.
    EXPECT_EQ(std::string::npos, canvas.Ink(inside).find('#'));
    EXPECT_EQ(ChartColor("图形边框线"), canvas.At(area.left - 1, area.top + 5));
}

} // namespace
