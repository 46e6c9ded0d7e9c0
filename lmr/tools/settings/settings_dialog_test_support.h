#pragma once
// Test support of the settings dialogs: a window test in its own program folder, whose windows have
// done all they were sent before the next test starts.
#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

class SettingsDialogTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
    }
    void TearDown() override {
        platform::testing::RunUntilIdle();
        WindowTest::TearDown();
    }
};
