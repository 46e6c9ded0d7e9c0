#pragma once
// The order-book snapshots of one instrument's day as the snapshot answers send them: the stock
// record with five levels a side, the Hong Kong record with the best prices and five volumes a side,
// and the futures record with one level and the open interest.
#include "platform/base/win_types.h"

#include <vector>

constexpr WORD kStockSnapshotAnswerType = 0x0602;
constexpr WORD kHongKongSnapshotAnswerType = 0x0607;
constexpr WORD kFuturesSnapshotAnswerType = 0x0608;

#pragma pack(push, 1)
struct SnapshotLevel {
    LONG price;
    DWORD volume;
};

struct SnapshotRecord {
    // Minute index of the trading day.
    WORD minute;
    // Base units per hand; 0 means 100.
    WORD hand;
    // Day total up to the snapshot.
    DWORD totalVolume;
    LONG price;
    // The reference of every price of the record.
    LONG previousClose;
    SnapshotLevel bids[5];
    SnapshotLevel asks[5];
};

struct HkSnapshotRecord {
    WORD minute;
    WORD hand;
    DWORD totalVolume;
    LONG price;
    LONG unused12;
    LONG bidPrice;
    LONG askPrice;
    DWORD bidVolumes[5];
    DWORD askVolumes[5];
    LONG unused64[5];
};

struct FuturesSnapshotRecord {
    WORD minute;
    DWORD totalVolume;
    LONG price;
    LONG unused10[2];
    LONG openInterest;
    LONG bidPrice;
    DWORD bidVolume;
    LONG askPrice;
    DWORD askVolume;
    LONG referenceInterest;
    LONG further[4];
};
#pragma pack(pop)
static_assert(sizeof(SnapshotRecord) == 96);
static_assert(sizeof(HkSnapshotRecord) == 84);
static_assert(sizeof(FuturesSnapshotRecord) == 58);

// The records of a snapshot answer, from offset 28 after the day (offset 20, YYYYMMDD, 0 when not
// given) and the count (offset 24): 32 bits for stocks (0x0602), 16 bits for Hong Kong (0x0607) and
// futures (0x0608). False, with the outputs untouched, for another type or a packet too short for
// its head or for the records it counts.
bool ReadStockSnapshotAnswer(const BYTE* packet, int length, std::vector<SnapshotRecord>& records, DWORD& day);
bool ReadHkSnapshotAnswer(const BYTE* packet, int length, std::vector<HkSnapshotRecord>& records, DWORD& day);
bool ReadFuturesSnapshotAnswer(const BYTE* packet, int length, std::vector<FuturesSnapshotRecord>& records);

// The Hong Kong order-book step at a price, in price units, rounded to the nearest unit.
LONG GetHongKongPriceStep(LONG price, WORD market, int priceUnit);

// A Hong Kong snapshot as a five-level one: ask k = ask 1 + (k − 1) steps of the ask 1 price, bid k
// = bid 1 − (k − 1) steps of the bid 1 price; the previous close is the instrument's.
SnapshotRecord HkSnapshotToSnapshot(const HkSnapshotRecord& record, WORD market, int priceUnit, LONG previousClose);
