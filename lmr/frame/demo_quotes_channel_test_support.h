#pragma once
// Test support of the tests that take quotes from the demo market: the communication manager's
// channel 1, owned by a window of the test, connected to the demo's quotes server.
#include "lmr/views/loop_wait_test_support.h"

#include "common/config/comm_data_manager.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"

#include <gtest/gtest.h>

namespace frame_testing {

// Use under ASSERT_NO_FATAL_FAILURE: each step that fails ends the test.
inline void ConnectChannelOneToDemoQuotes(const DemoQuoteServer& quotes, HWND owner) {
    ASSERT_TRUE(quotes.Listening());
    ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
    CCommDataManager& manager = GetCommDataManager();
    manager.AddChannels(owner, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    manager.ConnectChannel(1, FALSE, 0, nullptr, 0);
    ASSERT_TRUE(
        views_testing::RunLoopUntil([] { return GetCommDataManager().FindConnectedChannel(1) != nullptr; }));
}

} // namespace frame_testing
