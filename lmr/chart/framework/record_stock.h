#pragma once
// The instrument a link record names: in the record's market, else in the first market that knows
// its code, as the page opening the record shows it.
#include "common/stock/stock_user_info.h"

struct StockLinkParam;

// Null when no market knows the code.
StockUserInfo* FindRecordStock(const StockLinkParam& record);
