#pragma once
// The bar record of every local bar file and the bar-request body of the local data store. Both are
// stored or sent, so their layout is fixed.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
// One bar. Prices are integers in price units; a field of 2147483647 is missing.
struct StockDay {
    // YYYYMMDD for day-based periods, (year - 1990) * 100000000 + MMDDhhmm for minute-based ones;
    // unsigned, as minute stamps pass 2^31.
    DWORD date;
    LONG open;
    LONG high;
    LONG low;
    LONG close;
    // Thousands of the currency unit.
    LONG amount;
    // Hands for exchange stocks.
    DWORD volume;
    // The level value (futures settlement); a combined bar takes the last bar's.
    LONG settlement;
    // Bit 0x80: the mark and markValue belong together and survive bar combination.
    DWORD markWord;
    DWORD markValue;
};

// The bar-request body of the local data store.
struct BarRequestBody {
    // Units per bar.
    SHORT periodCount;
    WORD skip;
    BYTE reserved[4];
    WORD wanted;
    // 16 day, 48 five-minute, 192 one-minute.
    WORD periodUnit;
    CodeInfo code;
};
#pragma pack(pop)
static_assert(sizeof(StockDay) == 40);
static_assert(sizeof(BarRequestBody) == 20);
