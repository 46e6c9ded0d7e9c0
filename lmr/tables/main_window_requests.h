#pragma once
// Requests that the main window carries out itself before anything reaches a page: an instrument
// asked for by code ("WM_USER+6") and a saved layout a partner plug-in asks for ("ravo_page_msg").
#include <optional>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The registered "WM_USER+6" and the plain WM_USER+6 alike: the instrument whose code digits are the
// hexadecimal digits of wParam, looked up in every market, goes in a reset PageOpenParam with
// "Compile Drag Data" 0x1000 to the active page frame. Always 0; nothing is sent without an active
// frame or for a code that no market knows.
LRESULT OpenStockByCode(HWND activeFrame, HWND mainWindow, WPARAM wParam);

// Set by the page frame while its formula editor is open, so that Ctrl+X does not open the drawing
// tools; released when the editor closes ("Compile Update Data" 12346).
bool& CtrlXBlocked();

// The layout a partner plug-in names: wParam 0 and a record whose bytes from 32 hold the name. Only
// a bare file name of at most kLayoutNameMax bytes is taken; nothing otherwise.
inline constexpr size_t kLayoutNameOffset = 32;
inline constexpr size_t kLayoutNameMax = 128;
std::optional<CString> RavoPageLayoutName(WPARAM wParam, LPARAM lParam);
