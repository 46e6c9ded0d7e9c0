#pragma once
// The two pickers as the rest of the program calls them through its hooks: an instrument's code, and
// a market of the stock-type families.
#include "platform/base/win_types.h"

class CWnd;
struct StockLinkParam;

// Runs the instrument picker for a code; true on OK with a code that names an instrument, which is
// then in the record's code. The rest of the record is left as it is.
bool PickInstrumentCode(CWnd* owner, StockLinkParam* picked);
// Runs the market-family picker; true on OK with a choice, whose market word is then in market.
bool PickStockType(CWnd* owner, WORD* market);
