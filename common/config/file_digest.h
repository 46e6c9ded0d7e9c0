#pragma once
// The SHA-256 digest of a file's bytes, as the release lists give it: 64 lower-case hexadecimal
// characters. The digest itself is OpenSSL's.
#include "platform/base/cstring.h"

// Empty when the file cannot be read.
CString FileSha256(LPCSTR lpszPath);
// Whether the text is a SHA-256 digest in hexadecimal (either letter case).
bool IsSha256Text(const CString& strText);
