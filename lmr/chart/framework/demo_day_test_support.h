#pragma once
// A day of the demo market behind a chart view, for tests that drive panes and panels as a user meets
// them: the store written, the market answering in process, the clock at 10:30 of the day and the
// demo's first stock looked up.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/framework/queued_messages_test_support.h"
#include "lmr/chart/right/right_panel_test_support.h"

#include "common/stock/demo_init_packet.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace right_panel_testing {

// The frame records what the panes send; the day is the demo model's trade date (yyyymmdd).
template <class View, class Frame = pane_testing::AskRecordingFrame, int TradeDate = 20240105>
class DemoDayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        app = std::make_unique<StandInApp>();
        PrepareChartSettings();
        DemoPrepareStoreFolder();
        ASSERT_TRUE(PlaceDemoStore(model));
        server = std::make_unique<DemoQuoteServer>(model);
        session.loggedIn = true;
        SetAskTimingWrapper(false);
        view.SetMainFrame(&frame);
        clock.SetLocal(TradeDate / 10000, TradeDate / 100 % 100, TradeDate % 100, 10, 30, 0);
        stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(stock, nullptr);
    }
    void TearDown() override {
        server.reset();
        DemoForgetStore();
        app.reset();
        ResetUserPathCaches();
        ResetDataFolders();
    }
    // The demo market's answers to every container the frame sent since the last call.
    std::vector<std::string> NewAnswers() {
        std::vector<std::string> answers;
        for (; served < frame.sent.size(); ++served) {
            const std::vector<BYTE>& container = frame.sent[served];
            for (std::string& answer :
                 server->Answer(session, std::string(container.begin(), container.end())))
                answers.push_back(std::move(answer));
        }
        return answers;
    }
    void Deliver(CUOBase& pane, const std::string& bytes) { pane_testing::DeliverAnswer(pane, bytes, &view); }
    // Lets the request dispatcher send what it holds and serves the messages that follow.
    void Pump() {
        clock.Advance(kAskCoalesceMillis);
        DispatchQueuedMessages();
    }

    platform::testing::FakeClock clock;
    std::unique_ptr<StandInApp> app;
    DemoModel model{7, TradeDate};
    std::unique_ptr<DemoQuoteServer> server;
    DemoQuoteServer::Session session;
    Frame frame;
    View view;
    size_t served = 0;
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    StockUserInfo* stock = nullptr;
};

using PanelDemoFixture = DemoDayFixture<PanelView>;

} // namespace right_panel_testing
