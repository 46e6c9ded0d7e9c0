#pragma once
// A day of the demo market behind a chart view, for tests that drive panes and panels as a user meets
// them: the store written, the market answering in process, the clock at 10:30 of the day and the
// demo's first stock looked up.
#include "lmr/chart/graphics_test_support.h"
#include "lmr/chart/right_panel_test_support.h"

#include "common/stock/demo_init_packet.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/message_api.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace right_panel_testing {

// The demo market's day behind a test, for fixtures of any kind: the store written, the market
// answering in process, the clock at 10:30 of the day and the demo's first stock looked up.
struct DemoDay {
    void Start() {
        UseTestProgramFolder();
        app = std::make_unique<StandInApp>();
        PrepareChartSettings();
        DemoPrepareStoreFolder();
        ASSERT_TRUE(PlaceDemoStore(model));
        server = std::make_unique<DemoQuoteServer>(model);
        session.loggedIn = true;
        SetAskMultiServerMode(false);
        SetAskTimingWrapper(false);
        clock.SetLocal(2024, 1, 5, 10, 30, 0);
        stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(stock, nullptr);
    }
    void Stop() {
        server.reset();
        DemoForgetStore();
        app.reset();
        ResetUserPathCaches();
        ResetDataFolders();
    }
    // Lets the request dispatcher send what it holds and serves the messages that follow.
    void Pump() {
        clock.Advance(kAskCoalesceMillis);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    platform::testing::FakeClock clock;
    std::unique_ptr<StandInApp> app;
    DemoModel model{7, 20240105};
    std::unique_ptr<DemoQuoteServer> server;
    DemoQuoteServer::Session session;
    size_t served = 0;
    const CodeInfo code = MakeInitCode(0x1101, "600000");
    StockUserInfo* stock = nullptr;
};

template <class View> class DemoDayFixture : public ::testing::Test, public DemoDay {
protected:
    void SetUp() override {
        Start();
        view.SetMainFrame(&frame);
    }
    void TearDown() override { Stop(); }

    pane_testing::AskRecordingFrame frame;
    View view;
};

using PanelDemoFixture = DemoDayFixture<PanelView>;

} // namespace right_panel_testing
