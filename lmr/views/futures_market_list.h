#pragma once
// The market list a report record carries for a market word of the futures, bank or index-futures
// groups: the report then shows every member market of that group.
#include "common/formula/stock_link_param.h"

// Clears the record's list of further market words and, for a group market, writes its members
// there; any other market lists only its own instruments.
void InitFuturesMarketList(StockLinkParam* record);
