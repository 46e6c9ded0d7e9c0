#include "lmr/grid/snapshot_records.h"

#include "common/config/period_info.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kSnapshotDayOffset = 20;
constexpr int kSnapshotCountOffset = 24;
constexpr int kSnapshotRecordsOffset = 28;

// The answer's type, day and count, checked against the bytes its records need.
template <typename Count>
bool ReadSnapshotHead(const BYTE* packet, int length, WORD type, size_t recordSize, DWORD& day, size_t& count) {
    if (packet == nullptr || length < kSnapshotRecordsOffset)
        return false;
    WORD answerType = 0;
    std::memcpy(&answerType, packet, sizeof(answerType));
    if (answerType != type)
        return false;
    Count counted = 0;
    std::memcpy(&counted, packet + kSnapshotCountOffset, sizeof(counted));
    if (counted < 0 || static_cast<unsigned long long>(counted) >
                           static_cast<unsigned long long>(length - kSnapshotRecordsOffset) / recordSize)
        return false;
    std::memcpy(&day, packet + kSnapshotDayOffset, sizeof(day));
    count = static_cast<size_t>(counted);
    return true;
}

template <typename Count, typename Record>
bool ReadSnapshotRecords(const BYTE* packet, int length, WORD type, std::vector<Record>& records, DWORD& day) {
    DWORD answerDay = 0;
    size_t count = 0;
    if (!ReadSnapshotHead<Count>(packet, length, type, sizeof(Record), answerDay, count))
        return false;
    records.resize(count);
    if (count > 0)
        std::memcpy(records.data(), packet + kSnapshotRecordsOffset, count * sizeof(Record));
    day = answerDay;
    return true;
}

} // namespace

bool ReadStockSnapshotAnswer(const BYTE* packet, int length, std::vector<SnapshotRecord>& records, DWORD& day) {
    return ReadSnapshotRecords<LONG>(packet, length, kStockSnapshotAnswerType, records, day);
}

bool ReadHkSnapshotAnswer(const BYTE* packet, int length, std::vector<HkSnapshotRecord>& records, DWORD& day) {
    return ReadSnapshotRecords<WORD>(packet, length, kHongKongSnapshotAnswerType, records, day);
}

bool ReadFuturesSnapshotAnswer(const BYTE* packet, int length, std::vector<FuturesSnapshotRecord>& records) {
    DWORD day = 0;
    return ReadSnapshotRecords<WORD>(packet, length, kFuturesSnapshotAnswerType, records, day);
}

// The step table gives floats such as 0.05, which times 1000 is 49.99...: rounding, not truncation,
// keeps the levels on the exchange's ticks.
LONG GetHongKongPriceStep(LONG price, WORD market, int priceUnit) {
    const int unit = priceUnit > 0 ? priceUnit : 1;
    const float step = GetPriceStep(static_cast<float>(price) / static_cast<float>(unit), market);
    return static_cast<LONG>(std::lround(static_cast<double>(step) * unit));
}

SnapshotRecord HkSnapshotToSnapshot(const HkSnapshotRecord& record, WORD market, int priceUnit, LONG previousClose) {
    SnapshotRecord snapshot{};
    snapshot.minute = record.minute;
    snapshot.hand = record.hand;
    snapshot.totalVolume = record.totalVolume;
    snapshot.price = record.price;
    snapshot.previousClose = previousClose;
    const LONG askStep = GetHongKongPriceStep(record.askPrice, market, priceUnit);
    const LONG bidStep = GetHongKongPriceStep(record.bidPrice, market, priceUnit);
    for (int k = 0; k < 5; ++k) {
        snapshot.asks[k] = {record.askPrice + k * askStep, record.askVolumes[k]};
        snapshot.bids[k] = {record.bidPrice - k * bidStep, record.bidVolumes[k]};
    }
    return snapshot;
}
