#pragma once
// Masks and tests over a market word (bits 12-15 class, 8-11 bourse, 0-3 kind) and the intraday
// minute arithmetic of the detail and side grids. IsIndexMarket is the code table's.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_time.h"

struct StockUserInfo;

// Each is a 16-bit signed value: the class 0x8000 reads as -32768.
SHORT MarketClassOf(WORD market);
SHORT MarketKindOf(WORD market);
SHORT MarketGroupOf(WORD market);
SHORT MarketBourseOf(WORD market);
SHORT MarketSubKindOf(WORD market);
// Futures and commodity kinds whose quotes settle on a settlement price.
bool IsSettlementPricedMarket(WORD market);

// The instrument's trading day: the first period's length in minutes, the open minute and the
// minute after the second period's start, and both as times of the trading date. 0, with nothing
// written, without the instrument, its market descriptor, a trading date or its kind entry.
int GetTradeSessionInfo(const StockUserInfo* stock, SHORT* firstPeriodLength, SHORT* openMinute,
                        SHORT* secondPeriodMinute, CTime* openTime, CTime* secondPeriodTime);
// "hh:mm" of a minute index of the trading day.
CString FormatTradeMinute(int index, int firstPeriodLength, int secondPeriodMinute, int openMinute);
