#pragma once
// Tests of the tool window. Closing the tool window ends the program: it posts the quit message the
// program's loop ends on. The fixtures take that message, which the next test's loop would otherwise
// end on.
#include <gtest/gtest.h>

#include "inkpane/tool_form.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_test_support.h"

namespace inkpane::testing {

// For a test whose tool window is closed by the time the test ends.
class ToolWindowTest : public ::testing::Test {
protected:
    void TearDown() override { platform::testing::TakeQuitMessage(); }
};

// A tool window of the test's own, closed at its end if the test left it open.
class ToolFormTest : public ToolWindowTest {
protected:
    void TearDown() override {
        if (form_.m_hWnd)
            form_.DestroyWindow();
        ToolWindowTest::TearDown();
    }

    TToolForm form_;
};

} // namespace inkpane::testing
