#pragma once
// The market list a report record carries for a market word of the futures, bank or index-futures
// groups: the report then shows every market of that group.
#include "common/formula/stock_link_param.h"

// Futures: every registered futures market; a bank or index-futures market word (class 0x5000):
// the registered markets of its group (market & 0xFF00). Any other market word clears the list.
void InitFuturesMarketList(StockLinkParam* record);
