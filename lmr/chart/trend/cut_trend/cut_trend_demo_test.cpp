// A day of the demo market as a user sees it in the trend page: the pane's request set goes to the
// demo market's answer routine, its answers come back as the page frame hands them over, the picture
// is painted and read back, and pushed quotes move the day on under a fake clock at 10:30; a live
// market's day stops at its clock and its pushes land on its clock's minute.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/demo_day_test_support.h"
#include "lmr/chart/framework/queued_messages_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_pane_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "tools/demo_market/demo_day_clock.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace trend_testing {

namespace {

constexpr int kTrendDemoWidth = 800;
constexpr int kTrendDemoHeight = 600;
constexpr COLORREF kTrendDemoPaper = RGB(0, 0, 0);
constexpr COLORREF kTrendDemoPriceLine = RGB(255, 255, 255);
constexpr COLORREF kTrendDemoAverageLine = RGB(255, 255, 0);
constexpr COLORREF kTrendDemoBarUp = RGB(255, 60, 60);
constexpr COLORREF kTrendDemoBarDown = RGB(60, 255, 60);

class TrendDemoTest : public right_panel_testing::DemoDayFixture<RecordingUOView> {
protected:
    void SetUp() override {
        DemoDayFixture::SetUp();
        if (HasFatalFailure())
            return;
        view.GetPageRecord()->flags = 49;
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"分时图, 价格线", kTrendDemoPriceLine},
                                              {"均线", kTrendDemoAverageLine},
                                              {"成交量涨", kTrendDemoBarUp},
                                              {"成交量跌", kTrendDemoBarDown}},
                                             InkPens::kSolid));
    }

    // The stock's trend pane over the canvas, its request set sent by the dispatcher.
    std::unique_ptr<CCutStockTrend> AskedPane() {
        const CRect rect(0, 0, kTrendDemoWidth, kTrendDemoHeight);
        auto pane = std::make_unique<CCutStockTrend>(rect, &view, stock, 0x3000);
        pane->SetRect(rect, &view);
        pane->SendAsk();
        AdvanceAndPump(kAskCoalesceMillis);
        return pane;
    }
    // Hands every container sent since the last call to the demo market and its answers to the pane.
    void Serve(CUOBase& pane) {
        for (const std::string& answer : NewAnswers())
            Deliver(pane, answer);
    }
    void AdvanceAndPump(unsigned ms) {
        clock.Advance(ms);
        DispatchQueuedMessages();
    }
    void Paint(CCutBase& pane) {
        for (CUODrawObj* figure : pane.m_arFigures) {
            if (figure->IsVisible())
                figure->Draw(&canvas.dc, &view);
        }
        pane.Draw(&canvas.dc, &view);
    }
    std::string Push(SHORT minute, LONG latest, DWORD volume) const {
        return QuotePush(code, minute, latest, volume, latest);
    }

    ChartCanvas canvas{kTrendDemoWidth, kTrendDemoHeight, kTrendDemoPaper};
};

// The demo market live at 10:30 of its own day, as the start script runs it: its store and answers
// stop at 10:30 and its pushes come over loopback at its clock's minute.
class LiveTrendDemoTest : public TrendDemoTest {
protected:
    void SetUp() override {
        TrendDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        server.reset();
        DemoForgetStore();
        live.CutTradeDateAt(day.MinuteOfDay());
        ASSERT_TRUE(PlaceDemoStore(live));
        server = std::make_unique<DemoQuoteServer>(live, 0, &day);
        stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(stock, nullptr);
    }

    // The next push of the stock's quote after steps of the live walk.
    std::string NextPush(DemoWireClient& client) {
        for (int step = 0; step < 20; ++step) {
            server->Step();
            const std::vector<std::string> pushed = client.Collect();
            if (!pushed.empty())
                return pushed.back();
        }
        return {};
    }

    DemoDayClock day{10 * 3600 + 30 * 60};
    DemoModel live{7, 20240105};
};

} // namespace

TEST_F(TrendDemoTest, ADayOfTheDemoMarketInTheTrendPage) {
    GetPublicData()->SetOptionBits(0, 0x2);
    auto pane = AskedPane();

    // One set, byte for byte.
    const std::vector<std::vector<BYTE>> records = SentTrendRecords(frame);
    ASSERT_EQ(4u, records.size());
    const WORD types[] = {0x0E06, 0x0303, 0x060B, 0x0E07};
    const size_t lengths[] = {28, 28, 28, 44};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(types[i], ReadField<WORD>(records[i].data(), 0));
        EXPECT_EQ(lengths[i], records[i].size());
    }
    EXPECT_EQ(482, ReadField<WORD>(records[3].data(), 28));
    EXPECT_EQ(0x00C0, ReadField<WORD>(records[3].data(), 30));

    Serve(*pane);
    ASSERT_GT(pane->filledCount, 1);
    const int n = pane->filledCount;
    // The averages are the amount over the volume, worked by hand from the slots.
    double amount = 0;
    double volume = 0;
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<size_t>(i);
        amount += static_cast<double>(Price(*pane, i)) * pane->minuteVolume[at];
        volume += pane->minuteVolume[at];
        if (volume > 0) {
            ASSERT_EQ(static_cast<int>(amount / volume + 0.5), pane->minuteAvgPrice[at]) << i;
        }
    }

    Paint(*pane);
    CDrawTStockTrend& price = *pane->trendFigure;
    const auto yOf = [&](int value) {
        long time = 0;
        pane->GetMinuteTime(0, &time);
        return price.DataToPoint(CDoublePoint{static_cast<double>(time), static_cast<double>(value)}).y;
    };
    // The latest-price line is drawn last, across both lines at its height.
    const int lastY = price.ValueToY(Price(*pane, n - 1));
    // The day's last slot lies on the chart's right edge, under its frame.
    for (int i = 0; i < n - 1; ++i) {
        SCOPED_TRACE(i);
        const int x = static_cast<int>(price.GetSlotX(i));
        const int priceY = yOf(Price(*pane, i));
        const int y = yOf(pane->minuteAvgPrice[static_cast<size_t>(i)]);
        if (std::abs(priceY - lastY) > 1) {
            EXPECT_TRUE(canvas.ColourNear(x, priceY, kTrendDemoPriceLine));
        }
        if (std::abs(y - lastY) > 1) {
            EXPECT_TRUE(canvas.ColourNear(x, y, kTrendDemoAverageLine) ||
                        canvas.ColourNear(x, y, kTrendDemoPriceLine));
        }
    }
    CDrawTVolume& bars = *pane->volumeFigure;
    const CRect plot = bars.GetGraphics()->GetChartRect();
    int tall = 0;
    for (int i = 1; i < n; ++i) {
        if (pane->minuteVolume[static_cast<size_t>(i)] <= bars.valueMax / 4)
            continue;
        ++tall;
        const COLORREF c = canvas.At(static_cast<int>(bars.GetSlotX(i)), plot.bottom - 3);
        EXPECT_TRUE(c == kTrendDemoBarUp || c == kTrendDemoBarDown) << i;
    }
    EXPECT_GT(tall, 0);
    // The latest-price line crosses the price chart at the last slot's price.
    const CRect chart = price.GetGraphics()->GetChartRect();
    int lit = 0;
    for (int x = chart.left + 2; x < chart.right - 2; ++x)
        lit += canvas.At(x, lastY) != kTrendDemoPaper;
    EXPECT_GT(lit, chart.Width() / 2);

    // The answer holds the whole day: a push of an earlier minute moves the last one and adds the
    // volume since.
    const int last = n - 1;
    const int before = pane->minuteVolume[static_cast<size_t>(last)];
    const DWORD total = static_cast<DWORD>(pane->totalVolume);
    const LONG moved = Price(*pane, last) + 50;
    Deliver(*pane, Push(60, moved, total + 700));
    EXPECT_EQ(n, pane->filledCount);
    EXPECT_EQ(moved, Price(*pane, last));
    EXPECT_EQ(before + 700, pane->minuteVolume[static_cast<size_t>(last)]);
    EXPECT_EQ(1, pane->blinkOn);
    AdvanceAndPump(2400);
    EXPECT_EQ(1, pane->blinkOn);
    AdvanceAndPump(200);
    EXPECT_EQ(0, pane->blinkOn) << "the mark ends after 2500 ms";

    // A push and a Page Down, then the pane goes while both its timers run.
    Deliver(*pane, Push(60, moved + 30, total + 950));
    EXPECT_EQ(1, pane->OnKeyDown(34, 0, 0));
    EXPECT_NE(0u, pane->timerId);
    EXPECT_NE(0u, pane->askTimerId);
    const size_t sent = frame.sent.size();
    pane.reset();
    AdvanceAndPump(3000);
    EXPECT_EQ(sent, frame.sent.size());
}

TEST_F(TrendDemoTest, TheScalesCarryPricesPercentagesAndClockTimes) {
    auto pane = AskedPane();
    Serve(*pane);
    ASSERT_GT(pane->filledCount, 1);
    Paint(*pane);
    // Lines of text in a column beside the chart: runs of rows with ink, apart from the ticks.
    const auto textLines = [&](int left, int right, const CRect& chart) {
        int lines = 0;
        bool inLine = false;
        for (int y = chart.top; y < chart.bottom; ++y) {
            bool ink = false;
            for (int x = left; x < right && !ink; ++x)
                ink = !canvas.IsPaper(x, y);
            lines += ink && !inLine;
            inLine = ink;
        }
        return lines;
    };
    const CRect chart = pane->trendFigure->GetGraphics()->GetChartRect();
    constexpr int kClearOfTicks = 8;
    // The latest-price label alone is one line on the right.
    EXPECT_GE(textLines(0, chart.left - kClearOfTicks, chart), 3);
    EXPECT_GE(textLines(chart.right + kClearOfTicks, kTrendDemoWidth, chart), 3);

    // The percentages run from the reference: two rows above it show two different distances from
    // it, not "0.00%" each, even where the day's answer rather than the instrument record brought the
    // previous close.
    StockUserInfo bare = *pane->GetStock();
    bare.prevClose = 0;
    pane->trendFigure->SetStock(&bare);
    const int noOverride = 0;
    pane->trendFigure->SetReferenceOverride(&noOverride);
    canvas.dc.FillSolidRect(CRect(0, 0, kTrendDemoWidth, kTrendDemoHeight), kTrendDemoPaper);
    Paint(*pane);
    const int rows = pane->trendFigure->rowCount;
    ASSERT_GT(rows, 2);
    const auto rowText = [&](int row) {
        const int y = chart.top + row * chart.Height() / rows;
        return canvas.Ink(CRect(chart.right + kClearOfTicks, y - 5, kTrendDemoWidth, y + 6));
    };
    EXPECT_NE(rowText(1), rowText(2));

    // The clock times of the day's half hours under the lowest chart, 09:30 to 15:00: words of
    // ink along the strip, apart from each other.
    const CRect lowest = pane->buySellPowerFigure->GetGraphics()->GetChartRect();
    ASSERT_LT(lowest.bottom + 4, kTrendDemoHeight);
    int words = 0;
    int gap = kClearOfTicks;
    for (int x = 0; x < kTrendDemoWidth; ++x) {
        bool ink = false;
        for (int y = lowest.bottom + 4; y < kTrendDemoHeight && !ink; ++y)
            ink = !canvas.IsPaper(x, y);
        words += ink && gap >= kClearOfTicks;
        gap = ink ? 0 : gap + 1;
    }
    EXPECT_GE(words, 9);
}

TEST_F(TrendDemoTest, IndexPanesOfTheDemoMarket) {
    const CodeInfo indexCode = MakeBlankPaddedCode(0x1100, "1A0001");
    StockUserInfo* index = GetStockUserInfo(&indexCode, FALSE);
    ASSERT_NE(index, nullptr);
    for (const LONG page : {0L, 18L}) {
        SCOPED_TRACE(page);
        view.GetPageRecord()->type = page;
        auto pane = std::make_unique<CCutMajorIndexTrend>(CRect(0, 0, kTrendDemoWidth, kTrendDemoHeight),
                                                          index, &view);
        pane->SetRect(CRect(0, 0, kTrendDemoWidth, kTrendDemoHeight), &view);
        const size_t before = SentTrendRecords(frame).size();
        pane->SendAsk();
        AdvanceAndPump(kAskCoalesceMillis);
        const std::vector<std::vector<BYTE>> records = SentTrendRecords(frame);
        ASSERT_EQ(before + 1, records.size());
        EXPECT_EQ(page == 18 ? 0x0702 : 0x0703, ReadField<WORD>(records.back().data(), 0));
        Serve(*pane);
        ASSERT_GT(pane->filledCount, 1);
        EXPECT_GT(pane->minuteVolume[1] + pane->minuteVolume[2], 0);
        // The right scale's percentages run from the previous close: two rows, two distances.
        canvas.dc.FillSolidRect(CRect(0, 0, kTrendDemoWidth, kTrendDemoHeight), kTrendDemoPaper);
        Paint(*pane);
        const CRect chart = pane->trendFigure->GetGraphics()->GetChartRect();
        const int rows = pane->trendFigure->rowCount;
        ASSERT_GT(rows, 2);
        const auto rowText = [&](int row) {
            const int y = chart.top + row * chart.Height() / rows;
            return canvas.Ink(CRect(chart.right + 8, y - 5, kTrendDemoWidth, y + 6));
        };
        EXPECT_NE(rowText(1), rowText(2));
        if (page == 18) {
            ASSERT_FALSE(pane->minuteLead.empty());
            int nonZero = 0;
            for (int i = 0; i < pane->filledCount; ++i)
                nonZero += pane->minuteLead[static_cast<size_t>(i)] != 0;
            EXPECT_EQ(pane->filledCount, nonZero) << "every minute has a lead";
        }
        // A pushed quote of the index moves its last minute.
        const int last = pane->filledCount - 1;
        std::string push;
        Put(push, 0, static_cast<WORD>(0x0A01));
        Put(push, 16, 1);
        Put(push, 20, indexCode);
        Put(push, 28, static_cast<WORD>(last));
        Put(push, 52 + 12, static_cast<LONG>(index->prevClose + 777));
        Put(push, 52 + 16, static_cast<DWORD>(pane->totalVolume) + 1000);
        push.resize(52 + 80, '\0');
        const int volumeBefore = pane->minuteVolume[static_cast<size_t>(last)];
        Deliver(*pane, push);
        const int moved = pane->minutes[static_cast<size_t>(last)].price;
        EXPECT_EQ(index->prevClose + 777, moved);
        EXPECT_EQ(volumeBefore + 1000, pane->minuteVolume[static_cast<size_t>(last)]);
    }
}

// The strip under the volume shows the relative strength of the day's minutes: the formula runs over
// the pane's own minute bars, for a share and for the Hong Kong index alike.
TEST_F(TrendDemoTest, TheIndicatorStripShowsTheRelativeStrengthOfTheDaysMinutes) {
    kline_testing::FormulaEngine engine;
    ASSERT_NE(engine.Register("RSI",
                              "LC:=REF(CLOSE,1);RSI1:SMA(MAX(CLOSE-LC,0),N1,1)/SMA(ABS(CLOSE-LC),N1,1)*100;",
                              {{"N1", 6}}),
              nullptr)
        << engine.lastError;
    const CodeInfo hongKongIndex = MakeBlankPaddedCode(0x2300, "HKI");
    for (const CodeInfo& shown : {code, hongKongIndex}) {
        SCOPED_TRACE(std::string(shown.code, sizeof(shown.code)));
        stock = GetStockUserInfo(&shown, FALSE);
        ASSERT_NE(stock, nullptr);
        auto pane = AskedPane();
        Serve(*pane);
        const int n = pane->filledCount;
        ASSERT_GT(n, 30);
        CTechAnalysisObj* rsi = pane->indicatorFigure->GetIndicator();
        ASSERT_NE(rsi, nullptr);
        const CLineProperty* drawn = nullptr;
        for (int i = 0; i < rsi->GetLinePropertyCount() && drawn == nullptr; ++i)
            if (rsi->GetLineProperty(i)->TestDrawFlag(indicator::kDrawn))
                drawn = rsi->GetLineProperty(i);
        ASSERT_NE(drawn, nullptr);
        const CLineProperty& line = *drawn;
        ASSERT_GE(line.count, n);

        // The same strength worked by hand from the slots' prices: the smoothing forgets its start
        // long before the day's last minute.
        double up = 0;
        double moved = 0;
        for (int i = 1; i < n; ++i) {
            const double change = Price(*pane, i) - Price(*pane, i - 1);
            up = i == 1 ? std::max(change, 0.0) : (std::max(change, 0.0) + 5 * up) / 6;
            moved = i == 1 ? std::abs(change) : (std::abs(change) + 5 * moved) / 6;
        }
        ASSERT_GT(moved, 0);
        EXPECT_NEAR(up / moved * 100, line.series[n - 1].value, 1e-6);

        // Its line is drawn in the strip.
        canvas.dc.FillSolidRect(CRect(0, 0, kTrendDemoWidth, kTrendDemoHeight), kTrendDemoPaper);
        Paint(*pane);
        CGraphics& strip = *pane->indicatorFigure->GetGraphics();
        int inked = 0;
        for (int i = n - 40; i < n - 1; ++i) {
            const int x = static_cast<int>(pane->indicatorFigure->GetSlotX(i));
            const int y = strip.ValueToY(line.series[i].value);
            inked += canvas.At(x, y) != kTrendDemoPaper;
        }
        EXPECT_GT(inked, 30);
    }
}

TEST_F(LiveTrendDemoTest, TheLiveDaysPushesMoveItsLastMinuteAndThenTheNextNotTheClose) {
    auto pane = AskedPane();
    Serve(*pane);
    EXPECT_EQ(61, pane->filledCount) << "the minutes from 9:30 through 10:30";

    DemoWireClient client(server->Port());
    client.LogIn();
    client.Send(DemoRequest(0x0A01, {code}));
    client.Sync();
    // A trade of 10:30 moves the day's last minute.
    const std::string first = NextPush(client);
    ASSERT_GE(first.size(), 20u + 32u + 16u);
    Deliver(*pane, first);
    EXPECT_EQ(61, pane->filledCount);
    EXPECT_EQ(ReadField<LONG>(first.data(), 20 + 32 + 12), Price(*pane, 60));
    // A minute later the trades go on the next minute, and nothing lands at the close.
    AdvanceAndPump(60000);
    const std::string later = NextPush(client);
    ASSERT_GE(later.size(), 20u + 32u + 16u);
    Deliver(*pane, later);
    EXPECT_EQ(62, pane->filledCount);
    EXPECT_EQ(ReadField<LONG>(later.data(), 20 + 32 + 12), Price(*pane, 61));
}

} // namespace trend_testing
