#pragma once
// Records of the local data store and the host program that the data source receives or passes on
// unchanged in its host requests. They keep the store's byte layout.
#include "common/stock/code_info.h"
#include "common/stock/data_head.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
// One bar. Prices are integers in price units; a field of 2147483647 is missing.
struct StockDay {
    // YYYYMMDD for day-based periods, (year - 1990) * 100000000 + MMDDhhmm for minute-based ones.
    DWORD date;
    LONG open;
    LONG high;
    LONG low;
    LONG close;
    LONG amount;
    DWORD volume;
    // Settlement price of futures; 0 or less when there is none.
    LONG settlement;
    DWORD markWord;
    DWORD markValue;
};

// The instrument a data source evaluates: a request head followed by the instrument's key. Only the
// trailing key is read.
struct DataSourceRequest {
    AskDataHead head;
    CodeInfo code;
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

// One ex-rights event as the host keeps it.
struct ChuQuanData {
    BYTE kind;
    LONG date;
    float ratio;
    float offset;
    float bonus;
    float rightsRatio;
    float rightsPrice;
    float dividend;
};

// The latest finance figures of an instrument: a word that is 1 when the record holds data, then 39
// figures numbered -1 to 37.
struct FinanceRecord {
    LONG hasData;
    float figures[39];
};
#pragma pack(pop)
static_assert(sizeof(StockDay) == 40);
static_assert(sizeof(DataSourceRequest) == 28);
static_assert(sizeof(BarRequestBody) == 20);
static_assert(sizeof(ChuQuanData) == 29);
static_assert(sizeof(FinanceRecord) == 160);

// The host's latest figures of one instrument, answered to the quote request and valid until the
// next one. In memory only.
struct RealtimeQuoteRecord {
    struct Level {
        // Price units.
        LONG price;
        // Shares.
        DWORD volume;
    };
    CodeInfo code;
    // Prices in price units.
    LONG prevClose;
    LONG open;
    LONG high;
    LONG low;
    LONG last;
    // Shares.
    DWORD totalVolume;
    float amount;
    Level bids[5];
    Level asks[5];
    // Shares per hand.
    LONG volumeUnit;
    // Shares; the base of the volume ratio.
    DWORD referenceVolume;
    // Minute of the trading day of the last trade.
    SHORT lastTradeMinute;
    DWORD currentVolume;
    DWORD activeBuyVolume;
    DWORD activeSellVolume;
    // Hands.
    double circulatingCapital;
    double earningsPerShare;
    // Trading minutes of the day plus one.
    LONG minutePointsPerDay;
};

// The argument of the bar request: in memory only, so native pointers.
struct BarRequestArgument {
    const BarRequestBody* body;
    const DataSourceRequest* request;
};

// The host's answer to the bar request; the bars stay the host's.
struct BarListAnswer {
    StockDay* bars;
    LONG count;
};

// Quote figure index (3 to 39, or its second number 10048 to 10124) of the record; LowestValue for
// any other number. extra is not read.
double GetQuoteFigure(const RealtimeQuoteRecord* record, int index, int priceUnit, int extra);
// Figure n (-1 to 37) of the record; LowestValue for any other n.
double GetFinanceFigureByNumber(const FinanceRecord* record, int n);
// Figures 1 to 9 under the ids 11151 to 11159 and 10 to 37 under 11172 to 11199; LowestValue otherwise.
double GetQuoteFieldValue(const FinanceRecord* record, int fieldId);
