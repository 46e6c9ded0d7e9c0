#pragma once
// The stock tables' extended record: an instrument record whose fields all start at zero.
#include "common/stock/stock_user_info.h"

struct ExtStockRecord : StockUserInfo {
    // Every field zero; the record stays a working object (only fields are cleared, never its
    // dispatch table).
    ExtStockRecord();
};
