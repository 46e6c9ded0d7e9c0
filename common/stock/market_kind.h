#pragma once
// Per-kind queries over the market descriptors: the kind entry of a market word (its low four bits
// index the descriptor's kinds), price decimals and units, trading periods, record ranges, and the
// volume unit rules. Missing descriptors and kinds give fixed fallbacks, never an error.
#include "common/stock/bourse_info.h"
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

// The kind entry of the market word; kind indexes outside the descriptor's kinds select kind 0.
MarketKindEntry* GetMarketTypeEntry(WORD market);
int GetMarketKindIndex(WORD market);
// Decimal places of prices; 2 without an entry or for a negative value.
int GetPriceDecimals(const StockUserInfo* stock);
int GetPriceDecimals(const CodeInfo* code);
// Divisor of the integer prices; 1 without an entry or when the entry holds 0.
int GetPriceUnit(WORD market);
int GetPriceUnit(const CodeInfo* code);
// Points of the intraday trend: one per trading minute plus the opening point; 0 without an entry.
int GetTrendPointCount(WORD market);
int GetKindElapsedMinutes(WORD market);
// The kind's 11 trading periods, with their count in *count when count is given; null without an entry.
const TradingPeriod* GetTradingPeriods(WORD market, int* count);
// Records of the kind; beyond the named kinds the whole market. 0 without a descriptor.
int GetKindStockCount(WORD market);
// Position of the kind's first record; 0 without a descriptor.
int GetKindFirstPosition(WORD market);

// Volume per lot: hand when positive, else 1 for futures, foreign futures, foreign exchange, class
// 0x1000 kind 3 and index markets, else 100. Never 0.
int GetVolumeUnit(WORD market, int hand);
int GetVolumeUnitOfCode(const CodeInfo* code, int hand);

// Menu command of a class's report page and of its first kind; -1 for other classes.
int GetReportPageIdOfMarket(WORD market);
int GetKindBaseCommandId(WORD market);
