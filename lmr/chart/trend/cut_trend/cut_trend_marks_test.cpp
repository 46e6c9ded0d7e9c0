// The trend pane's marks painted over its picture: the cursor's dots on the price and average lines
// and the last minute's dot while a price change is signalled, read back as pixels.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include <gtest/gtest.h>

namespace trend_testing {
namespace {

constexpr COLORREF kMarksPrice = RGB(250, 250, 20);
constexpr COLORREF kMarksAverage = RGB(20, 250, 250);
constexpr COLORREF kMarksUp = RGB(250, 20, 20);
constexpr COLORREF kMarksDown = RGB(20, 250, 20);

class TrendMarksTest : public TrendPaneTest {
protected:
    void SetUp() override {
        TrendPaneTest::SetUp();
        PrepareChartSettings();
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"分时图, 价格线", kMarksPrice},
                                              {"均线", kMarksAverage},
                                              {"上涨", kMarksUp},
                                              {"下跌", kMarksDown}}));
        pane = MakePane();
        // A day rising by ten per minute on even volume: the average lags far behind the price.
        std::vector<Item> items;
        for (int i = 0; i < 100; ++i)
            items.push_back({10000 + 10 * i, static_cast<DWORD>(1000 * (i + 1))});
        Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, items));
        ExpireWaiting();
    }
    // The picture of the pane with nothing over it, then what the pane paints over it.
    void PaintThenOverlay() {
        for (CUODrawObj* figure : pane->m_arFigures) {
            if (figure->IsVisible())
                figure->Draw(&canvas.dc, &view);
        }
        pane->Draw(&canvas.dc, &view);
        pane->DrawOverlay(&canvas.dc, 0);
    }
    POINT PointOf(int slot, int value) {
        POINT point{};
        EXPECT_TRUE(pane->MarkPointOf(slot, value, &point));
        return point;
    }

    std::unique_ptr<CCutStockTrend> pane;
    ChartCanvas canvas{kWidth, kHeight, RGB(0, 0, 0)};
};

} // namespace

TEST_F(TrendMarksTest, TheCursorsMinuteGetsADotOnThePriceAndOnTheAverageLine) {
    const int slot = 80;
    const POINT price = PointOf(slot, pane->minutes[slot].price);
    const POINT average = PointOf(slot, pane->minuteAvgPrice[slot]);
    ASSERT_GT(std::abs(price.y - average.y), 12) << "the dots lie apart";
    pane->SetCursorMode(1);
    pane->MoveCursor(slot, price.y, &view);
    PaintThenOverlay();
    EXPECT_EQ(kMarksPrice, canvas.At(price.x, price.y));
    EXPECT_EQ(kMarksPrice, canvas.At(price.x + 3, price.y)) << "a dot, not the line alone";
    EXPECT_EQ(kMarksAverage, canvas.At(average.x, average.y));
    EXPECT_EQ(kMarksAverage, canvas.At(average.x - 3, average.y + 2));
}

TEST_F(TrendMarksTest, TheLastMinuteIsMarkedInTheDirectionsColourWhileAChangeIsSignalled) {
    const POINT last = PointOf(99, pane->minutes[99].price);
    const struct {
        const char* what;
        int blink;
        int direction;
        COLORREF below;
    } cases[] = {
        {"a rise", 1, 1, kMarksUp},
        {"a fall", 1, 2, kMarksDown},
        {"no direction", 1, -1, RGB(0, 0, 0)},
        {"the signal is over", 0, 1, RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
        pane->blinkOn = c.blink;
        pane->priceDirection = c.direction;
        PaintThenOverlay();
        // Below the line's point, inside the dot's radius.
        EXPECT_EQ(c.below, canvas.At(last.x, last.y + 2));
    }
}

} // namespace trend_testing
