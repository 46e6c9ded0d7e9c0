#include "lmr/grid/real_time_quote_records.h"

#include <algorithm>

namespace {

int& BusyCount() {
    static int count = 0;
    return count;
}

} // namespace

int UnchangedIssueCount(const IndexQuoteRecord& record) {
    const int issues = record.issueCount != 0 ? record.issueCount : record.issueCountOld;
    return std::max(0, issues - record.risingCount - record.fallingCount);
}

int GetRealTimeBusyCount() {
    return BusyCount();
}

ScopedBusyCount::ScopedBusyCount(int count) {
    BusyCount() += count;
    m_counted = count > 0 ? 1 : 0;
}

ScopedBusyCount::~ScopedBusyCount() {
    Release();
}

void ScopedBusyCount::Release() {
    if (m_counted) {
        m_counted = 0;
        --BusyCount();
    }
}

int ApplyRecordPreviousClose(const RealTimeEntryHead* entry, LONG* previousClose, WORD options) {
    if (!(options & kRecordPreviousCloseOption) || previousClose == nullptr || entry == nullptr ||
        entry->tally.previousClose == 0)
        return 0;
    *previousClose = entry->tally.previousClose;
    return 1;
}
