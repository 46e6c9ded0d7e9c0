#include "lmr/grid/market_word.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"

#include <algorithm>
#include <iterator>

namespace {

const WORD kSettlementPricedKinds[] = {0x5300, 0x5400, 0x5500, 0x5700, 0x5810, 0x5820, 0x5830, 0x5840,
                                       0x5850, 0x5210, 0x5350, 0x5360, 0x5D80, 0x5D90, 0x5DA0, 0x5DB0,
                                       0x5DC0, 0x5DD0, 0x5DE0, 0x5E10, 0x5E20, 0x5900, 0x5380, 0x4400};

} // namespace

bool IsSettlementPricedMarket(WORD market) {
    const WORD kind = market & 0xFFF0;
    return std::find(std::begin(kSettlementPricedKinds), std::end(kSettlementPricedKinds), kind) !=
           std::end(kSettlementPricedKinds);
}

int GetTradeSessionInfo(const StockUserInfo* stock, SHORT* firstPeriodLength, SHORT* openMinute,
                        SHORT* secondPeriodMinute, CTime* openTime, CTime* secondPeriodTime) {
    if (stock == nullptr)
        return 0;
    const CUOBourseInfo* bourse = GetBourseInfo(stock->code.market);
    if (bourse == nullptr || bourse->tradeDate <= 0)
        return 0;
    const MarketKindEntry* kind = GetMarketTypeEntry(stock->code.market);
    if (kind == nullptr)
        return 0;
    const int open = kind->periods[0].open;
    const int secondStart = kind->periods[1].open;
    const int year = bourse->tradeDate / 10000, month = bourse->tradeDate % 10000 / 100,
              day = bourse->tradeDate % 100;
    // CTime carries a minute of 60 into the next hour.
    const CTime opened(year, month, day, open / 60, open % 60, 0);
    const CTime second(year, month, day, secondStart / 60, secondStart % 60 + 1, 0);
    *firstPeriodLength = static_cast<SHORT>(kind->periods[0].close - open + 1);
    *openMinute = static_cast<SHORT>(opened.GetHour() * 60 + opened.GetMinute());
    *secondPeriodMinute = static_cast<SHORT>(second.GetHour() * 60 + second.GetMinute());
    *openTime = opened;
    *secondPeriodTime = second;
    return 1;
}

CString FormatTradeMinute(int index, int firstPeriodLength, int secondPeriodMinute, int openMinute) {
    // The first period holds indexes 0 to length - 1; the next index is the second period's first
    // minute, as on the intraday minute axis.
    const int minute =
        index >= firstPeriodLength ? secondPeriodMinute + index - firstPeriodLength : openMinute + index;
    CString text;
    text.Format("%02d:%02d", minute / 60, minute % 60);
    return text;
}

CString FormatInstrumentMinute(const StockUserInfo* stock, int index, bool* known) {
    SHORT firstPeriod = 0;
    SHORT openMinute = 0;
    SHORT secondPeriod = 0;
    CTime openTime;
    CTime secondTime;
    const bool found =
        GetTradeSessionInfo(stock, &firstPeriod, &openMinute, &secondPeriod, &openTime, &secondTime) != 0;
    if (known != nullptr)
        *known = found;
    return FormatTradeMinute(index, firstPeriod, secondPeriod, openMinute);
}
