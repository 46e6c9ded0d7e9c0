#pragma once
// Whether two instrument records agree in what the right-hand panels show of them: the code, the
// names, the previous close and the five-day average volume. A panel handed a record that agrees
// with its own keeps what it shows instead of asking again.
#include "common/stock/stock_user_info.h"

bool SameStockRecord(const StockUserInfo& a, const StockUserInfo& b);
