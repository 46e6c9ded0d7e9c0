/*
 * Adds to and copies market sets; adding keeps the first value stored, while copying discards what
 * the target held.
 */
#include "lmr/settings/allowed_markets.h"

void* AddAllowedMarket(MarketSet& set, WORD market, void* value) {
    void* existing = nullptr;
    // Presence decides, not the value: a market stored with null counts as existing and null is
    // returned.
    if (set.Lookup(market, existing))
        return existing;
    set.SetAt(market, value);
    return value;
}

void CopyMarketSet(MarketSet& target, const MarketSet& source) {
    // Without this, RemoveAll would empty the source as well.
    if (&target == &source)
        return;
    target.RemoveAll();
    POSITION position = source.GetStartPosition();
    while (position != nullptr) {
        WORD market = 0;
        void* value = nullptr;
        source.GetNextAssoc(position, market, value);
        target.SetAt(market, value);
    }
}
