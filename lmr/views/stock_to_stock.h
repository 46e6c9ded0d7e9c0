#pragma once
// The code-to-code table of "StockToStock.ini" in the settings folder: instruments paired under the
// section "code", "market.code=market.code" with the market word in hexadecimal, each side the
// other's partner. Read once, on the first lookup, and kept for the run.
#include "platform/base/win_types.h"

struct StockUserInfo;

// Whether the settings folder holds the file; without it no code has a partner to look for.
BOOL HasStockToStockFile();
// The partner of the instrument (a copy the table keeps), or null; the table is read while empty.
const StockUserInfo* FindPartnerStock(const StockUserInfo* stock);
void FreeStockToStock();
