#include "lmr/account/kwemtor_holdings.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/stock/stock_lookup.h"

std::vector<StockUserInfo*> FindHeldStocks(const std::vector<std::string>& codes) {
    std::vector<StockUserInfo*> stocks;
    for (const std::string& code : codes)
        if (StockUserInfo* stock = FindStockByCode(code.c_str(), 0, SearchByCode, FALSE))
            stocks.push_back(stock);
    return stocks;
}

bool ApplyHoldingsToSelfBlock(const std::vector<StockUserInfo*>& stocks, bool add) {
    std::vector<CodeInfo> keys;
    for (const StockUserInfo* stock : stocks)
        keys.push_back(stock->code);
    if (add)
        return AppendBlockCodes(CPublicData::kSelfBlock, keys, true) == BlockAppendResult::Appended;
    return RemoveBlockFileCodes(CPublicData::kSelfBlock, keys);
}
