#include "lmr/views/futures_market_list.h"

#include "common/stock/bourse_registry.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr WORD kFuturesClass = 0x4000;
constexpr WORD kFinancialClass = 0x5000;
constexpr WORD kGroupMask = 0xFF00;
} // namespace

void InitFuturesMarketList(StockLinkParam* record) {
    std::fill(std::begin(record->extra), std::end(record->extra), 0);
    const WORD market = record->code.market;
    const WORD marketClass = market & 0xF000;
    if (marketClass != kFuturesClass && marketClass != kFinancialClass)
        return;
    CArray<int, int> words;
    CollectMarketWords(marketClass, words);
    int listed = 0;
    for (INT_PTR i = 0; i < words.GetSize() && listed < StockLinkParam::kExtraWords; ++i)
        if (marketClass == kFuturesClass || (words[i] & kGroupMask) == (market & kGroupMask))
            record->extra[listed++] = static_cast<WORD>(words[i]);
}
