#pragma once
// Asks the user for one line of text in the program's one-line input dialog.
#include "platform/base/cstring.h"

class CStringArray;

// The text entered when the user confirms, else empty. existingNames (may be null) are the names the
// answer must not repeat; editStyles are the input dialog's edit styles (digits only, ...).
CString PromptForText(LPCTSTR caption, LPCTSTR prompt, LPCTSTR defaultText, const CStringArray* existingNames,
                      int editStyles);
