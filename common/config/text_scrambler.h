#pragma once
// The reversible scrambling of older login settings: Base64, reversed, letters' case swapped. It
// hides nothing from anyone who looks; passwords are kept in the secret store and only values
// written by older versions are read back through UnscrambleText.
#include "platform/base/cstring.h"

CString ScrambleText(const CString& strText);
// The inverse; empty text when the unswapped, reversed text is not Base64.
CString UnscrambleText(const CString& strText);
