#pragma once
// The instruments chosen in the instrument selection dialog, one entry each, for the tools that
// work on a chosen set (the data merger reads it). The list does not own the records.
#include "common/stock/stock_user_info.h"

#include <vector>

std::vector<StockUserInfo*>& SelectedInstrumentList();
