#pragma once
// The usual way to ask the user for one line: the one-line input dialog, run modally.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

// The text entered when the dialog ends with OK, else empty text. existingNames are names the answer
// may not repeat (null: none); editStyles are the dialog's edit styles (digits only, for one).
CString PromptForText(LPCTSTR caption, LPCTSTR prompt, LPCTSTR defaultText, const CStringArray* existingNames,
                      int editStyles);
