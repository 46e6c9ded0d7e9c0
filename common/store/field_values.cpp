/*
 * Turns field ids into numbers from three kinds of record: the live quote, the current financial
 * figures and the dated financial history. The value getters work without shared state and answer
 * kInvalidFieldValue for a missing record or an unknown id. The history functions work on a
 * caller-owned FinanceHistory: its records must be sorted before the nearest or bisecting lookups,
 * and the date range is built from those lookups. A small key block hangs on the same structure to
 * tell what was asked for. It comes from replaceable allocation hooks, which are the file's only
 * mutable shared state.
 */
#include "common/store/field_values.h"

#include "common/config/record_sort.h"
#include "common/stock/code_info.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Layout of the key block: the first value at 0, the second at 4, the text from 8. The text ends
// at byte 38 at the latest, so byte 39 is still zero and terminates it.
constexpr int kFinanceKeyBlockSize = 48;
constexpr int kFinanceKeyTextOffset = 8;
constexpr size_t kFinanceKeyTextMax = 31;

// Null means the C heap. The two belong together: a block has to go back to the allocator that
// made it.
FinanceKeyAllocProc g_financeKeyAlloc = nullptr;
FinanceKeyFreeProc g_financeKeyFree = nullptr;

// Report column ids that stand for a quote field.
int QuoteFieldOfColumn(int id) {
    // Fields 25 to 36, the deeper order book levels, have no row and are reached by their field
    // number.
    static const struct {
        int column;
        int field;
    } kColumns[] = {{10059, 3},  {10048, 4},  {10053, 5},  {10054, 6},  {10049, 7},  {10051, 8},
                    {10052, 9},  {10067, 10}, {10069, 11}, {10050, 12}, {10070, 13}, {10057, 14},
                    {10071, 15}, {10072, 16}, {10060, 17}, {10062, 18}, {10064, 19}, {10061, 20},
                    {10063, 21}, {10065, 22}, {10066, 23}, {10122, 37}, {10123, 38}, {10124, 39}};
    for (const auto& row : kColumns) {
        if (row.column == id)
            return row.field;
    }
    // Other ids pass through unchanged, so a plain field number such as 7 works as well as its
    // column id 10049.
    return id;
}

// Returns a copy, because the date sits at offset 6 of a packed record and is not aligned for a
// LONG.
LONG ReportDateAt(const FinanceHistory* block, int i) {
    return block->records[i].reportDate;
}

// Describes the date column for the shared sort and search routines. Both bounds are inclusive, so
// callers with an exclusive end pass it minus one.
SortDescriptor FinanceDateDescriptor(const FinanceHistory* block, LONG first, LONG last) {
    return SortDescriptor{block->records,
                          kFinanceHistoryRecordSize,
                          static_cast<SHORT>(offsetof(FinanceHistoryRecord, reportDate)),
                          kSortKeyDword,
                          first,
                          last};
}

// Bisects from (inclusive) to to (exclusive) on sorted records. Without an exact match the answer
// is a position near the date: a date later than all records gives the last index. Only an empty
// range gives -1.
int NearestFinanceRecord(const FinanceHistory* block, LONG date, int from, int to) {
    int lo = from;
    int hi = to - 1;
    int mid = -1;
    while (hi >= lo) {
        mid = lo + (hi - lo) / 2;
        const LONG found = ReportDateAt(block, mid);
        if (found == date)
            break;
        if (date < found) {
            // The date lies between the previous record and this one, so this later record is the
            // answer and the search can stop.
            if (mid > from + 1 && ReportDateAt(block, mid - 1) < date)
                break;
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return mid;
}

} // namespace

// Two runs of ids map to one array with different bases: 11151 to 11159 read figures[2] to
// figures[10], and 11172 to 11199 read figures[11] to figures[38]. The ids between the runs are
// invalid.
double GetFinanceFieldValue(const HisFinanceData* record, int fieldId) {
    if (!record)
        return kInvalidFieldValue;
    // Element k of the 40 words is figures[k - 1].
    if (fieldId >= 11151 && fieldId <= 11159)
        return record->figures[fieldId - 11148 - 1];
    if (fieldId >= 11172 && fieldId <= 11199)
        return record->figures[fieldId - 11160 - 1];
    return kInvalidFieldValue;
}

double GetCirculatingHands(const HisFinanceData* record, const CodeInfo* code) {
    if (!code)
        return kInvalidFieldValue;
    double value = 0;
    // Kind 2 is tested first and reads element 7; other markets that are not an index read element
    // 9.
    if (GetMarketKind(code->market) == 2)
        value = GetFinanceFieldValue(record, 11155);
    else if (IsIndexMarket(code->market))
        return 0;
    else
        value = GetFinanceFieldValue(record, 11157);
    // The marker has to leave unscaled, otherwise callers comparing with kInvalidFieldValue would
    // no longer recognise it.
    if (static_cast<long long>(value) == static_cast<long long>(kInvalidFieldValue))
        return value;
    // Ten thousand shares are 100 hands of 100 shares: a figure of 9 gives 900 hands.
    return value * 100;
}

// Prices are stored as scaled integers and divided by d; volumes are divided by the hand h. With a
// divisor of 1000 a last price of 10200 reads 10.2.
double GetQuoteColumnValue(const RealtimeQuoteRecord* snapshot, int fieldId, int divisor) {
    if (!snapshot)
        return kInvalidFieldValue;
    const double d = divisor > 0 ? divisor : 1;
    const DWORD h = snapshot->volumeUnit < 1 ? 100 : static_cast<DWORD>(snapshot->volumeUnit);
    const RealtimeQuoteRecord& q = *snapshot;
    // 64-bit totals keep five large volumes from overflowing and let the bid minus ask difference
    // go negative.
    long long bids = 0;
    long long asks = 0;
    for (int i = 0; i < 5; ++i) {
        bids += q.bids[i].volume;
        asks += q.asks[i].volume;
    }
    const int field = QuoteFieldOfColumn(fieldId);
    switch (field) {
    case 3:
        return q.prevClose / d;
    case 4:
        return q.open / d;
    case 5:
        return q.high / d;
    case 6:
        return q.low / d;
    case 7:
        return q.last / d;
    case 8:
        return q.totalVolume / h;
    case 9:
        return q.currentVolume / h;
    case 10:
        return q.amount / 10000.0;
    case 11:
        // Before the first trade there is no volume and so no average price.
        return q.totalVolume == 0 ? kInvalidFieldValue : q.amount * d / q.totalVolume / d;
    case 12:
        // Converting before the subtraction gives a signed result in double; 10200 against 10000
        // with d 1000 is 0.2.
        return (static_cast<double>(q.last) - q.prevClose) / d;
    case 13:
        return q.prevClose == 0 ? kInvalidFieldValue
                                : (static_cast<double>(q.high) - q.low) * 100 / q.prevClose;
    case 14:
        return q.prevClose == 0 || q.last == 0
                   ? kInvalidFieldValue
                   : (static_cast<double>(q.last) - q.prevClose) * 100 / q.prevClose;
    // Bid and ask imbalance in percent of both totals: 15000 against 7500 gives 7500 * 10000 /
    // 22500 / 100, about 33.33. Equal totals count as no value, not as 0.
    case 15:
        return bids + asks == 0 || bids == asks
                   ? kInvalidFieldValue
                   : static_cast<double>(bids - asks) * 10000 / static_cast<double>(bids + asks) / 100;
    case 16:
        return static_cast<double>((bids - asks) / static_cast<long long>(h));
    // Today's volume against the reference volume, scaled by the share of the day elapsed.
    // lastTradeMinute counts from 0, hence the + 1: 250000 against 200000 at minute 119 of 240
    // gives 2.5.
    case 17:
        return q.referenceVolume == 0
                   ? kInvalidFieldValue
                   : static_cast<double>(q.totalVolume) * 100 * q.minutePointsPerDay /
                         (static_cast<double>(q.referenceVolume) * (q.lastTradeMinute + 1)) / 100;
    case 18:
    case 25:
        return q.bids[0].volume / h;
    case 19:
    case 31:
        return q.asks[0].volume / h;
    case 20:
    case 28:
        return q.bids[0].price / d;
    case 21:
    case 34:
        return q.asks[0].price / d;
    case 22:
        return q.activeSellVolume / h;
    case 23:
        return q.activeBuyVolume / h;
    case 26:
    case 27:
        // Field 25 is level 0, so the subtraction gives levels 1 and 2; the neighbouring groups
        // use their own first field the same way.
        return q.bids[field - 25].volume / h;
    case 29:
    case 30:
        return q.bids[field - 28].price / d;
    case 32:
    case 33:
        return q.asks[field - 31].volume / h;
    case 35:
    case 36:
        return q.asks[field - 34].price / d;
    case 37: {
        const double shares = q.circulatingCapital;
        if (shares == 0)
            return 0;
        return shares > 10000 ? q.totalVolume / (shares / 10000) / 10000 : q.totalVolume / shares / 10000;
    }
    case 38:
        return q.referenceVolume / h;
    case 39: {
        // Scaling the earnings by d cancels the scale of the price: 10200 / (1000 * 0.5) is 20.4.
        const double e = d * q.earningsPerShare;
        return e != 0 && q.last != 0 ? q.last / e : kInvalidFieldValue;
    }
    default:
        return kInvalidFieldValue;
    }
}

// Install the hooks before the first SetCachedKey and keep them until the blocks made through them
// are cleared, since ClearFinanceHistory uses whichever hook is set at that moment.
void SetFinanceKeyHooks(FinanceKeyAllocProc alloc, FinanceKeyFreeProc release) {
    g_financeKeyAlloc = alloc;
    g_financeKeyFree = release;
}

int ParseFinanceFieldId(const char* text, LONG* pair) {
    if (pair) {
        pair[0] = 0;
        pair[1] = 0;
    }
    int id = -1;
    if (text) {
        while (*text == ' ')
            ++text;
        // Requiring a digit here shuts out signs and letters that strtol would handle itself. The
        // cast keeps isdigit defined for bytes above 127.
        if (std::isdigit(static_cast<unsigned char>(*text))) {
            errno = 0;
            const long value = std::strtol(text, nullptr, 10);
            // Text after the number is ignored, so " 12 " gives 50012, while "1000" and numbers
            // too long for a long give -1. Ids above 50118 parse but have no value in
            // GetFinanceHistoryValue.
            if (errno == 0 && value >= 0 && value <= 999)
                id = 50000 + static_cast<int>(value);
        }
    }
    if (pair)
        pair[0] = id;
    return id;
}

double GetFinanceHistoryValue(const FinanceHistoryRecord* record, int fieldId) {
    if (!record)
        return kInvalidFieldValue;
    if (fieldId >= 50000 && fieldId <= 50117)
        return record->values[fieldId - 50000];
    // One past the 118 values stands the date itself. A double holds all eight digits exactly,
    // which a float could not.
    if (fieldId == 50118)
        return record->reportDate;
    return kInvalidFieldValue;
}

const FinanceHistoryRecord* GetFinanceRecord(const FinanceHistory* block, int i) {
    if (!block || !block->records || i < 0 || i >= GetFinanceRecordCount(block))
        return nullptr;
    return block->records + i;
}

int GetFinanceRecordCount(const FinanceHistory* block) {
    // The division drops an incomplete trailing record: 500 bytes count as one record.
    return block && block->byteLength > 0 ? block->byteLength / kFinanceHistoryRecordSize : 0;
}

BOOL HasFinanceData(const FinanceHistory* block) {
    return block && block->records && block->byteLength > 0;
}

// Judges by the first record alone. A null or empty codeText skips the code check; the stored code
// has no terminator, so the comparison stops at six characters.
int IsFinanceDataMissing(const FinanceHistory* block, const char* codeText) {
    const FinanceHistoryRecord* first = GetFinanceRecord(block, 0);
    if (!first)
        return 1;
    if (codeText && codeText[0] && std::strncmp(codeText, first->code, 6) != 0)
        return 1;
    return first->reportDate < 19710101 ? 1 : 0;
}

int SortFinanceByDate(FinanceHistory* block) {
    const int count = GetFinanceRecordCount(block);
    // Both checks are needed: a block shorter than one record has data but a count of 0.
    if (!HasFinanceData(block) || count == 0)
        return 0;
    SortDescriptor descriptor = FinanceDateDescriptor(block, 0, count - 1);
    QuickSortRecursive(&descriptor);
    return 1;
}

// to is exclusive, and a negative one means the end. nearest takes precedence over bisect; both
// need sorted records, while the plain scan at the end works in any order.
int FindFinanceRecord(const FinanceHistory* block, LONG date, int from, int to, int nearest, int bisect) {
    const int count = GetFinanceRecordCount(block);
    if (!HasFinanceData(block) || count == 0)
        return -1;
    if (from < 0)
        from = 0;
    // A range past the records would read beyond the block.
    if (to < 0 || to > count)
        to = count;
    if (nearest)
        return NearestFinanceRecord(block, date, from, to);
    if (bisect) {
        const SortDescriptor descriptor = FinanceDateDescriptor(block, from, to - 1);
        return SearchSortedRecords(&descriptor, &date, TRUE);
    }
    for (int i = from; i < to; ++i) {
        if (ReportDateAt(block, i) == date)
            return i;
    }
    return -1;
}

void GetFinanceDateRange(const FinanceHistory* block, LONG firstDate, LONG lastDate, int* firstIndex,
                         int* lastIndex) {
    const int count = GetFinanceRecordCount(block);
    int first = 0;
    int last = count;
    if (firstDate == lastDate) {
        // -1 for both dates asks for the latest record.
        if (firstDate == -1) {
            first = count - 1;
        } else if (firstDate > 0) {
            // A date without a record gives first -1 and last 0, so callers must check first
            // before indexing.
            first = FindFinanceRecord(block, firstDate, 0, count, 0, 1);
            last = first + 1;
        }
    } else {
        if (firstDate > 0)
            first = FindFinanceRecord(block, firstDate, 0, count, 1, 0);
        // A last date not above the first leaves the end open at count.
        if (firstDate < lastDate)
            last = FindFinanceRecord(block, lastDate, first, count, 1, 0);
    }
    if (firstIndex)
        *firstIndex = first;
    if (lastIndex)
        *lastIndex = last;
}

void SetCachedKey(FinanceHistory* block, LONG value1, LONG value2, const char* text) {
    if (!block)
        return;
    // The block is made once and reused by later calls; if the allocation fails, the key simply
    // stays absent.
    if (!block->cachedKey) {
        void* memory = g_financeKeyAlloc ? g_financeKeyAlloc(kFinanceKeyBlockSize, 0)
                                         : std::calloc(kFinanceKeyBlockSize, 1);
        block->cachedKey = static_cast<BYTE*>(memory);
        if (!block->cachedKey)
            return;
    }
    // Clearing first removes the tail of a longer earlier text and provides the terminator.
    std::memset(block->cachedKey, 0, kFinanceKeyBlockSize);
    std::memcpy(block->cachedKey, &value1, sizeof(value1));
    std::memcpy(block->cachedKey + 4, &value2, sizeof(value2));
    if (text)
        std::memcpy(block->cachedKey + kFinanceKeyTextOffset, text, strnlen(text, kFinanceKeyTextMax));
}

// The first value takes no part in the comparison. A null text matches an empty stored one, and
// texts that agree in their first 31 characters count as equal.
int IsCachedKey(const FinanceHistory* block, LONG /*value1*/, LONG value2, const char* text) {
    if (!block || !block->cachedKey)
        return 0;
    LONG stored = 0;
    std::memcpy(&stored, block->cachedKey + 4, sizeof(stored));
    if (stored != value2)
        return 0;
    const char* storedText = reinterpret_cast<const char*>(block->cachedKey + kFinanceKeyTextOffset);
    const size_t length = text ? strnlen(text, kFinanceKeyTextMax) : 0;
    return strnlen(storedText, kFinanceKeyTextMax) == length &&
                   std::memcmp(storedText, text ? text : "", length) == 0
               ? 1
               : 0;
}

void ClearFinanceHistory(FinanceHistory* block) {
    if (!block)
        return;
    if (block->cachedKey) {
        if (g_financeKeyFree)
            g_financeKeyFree(block->cachedKey, 0);
        else
            std::free(block->cachedKey);
        block->cachedKey = nullptr;
    }
    // The records must come from malloc or calloc, whatever hooks are set. With the pointers
    // nulled, a second call frees nothing and the block can be filled again.
    std::free(block->records);
    block->records = nullptr;
    block->byteLength = 0;
}
