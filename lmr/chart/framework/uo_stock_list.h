#pragma once
// The stock list of a link record: a block, a market kind, several markets, or the list the
// record's extra market words name.
#include "platform/base/win_types.h"

#include <vector>

struct StockLinkParam;
struct StockUserInfo;

// Without a list only the first stock of a market kind is answered. A market whose code table has
// not arrived is requested (one 0x0F01) and gives no stocks.
StockUserInfo* FillUOStockList(const StockLinkParam* record, int* count, std::vector<StockUserInfo*>* list,
                               int* position);
