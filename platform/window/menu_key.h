#pragma once
// Alt or F10 pressed and released on its own selects the menu bar. The default window procedure
// follows the key messages it is given; a key the window handles itself never arms the menu.
#include "platform/base/win_types.h"

namespace platform {

// Follows a key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP, WM_SYSKEYUP) that reached the default
// window procedure. True when it releases Alt or F10 that went down through it, without Shift or
// Ctrl held, with no other key or mouse button pressed on this thread meanwhile.
bool CompletesMenuKey(UINT message, WPARAM vk, LPARAM lParam);

} // namespace platform
