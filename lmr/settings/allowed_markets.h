#pragma once
// The markets the login lets the user see, as 16-bit market words (each mapped to null). The login's
// worker fills a set of its own; the user-interface thread takes it over when the login's result
// comes back, so readers on that thread never see a half-filled set.
#include "platform/base/cmap.h"
#include "platform/base/win_types.h"

using MarketSet = CMap<WORD, WORD, void*, void*>;

// The value already stored for the market, else the market is added with the value given.
void* AddAllowedMarket(MarketSet& set, WORD market, void* value);
// Replaces the contents of target with those of source.
void CopyMarketSet(MarketSet& target, const MarketSet& source);
