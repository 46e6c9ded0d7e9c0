/*
 * Checks that a clip rectangle limits the cursor both when the program moves it and when mouse
 * input is injected, and that clearing the rectangle opens the whole screen again.
 */
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

class ClipCursorTest : public WindowTest {
protected:
    // Runs even when a failed ASSERT has left the test body early, so the confinement is lifted
    // before the base fixture's own tear-down.
    void TearDown() override {
        ::ClipCursor(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(ClipCursorTest, TheCursorAndMouseInputStayInsideTheConfinement) {
    const RECT strip{100, 0, 200, 65535};
    ASSERT_TRUE(::ClipCursor(&strip));
    RECT clip{};
    ASSERT_TRUE(::GetClipCursor(&clip));
    EXPECT_EQ(clip.left, 100);
    EXPECT_EQ(clip.right, 200);

    // The right edge is exclusive: asking for x = 250 reaches 199, not 200. The strip starts at 0
    // and is very tall, so y comes back unchanged.
    const struct {
        POINT asked;
        POINT reached;
    } cases[] = {
        {{50, 40}, {100, 40}},
        {{250, 70}, {199, 70}},
        {{150, 90}, {150, 90}},
    };
    for (const auto& c : cases) {
        POINT at{};
        ::SetCursorPos(c.asked.x, c.asked.y);
        ::GetCursorPos(&at);
        EXPECT_EQ(at.x, c.reached.x) << c.asked.x;
        EXPECT_EQ(at.y, c.reached.y);
        platform::InjectMouse(WM_MOUSEMOVE, c.asked);
        ::GetCursorPos(&at);
        EXPECT_EQ(at.x, c.reached.x) << "injected " << c.asked.x;
    }
}

TEST_F(ClipCursorTest, FreedTheCursorGoesAnywhereOnTheScreen) {
    const RECT box{10, 10, 20, 20};
    ::ClipCursor(&box);
    ::ClipCursor(nullptr);
    // x = 300 lies well outside the 10..20 box, so reaching it shows the confinement is gone.
    POINT at{};
    ::SetCursorPos(300, 5);
    ::GetCursorPos(&at);
    EXPECT_EQ(at.x, 300);
    RECT clip{};
    ::GetClipCursor(&clip);
    EXPECT_EQ(clip.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(clip.bottom, ::GetSystemMetrics(SM_CYSCREEN));
}

} // namespace
