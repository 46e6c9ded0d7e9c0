#pragma once
// Context help texts. A help file holds entries, each a key (usually "[identity]") followed by its
// text up to the next entry; keys asked for but missing are appended to the file so that the
// authors can fill them in later.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The text of the key's entry; "这是什么?" when it is empty, the key is empty or the file is missing.
CString ReadHelpText(LPCTSTR lpszFile, LPCTSTR lpszKey);
