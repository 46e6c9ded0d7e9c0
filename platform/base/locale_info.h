#pragma once
// Number-format entries of the user's locale. The program formats numbers the same way whatever
// the process's C locale says, so the answers come from one fixed table.
#include "platform/base/win_types.h"

typedef DWORD LCTYPE;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_IDIGITS 0x0011
#define LOCALE_ILZERO 0x0012
#define LOCALE_INEGNUMBER 0x1010
#define LOCALE_SDECIMAL 0x000E
#define LOCALE_STHOUSAND 0x000F
#define LOCALE_SGROUPING 0x0010
#define LOCALE_SNEGATIVESIGN 0x0051

// Copies the entry's text, terminated, into data and returns its length with the terminator; with
// a size of 0 returns the length needed; 0 for an unknown entry or a buffer too small.
int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR data, int size);
