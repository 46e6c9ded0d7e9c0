#pragma once
// Building keys and records with exact bytes, for the tests of this folder and the ones above it.
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

// A key of the given market whose code field holds exactly these 6 bytes (NULs included).
inline CodeInfo MakeCode(WORD market, std::string_view sixBytes) {
    CodeInfo code{};
    code.market = market;
    std::memcpy(code.code, sixBytes.data(), std::min(sixBytes.size(), sizeof(code.code)));
    return code;
}

// A record with the given key and name bytes and non-zero values in every other field.
inline StockUserInfo MakeStock(WORD market, std::string_view code, std::string_view name) {
    StockUserInfo stock;
    stock.code = MakeCode(market, code);
    std::memcpy(stock.name, name.data(), std::min(name.size(), sizeof(stock.name)));
    std::memcpy(stock.abbreviation, "PAYH\0\0\0\0PAYX", 12);
    stock.prevClose = -1250;
    stock.avgVolume5 = 0xFEDCBA98;
    return stock;
}

// For tests of the default record: each starts with no hook and the fresh default record, whatever
// an earlier test in the same process installed.
class FreshDefaultStockTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDefaultStockUserInfo(); }
    void TearDown() override { ResetDefaultStockUserInfo(); }
};
