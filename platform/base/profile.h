#pragma once
// The private-profile (INI file) functions with the Windows rules the ported code relies on.
//
// Files: a name without a folder, or any relative name, is taken relative to the program folder
// (where the original found its settings); full paths are used as given, through NativePath.
// Reading never creates a file. Writing creates the file but not its folder, and is a locked
// read-modify-write that replaces the file by an atomic rename (see locked_rewrite.h), because our
// processes share settings files. Parsed files are cached by path and file stamp, so repeated reads
// cost one stat().
//
// Parsing: lines end in LF or CRLF (CRLF is written). "[name]" opens a section; a line with "=" is a
// key; blanks around names and values are trimmed and a value wrapped in matching quotes ('"' or
// '\'') loses them. Lines starting with ';' are comments. Any other line is not a key: it is kept
// in the file and listed by GetPrivateProfileSection, but never matched or listed as a key name.
// Section and key names match without regard to letter case (ASCII letters of single-byte
// characters only; GBK characters compare exactly). When a name occurs twice, the first one counts.
#include "platform/base/win_types.h"

// Value of `lpKeyName` in `lpAppName`, or `lpDefault` ("" when null). A null `lpAppName` lists the
// section names and a null `lpKeyName` the key names of the section, each NUL-terminated with one
// more NUL after the last. The return is the number of characters copied without the final NUL;
// when the buffer is too small the text is cut and the return is nSize - 1 (nSize - 2 for lists).
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName);
// The value read like atoi (optional blanks and sign, then digits; the rest ignored). A missing key
// or an empty value gives nDefault.
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);
// The lines of a section ("key=value" and the other non-comment lines), in the list form above.
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
// The section names, in the list form above.
DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName);
// Bytes written by WritePrivateProfileStruct: FALSE when the key is missing, its length is not that
// of uSizeStruct bytes or its checksum does not match.
BOOL GetPrivateProfileStruct(LPCSTR lpszSection, LPCSTR lpszKey, LPVOID lpStruct, UINT uSizeStruct,
                             LPCSTR szFile);

// Sets a key (a new key goes after the last line of its section, a new section at the end of the
// file). A null lpKeyName deletes the section, a null lpString deletes the key. Names or values
// holding a line break are refused (ERROR_INVALID_PARAMETER): they would change the file's structure.
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);
// Replaces the lines of a section with the NUL-separated, double-NUL-ended "key=value" lines of
// lpString (the section is added when absent). A null lpString deletes the section.
BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);
// Stores uSizeStruct bytes as upper-case hexadecimal pairs followed by a checksum byte (the sum of
// the bytes modulo 256). A null lpStruct deletes the key.
BOOL WritePrivateProfileStruct(LPCSTR lpszSection, LPCSTR lpszKey, LPCVOID lpStruct, UINT uSizeStruct,
                               LPCSTR szFile);
