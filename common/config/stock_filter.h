#pragma once
// The market filters applied while the code tables are built, and the small key and record
// operations that the code tables, grids, pickers and request builders share.
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Replaces the excluded-market set from the user's restricted-viewing value: items separated by "|"
// of the form name=value, whose item "market" lists hexadecimal market words separated by ";".
// Words whose low 16 bits are 0 are left out. Safe against concurrent readers.
void ReplaceExcludedMarkets(const CString& restrictedViewing);
// TRUE when the word is not 0 and is in the excluded-market set.
BOOL IsMarketExcluded(WORD market);

// The filter text: "|XXXX|" tokens exclude a market, "|XXXX-CODE|" tokens one instrument, and
// "ERRORFILTER" anywhere excludes everything. Empty (nothing filtered) at start.
void SetStockFilterText(const CString& text);
CString GetStockFilterText();
// TRUE when the filter text excludes the market, or the instrument when code is not empty.
BOOL IsStockFiltered(WORD market, LPCSTR code);

// Byte comparisons of the 8-byte keys; a null other key or record compares equal.
int CompareCodes(const CodeInfo* code, const CodeInfo* other);
int CompareCodesOrNull(const CodeInfo* code, const CodeInfo* other);
int CompareCodeWithStock(const CodeInfo* code, const StockUserInfo* stock);
int CompareCodeWithStockOrNull(const CodeInfo* code, const StockUserInfo* stock);
// Copies the record's key, or zeroes the key when there is no record.
void CopyStockCode(CodeInfo* code, StockUserInfo*& stock);
// The key's record, or the default record; never null.
StockUserInfo* GetStockUserInfoOrDefault(const CodeInfo* code);
// The descriptor key of a market word (mask 0xFFF0) as a signed 16-bit value.
SHORT GetBourseKey(WORD market);
// The kind entry index of a market word (mask 0x000F).
int GetKindIndex(WORD market);
// The record's six code characters (up to a NUL) as a text of its own.
CString GetStockCodeText(const StockUserInfo* stock);
// The first 16 characters of the record's abbreviation.
CString GetStockAbbreviation(const StockUserInfo* stock);

// 2 when the code or the name equals text; 0 when text occurs in the code, else in the name, with
// the first occurrence in *position; -1 otherwise or without a record. *flag is set to 0.
int MatchStockText(const StockUserInfo* stock, LPCSTR text, int* position, int* flag);
// 0 when text occurs in the pinyin initials of the record's name; -1 otherwise or without a record.
int MatchStockInitials(const StockUserInfo* stock, LPCSTR text);
// TRUE when text equals, ignoring case, the name, the code or the abbreviation's first 16 characters.
BOOL MatchStockExactly(const StockUserInfo* stock, LPCSTR text);

// An 18-byte entry of three unterminated keys of 6, 8 and 4 bytes.
constexpr int kCompactKeySize = 18;
// TRUE when text matches one of the entry's keys over that key's width.
BOOL MatchCompactKey(const BYTE* entry, LPCSTR text);
