// The first complete chart, end to end: a three-chart day pane answered by a scripted server or by
// the local store, painted into a picture whose pixels show the candles, the volume and MACD figures,
// the month labels of the time axis, the period box and the latest-price line.
#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/bar_file_test_support.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include "common/store/local_answer_test_support.h"
#include "common/store/uo_disk.h"

#include <gtest/gtest.h>

using namespace kline_answers;

namespace {

constexpr COLORREF kPanePaper = RGB(255, 255, 255);
constexpr COLORREF kPaneRiseLine = RGB(250, 100, 100);
constexpr COLORREF kPaneFallLine = RGB(100, 250, 100);
constexpr COLORREF kPricePen = RGB(255, 0, 255);
constexpr COLORREF kAxisText = RGB(0, 200, 200);
constexpr COLORREF kAxisTick = RGB(200, 0, 0);
constexpr int kPaneWidth = 800;
constexpr int kPaneHeight = 600;
// About a year and a half of day bars: more than the window shows at the default zoom.
constexpr int kYearOfBars = 400;

class KLinePanePictureTest : public KLineAnswerTest {
protected:
    void SetUp() override {
        KLineAnswerTest::SetUp();
        PrepareChartSettings();
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"移动光标线", kPricePen}}));
        ASSERT_NE(nullptr, engine.Register("VOL", "VOLUME:VOL,VOLSTICK;MA5:MA(VOLUME,5);"))
            << engine.lastError;
        ASSERT_NE(nullptr, engine.Register("MACD", "DIFF:EMA(CLOSE,12)-EMA(CLOSE,26);DEA:EMA(DIFF,9);"
                                                   "MACD:(DIFF-DEA)*2,COLORSTICK;"))
            << engine.lastError;
        // A walk of prices on consecutive days up to the demo markets' trading date.
        history = DailyBars(2000, 20180716);
        const std::vector<StockDay> walk = kline_testing::SeededBars(2000);
        for (size_t i = 0; i < history.size(); ++i) {
            const DWORD date = history[i].date;
            history[i] = walk[i];
            history[i].date = date;
        }
        ASSERT_EQ(20240105u, history.back().date);
        body = kline_testing::BarFileBody(bank->code);
        ASSERT_EQ(1, CDataManagerBase::SaveAfterCloseData(&body, history.data(), 2000));
    }
    void TearDown() override {
        GetPublicData()->ClearOptionBits(0, 2);
        KLineAnswerTest::TearDown();
    }
    // A day pane of the window's size answered with the last bars of the history and laid out.
    std::unique_ptr<CCutTechAnalysis> AnsweredYearPane() {
        auto pane = MakePane(bank, 6, 3, RECT{0, 0, kPaneWidth, kPaneHeight});
        Answer(*pane, bank, std::vector<StockDay>(history.end() - kYearOfBars, history.end()),
               {.newest = 1704412800, .period = 6});
        pane->ArrangeFigures(RECT{0, 0, kPaneWidth, kPaneHeight}, &view, 0);
        return pane;
    }
    std::string StoredBytes() const { return kline_testing::StoredBarFileBytes(body); }
    static int CountIn(const ChartCanvas& canvas, const CRect& box, COLORREF colour) {
        int n = 0;
        for (int y = std::max<int>(box.top, 0); y < std::min<int>(box.bottom, kPaneHeight); ++y)
            for (int x = std::max<int>(box.left, 0); x < std::min<int>(box.right, kPaneWidth); ++x)
                n += canvas.At(x, y) == colour ? 1 : 0;
        return n;
    }
    static int InkIn(const ChartCanvas& canvas, const CRect& box) {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                n += canvas.IsPaper(x, y) ? 0 : 1;
        return n;
    }

    // The columns of the time axis's ticks under the last figure.
    static std::vector<int> TickColumns(const ChartCanvas& canvas, CCutTechAnalysis& pane) {
        const CRect last = RectOf(pane.m_pLastFigure);
        const CRect margins = pane.m_pLastFigure->GetGraphics()->GetAxisMargins();
        std::vector<int> ticks;
        for (int at = last.left + margins.left; at < last.right - margins.right; ++at) {
            if (canvas.At(at, last.bottom - margins.bottom + 3) == kAxisTick)
                ticks.push_back(at);
        }
        return ticks;
    }
    // The columns of the visible bars that open a month.
    static std::vector<int> MonthStartColumns(CCutTechAnalysis& pane, const std::vector<StockDay>& bars) {
        CDrawTechKLine* main = pane.m_pMainFigure;
        std::vector<int> columns;
        for (int i = main->GetFirstVisible(); i < main->GetVisibleEnd(); ++i) {
            if (i == 0 ||
                bars[static_cast<size_t>(i)].date / 100 != bars[static_cast<size_t>(i) - 1].date / 100)
                columns.push_back(static_cast<int>(main->GetBarX(i)));
        }
        return columns;
    }

    kline_testing::FormulaEngine engine;
    std::vector<StockDay> history;
    BarRequestBody body{};
};

TEST_F(KLinePanePictureTest, AnAnsweredDayPaneDrawsBarsIndicatorsAxisAndLatestPrice) {
    auto pane = MakePane(bank, 6, 3, RECT{0, 0, kPaneWidth, kPaneHeight});
    pane->SendAsk();
    ExpireWaiting();
    const std::vector<KLineAsk> asks = pane_testing::SentKLineAsks(localFrame);
    ASSERT_FALSE(asks.empty());
    EXPECT_EQ(0, std::memcmp(&asks.back().body.code, &bank->code, sizeof(CodeInfo)));
    std::vector<StockDay> answered(history.end() - 400, history.end());
    for (StockDay& bar : answered)
        bar.open += 3;
    Answer(*pane, bank, answered, {.newest = 1704412800, .period = 6});
    ASSERT_EQ(400, pane->m_pMainData->GetCount());
    pane->ArrangeFigures(RECT{0, 0, kPaneWidth, kPaneHeight}, &view, 0);
    ASSERT_EQ(3u, pane->m_arGroups.size());

    // The store keeps its whole history, the answered part as answered.
    const std::string stored = StoredBytes();
    ASSERT_EQ(2000u * sizeof(StockDay), stored.size());
    StockDay newestStored{};
    std::memcpy(&newestStored, stored.data() + 1999 * sizeof(StockDay), sizeof(StockDay));
    EXPECT_EQ(answered.back().open, newestStored.open);

    GetPublicData()->ClearOptionBits(0, 2);
    ChartCanvas plain(kPaneWidth, kPaneHeight, kPanePaper);
    PaintAsView(*pane, plain.dc);
    GetPublicData()->SetOptionBits(0, 2);
    ChartCanvas withPrice(kPaneWidth, kPaneHeight, kPanePaper);
    PaintAsView(*pane, withPrice.dc);

    CDrawTechKLine* main = pane->m_pMainFigure;
    const CRect mainPlot = main->GetGraphics()->GetChartRect();
    EXPECT_GT(CountIn(withPrice, mainPlot, kPaneRiseLine), 50) << "rising candles";
    EXPECT_GT(CountIn(withPrice, mainPlot, kPaneFallLine), 50) << "falling candles";
    for (DWORD id : {CCutTechAnalysis::kVolumeFigureId, CCutTechAnalysis::kMacdFigureId}) {
        CDrawTechKLine* figure = pane->FindFigureByID(id);
        ASSERT_NE(nullptr, figure);
        EXPECT_GT(InkIn(withPrice, figure->GetGraphics()->GetChartRect()), 200) << std::hex << id;
    }

    // Month labels under the last figure, each with its tick, and the period box in the corner.
    const CRect last = RectOf(pane->m_pLastFigure);
    const CRect margins = pane->m_pLastFigure->GetGraphics()->GetAxisMargins();
    const CRect strip(last.left, last.bottom - margins.bottom + 1, last.right, last.bottom);
    CString label;
    const int labelled = pane->GetAxisLabel(main->GetFirstVisible(), &label);
    ASSERT_GE(labelled, 0);
    EXPECT_EQ(4, label.Find("/")) << "a month label";
    const int x = static_cast<int>(main->GetBarX(labelled));
    EXPECT_EQ(kAxisTick, withPrice.At(x, strip.top + 2));
    EXPECT_GT(CountIn(withPrice, CRect(x + 2, strip.top, x + 60, strip.bottom), kAxisText), 5);
    // Every tick stands at the first bar of a month; months too narrow for their label share one.
    const std::vector<int> ticks = TickColumns(withPrice, *pane);
    const std::vector<int> months = MonthStartColumns(*pane, answered);
    ASSERT_GE(ticks.size(), 2u);
    for (int tick : ticks)
        EXPECT_NE(months.end(), std::find(months.begin(), months.end(), tick)) << tick;
    // The caption sits in the axis column at one end of the strip.
    const int caption =
        CountIn(withPrice, CRect(last.left, strip.top, last.left + margins.left, strip.bottom), kAxisText) +
        CountIn(withPrice, CRect(last.right - margins.right, strip.top, last.right, strip.bottom), kAxisText);
    EXPECT_GT(caption, 10) << "the period caption";
    EXPECT_EQ(std::string(CString("日线")), std::string(pane->m_strPeriodName));

    // The latest-price line crosses the main figure at the newest close, only with its option.
    const int y = main->ValueToY(history.back().close);
    EXPECT_GT(CountIn(withPrice, CRect(mainPlot.left, y, mainPlot.right, y + 1), kPricePen),
              mainPlot.Width() / 2);
    EXPECT_LT(CountIn(plain, CRect(mainPlot.left, y, mainPlot.right, y + 1), kPricePen), 5);
}

TEST_F(KLinePanePictureTest, WithoutAServerTheLocalStoreAnswersAndNothingIsSaved) {
    auto pane = MakePane(bank, 6, 3, RECT{0, 0, kPaneWidth, kPaneHeight});
    pane->SendAsk();
    ExpireWaiting();
    const std::vector<KLineAsk> asks = pane_testing::SentKLineAsks(localFrame);
    ASSERT_FALSE(asks.empty());
    const std::string before = StoredBytes();

    // The page frame's stand-in hands the request to the local store.
    CapturedLocalAnswers().clear();
    HWND window = platform::testing::CreateHiddenLoggingWindow("KLineLocalAnswers", CapturedLocalAnswerProc);
    {
        CUODisk store(window, messages::CommDataMessage());
        store.AnswerRequest(reinterpret_cast<const BYTE*>(&asks.back()), sizeof(KLineAsk), 1);
    }
    DestroyWindow(window);
    ASSERT_EQ(1u, CapturedLocalAnswers().size());
    const std::string answer = CapturedLocalAnswers().front();
    ASSERT_EQ(kLocalBarAnswerType, LocalAnswerValue<WORD>(answer, 0));
    Deliver(*pane, answer, TRUE);

    const int count = pane->m_pMainData->GetCount();
    ASSERT_GE(count, 300);
    for (int i = 1; i <= count; ++i)
        ASSERT_EQ(history[2000 - static_cast<size_t>(i)].close, pane->m_pMainData->GetBar(count - i).close)
            << i;
    pane->ArrangeFigures(RECT{0, 0, kPaneWidth, kPaneHeight}, &view, 0);
    ChartCanvas canvas(kPaneWidth, kPaneHeight, kPanePaper);
    PaintAsView(*pane, canvas.dc);
    EXPECT_GT(InkIn(canvas, pane->m_pMainFigure->GetGraphics()->GetChartRect()), 500);
    EXPECT_EQ(before, StoredBytes());
}

TEST_F(KLinePanePictureTest, BarsShiftedOffTheMainGroupsLeftEdgeTakeTheirTimeLabelsWithThem) {
    auto pane = AnsweredYearPane();
    CDrawTechKLine* main = pane->m_pMainFigure;
    ASSERT_EQ(main, pane->GetFirstGroup()->GetFirstObject());
    const int first = main->GetFirstVisible();
    CString text;
    const int unshifted = pane->GetAxisLabel(first, &text);
    ASSERT_GE(unshifted, first);
    // Shifted past the first label, the axis starts with the next one.
    main->shiftBars = unshifted - first + 1;
    const int shifted = pane->GetAxisLabel(first + main->shiftBars, &text);
    ASSERT_GT(shifted, unshifted);
    ChartCanvas canvas(kPaneWidth, kPaneHeight, kPanePaper);
    pane->Draw(&canvas.dc, &view);
    main->shiftBars = 0;

    const CRect last = RectOf(pane->m_pLastFigure);
    const CRect margins = pane->m_pLastFigure->GetGraphics()->GetAxisMargins();
    const int tickRow = last.bottom - margins.bottom + 1 + 2;
    std::vector<int> ticks;
    for (int at = last.left + margins.left; at < last.right - margins.right; ++at) {
        if (canvas.At(at, tickRow) == kAxisTick)
            ticks.push_back(at);
    }
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(static_cast<int>(main->GetBarX(shifted)), ticks.front());
    EXPECT_NE(kAxisTick, canvas.At(static_cast<int>(main->GetBarX(unshifted)), tickRow));
}

TEST_F(KLinePanePictureTest, TheMainTitleNamesThePeriodInItsHighlightColour) {
    constexpr COLORREF kPeriodInk = RGB(10, 105, 255);
    ASSERT_NO_FATAL_FAILURE(SetChartInks({{"日线周期高亮", kPeriodInk}}));
    auto pane = AnsweredYearPane();
    CDrawTechKLine* main = pane->m_pMainFigure;
    const auto titleInk = [&] {
        ChartCanvas canvas(kPaneWidth, kPaneHeight, kPanePaper);
        PaintAsView(*pane, canvas.dc);
        const CRect plot = main->GetGraphics()->GetChartRect();
        return CountIn(canvas, CRect(plot.left, plot.top - 20, plot.right, plot.top), kPeriodInk);
    };
    EXPECT_EQ(std::string(CString(" 【日线】⊕")), std::string(main->GetTitleText()));
    EXPECT_GT(titleInk(), 20) << "the period in the title strip";

    pane->ChangePeriod(7, bank, &view, 1);
    for (CUODrawObj* object : pane->m_arFigures) {
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object)) {
            EXPECT_EQ(std::string(CString(" 【周线】⊕")), std::string(figure->GetTitleText()));
        }
    }
    EXPECT_GT(titleInk(), 20) << "the new period in the title strip";
}

TEST_F(KLinePanePictureTest, TheAveragesTitleAfterTheKLinesTakesTheIndicatorIcon) {
    // Icon n of the numbered pictures is wholly in the red n; the indicator icon is the twelfth.
    constexpr COLORREF kIndicatorIconInk = RGB(12, 0, 0);
    auto pane = AnsweredYearPane();
    CDrawTechKLine* main = pane->m_pMainFigure;
    const auto iconInk = [&] {
        ChartCanvas canvas(kPaneWidth, kPaneHeight, kPanePaper);
        PaintAsView(*pane, canvas.dc);
        const CRect outer = RectOf(main);
        return CountIn(canvas,
                       CRect(outer.left, outer.top, outer.right, main->GetGraphics()->GetChartRect().top),
                       kIndicatorIconInk);
    };
    EXPECT_EQ(0, iconInk()) << "no pictures loaded, no icon";
    ScopedChartIcons icons;
    icons.FillNumbered(134);
    EXPECT_GE(iconInk(), 16 * 8) << "the icon before the averages' name";
}

TEST_F(KLinePanePictureTest, TheLatestPriceLineRunsBetweenTheAxesAndIsLabelledOnTheRight) {
    constexpr COLORREF kLabelFill = RGB(0, 0, 160);
    auto pane = AnsweredYearPane();
    GetPublicData()->SetOptionBits(0, 2);
    ChartCanvas canvas(kPaneWidth, kPaneHeight, kPanePaper);
    PaintAsView(*pane, canvas.dc);

    CDrawTechKLine* main = pane->m_pMainFigure;
    const CRect mainRect = RectOf(main);
    const CRect mainPlot = main->GetPlotRect();
    const CRect bottom = RectOf(pane->m_pLastFigure);
    const CRect bottomPlot = pane->m_pLastFigure->GetPlotRect();
    const int lineLeft = RectOf(pane.get()).left + (mainPlot.left - mainRect.left) + 1;
    const int axisLeft = bottom.right - (bottom.right - bottomPlot.right);
    const int y = main->ValueToY(history.back().close);
    ASSERT_GT(y, mainPlot.top);
    EXPECT_EQ(kPricePen, canvas.At(lineLeft, y)) << "the line starts inside the left axis";
    EXPECT_NE(kPricePen, canvas.At(lineLeft - 2, y)) << "and leaves the left axis alone";
    EXPECT_EQ(kPricePen, canvas.At(axisLeft - 1, y)) << "it ends at the right axis";
    EXPECT_EQ(0, CountIn(canvas, CRect(axisLeft + 1, y, bottom.right, y + 1), kPricePen));

    // The price label fills a box in the right axis column from the line down.
    const RECT label = pane->m_rcAxisLabel;
    EXPECT_EQ(axisLeft, label.left);
    EXPECT_EQ(bottom.right - 2, label.right);
    EXPECT_EQ(y - 2, label.top);
    EXPECT_GT(label.bottom - label.top, 8);
    EXPECT_GT(CountIn(canvas, CRect(axisLeft + 1, y + 1, bottom.right - 3, label.bottom - 3), kLabelFill),
              40);
}

// Each picture writes a figure's title over the background of the title it wrote last; the frame
// line the figure above draws along the top of that strip is not part of it and stays whole.
TEST_F(KLinePanePictureTest, TheFrameLineAboveAFiguresTitleStaysThroughRepaints) {
    constexpr COLORREF kFrameInk = RGB(160, 0, 0);
    ASSERT_NO_FATAL_FAILURE(SetChartInks({{"图形边框线", kFrameInk}}));
    auto pane = AnsweredYearPane();
    CDrawTechKLine* main = pane->m_pMainFigure;
    CDrawTechKLine* below = nullptr;
    for (CUODrawObj* object : pane->m_arFigures)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object); figure != nullptr && figure != main &&
                                                                  RectOf(figure).top == main->GetPlotRect().bottom)
            below = figure;
    ASSERT_NE(nullptr, below) << "a figure whose title strip starts on the main figure's bottom line";
    for (int picture = 1; picture <= 2; ++picture) {
        ChartCanvas canvas(kPaneWidth, kPaneHeight, kPanePaper);
        PaintAsView(*pane, canvas.dc);
        const CRect title = below->GetTitleRect();
        ASSERT_GT(title.Width(), 40) << "the title is written";
        const int row = main->GetPlotRect().bottom;
        EXPECT_EQ(title.Width(), CountIn(canvas, CRect(title.left, row, title.right, row + 1), kFrameInk))
            << "the line over the whole title, picture " << picture;
    }
}

TEST_F(KLinePanePictureTest, DayBarsThreePixelsWideGetALabelForEveryMonth) {
    // Three-pixel bars: a month of bars is wider than its label, so no month goes without one.
    CCutTechAnalysis::WriteZoomStep(6);
    auto pane = AnsweredYearPane();
    const std::vector<StockDay> year(history.end() - kYearOfBars, history.end());
    ChartCanvas canvas(kPaneWidth, kPaneHeight, kPanePaper);
    pane->Draw(&canvas.dc, &view);
    const std::vector<int> months = MonthStartColumns(*pane, year);
    const std::vector<int> ticks = TickColumns(canvas, *pane);
    ASSERT_GE(months.size(), 6u);
    ASSERT_FLOAT_EQ(3, pane->m_pMainFigure->GetBarWidth());
    // The last month may lack the room for its label before the right edge.
    ASSERT_GE(ticks.size() + 1, months.size());
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(months[i], ticks[i]) << i;
}

} // namespace
