/*
 * Reads day-snapshot answers into record vectors and turns Hong Kong records into the five-level
 * form. The three readers share one template and differ in record type, answer type and count
 * width. The converter derives the missing levels from the best prices through the price step.
 */
#include "lmr/grid/snapshot_records.h"

#include "common/config/period_info.h"
#include "lmr/grid/counted_answer_records.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kSnapshotDayOffset = 20;
constexpr int kSnapshotCountOffset = 24;
constexpr int kSnapshotRecordsOffset = 28;

// The answer of that type: its records, counted and listed after its day, and the day.
template <typename Count, typename Record>
bool ReadSnapshotRecords(const BYTE* packet, int length, WORD type, std::vector<Record>& records, DWORD& day) {
    // Checked first because the type, the day and the count are all read from these 28 bytes.
    if (packet == nullptr || length < kSnapshotRecordsOffset)
        return false;
    WORD answerType = 0;
    std::memcpy(&answerType, packet, sizeof(answerType));
    if (answerType != type ||
        !ReadCountedRecords<Count>(packet, length, kSnapshotCountOffset, kSnapshotRecordsOffset, records))
        return false;
    // Copied last, so an answer refused above leaves the caller's day as it was.
    std::memcpy(&day, packet + kSnapshotDayOffset, sizeof(day));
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
    // The day must be read somewhere, but this reader's callers do not receive it.
    DWORD day = 0;
    return ReadSnapshotRecords<WORD>(packet, length, kFuturesSnapshotAnswerType, records, day);
}

// The step table gives floats such as 0.05, which times 1000 is 49.99...: rounding, not truncation,
// keeps the levels on the exchange's ticks.
LONG GetHongKongPriceStep(LONG price, WORD market, int priceUnit) {
    // A unit of zero or less counts as 1, which keeps the division below defined.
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
    // One step per side, taken at the best price and kept for all five levels: an ask of 10000
    // with step 50 gives 10000, 10050 up to 10200.
    const LONG askStep = GetHongKongPriceStep(record.askPrice, market, priceUnit);
    const LONG bidStep = GetHongKongPriceStep(record.bidPrice, market, priceUnit);
    for (int k = 0; k < 5; ++k) {
        snapshot.asks[k] = {record.askPrice + k * askStep, record.askVolumes[k]};
        snapshot.bids[k] = {record.bidPrice - k * bidStep, record.bidVolumes[k]};
    }
    return snapshot;
}
