#pragma once
// Small text utilities of the library's dialogs and its block cipher.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

// Empties pieces and appends the parts of text between characters of delimiters, in order; runs of
// delimiters give no empty parts. Returns the number of parts.
int SplitText(LPCSTR text, LPCSTR delimiters, CStringArray& pieces);
// A one-character text.
CString CharToText(char character);
