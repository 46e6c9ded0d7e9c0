// A day K-line pane that first showed the local store's newest bars, as the program does before it
// logs in, and is then asked again by its page once the session is up: the demo market's server
// answers the ask with the page before the held bars, and the pane must keep its newest bars, put
// the older page in front and follow pushed quotes on a newest bar that stands beside them.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/framework/demo_day_test_support.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_answer_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A trade date late enough for the demo market to hold several pages of day bars.
constexpr DWORD kAfterLoginTradeDate = 20261216;

class LocalOrServerFrame : public pane_testing::AskRecordingFrame {
public:
    BOOL IsLocalAnswer(const void*) override { return local; }
    BOOL local = TRUE;
};

class KLineAfterLoginTest
    : public right_panel_testing::DemoDayFixture<RecordingUOView, LocalOrServerFrame,
                                                 static_cast<int>(kAfterLoginTradeDate)> {
protected:
    void SetUp() override {
        DemoDayFixture::SetUp();
        if (HasFatalFailure())
            return;
        const std::vector<StockDay>& bars = model.DayBars(model.Find(code.market, "600000"));
        for (const StockDay& bar : bars)
            modelDates.push_back(bar.date);
    }

    // The page's requests as its frame collects and sends them: every pane's request set in one batch.
    void PageAsks(CCutTechAnalysis& pane) {
        const BYTE serial = NextAskSerial(1);
        std::vector<StockUserInfo*> stocks;
        AskPacketList packets;
        std::vector<int> lengths;
        StockUserInfo* asked = nullptr;
        int length = 0;
        std::unique_ptr<BYTE[]> main(pane.MakeAsk(&asked, serial, &length, 0, &stocks, &packets, &lengths));
        ASSERT_TRUE(main != nullptr && length > 0);
        packets.insert(packets.begin(), AskPacket(main.get(), main.get() + length));
        SendAskBatch(serial, packets, stocks, 2);
        // The dispatcher holds a batch back for its coalescing wait.
        Pump();
    }
    // The K-line asks sent since the last call, answered by the local store or by the server.
    void AnswerAsks(CCutTechAnalysis& pane, BOOL local) {
        const std::vector<KLineAsk> asks = pane_testing::SentKLineAsks(frame);
        ASSERT_FALSE(asks.size() <= answered);
        for (; answered < asks.size(); ++answered) {
            const std::string request(reinterpret_cast<const char*>(&asks[answered]), sizeof(KLineAsk));
            const std::vector<std::string> answers =
                local ? store.Answer(reinterpret_cast<const BYTE*>(request.data()), request.size())
                      : server->Answer(session, request);
            ASSERT_EQ(1u, answers.size());
            Deliver(pane, answers[0], local);
        }
    }
    void Deliver(CCutTechAnalysis& pane, const std::string& bytes, BOOL local) {
        frame.local = local;
        CommNotifyRecord record = WholePacketRecord(bytes);
        DeliverAnswer(pane, &record, &view);
    }
    void Push(CCutTechAnalysis& pane, LONG latest, DWORD volume) {
        kline_answers::QuoteFields quote;
        quote.code = code;
        quote.minute = 60;
        quote.open = quote.low = latest - 10;
        quote.high = latest + 10;
        quote.latest = latest;
        quote.volume = volume;
        Deliver(pane, kline_answers::QuoteListBytes({quote}), FALSE);
    }
    static std::vector<DWORD> RawDates(const OverlayStockData& holder) {
        std::vector<DWORD> dates;
        for (int i = 0; i < holder.GetRawCount(); ++i)
            dates.push_back(holder.GetSourceBars()[i].date);
        return dates;
    }
    // The newest count dates of the model, the dates a contiguous holder of that many bars has.
    std::vector<DWORD> NewestModelDates(size_t count) const {
        return std::vector<DWORD>(modelDates.end() - static_cast<std::ptrdiff_t>(count), modelDates.end());
    }

    DemoStoreAnswers store;
    size_t answered = 0;
    std::vector<DWORD> modelDates;
};

} // namespace

TEST_F(KLineAfterLoginTest, TheServersAnswerToTheRepeatedAskKeepsTheHeldBarsNewest) {
    auto pane = std::make_unique<CCutTechAnalysis>(RECT{0, 0, 400, 600}, &view, stock, 3, 6, 0, 0, nullptr);
    pane->SetRect(RECT{0, 0, 400, 600}, &view);

    // Offline: the store answers the page's ask with its newest bars.
    PageAsks(*pane);
    AnswerAsks(*pane, TRUE);
    const std::vector<DWORD> offline = RawDates(*pane->m_pMainData);
    ASSERT_GT(offline.size(), 0u);
    ASSERT_GT(modelDates.size(), 3 * offline.size()) << "the server must hold older pages";
    ASSERT_EQ(kAfterLoginTradeDate, modelDates.back());
    ASSERT_EQ(NewestModelDates(offline.size()), offline);

    auto* figure = dynamic_cast<CDrawTechKLine*>(pane->m_arGroups[0]->GetFirstObject());
    ASSERT_NE(figure, nullptr);
    const int shownFirst = figure->GetFirstVisible();
    figure->cursorIndex = static_cast<int>(offline.size()) - 1;

    // Logged in: the page asks again and the server answers.
    PageAsks(*pane);
    AnswerAsks(*pane, FALSE);
    const std::vector<DWORD> online = RawDates(*pane->m_pMainData);
    ASSERT_EQ(2 * offline.size(), online.size()) << "the older page joins in front of the held bars";
    EXPECT_EQ(shownFirst + static_cast<int>(offline.size()), figure->GetFirstVisible())
        << "the chart goes on showing the bars it showed";
    EXPECT_EQ(static_cast<int>(online.size()) - 1, figure->cursorIndex)
        << "the titles keep the newest bar's values";
    EXPECT_EQ(NewestModelDates(online.size()), online);
    EXPECT_EQ(kServerBarFlag, pane->m_pMainData->GetSourceBars()[0].markWord & kServerBarFlag);
    EXPECT_EQ(0u, pane->m_pMainData->GetSourceBars()[online.size() - 1].markWord & kServerBarFlag)
        << "the held newest bars are the store's";

    // Asking back once more takes the page before those.
    pane->m_bRequestPending = 0;
    PageAsks(*pane);
    AnswerAsks(*pane, FALSE);
    const std::vector<DWORD> further = RawDates(*pane->m_pMainData);
    ASSERT_GT(further.size(), online.size());
    EXPECT_EQ(NewestModelDates(further.size()), further);

    // Pushed quotes move the trade date's bar, the newest held one, and open none far from it.
    Push(*pane, 12345, 1000);
    Push(*pane, 12400, 1500);
    EXPECT_EQ(further, RawDates(*pane->m_pMainData));
    EXPECT_EQ(12400, pane->m_pMainData->GetSourceBars()[further.size() - 1].close);
}
