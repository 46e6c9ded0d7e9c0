#pragma once
// The market-word tests the intraday trend panes share, and the trade date of an instrument's
// market: markets that trade into the night belong to the next business day.
#include "common/stock/market_words.h"
#include "platform/base/win_types.h"

struct StockUserInfo;

// Class 0x1000 with bourse bits and kind 0 or 14.
bool IsStockIndexMarket(WORD market);
bool IsOuterFuturesBourse(WORD market);
// Outer futures and foreign exchange keep no volume average, but the two outer futures bourses do.
bool HasNoVolumeAverage(WORD market);
bool IsNightTradeMarket(WORD market);
bool IsNightTradeMarketB(WORD market);
// The trend takes its base price from the quote's override for these markets, as for futures.
bool IsOverrideBaseMarket(WORD market);
// Whether the market's real-time quote record carries a base-price override and the previous close
// (at 40 and 92): the futures layouts do; a share's record holds its order book there and an
// index's ends before, so neither is read as a price for them.
bool QuoteCarriesBasePrices(WORD market);
bool IsSpecialGoldMarket(WORD market);

// Slots of one trading day of the market: one per trading minute and the opening point, a whole
// day of 1440 minutes without one; 241 when the kind is unknown.
int TrendPointsPerDay(WORD market);

// The descriptor's trade date (YYYYMMDD); for night-trading markets the next business day (a Friday
// gives the Monday). 0 without an instrument or a descriptor.
int GetMarketTradeDate(const StockUserInfo* stock);
// The minute stamp ((year - 1990) * 100000000 + MMDDhhmm) of a slot of today's trend in the market;
// FALSE for a slot the market's day does not have.
BOOL TodaySlotMinuteStamp(WORD market, int slot, long* stamp);
// date (YYYYMMDD) moved by days; 0 for a date that is not one.
int AddDaysToDate(int date, int days);
// A YYYYMMDD value that names a real calendar day.
bool IsValidTradeDate(LONG date);
