#include "lmr/views/futures_market_list.h"

#include "lmr/tables/market_group_lists.h"

#include <algorithm>
#include <iterator>

void InitFuturesMarketList(StockLinkParam* record) {
    std::fill(std::begin(record->extra), std::end(record->extra), 0);
    FillMarketGroupList(record);
}
