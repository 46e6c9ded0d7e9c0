#pragma once
// The trade positions of the floating profit-and-loss calculator: each instrument's buy and sell
// entries and reductions, the averages and quantities they leave, the realised result after a
// per-mille tax on both legs, the floating result of the open quantity at a quoted price, and the
// capital the positions leave free. A position is one instrument of one market: two markets'
// instruments of the same code text are kept apart.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

#include <vector>

struct tagPrice {
    float price = 0;
    int quantity = 0;
};

struct tagYkInfo {
    CodeInfo code{};
    CString codeText;
    CString name;
    std::vector<tagPrice> buys;
    std::vector<tagPrice> buyReductions;
    std::vector<tagPrice> sells;
    std::vector<tagPrice> sellReductions;
    float buyAverage = 0;
    int buyQuantity = 0;
    float sellAverage = 0;
    int sellQuantity = 0;
    float profit = 0;
    float floating = 0;
    // "%d/%d/%d" of the local date of the first buy.
    CString date;
};

// The position of the instrument: the same code text in the same market; -1 for none.
int FindTradeByCode(const std::vector<tagYkInfo>& positions, const CString& codeText, WORD market);
// Quantity and average of one side from its entries less its reductions, summed in 32-bit floats.
void RecomputeSide(tagYkInfo& position, bool buySide);
// (sell − buy average) × sold − the tax of the rate (per mille) on both legs of the sold quantity.
float ProfitOrLoss(const tagYkInfo& position, float rate);
// The total capital less what the positions hold and the tax on both their legs.
double RemainingCapital(double total, const std::vector<tagYkInfo>& positions, float rate);
// The floating result of every position of the instrument at the price (thousandths); answers the
// indexes of the positions it changed.
std::vector<int> ApplyQuotePrice(std::vector<tagYkInfo>& positions, const CodeInfo& code, LONG price);
