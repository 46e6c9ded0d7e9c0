#pragma once
// One tradable instrument: the main program's code, the service's symbol, and its prices.
#include <string>

struct InstrumentEntry {
    char Code[6] = {};    // not terminated when full
    char Symbol[10] = {}; // not terminated when full
    char Name[20] = {};
    double BuyPrice = 0;
    double SellPrice = 0;
    double StopLevel = 0;
    double Spread = 0;
    std::string Digits; // decimals of the prices; empty until the first price-list line

    std::string SymbolText() const;
    std::string NameText() const;
};
