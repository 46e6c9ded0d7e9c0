#pragma once
// The strips' own commands, which the strips' link buttons and the hypertext title page send: open
// an address, show an address in the information page, send a page request in a hexadecimal code,
// open an information link, open a named page, or a key of the page frame. Page requests go to the
// active page frame.
#include "platform/base/cstring.h"

// number: the command text (a decimal number, or "WM_KEYDOWN"); argument: the address or value;
// commandId: the page of the other numbers. -1 for a missing information link, else 0.
int RunStripCommand(const CString& number, const CString& argument, int commandId);
// The address of command 100 with the signed-in user put in; the password only into an https
// address. Empty when the trading placeholders are there but the trading login is missing (the
// user has been told).
CString ExpandStripAddress(const CString& address);
