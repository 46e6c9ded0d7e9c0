#pragma once
// Test support of the table dialogs: a window test in its own program folder with the stand-in
// application, whose column dictionary, settings and application are put away after each test.
#include "lmr/grid/column_dictionary.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/settings_dialog_test_support.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>

class ColumnDialogTest : public SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        app = std::make_unique<StandInApp>();
    }
    void TearDown() override {
        SettingsDialogTest::TearDown();
        FreeColumnDictionary();
        platform::BringStatesToRest();
        ResetPublicData();
        app.reset();
    }

    std::unique_ptr<StandInApp> app;
};
