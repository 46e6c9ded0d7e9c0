#pragma once
// The main window hands the registered messages it relays to the active page frame.
#include "platform/base/win_types.h"

// 0 when there is no active frame or the active frame is the main window itself; otherwise the
// frame's answer to the same message.
LRESULT RelayToActiveFrame(HWND activeFrame, HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam);
