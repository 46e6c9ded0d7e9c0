#pragma once
// The small numbers by which the major-index windows name the market indexes.
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The id of an index code (its first 6 characters, trailing blanks ignored, case counts); -1 for
// another code or null.
int GetIndexIdOfCode(LPCSTR code);
// 96 for a null key or one outside the index markets; else the id of its code, 40 when it has none.
int GetIndexId(const CodeInfo* code);
// The code (blank-padded to the market's width) and market word of an id; empty and -1 for others.
CString GetIndexCodeOfId(int id, int* market);
// The record of an id's index, never the default record; null for an id outside the table.
StockUserInfo* FindStockByNumber(int id);
