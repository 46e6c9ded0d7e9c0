#pragma once
// Values of a settings-folder file looked up by key or by running number: only entries with a value
// count, in file order. The key of the entry found goes to keyOut; no match gives the empty text.
#include "platform/base/cstring.h"

// With a key: the first entry of the section with that name; without one: the entry numbered index.
CString GetIniEntry(LPCSTR file, int index, CString* keyOut, LPCSTR section, LPCSTR key);
// The same over the file's sections in file order; the section of the entry found goes to sectionOut.
CString GetIniEntryAnySection(LPCSTR file, int index, CString* keyOut, CString* sectionOut, LPCSTR key);
