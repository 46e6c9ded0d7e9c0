#pragma once
// One market of the keyboard order the main program hands the formula library's keyboard sprite: a
// market or market kind, its instruments from a first index for a count. Lives in memory only; the
// main program owns it and the instrument records, and frees both after the hand-over.
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

struct StockUserInfo;

struct UOStockPosition {
    int first = 0;
    int count = 0;
    // Not copied with the record.
    const char* name = nullptr;
    WORD market = 0;
    const std::vector<std::unique_ptr<StockUserInfo>>* stocks = nullptr;
};
