// A pushed quote on the running K-line page, as the communication library hands the quote server's
// push to the main window: the page repaints only what the push changed when the chart keeps its
// scale and its window of bars, and whatever it repaints, the page then looks as a whole repaint
// paints it.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/kline/kline_answer_reader.h"

#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "platform/base/byte_fields.h"
#include "platform/gdi/gdi_api.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/window_pixels.h"
#include "platform/window/paint_api.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_shared_model.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using runners_testing::ShownKLine;
using runners_testing::ShownPage;

constexpr WORD kPushedQuotes = 0x0A01;
constexpr LONG kTick = 10;

class KLinePushRepaintRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // The program's timers and the figures' pace of recalculation run on a clock the test moves.
    void BeforeStart() override { clock = std::make_unique<platform::testing::FakeClock>(); }
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runners_testing::RunUntilKLineBars(0));
        pane = ShownKLine();
        const StockUserInfo* stock = pane->GetStock();
        ASSERT_NE(stock, nullptr);
        code = stock->code;
        const DemoModel& model = SharedDemoModel();
        instrument = model.Find(code.market, runners_testing::CodeText(code));
        ASSERT_GE(instrument, 0);
        state = DemoLiveState(model, DemoLiveWalk(model), instrument);
        // The server tells the newest bar it has, none newer than those the page holds; the first
        // push then gives the day's totals the later ones are counted from.
        DeliverQuotePacket(NewestBarAnswer());
        const StockDay newest = Newest();
        state.open = newest.open;
        state.high = newest.high;
        state.low = newest.low;
        state.last = newest.close;
        Push();
        WholeRepaint();
    }
    // A K-line answer of the pane's own ask that holds no bar, only the time of the server's newest.
    std::string NewestBarAnswer() const {
        std::string bytes(32, '\0');
        const WORD type = kKLineAnswerType;
        const DWORD key = AskRequesterId(pane);
        const int newest = 1700000000;
        const int period = 6;
        std::memcpy(bytes.data(), &type, sizeof type);
        std::memcpy(bytes.data() + 4, &key, sizeof key);
        std::memcpy(bytes.data() + 8, &code, sizeof code);
        std::memcpy(bytes.data() + 20, &newest, sizeof newest);
        std::memcpy(bytes.data() + 28, &period, sizeof period);
        return bytes;
    }
    // The quote list the server pushes as the instrument trades at the state's prices.
    void Push() {
        // Each push comes later than the figures' interval of recalculation.
        clock->Advance(CDrawTechKLine::kRecalcInterval);
        std::string push = DemoAnswerHead(kPushedQuotes, nullptr);
        AppendField<DWORD>(push, 1);
        DeliverQuotePacket(push + DemoQuoteEntry(SharedDemoModel(), instrument, state));
    }
    StockDay Newest() const {
        const OverlayStockData* holder = pane->m_pMainData;
        return holder != nullptr && holder->GetCount() > 0 ? holder->GetBar(holder->GetCount() - 1)
                                                           : StockDay{};
    }
    HWND Page() const { return ShownPage()->m_hWnd; }
    std::vector<uint32_t> Picture() const { return platform::testing::WindowPixels(app->m_pMainWnd->m_hWnd); }
    std::vector<uint32_t> WholeRepaint() const {
        ::InvalidateRect(Page(), nullptr, FALSE);
        ::UpdateWindow(Page());
        platform::testing::PumpAsTheProgram();
        return Picture();
    }
    // Whether the page waits to repaint the point.
    bool WaitsToPaint(POINT point) const {
        HRGN waiting = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(Page(), waiting, FALSE);
        const bool inside = ::PtInRegion(waiting, point.x, point.y) != FALSE;
        ::DeleteObject(waiting);
        return inside;
    }
    // The highest high of the window's bars from..to of the main figure, from the end.
    LONG HighestOf(int fromEnd, int toEnd) const {
        const CDrawTechKLine* main = pane->m_pMainFigure;
        const int end = main->GetVisibleEnd();
        LONG high = 0;
        for (int i = std::max(end - fromEnd, main->GetFirstVisible()); i < end - toEnd; ++i)
            high = std::max(high, main->GetBars()[i].high);
        return high;
    }
    // Pushes the state, lets the page paint what it invalidated, and expects the picture of a whole
    // repaint.
    void ExpectPushPaintsAsWholeRepaint(const char* what) {
        Push();
        platform::testing::PumpAsTheProgram();
        const std::vector<uint32_t> partly = Picture();
        EXPECT_TRUE(partly == WholeRepaint())
            << what << ": the repaint after the push differs from a whole one";
    }

    std::unique_ptr<platform::testing::FakeClock> clock;
    CCutTechAnalysis* pane = nullptr;
    CodeInfo code{};
    int instrument = -1;
    DemoQuoteState state;
};

TEST_F(KLinePushRepaintRoadTest, APushThatMovesOnlyTheNewestBarRepaintsItsColumnAndTheTitles) {
    const CDrawTechKLine* main = pane->m_pMainFigure;
    const CRect chart = main->GetDataRect();
    const StockDay newest = Newest();
    const int first = main->GetFirstVisible();
    const int priceYBefore = main->ValueToY(newest.close);
    // Between the bar's high and low, a few hands more.
    state.last = (newest.high + newest.low) / 2 / kTick * kTick;
    state.volume += 3;
    Push();
    ASSERT_EQ(Newest().close, state.last) << "the newest bar took the push";
    EXPECT_EQ(main->GetFirstVisible(), first);
    const int newestX = static_cast<int>(main->GetBarX(main->GetVisibleEnd() - 1));
    // A height of the chart away from the latest-price line, where it was and where it is.
    const int priceY = main->ValueToY(state.last);
    const int lineY = std::abs(chart.top + 30 - priceY) > 40 && std::abs(chart.top + 30 - priceYBefore) > 40
                          ? chart.top + 30
                          : chart.bottom - 30;
    EXPECT_TRUE(WaitsToPaint({newestX, lineY})) << "the newest bar's column";
    EXPECT_TRUE(WaitsToPaint({chart.left + 10, priceY})) << "the latest-price line";
    EXPECT_FALSE(WaitsToPaint({chart.left + 10, lineY})) << "the older bars stay as they are painted";
    platform::testing::PumpAsTheProgram();
    const std::vector<uint32_t> partly = Picture();
    EXPECT_TRUE(partly == WholeRepaint()) << "the repaint after the push differs from a whole one";
}

TEST_F(KLinePushRepaintRoadTest, EveryKindOfPushPaintsThePageAsAWholeRepaintPaintsIt) {
    // A new high of the newest bar's quarter of the window, still under the window's highest: the
    // marks of local highs move, the scale stays.
    const int visible = pane->m_pMainFigure->GetVisibleCount();
    const LONG quarterHigh = HighestOf(visible / 4, 0);
    const LONG windowHigh = HighestOf(visible, visible / 4 + 1);
    ASSERT_LT(quarterHigh + 2 * kTick, windowHigh) << "the walk leaves room under the window's high";
    const auto highs = [&] {
        std::vector<int> marks;
        for (const auto& mark : pane->m_pMainFigure->GetLocalHighs())
            marks.push_back(mark->index);
        return marks;
    };
    const std::vector<int> marksBefore = highs();
    state.high = state.last = quarterHigh + kTick;
    state.volume += 5;
    ExpectPushPaintsAsWholeRepaint("a swing mark moves");
    EXPECT_NE(highs(), marksBefore) << "the push moved a mark";

    state.last = (state.high + state.low) / 2;
    state.volume += 5;
    ExpectPushPaintsAsWholeRepaint("the newest bar moves");

    const double top = pane->m_pMainFigure->valueMax;
    state.high = state.last = windowHigh * 11 / 10;
    state.volume += 5;
    ExpectPushPaintsAsWholeRepaint("the range grows");
    EXPECT_NE(pane->m_pMainFigure->valueMax, top);

    // The market's next trade date, as its day's start brings it: the next quote opens a bar.
    const int bars = pane->m_pMainData->GetCount();
    CUOBourseInfo* bourse = GetBourseInfo(code.market);
    ASSERT_NE(bourse, nullptr);
    bourse->tradeDate = Newest().date + 1;
    state.volume += 5;
    ExpectPushPaintsAsWholeRepaint("a new bar");
    EXPECT_EQ(pane->m_pMainData->GetCount(), bars + 1);
}

} // namespace
