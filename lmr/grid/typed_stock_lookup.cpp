/*
 * Resolves typed text by up to three lookups in a fixed order, the first hit ending the search.
 */
#include "lmr/grid/typed_stock_lookup.h"

#include "common/stock/stock_lookup.h"

StockUserInfo* FindTypedStock(const CString& typed) {
    if (typed.IsEmpty())
        return nullptr;
    for (int by : {SearchByCode, SearchByAbbreviation, SearchByName})
        if (StockUserInfo* stock = FindStockByCode(typed, 0, by, FALSE))
            return stock;
    return nullptr;
}
