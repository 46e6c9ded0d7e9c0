/*
 * Clears field by field, because a memset over the whole polymorphic object would also wipe its
 * dispatch pointer.
 */
#include "common/stock/ext_stock_record.h"

#include <cstring>

ExtStockRecord::ExtStockRecord() {
    std::memset(&code, 0, sizeof code);
    std::memset(name, 0, sizeof name);
    std::memset(abbreviation, 0, sizeof abbreviation);
    prevClose = 0;
    avgVolume5 = 0;
}
