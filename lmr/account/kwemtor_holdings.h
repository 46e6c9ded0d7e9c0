#pragma once
// The instruments held in the trading account, as the trading container names them by code: added
// to the user's own block "自选商品" or taken out of it.
#include <string>
#include <vector>

struct StockUserInfo;

// The instruments the code tables know, in the order named; unknown codes are left out.
std::vector<StockUserInfo*> FindHeldStocks(const std::vector<std::string>& codes);
// Adds the instruments to the block (creating it when missing) or takes them out; false when the
// block could not be written.
bool ApplyHoldingsToSelfBlock(const std::vector<StockUserInfo*>& stocks, bool add);
