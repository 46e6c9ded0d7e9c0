#pragma once
// The connection status window of the library, when one is open: every notification goes to it
// first. Null while it is closed.
#include "platform/base/win_types.h"

HWND GetCommStatusWindow();
void SetCommStatusWindow(HWND hwnd);
