#pragma once
// Test support of the help that windows show in the data tip: the test's own program folder, where
// the help and picture files are put, and the tip closed at the end, as it is one window of the whole
// process that outlives the window that showed it.
#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/controls/data_tip.h"
#include "platform/window/window_test_support.h"

class HelpTipWindowTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
    }
    void TearDown() override {
        if (CUODataTip* tip = GetDataTip(nullptr))
            tip->DestroyWindow();
        platform::testing::RunUntilIdle();
        SetAppPath("");
    }
};
