#pragma once
// The formula library's keyboard wizard, opened under a window for a typed key: the small window in
// which a user types a code, a pinyin abbreviation or a number to jump to an instrument or a page.
// Keys the windows use themselves (function keys, arrows, Enter, Esc, Tab), the characters the pages
// take as keys and keys held with Alt, Shift or Ctrl never open it. Without the library's binding
// nothing opens.
#include "platform/base/win_types.h"

class CWnd;
struct ExpressRequest;
struct MSG;

// Shows the wizard under the window (its rectangle's top moved to its bottom) with the key as its
// text (none for 0) and the search mode as its value word; the library's answer (its window), 0
// without the library.
INT_PTR OpenKeyboardWizardUnder(CWnd* window, char key, int mode);
// The same under a window for another owner, keeping the given edges of the placement.
INT_PTR OpenKeyboardWizardFor(CWnd* under, CWnd* owner, DWORD keepEdges, char key, int mode);

// A key-down or character message typed into the window opens the wizard with that key. Number-pad
// digits become the digit characters in the message itself. The library's answer; 0 when the wizard
// is not opened.
INT_PTR StartKeyboardWizardOnChar(HWND window, MSG* message);

// The request handed to the library as it is; 0 without the binding.
INT_PTR CallFormulaExpress(int code, ExpressRequest* request);
