#pragma once
// The formula library's keyboard wizard: the small window in which a user types a code, a pinyin
// abbreviation or a number to jump to an instrument or a page. A window that receives a typed key
// (WM_KEYDOWN) or character (WM_CHAR) opens it with that one character, at the window's lower edge;
// keys the windows use themselves (function keys, arrows, Enter, Esc, Tab) and keys held with Alt,
// Shift or Ctrl never open it. Without the library's binding nothing opens.
#include "platform/window/win_messages.h"

class CWnd;
struct ExpressRequest;
struct ExpressWindowPos;

// The library's answer (its window), or 0 when the wizard was not opened. A number-pad key becomes
// its digit in the message.
INT_PTR StartKeyboardWizardOnChar(CWnd* window, MSG* message);
// The same with the request's value word (the block manager passes its mode).
INT_PTR StartKeyboardWizardWithValue(CWnd* window, MSG* message, int value);
// The same into the caller's placement record: the window's rectangle, its top moved to its bottom
// when the record asks for its lower edge (flags 0xC) or its own rectangle (flags 0x3).
INT_PTR StartKeyboardWizardAt(CWnd* window, MSG* message, ExpressWindowPos* placement);
// The window's rectangle with its top moved to its bottom, the window as owner, the lower-edge flags.
ExpressWindowPos* PlaceWizardAtLowerEdge(CWnd* window, ExpressWindowPos* placement);
// Opens the wizard with the text, placed by the record, with the value word (search mask); what the
// frame's own typing and the three above share.
INT_PTR OpenKeyboardWizard(const char* text, ExpressWindowPos* placement, int value);
// The request handed to the library as it is; 0 without the binding.
INT_PTR CallFormulaExpress(int code, ExpressRequest* request);
