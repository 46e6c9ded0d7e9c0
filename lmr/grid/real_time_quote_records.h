#pragma once
// The real-time quote entries of answers and pushes: a 32-byte head, then a body whose layout
// follows the instrument's market class. Body sizes and the walk over a packed list are the code
// table's (GetRealTimeRecordSize, NextRealTimeRecord); the layouts are read here.
#include "lmr/chart/framework/busy_count.h"

#include "common/stock/code_info.h"
#include "common/stock/real_time_record.h"
#include "lmr/frame/login_answer_options.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
// The entry's trade tallies: what happened since the last entry of the instrument.
struct TradeTally {
    WORD minuteIndex;
    WORD reserved;
    DWORD lastVolume;
    DWORD outsideVolume;
    DWORD insideVolume;
    LONG previousClose;
    // Hong Kong: price-earnings ratio x 100.
    LONG extraValue;
};

struct RealTimeEntryHead {
    CodeInfo code;
    TradeTally tally;
};

// Open, high, low and latest sit at these offsets in every body.
struct QuotePriceHead {
    LONG open;
    LONG high;
    LONG low;
    LONG latest;
};

struct QuoteLevel {
    LONG price;
    DWORD volume;
};

struct StockQuoteRecord {
    QuotePriceHead prices;
    DWORD totalVolume;
    float amount;
    QuoteLevel bids[5];
    QuoteLevel asks[5];
    LONG hand;
    LONG reserved;
};

struct IndexQuoteRecord {
    QuotePriceHead prices;
    DWORD totalVolume;
    // Hundreds of currency units.
    float amount;
    SHORT risingCount;
    SHORT fallingCount;
    // Taken when issueCount is 0.
    SHORT issueCountOld;
    SHORT reserved1;
    DWORD totalBidVolume;
    DWORD totalAskVolume;
    LONG reserved2[4];
    SHORT reserved3;
    SHORT issueCount;
    LONG reserved4[4];
    LONG hand;
};

struct HKQuoteRecord {
    QuotePriceHead prices;
    DWORD totalVolume;
    float amount;
    LONG bidPrice;
    LONG askPrice;
    LONG reserved1;
    DWORD bidVolumes[5];
    DWORD askVolumes[5];
    LONG reserved2[7];
    LONG hand;
};

struct FuturesQuoteRecord {
    QuotePriceHead prices;
    DWORD totalVolume;
    DWORD openInterest;
    LONG bidPrice;
    DWORD bidVolume;
    LONG askPrice;
    DWORD askVolume;
    LONG previousSettlement;
    LONG settlement;
    LONG reserved1[5];
    // Volume divisor; 0 counts as 1.
    LONG hand;
    DWORD previousOpenInterest;
    LONG timeValue;
    LONG reserved2[2];
    LONG averagePrice;
    LONG previousClose;
};

struct ForexQuoteRecord {
    QuotePriceHead prices;
    LONG bidRate;
    LONG askRate;
};
#pragma pack(pop)

static_assert(sizeof(TradeTally) == 24);
static_assert(sizeof(RealTimeEntryHead) == kQuoteEntryHeadSize);
static_assert(sizeof(StockQuoteRecord) == 112);
static_assert(sizeof(IndexQuoteRecord) == 80);
static_assert(sizeof(HKQuoteRecord) == 108);
static_assert(sizeof(FuturesQuoteRecord) == 96);
static_assert(sizeof(ForexQuoteRecord) == 24);

// Issues of an index that did not move: never negative.
int UnchangedIssueCount(const IndexQuoteRecord& record);

// Sets *previousClose from the entry when the connection's option word asks for it (bit 0x4000)
// and the entry gives one; 1 when it did.
int ApplyRecordPreviousClose(const RealTimeEntryHead* entry, LONG* previousClose, WORD options);
