#pragma once
// The function categories of the formula editor's function list: the number a built-in entry derives
// from its id, and the names shown for the numbers that have one.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

constexpr int FunctionCategoryCount = 13;

// Index 0 to 12; the last category, 13, has no name.
extern const char* const FunctionCategoryNames[FunctionCategoryCount];

// The category of a built-in function id; 0 for ids outside every band.
int FunctionCategoryOfId(WORD id);
// The category's name, empty for a number without one.
LPCSTR FunctionCategoryName(int category);

// The function list's item of a category row: its name followed by "函数".
CString FunctionCategoryListText(int row);
// Whether the functions of a row list a function of that category word: row 0 ("所有") every
// category, any other row its own; never a function whose hidden bit (bit 15) is set.
bool IsListedUnderCategory(int categoryWord, int row);
