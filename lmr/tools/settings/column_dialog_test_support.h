#pragma once
// Test support of the table dialogs: a window test in its own program folder with the stand-in
// application, whose column dictionary, settings and application are put away after each test.
#include "lmr/grid/column_dictionary.h"
#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>

class ColumnDialogTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        app = std::make_unique<StandInApp>();
    }
    void TearDown() override {
        platform::testing::RunUntilIdle();
        FreeColumnDictionary();
        platform::BringStatesToRest();
        ResetPublicData();
        app.reset();
        WindowTest::TearDown();
    }

    std::unique_ptr<StandInApp> app;
};
