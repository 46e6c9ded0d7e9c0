/*
 * Drives a hot-key box with injected keys and reads the combination back by message, then checks
 * the text for given combinations without a window.
 */
#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/hot_key.h"
#include "platform/window/input_injection.h"

namespace {

using namespace platform::testing;

class HotKeyTest : public ControlParentTest {};

TEST_F(HotKeyTest, APressedCombinationIsKeptUntilBackspaceClearsIt) {
    HWND box = Make(HOTKEY_CLASS, "", WS_TABSTOP, {10, 10, 150, 32}, 26228);
    SendMessage(box, HKM_SETHOTKEY, MAKEWORD(VK_F11, HOTKEYF_CONTROL), 0);
    EXPECT_EQ(Send(box, HKM_GETHOTKEY), MAKEWORD(VK_F11, HOTKEYF_CONTROL));
    ::SetFocus(box);
    // The modifiers must still be down when H is pressed, because the box reads their state at
    // that moment.
    KeyDown(VK_SHIFT);
    KeyDown(VK_MENU);
    PressKey('H');
    KeyUp(VK_MENU);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Send(box, HKM_GETHOTKEY), MAKEWORD('H', HOTKEYF_SHIFT | HOTKEYF_ALT));
    // One notification stands for H alone: neither HKM_SETHOTKEY nor pressing Shift and Alt by
    // themselves sends EN_CHANGE.
    EXPECT_EQ(platform::testing::Log().Codes(26228), std::vector<int>{EN_CHANGE});
    PressKey(VK_BACK);
    EXPECT_EQ(Send(box, HKM_GETHOTKEY), 0);
}

TEST_F(HotKeyTest, TheCombinationReadsModifiersFirst) {
    // Covers both modifier orderings, the empty combination and a key shown by name.
    const struct {
        WORD key;
        WORD modifiers;
        const char* text;
    } cases[] = {
        {VK_F11, HOTKEYF_CONTROL, "Ctrl + F11"},
        {'H', HOTKEYF_SHIFT | HOTKEYF_ALT, "Shift + Alt + H"},
        {0, 0, "无"},
        {VK_NEXT, 0, "Page Down"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::HotKeyText(c.key, c.modifiers), CString(c.text));
}

} // namespace
