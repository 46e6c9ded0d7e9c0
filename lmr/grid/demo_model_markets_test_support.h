#pragma once
// The demo market's markets in the code tables, as its initialisation leaves them, for tests whose
// grids show the demo's instruments and the answers of its quote server.
#include "common/store/market_init.h"
#include "tools/demo_market/demo_model.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <string>

inline void LoadDemoModelMarkets(const DemoModel& model) {
    for (const InitPacketEntry& entry : model.InitEntries()) {
        const std::string bytes = BuildInitEntry(entry);
        ASSERT_EQ(1, ApplyMarketInitEntry(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(),
                                          static_cast<int>(entry.stocks.size()), nullptr, nullptr, TRUE));
    }
}
