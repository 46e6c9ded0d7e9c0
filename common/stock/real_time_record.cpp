#include "common/stock/real_time_record.h"

#include "common/stock/market_kind.h"

#include <cstring>

namespace {

constexpr int kStockRecordSize = 112;
constexpr int kIndexRecordSize = 80;
constexpr int kHongKongRecordSize = 108;
constexpr int kFuturesRecordSize = 96;
constexpr int kForexRecordSize = 24;

// Unit fields of the record: 32-bit words of which only the low 16 bits are meaningful.
constexpr size_t kIndexHandOffset = 76;
constexpr size_t kStockHandOffset = 104;
constexpr size_t kContractUnitOffset = 68;

// The word at offset, read little-endian and taken as a signed 16-bit value, as the quote feed
// fills only the low half.
int ReadShortField(const void* record, size_t offset) {
    LONG word = 0;
    std::memcpy(&word, static_cast<const BYTE*>(record) + offset, sizeof(word));
    return static_cast<SHORT>(word);
}

} // namespace

// An instrument without a record gives 0 whatever the extra, so a list walker that asks for its
// entry head as extra sees 0 and knows to skip the entry.
int GetRealTimeRecordSize(const CodeInfo* code, int extra) {
    if (code == nullptr)
        return 0;
    switch (code->market & 0xF000) {
    case 0x1000:
        return extra + (IsIndexMarket(code->market) ? kIndexRecordSize : kStockRecordSize);
    case 0x2000:
        return extra + kHongKongRecordSize;
    case 0x4000:
    case 0x5000:
        return extra + kFuturesRecordSize;
    case 0x8000:
        return extra + kForexRecordSize;
    default:
        return 0;
    }
}

int GetHandSize(const CodeInfo* code, const void* record) {
    if (code == nullptr || record == nullptr)
        return GetVolumeUnitOfCode(code, 0);
    int hand = 0;
    switch (code->market & 0xF000) {
    case 0x1000:
        if (GetMarketGroup(code->market) == 0x1100 && GetMarketKind(code->market) == 10)
            return 1;
        hand = ReadShortField(record, IsIndexMarket(code->market) ? kIndexHandOffset : kStockHandOffset);
        break;
    case 0x2000:
    case 0x8000:
        hand = 1;
        break;
    case 0x4000:
    case 0x5000:
        hand = ReadShortField(record, kContractUnitOffset);
        break;
    default:
        break;
    }
    return GetVolumeUnit(code->market, hand);
}

const BYTE* NextRealTimeRecord(const BYTE* entry, const CodeInfo* code, int* bodySize, int* total,
                               int givenBody) {
    if (code == nullptr)
        return entry;
    const int body = givenBody != 0 ? givenBody : GetRealTimeRecordSize(code, 0);
    if (bodySize != nullptr)
        *bodySize = body;
    if (body <= 0 || entry == nullptr)
        return entry;
    const int step = kQuoteEntryHeadSize + body;
    if (total != nullptr)
        *total += step;
    return entry + step;
}
