#pragma once
// Character classes of formula texts. Texts are GBK: a byte above 0x7F starts a double-byte
// character, and users may type digits, letters and punctuation in their full-width forms, which
// the tables below list so the lexer can accept both forms.
#include "platform/base/win_types.h"

// Letter and digit classes of the C library for 0 to 255; false for anything else, so the bytes of
// double-byte characters, passed as negative chars, are never letters or digits.
bool IsLetter(int c);
bool IsDigit(int c);
bool IsUnderscore(int c);
// 1 for '{', 2 for '}', else 0.
int BraceKind(int c);

extern const char FullWidthDigits[];
extern const char FullWidthLetters[];
extern const char FullWidthPunctuation[];
// Full-width operators that make a following minus a sign.
extern const char FullWidthOperators[];
extern const char FullWidthBlank[];
// The ASCII punctuation and the space, kept whole by text cutting.
extern const char TextSymbolChars[];

// The character index of the double-byte character (first, second) in a table of double-byte
// characters, or -1.
int FindDoubleByteChar(const char* table, char first, char second);
// True when the two bytes at text[at] form a character of table.
bool IsTableCharAt(const char* table, LPCSTR text, int at);

// The byte at the cursor (ch) decides: 1 for '.', 0 for other ASCII; 2 for a full-width digit or
// decimal point, else 0.
int IsNumberChar(char ch, LPCSTR text, int cursor);
// 0 for ASCII; for a double-byte character, 0 when it is full-width punctuation, else 1.
int IsNameLetter(char ch, LPCSTR text, int cursor);
// The byte offset of the last character before at that is not an ASCII space, stepping by
// characters from the start (a lead byte 0x81 to 0xFE takes the next byte); -1 when there is none.
int PreviousNonBlankChar(LPCSTR text, int at);
// True when the double-byte character at text[at] ends a name: full-width punctuation or the
// full-width blank.
bool IsNameBreakAt(LPCSTR text, int at);

// Tokens accepted in an ASCII and one or more full-width forms.
enum FormulaToken {
    TokenPlus,
    TokenMinus,
    TokenTimes,
    TokenDivide,
    TokenNot,
    TokenOpenParen,
    TokenCloseParen,
    TokenBar,
    TokenSemicolon,
    TokenComma,
    TokenColon,
    TokenGreater,
    TokenLess,
    TokenEquals,
    TokenPoint,
    TokenDollar,
    TokenHash,
    TokenBlank,
    TokenDoubleQuote,
    TokenSingleQuote,
};
// The byte length of the token at text[cursor]: 1 for its ASCII form, 2 for a full-width form, 0
// when absent.
int TokenLengthAt(FormulaToken token, LPCSTR text, int cursor);

// "MIN1", "MIN5", "MIN15", "MIN30", "MIN60", "DAY", "WEEK", "MONTH" in any case.
bool IsPeriodName(LPCSTR text);
