#pragma once
// Test support of the block analysis: the records of block groups as the program lends them (its
// instruments, its blocks over them, and per instrument the item results and the weight), made and
// owned by the test.
#include "common/formula/block_calc_set.h"
#include "common/stock/stock_user_info.h"

#include <cstring>
#include <memory>
#include <vector>

namespace block_testing {

class BlockGroupRecords {
protected:
    StockUserInfo* Stock(WORD market, const char* code) {
        stocks.push_back(std::make_unique<StockUserInfo>());
        stocks.back()->code.market = market;
        std::memcpy(stocks.back()->code.code, code, 6);
        return stocks.back().get();
    }
    BlockInfo* AddBlock(BlockTypeInfo& group, const char* name, const std::vector<StockUserInfo*>& members) {
        blocks.push_back(std::make_unique<BlockInfo>());
        blocks.back()->name = name;
        for (StockUserInfo* s : members)
            blocks.back()->stocks.Add(s);
        group.blocks.Add(blocks.back().get());
        return blocks.back().get();
    }
    // The program's result of a group stock: its item values and its weight.
    void AddResult(BlockTypeInfo& group, StockUserInfo* stock, std::vector<double> values, double weight) {
        group.stocks.Add(stock);
        results.push_back(std::make_unique<BlockCalcRet>());
        results.back()->values = std::move(values);
        group.results.Add(results.back().get());
        weights.push_back(std::make_unique<BlockOtherData>());
        weights.back()->last = weight;
        group.others.Add(weights.back().get());
    }

    std::vector<std::unique_ptr<StockUserInfo>> stocks;
    std::vector<std::unique_ptr<BlockInfo>> blocks;
    std::vector<std::unique_ptr<BlockCalcRet>> results;
    std::vector<std::unique_ptr<BlockOtherData>> weights;
};

} // namespace block_testing
