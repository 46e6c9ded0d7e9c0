// A futures contract's day K-line over the demo market, as the K-line page shows it: the pane asks
// for the contract's bars, the demo market answers from the store it wrote, and the open-interest
// figure a futures pane carries draws the contract's open interest day by day, read back from the
// painted picture.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/demo_day_test_support.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int kFuturesWidth = 800;
constexpr int kFuturesHeight = 600;
constexpr COLORREF kFuturesPaper = RGB(0, 0, 0);

class FuturesKLineDemoTest : public right_panel_testing::DemoDayFixture<RecordingUOView> {
protected:
    void SetUp() override {
        DemoDayFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(engine.Register("OPI", "OPID:OPI;", {}), nullptr) << engine.lastError;
        // The first contract of a commodity, not its continuous contract.
        for (size_t i = 0; i < model.Instruments().size() && contract < 0; ++i)
            if (model.Instruments()[i].cls == DemoClass::Future && model.Instruments()[i].follows >= 0)
                contract = static_cast<int>(i);
        ASSERT_GE(contract, 0);
        const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(contract)];
        const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
        futures = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(futures, nullptr) << instrument.code;
    }
    // Whether the colour's pixels in the columns around x reach from above y to below it: a line
    // drawn a pixel or so per day runs up and down through each day's point.
    bool LineCrosses(int x, int y, COLORREF colour) const {
        int top = kFuturesHeight, bottom = -1;
        for (int dx = -1; dx <= 1; ++dx)
            for (int row = 0; row < kFuturesHeight; ++row)
                if (canvas.At(x + dx, row) == colour) {
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
        return top - 1 <= y && y <= bottom + 1;
    }

    kline_testing::FormulaEngine engine;
    int contract = -1;
    StockUserInfo* futures = nullptr;
    ChartCanvas canvas{kFuturesWidth, kFuturesHeight, kFuturesPaper};
};

} // namespace

TEST_F(FuturesKLineDemoTest, AFuturesContractsDayChartDrawsItsOpenInterest) {
    const RECT whole{0, 0, kFuturesWidth, kFuturesHeight};
    auto pane = std::make_unique<CCutTechAnalysis>(whole, &view, futures, 3, 6, 0, 0, nullptr);
    pane->SetRect(whole, &view);
    CDrawTechKLine* interest = kline_answers::FigureOfFormula(*pane, "OPI");
    ASSERT_NE(interest, nullptr) << "a futures pane's third figure";
    pane->SendAsk();
    Pump();
    const std::vector<std::string> answers = NewAnswers();
    ASSERT_FALSE(answers.empty());
    for (const std::string& answer : answers)
        Deliver(*pane, answer);

    // The bars the store holds for the contract, each day's open interest in its amount.
    std::map<DWORD, LONG> openInterest;
    for (const StockDay& bar : model.DayBars(contract))
        openInterest[bar.date] = bar.amount;
    const int count = pane->m_pMainData->GetRawCount();
    ASSERT_GT(count, 20);
    const StockDay* held = pane->m_pMainData->GetSourceBars();
    EXPECT_EQ(held[count - 1].date, static_cast<DWORD>(model.TradeDate()));
    const CLineProperty* line = interest->GetIndicator()->GetLineProperty(0);
    ASSERT_NE(line, nullptr);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(openInterest.count(held[i].date), 1u) << held[i].date;
        EXPECT_EQ(held[i].amount, openInterest[held[i].date]) << held[i].date;
        EXPECT_EQ(line->series[i].value, static_cast<double>(openInterest[held[i].date])) << held[i].date;
    }

    // Drawn: the line passes each shown day's open interest on the figure's own scale, in its colour.
    pane->ArrangeFigures(whole, &view, 0);
    for (CUODrawObj* figure : pane->m_arFigures)
        if (figure->IsVisible())
            figure->Draw(&canvas.dc, &view);
    const COLORREF colour = interest->GetIndicator()->GetLineProperty(0)->style.colour;
    EXPECT_NE(colour, kFuturesPaper);
    // The plot's height spans the figure's range of values, the lowest at its foot.
    const CRect plot = interest->GetGraphics()->GetChartRect();
    ASSERT_GT(interest->valueMax, interest->valueMin);
    const auto yOf = [&](LONG value) {
        return plot.bottom - static_cast<int>((value - interest->valueMin) * plot.Height() /
                                                  (interest->valueMax - interest->valueMin) +
                                              0.5);
    };
    int onLine = 0, checked = 0;
    for (int i = interest->GetFirstVisible() + 1; i < interest->GetVisibleEnd() - 1; i += 3) {
        const int x = static_cast<int>(interest->GetBarX(i));
        onLine += LineCrosses(x, yOf(held[i].amount), colour) ? 1 : 0;
        ++checked;
    }
    ASSERT_GT(checked, 5);
    EXPECT_GE(onLine * 10, checked * 9) << onLine << " of " << checked;
}
