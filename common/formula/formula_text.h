#pragma once
// Text helpers for formula names, numbers and sources: folding full-width letters and digits to
// ASCII, and the small text operations the program uses on formula-related texts. All texts are GBK;
// a double-byte character is always taken whole.
#include "platform/base/cstring.h"

class CMapVariabile;
class CStringArray;

// Full-width decimal points become '.', full-width digits '0' to '9'. True when a digit or point was
// replaced.
bool NormalizeDigitChar(CString& character);
// Full-width upper-case letters become 'A' to 'Z'.
void NormalizeLetterChar(CString& character);
CString NormalizeNumberText(LPCSTR text);
// Letters, then digits, folded; full-width lower case and other characters stay as they are.
CString NormalizeNameText(LPCSTR text);
// NormalizeNameText, trimmed and upper-cased (ASCII only).
CString NormalizeKey(LPCSTR text);

// A number text without its trailing fractional zeros (and without a point left last); the first
// character always stays. A text without a point is returned as it is.
CString TrimTrailingZeros(LPCSTR text);
// A number as "%f" writes it, without the trailing fractional zeros: 12.5, 3, -0.125.
CString TrimmedFixedText(double value);
// The pieces of text between any of the delimiter characters, empty pieces dropped; the count.
int SplitStringToArray(LPCSTR text, LPCSTR delimiters, CStringArray& pieces);
// Printable characters of text up to maxLength bytes (the character that reaches the limit is still
// taken, so a double-byte one may pass it by one byte); control characters are dropped. maxLength
// receives the result's length, rest (when given) the characters left over.
CString CutTextToLength(LPCSTR text, int& maxLength, CString* rest);
// Appends ';' to a text of two bytes or more that ends with neither ';' nor "；".
void EnsureTrailingSemicolon(CString& text);
// The first of prefix (or base), "%c%s(%i)" of the prefix's first byte and base (or "%s(%i)" of
// base), n = 1, 2, ..., that is not a key of table; base itself without a table.
CString MakeUniqueName(LPCSTR prefix, LPCSTR base, const CMapVariabile* table);
