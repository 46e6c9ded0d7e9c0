#pragma once
// The menu bar in a window's non-client area: the frame code asks how tall it is, paints it and
// hands it clicks and menu keys.
#include "platform/window/menu_api.h"

#include <vector>

namespace platform {

// A window's menu shown by a bar window of the program's own instead of the non-client area: the
// window keeps its menu (GetMenu, SetMenu and the MDI menus work as ever) and takes no room for a
// bar; the menu loop asks the host where the items lie and has it show the selected one.
class MenuBarHost {
public:
    virtual ~MenuBarHost() = default;
    // The bar items' rectangles in screen coordinates, in menu order.
    virtual std::vector<RECT> MenuItemRects() = 0;
    // The item shown selected (-1: none), drawn at once.
    virtual void ShowHotMenuItem(int item) = 0;
    // The window's menu was set or its items changed.
    virtual void MenuChanged() = 0;
};
// Null gives the menu back to the non-client area. A host goes before its window's bar does.
void SetMenuBarHost(HWND hwnd, MenuBarHost* host);
MenuBarHost* GetMenuBarHost(HWND hwnd);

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
