#include "lmr/grid/index_minute_details.h"

#include "lmr/grid/counted_answer_records.h"

namespace {

constexpr int kIndexMinuteCountOffset = 16;
constexpr int kIndexMinuteItemsOffset = 20;

} // namespace

bool ReadIndexMinuteAnswer(const BYTE* packet, int length, std::vector<IndexMinuteRecord>& items) {
    return ReadCountedRecords<WORD>(packet, length, kIndexMinuteCountOffset, kIndexMinuteItemsOffset, items);
}

void CIndexMinuteDetails::Append(const IndexMinuteRecord& item, int minute, const IndexMinuteRecord& since) {
    StockNewTolRiseDataEx record;
    record.item = item;
    record.minute = static_cast<SHORT>(minute);
    record.volume = item.totalVolume - since.totalVolume;
    record.amount = item.totalAmount - since.totalAmount;
    records.push_back(record);
}

void CIndexMinuteDetails::TakeAnswer(const std::vector<IndexMinuteRecord>& items) {
    records.clear();
    IndexMinuteRecord since{};
    const int last = static_cast<int>(items.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const IndexMinuteRecord& item = items[static_cast<size_t>(i)];
        if (fiveMinutes && i % 5 != 0 && i != last)
            continue;
        if (item.totalVolume == 0 || item.totalAmount == 0)
            continue;
        Append(item, i, since);
        since = item;
    }
    if (!records.empty())
        latest = records.back().item;
}

bool CIndexMinuteDetails::AppendRealTime(const IndexMinuteRecord& item, int minute) {
    if (item.totalVolume == latest.totalVolume)
        return false;
    if (!records.empty() && records.back().minute == minute)
        return false;
    if (fiveMinutes && minute % 5 != 0)
        return false;
    Append(item, minute, latest);
    latest = item;
    return true;
}
