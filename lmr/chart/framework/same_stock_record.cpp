/*
 * Compares the code and both names byte for byte over their full size, so bytes after a terminator
 * count too.
 */
#include "lmr/chart/framework/same_stock_record.h"

#include <cstring>

bool SameStockRecord(const StockUserInfo& a, const StockUserInfo& b) {
    return std::memcmp(&a.code, &b.code, sizeof a.code) == 0 &&
           std::memcmp(a.name, b.name, sizeof a.name) == 0 &&
           std::memcmp(a.abbreviation, b.abbreviation, sizeof a.abbreviation) == 0 &&
           a.prevClose == b.prevClose && a.avgVolume5 == b.avgVolume5;
}
