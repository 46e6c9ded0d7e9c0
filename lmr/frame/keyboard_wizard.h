#pragma once
// The formula library's keyboard wizard, opened under a window for a typed key: the small window in
// which a user types a code, a pinyin abbreviation or a number to jump to an instrument or a page.
#include "platform/base/win_types.h"

class CWnd;
struct MSG;

// Shows the wizard under the window (its rectangle's top moved to its bottom) with the key as its
// text and the search mode as its value word; the library's answer, 0 without the library.
INT_PTR OpenKeyboardWizardUnder(CWnd* window, char key, int mode);

// A key-down or character message typed into the window opens the wizard with that key, unless
// Alt, Shift or Ctrl is held or the key is a control, punctuation or function key. Number-pad digits
// become the digit characters in the message itself. The library's answer; 0 when the wizard is not
// opened.
INT_PTR StartKeyboardWizardOnChar(HWND window, MSG* message);
