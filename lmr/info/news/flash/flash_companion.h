#pragma once
// The news flash's companion program: a program file of the program folder, named by the setting
// "Companion" of "快讯设置", that a click in the list's top-right corner starts with the list's
// window handle as its one argument.
#include "platform/base/win_types.h"
#include "platform/window/wnd.h"

// The 25 by 25 box at the top right of the client area, its borders excluded.
bool IsCompanionCorner(const CRect& client, CPoint point);
// Starts the companion program for the window; false when none is set, the name leaves the program
// folder, or the program does not start.
bool StartFlashCompanion(HWND window);
