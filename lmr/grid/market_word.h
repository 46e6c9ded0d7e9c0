#pragma once
// The intraday minute arithmetic of the detail and side grids and the settlement-priced kinds. The
// masks of a market word are the code table's (market_words.h), as is IsIndexMarket.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_time.h"

struct StockUserInfo;

// Futures and commodity kinds whose quotes settle on a settlement price.
bool IsSettlementPricedMarket(WORD market);

// The instrument's trading day: the first period's length in minutes, the open minute and the
// minute after the second period's start, and both as times of the trading date. 0, with nothing
// written, without the instrument, its market descriptor, a trading date or its kind entry.
int GetTradeSessionInfo(const StockUserInfo* stock, SHORT* firstPeriodLength, SHORT* openMinute,
                        SHORT* secondPeriodMinute, CTime* openTime, CTime* secondPeriodTime);
// "hh:mm" of a minute index of the trading day.
CString FormatTradeMinute(int index, int firstPeriodLength, int secondPeriodMinute, int openMinute);
// The same of the instrument's own trading day. Without the day the index counts minutes from
// midnight, and *known, when asked for, is false.
CString FormatInstrumentMinute(const StockUserInfo* stock, int index, bool* known = nullptr);
