#pragma once
// The ampersand commands of embedded pages: an address "x&word&argument..." asks the program to open
// a chart or report, toggle an own-selection instrument, open a layout, file or address, or run a
// tool-bar action. Runs inside the navigation event of the view that shows the page; what other
// windows do later is handed over by posted or sent messages.
#include "platform/base/win_types.h"

class CSelfMenuManager;

// "Compile Drag Data" kinds of the page requests: an address or file to open, and a period or
// own-selection set to apply to the current page.
inline constexpr WPARAM kOpenAddressRequest = 4117;
inline constexpr WPARAM kApplyNamedSetRequest = 4116;

// Carries out one ampersand command: 1 when done (or one that does nothing), 0 otherwise. The cancel
// flag is set as soon as there is an active page frame and the address has three pieces or more.
int HandleAppUrl(CSelfMenuManager* menuManager, LPCSTR address, BOOL* cancel);
// Whether the address is one by which a page commands the program, in any of the views that take
// page commands: an ampersand command word of the page commands or of the panels' links, also in
// the panels' two-piece hexadecimal form, an express request or a query key of the HTML view. The
// one list of the words the trust rule of page_trust.h covers.
bool IsPageCommandAddress(LPCSTR address);
