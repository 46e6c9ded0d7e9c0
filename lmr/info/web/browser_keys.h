#pragma once
// The keys a page hosted in a browser keeps from the browser: moving, function keys and the control
// shortcuts the terminal answers itself, so that the page does not scroll, reload or print on them.
#include "platform/window/win_messages.h"

bool IsBrowserWithheldKey(UINT key, bool ctrlDown);
// The same for a message: true for a key-down of such a key, with the Ctrl state of the moment.
bool IsBrowserWithheldKeyDown(const MSG* msg);
