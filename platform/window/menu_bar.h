#pragma once
// The menu bar in a window's non-client area: the frame code asks how tall it is, paints it and
// hands it clicks and menu keys.
#include "platform/window/menu_api.h"

namespace platform {

// Height of the window's menu bar: 0 for a child window or a window without a menu.
int MenuBarHeight(HWND hwnd);
// The bar's rectangle in window coordinates, where the non-client layout puts it.
RECT MenuBarRect(HWND hwnd);
// Paints the bar into a device context of the whole window (GetWindowDC), at bar in window
// coordinates.
void PaintMenuBar(HWND hwnd, HDC dc, const RECT& bar);
// A button going down on the bar (screen point): opens the pop-up of the item under it and runs the
// menu loop. False when the point is on no item.
bool TrackMenuBar(HWND hwnd, POINT screen);
// The menu key (WM_SYSCOMMAND SC_KEYMENU): character 0 (Alt or F10 alone) selects the bar's first
// item; a character opens the item it is the mnemonic of. False when nothing was opened.
bool KeyMenu(HWND hwnd, UINT character);

// For the menu loop: the bar item shown selected (-1: none), and whether a menu is some window's
// system menu.
void SetMenuBarHot(HWND hwnd, int item);
bool IsSystemMenu(HMENU menu);

} // namespace platform
