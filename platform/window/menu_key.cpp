#include "platform/window/menu_key.h"

#include <array>

#include "platform/window/input_api.h"
#include "platform/window/win_messages.h"

namespace platform {

namespace {

constexpr LPARAM kPreviouslyDown = 1L << 30;

// The menu key that went down (0: none) and the toggle bit of every key at that moment: a key
// pressed meanwhile, even one a window handled itself, flips its bit.
struct PendingMenuKey {
    UINT vk = 0;
    std::array<bool, 256> toggled{};
};

thread_local PendingMenuKey pending;

// Alt arrives as VK_MENU or as its left or right form.
UINT KeyOf(WPARAM vk) {
    const auto key = static_cast<UINT>(vk & 0xFF);
    return key == VK_LMENU || key == VK_RMENU ? VK_MENU : key;
}

// Shift or Ctrl held makes the key a combination, not the menu key.
bool ShiftOrCtrlHeld() {
    for (int vk : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL})
        if (GetKeyState(vk) < 0)
            return true;
    return false;
}

bool Toggled(int vk) {
    return (GetKeyState(vk) & 1) != 0;
}

bool SameKey(int vk, UINT key) {
    return KeyOf(static_cast<WPARAM>(vk)) == key;
}

void Arm(UINT key) {
    pending.vk = key;
    for (int vk = 1; vk < 256; ++vk)
        pending.toggled[static_cast<size_t>(vk)] = Toggled(vk);
}

bool NothingElsePressed() {
    for (int vk = 1; vk < 256; ++vk) {
        if (!SameKey(vk, pending.vk) && Toggled(vk) != pending.toggled[static_cast<size_t>(vk)])
            return false;
    }
    return true;
}

} // namespace

bool CompletesMenuKey(UINT message, WPARAM vk, LPARAM lParam) {
    const UINT key = KeyOf(vk);
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        if (lParam & kPreviouslyDown)
            return false; // the key repeats: nothing new
        const bool menuKey = message == WM_SYSKEYDOWN && (key == VK_MENU || key == VK_F10);
        if (menuKey && !ShiftOrCtrlHeld())
            Arm(key);
        else
            pending.vk = 0;
        return false;
    }
    if ((message != WM_KEYUP && message != WM_SYSKEYUP) || pending.vk == 0 || key != pending.vk)
        return false;
    const bool alone = NothingElsePressed();
    pending.vk = 0;
    return alone;
}

} // namespace platform
