#pragma once
// The formula library's windows the page frame talks to on the library's behalf. The library writes
// the running picking window into the selection slot itself (it is handed the slot's address with
// the request that opens the window); the alarm system window is what the library answers to the
// request that opens it. Both are process-wide, as the library talks to whichever frame is active.
#include "platform/window/wnd.h"

// The picking window the library stores while it runs one (it clears the slot when the window
// ends), else null.
CWnd*& StockSelectionWindowSlot();
// The handle of the alarm system window; it may have gone since.
HWND& AlarmSystemWindowSlot();
// The selection-result report made for the library's picking window, else null; it may have gone
// with that window.
HWND& SelectionGridSlot();
// The handle while it is a live window, else null.
HWND LiveWindowOf(CWnd* window);
HWND LiveWindowOf(HWND window);

// Sends the main status window "Compile Data" of that kind (lParam 0) when there is one: 0 an
// alarm fired, 1 the alarms were seen to.
void TellStatusWindow(WPARAM kind);
