/*
 * Presses keys with two windows open, one owning a hot key and one holding the focus, and reads
 * the message log to see where each press went. While Ctrl+Alt+Q is registered, the owner must get
 * a single WM_HOTKEY and no Q press may be logged. After it is unregistered, Q must be logged as a
 * key press again.
 */
#include "platform/window/hot_keys.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

using namespace platform;
using namespace platform::testing;

namespace {

class HotKeyTest : public WindowTest {};

TEST_F(HotKeyTest, ARegisteredKeyArrivesAsHotKeyInsteadOfAKeyPress) {
    HWND owner = CreateTestWindow();
    HWND focus = CreateTestWindow();
    ::SetFocus(focus);
    MessageLog::Entries().clear();
    ::SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LoggingProc));
    ::SetWindowLongPtr(focus, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LoggingProc));
    ASSERT_TRUE(::RegisterHotKey(owner, 7, MOD_CONTROL | MOD_ALT, 'Q'));
    // The same key cannot be had twice.
    EXPECT_FALSE(::RegisterHotKey(focus, 8, MOD_CONTROL | MOD_ALT, 'Q'));

    KeyDown(VK_CONTROL);
    KeyDown(VK_MENU);
    PressKey('Q');
    KeyUp(VK_MENU);
    KeyUp(VK_CONTROL);
    int hotKeys = 0, qPresses = 0;
    for (const auto& e : MessageLog::Entries()) {
        if (e.message == WM_HOTKEY) {
            ++hotKeys;
            EXPECT_EQ(e.hwnd, owner);
            EXPECT_EQ(e.wParam, 7u);
            EXPECT_EQ(e.lParam, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'Q'));
        }
        // With Alt involved a press can arrive as WM_SYSKEYDOWN, so both messages count as a Q
        // press.
        qPresses += (e.message == WM_KEYDOWN || e.message == WM_SYSKEYDOWN) && e.wParam == 'Q';
    }
    EXPECT_EQ(hotKeys, 1);
    EXPECT_EQ(qPresses, 0);

    // Unregistered, the key is an ordinary key again.
    EXPECT_TRUE(::UnregisterHotKey(owner, 7));
    // The first call removed the entry, so the second finds none and returns FALSE.
    EXPECT_FALSE(::UnregisterHotKey(owner, 7));
    MessageLog::Entries().clear();
    PressKey('Q');
    bool pressed = false;
    for (const auto& e : MessageLog::Entries())
        pressed = pressed || (e.message == WM_KEYDOWN && e.wParam == 'Q');
    EXPECT_TRUE(pressed);
    ::DestroyWindow(owner);
    ::DestroyWindow(focus);
}

} // namespace
