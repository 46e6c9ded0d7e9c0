#pragma once
// Texts between the machine's code page (GBK), UTF-8 and UTF-16 around the web requests, through
// the platform's one pair of converters.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

void Utf8ToAnsi(CString& strText);
void AnsiToUtf8(CString& strText);
// New zero-terminated UTF-8 texts the caller frees with delete[]; null for a null argument.
char* WideToUtf8(const WCHAR* pszWide);
char* AnsiToUtf8Copy(LPCSTR lpszAnsi);
