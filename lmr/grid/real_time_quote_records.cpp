/*
 * Reads two values from real-time records: an unchanged count worked out from the others, and a
 * previous close handed over only under an option.
 */
#include "lmr/grid/real_time_quote_records.h"

#include <algorithm>

int UnchangedIssueCount(const IndexQuoteRecord& record) {
    const int issues = record.issueCount != 0 ? record.issueCount : record.issueCountOld;
    // Stays at 0 when rising and falling together exceed the issues.
    return std::max(0, issues - record.risingCount - record.fallingCount);
}

int ApplyRecordPreviousClose(const RealTimeEntryHead* entry, LONG* previousClose, WORD options) {
    // On a return of 0 the caller's value is left untouched.
    if (!(options & kRecordPreviousCloseOption) || previousClose == nullptr || entry == nullptr ||
        entry->tally.previousClose == 0)
        return 0;
    *previousClose = entry->tally.previousClose;
    return 1;
}
