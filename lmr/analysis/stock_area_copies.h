#pragma once
// A range list handed back by a window that may have been given this very list: its areas are
// copied out before the list it replaces is freed.
#include "common/formula/stock_area.h"
#include "platform/base/carray.h"

#include <vector>

// The areas the list holds, skipping empty entries.
inline std::vector<StockArea> CopyStockAreas(const CArray<StockArea*, StockArea*>& given) {
    std::vector<StockArea> copies;
    for (INT_PTR i = 0; i < given.GetSize(); ++i)
        if (given[i] != nullptr)
            copies.push_back(*given[i]);
    return copies;
}
