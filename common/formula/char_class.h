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
extern const char SignContextMarks[];
extern const char FullWidthBlank[];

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
// For byte-by-byte scans: 0 for an ASCII byte; otherwise 2 when the two bytes ending at the cursor
// are full-width punctuation or the full-width blank (with moveBack, the cursor then steps back to
// the character's first byte), else 1.
int ClassifyDoubleByteEnd(char ch, LPCSTR text, int& cursor, bool moveBack);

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
