#pragma once
// The instruments the program trades: loaded once from [CodeList], priced by the service's price
// list and by the main program's price records, and looked up by code or symbol.
#include <string>

#include "rorovozi/trading_context.h"

void LoadInstrumentList(TradingContext& context);
// One [CodeList] entry from its key and value.
InstrumentEntry ParseInstrumentEntry(const std::string& key, const std::string& value);
// Command 1129: the reply text of the price list.
void ApplyPriceList(TradingContext& context, const std::string& reply);

InstrumentEntry* FindInstrumentByCode(const std::string& code);
InstrumentEntry* FindInstrumentBySymbol(const std::string& symbol);
// Rewrites the four aliases; true for them and for a symbol the list holds (letter case ignored).
bool NormalizeSymbol(std::string& symbol);
