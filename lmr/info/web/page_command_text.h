#pragma once
// Reading the addresses pages navigate to when they ask the program to act: the pieces of an
// ampersand command, the kind of an address word, the tail after a query key, the head of a query
// and the hex-letter tokens of the express requests. Every function takes outside text and reads
// no further than it.
#include "platform/base/cstring.h"

#include <string>
#include <vector>

// The address split at every "&"; empty pieces count and the text after the last "&" is a piece.
std::vector<std::string> SplitCommandPieces(const std::string& address);
// Address words: "url" 1, "urlie" 2, "txt" 3, "xiadan" 4, "urlnotBar" 5, "urlclose" 6, else 0.
int ParseBrowserCommandUrl(LPCSTR word);
// The text after the last separator ("-": after the last "?", else the last "/") that follows the
// key (letter case ignored); all of it with an empty key; empty when there is none.
CString ExtractCommandTail(LPCSTR address, LPCSTR key, LPCSTR separator);
// Of the text before the first "&", the part between its first "?" and the next "?" (or its end)
// without its last character; empty unless the address has two non-empty "&" tokens.
CString ExtractQueryHead(LPCSTR address);
// The token without a leading key (letter case ignored), decoded from hex letters.
CString DecodeCommandToken(LPCSTR key, LPCSTR token);
// Two hex digits a byte, the first the high half; other characters count 0; an odd last digit is
// a high half. The text ends at the first zero byte.
CString DecodeHexText(const CString& text);
// Numbers as the C library reads them: what is not a number is 0.
long ReadDecimal(const std::string& text);
long ReadHexadecimal(const std::string& text);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);
bool EqualsNoCase(const std::string& a, const std::string& b);
// The full-width "？" and "＆" of a page's argument as "?" and "&", GBK characters kept whole; with
// bars every "|" becomes "/" as well.
std::string NormalizeCommandArgument(const std::string& text, bool bars);
// The native path of a "file:" address or of a plain path (a drive's "/C:" keeps its letter first);
// empty for an address of any other scheme. Local pages are asked for by their path and come back
// from the browser as file addresses.
std::string LocalPathOfAddress(std::string address);
// True when the two name the same page, letter case ignored: the same text, or a local page named
// once by its path and once by its file address (its escapes read).
bool IsSameAddress(const std::string& one, const std::string& other);
