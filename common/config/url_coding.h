#pragma once
// Form encoding of request values and the hexadecimal digits it uses.
#include "platform/base/cstring.h"

// Letters, digits, "-", "_", "." and "~" stay; a blank becomes "+"; any other byte "%XX".
CString UrlEncode(const CString& strText);
// The same for one segment of an address's path, where a blank is "%20".
CString UrlEncodePathSegment(const CString& segment);
// "+" becomes a blank and "%" with two hexadecimal digits (either case) that byte; a "%" without
// two digits after it stays as it is.
CString UrlDecode(const CString& strText);
// "0"-"9", "A"-"F" for 0 to 15.
char HexDigit(int nValue);
// 0-9 for digits, 10-35 for the letters of either case by position, -1 for anything else.
int HexValue(char ch);
