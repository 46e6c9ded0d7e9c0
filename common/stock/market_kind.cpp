/*
 * Answers per-kind questions by finding a market word's descriptor and the entry its low bits
 * index, and maps market classes to menu commands from a fixed table. The price, trend,
 * elapsed-time and period queries go through GetMarketTypeEntry and share its fallback to kind 0.
 * The two range queries read the descriptor themselves, because an entry without a name sends them
 * to the last kind. Nothing here changes a descriptor, though GetMarketTypeEntry hands out a
 * writable pointer into it.
 */
#include "common/stock/market_kind.h"

#include "common/stock/bourse_registry.h"

namespace {
constexpr int kDefaultDecimals = 2;

// Kind index k of a descriptor, with indexes outside its kinds taken as kind 0.
int KindSlot(const CUOBourseInfo& bourse, WORD market) {
    const int k = GetMarketKind(market);
    return k < bourse.kindCount ? k : 0;
}

const MarketKindEntry* LastKind(const CUOBourseInfo& bourse) {
    return bourse.kindCount > 0 ? &bourse.kinds[bourse.kindCount - 1] : nullptr;
}

struct ClassCommands {
    WORD marketClass;
    int reportPage;
    int firstKind;
};
constexpr ClassCommands kClassCommands[] = {
    {0x1000, 26737, 26747}, {0x2000, 26757, 26767}, {0x8000, 26997, 27007},
    {0x5000, 26777, 26787}, {0x4000, 26576, 26586},
};

const ClassCommands* CommandsOfClass(WORD market) {
    for (const ClassCommands& entry : kClassCommands) {
        if (IsSameClass(market, entry.marketClass))
            return &entry;
    }
    return nullptr;
}
} // namespace

// A descriptor without kinds still yields its entry 0, so null means only that the descriptor is
// missing.
MarketKindEntry* GetMarketTypeEntry(WORD market) {
    CUOBourseInfo* bourse = GetBourseInfo(market);
    return bourse != nullptr ? &bourse->kinds[KindSlot(*bourse, market)] : nullptr;
}

int GetMarketKindIndex(WORD market) {
    return GetMarketKind(market);
}

int GetPriceDecimals(const CodeInfo* code) {
    if (code == nullptr)
        return kDefaultDecimals;
    const MarketKindEntry* entry = GetMarketTypeEntry(code->market);
    // 0 is a valid number of decimals and is passed on; only negative values take the default.
    return entry != nullptr && entry->priceDecimals >= 0 ? entry->priceDecimals : kDefaultDecimals;
}

int GetPriceDecimals(const StockUserInfo* stock) {
    return GetPriceDecimals(stock != nullptr ? &stock->code : nullptr);
}

// The fallback to 1 lets callers divide by the result without a test for zero.
int GetPriceUnit(WORD market) {
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    return entry != nullptr && entry->priceUnit != 0 ? entry->priceUnit : 1;
}

int GetPriceUnit(const CodeInfo* code) {
    return code != nullptr ? GetPriceUnit(code->market) : 1;
}

int GetTrendPointCount(WORD market) {
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    // A day of 240 trading minutes has 241 points, indexes 0 to 240.
    return entry != nullptr ? entry->totalMinutes + 1 : 0;
}

int GetKindElapsedMinutes(WORD market) {
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    return entry != nullptr ? entry->elapsedMinutes : 0;
}

// The pointer leads into the descriptor and is good only as long as that lives. The count is that
// of the slots, used or not: an unused one has a negative open. Without an entry *count is left
// untouched.
const TradingPeriod* GetTradingPeriods(WORD market, int* count) {
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    if (entry == nullptr)
        return nullptr;
    if (count != nullptr)
        *count = kTradingPeriodCount;
    return entry->periods;
}

int GetKindStockCount(WORD market) {
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    if (bourse == nullptr)
        return 0;
    const MarketKindEntry* last = LastKind(*bourse);
    // A market without kinds has no records to count.
    if (last == nullptr)
        return 0;
    const int k = GetMarketKind(market);
    // The name is tested before the range, and k is not clamped here. An unused entry past
    // kindCount therefore gives the last kind's count, and only a named one reaches the
    // whole-market sum below.
    if (bourse->kinds[k].name[0] == '\0')
        return last->stockCount;
    // End of the last kind minus start of the first: a last kind at 11 with 1 record and a first
    // kind at 0 give 12.
    if (k >= bourse->kindCount)
        return last->firstPosition + last->stockCount - bourse->kinds[0].firstPosition;
    return bourse->kinds[k].stockCount;
}

int GetKindFirstPosition(WORD market) {
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    if (bourse == nullptr)
        return 0;
    // Unlike the count above, an index past kindCount becomes kind 0 before the name is looked at.
    const MarketKindEntry& kind = bourse->kinds[KindSlot(*bourse, market)];
    if (const MarketKindEntry* last = LastKind(*bourse); last != nullptr && kind.name[0] == '\0')
        return last->firstPosition;
    return kind.firstPosition;
}

int GetVolumeUnit(WORD market, int hand) {
    if (hand > 0)
        return hand;
    switch (market & 0xF000) {
    case 0x4000:
    case 0x5000:
    case 0x8000:
        return 1;
    case 0x1000:
        if (GetMarketKind(market) == 3)
            return 1;
        break;
    default:
        break;
    }
    return IsIndexMarket(market) ? 1 : 100;
}

int GetVolumeUnitOfCode(const CodeInfo* code, int hand) {
    if (code == nullptr)
        return 1;
    // These markets ignore hand altogether: 0x110A with hand 30 gives 1, while 0x1101 with hand 30
    // gives 30. The test has to come before GetVolumeUnit, which would return a positive hand at
    // once.
    if ((GetMarketGroup(code->market) == 0x1100 && GetMarketKind(code->market) == 10) ||
        IsSameClass(code->market, 0x2000))
        return 1;
    return GetVolumeUnit(code->market, hand);
}

int GetReportPageIdOfMarket(WORD market) {
    const ClassCommands* commands = CommandsOfClass(market);
    return commands != nullptr ? commands->reportPage : -1;
}

int GetKindBaseCommandId(WORD market) {
    const ClassCommands* commands = CommandsOfClass(market);
    return commands != nullptr ? commands->firstKind : -1;
}
