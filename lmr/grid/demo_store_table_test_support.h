#pragma once
// Test support of the report tables over the demo market's store: the store placed as an offline
// start leaves it, on 5 January 2024 at 10:30, and forgotten after the tables' windows are gone.
#include "common/config/config_test_support.h"
#include "lmr/grid/grid_table_test_support.h"
#include "platform/testing/fake_clock.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <memory>

class DemoStoreTableTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        app = std::make_unique<StandInApp>();
        DemoPrepareStoreFolder();
        clock.SetLocal(2024, 1, 5, 10, 30, 0);
        ASSERT_TRUE(PlaceDemoStore(model));
    }
    void TearDown() override {
        GridTableTest::TearDown();
        DemoForgetStore();
        app.reset();
        ResetUserPathCaches();
        ResetDataFolders();
    }

    platform::testing::FakeClock clock;
    std::unique_ptr<StandInApp> app;
    DemoModel model{7, 20240105};
};
