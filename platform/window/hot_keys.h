#pragma once
// Hot keys: a key with modifiers that, pressed in any window of the program, is taken from the
// keyboard and posted to the window that registered it as WM_HOTKEY (id, MAKELPARAM(modifiers, key)).
// They work while one of our windows has the keyboard; the desktop's own keys are not grabbed.
#include "platform/window/win_messages.h"

#define WM_HOTKEY 0x0312
#define MOD_ALT 0x0001
#define MOD_CONTROL 0x0002
#define MOD_SHIFT 0x0004
#define MOD_WIN 0x0008
#define MOD_NOREPEAT 0x4000

// FALSE when another window already has the key or the window is not ours.
BOOL RegisterHotKey(HWND hWnd, int id, UINT fsModifiers, UINT vk);
BOOL UnregisterHotKey(HWND hWnd, int id);

namespace platform {

// Called for every key pressed: posts WM_HOTKEY and returns true when the key is a hot key.
bool TakeHotKey(UINT vk, UINT modifiers);

} // namespace platform
