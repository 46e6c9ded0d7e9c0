#pragma once
// How charts read a code: its price decimals and price divisor, the instrument's previous close, and
// the request for a market's code table when it has not arrived.
#include "platform/base/win_types.h"

struct CodeInfo;
struct StockUserInfo;

int GetCodeDecimals(const CodeInfo* code);
// The market kind's price-unit value u: above 10 it is the divisor itself, else 10 to the power u.
int GetMarketPriceUnit(WORD market);
int GetCodePriceUnit(const CodeInfo* code);
// The previous close of the code table's record of the instrument, which is fresher than a pane's
// copy; the copy's own when the table has none.
LONG ListedPreviousClose(const StockUserInfo& stock);

inline constexpr WORD kAskCodeTable = 0x0F01;
inline constexpr int kCodeTableBlockSize = 269;
inline constexpr int kCodeTableValueOffset = 260;
// Sends, under a new serial, the 297-byte code-table request for the code (market 0x1000 when none)
// with the value in its parameter block.
void RequestCodeTable(const CodeInfo* code, int value);
