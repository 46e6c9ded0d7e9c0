#pragma once
// "双K线对比": the instrument of the current chart page and one the user picks, shown as two
// K-lines on the arbitrage page in the period of the chart the command came from.
#include <vector>

struct StockUserInfo;

class CDoubleKLine {
public:
    CDoubleKLine() = default;
    virtual ~CDoubleKLine() = default;

    // An empty or missing list leaves the one held.
    void SetStockList(const std::vector<StockUserInfo*>* list);
    void Run();

    int period = 6;
    std::vector<StockUserInfo*> stockList;
    StockUserInfo* firstStock = nullptr;
    StockUserInfo* secondStock = nullptr;
};
