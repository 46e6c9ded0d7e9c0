#pragma once
// The Windows text conversions between the GBK code page (936, also the ANSI code page), UTF-8 and
// UTF-16 wide strings, and the double-byte character helpers of the ANSI code page.
#include "platform/base/win_types.h"

#include <string>
#include <string_view>

#define CP_ACP 0
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001

// Converts length bytes (-1: up to and including the terminator) to UTF-16. With wideMax 0 it
// returns the number of WCHARs needed; otherwise the number written, or 0 with
// ERROR_INSUFFICIENT_BUFFER when they do not fit, or 0 with ERROR_INVALID_PARAMETER for a bad
// argument or an unknown code page. Invalid input bytes become '?' (GBK) or U+FFFD (UTF-8).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideMax);

// The reverse conversion, with the same length and size rules. For GBK a character without a GBK
// form becomes defaultChar's first byte ('?' when none is given) and sets *usedDefaultChar; for
// UTF-8 both must be null, as on Windows. A lone surrogate becomes U+FFFD in UTF-8.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text, int textMax,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);

BOOL IsDBCSLeadByte(BYTE testChar);
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);

// Character stepping in GBK text: the next character (the terminator stays put) and the character
// before current (start stays put).
LPSTR CharNext(LPCSTR current);
LPSTR CharPrev(LPCSTR start, LPCSTR current);

namespace platform {

// UTF-8 <-> UTF-16 without a code page round trip; invalid input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace platform
