#pragma once
// Instrument values by field id: the quote fields of the real-time snapshot (3 to 39 and the report
// column ids 10048 to 10124), the current financial fields (11151 to 11199) and the financial history
// fields (50000 to 50118) of the dated records the formula data source keeps per instrument. A value
// that cannot be computed is kInvalidFieldValue.
#include "common/stock/finance_records.h"
#include "common/stock/quote_snapshot.h"
#include "platform/base/win_types.h"

struct CodeInfo;

// The 32-bit integer 0x80000000 as a double.
constexpr double kInvalidFieldValue = -2147483648.0;

double GetFinanceFieldValue(const HisFinanceData* record, int fieldId);
// Circulating hands: "B股" for kind 2, 0 for an index, else "流通A股"; ten-thousand shares times 100.
double GetCirculatingHands(const HisFinanceData* record, const CodeInfo* code);
// divisor of 0 or less counts as 1; the hand of the snapshot as 100 when below 1.
double GetQuoteColumnValue(const RealtimeQuoteRecord* snapshot, int fieldId, int divisor);

constexpr int kFinanceHistoryRecordSize = 486;

#pragma pack(push, 1)
// One dated financial record as the server sends it.
struct FinanceHistoryRecord {
    char code[6];
    // YYYYMMDD.
    LONG reportDate;
    LONG revision;
    // Value i is the field 50000 + i.
    float values[118];
};
#pragma pack(pop)
static_assert(sizeof(FinanceHistoryRecord) == kFinanceHistoryRecordSize);

// The dated records of one instrument, contiguous and sorted by date, and the key they were asked for.
struct FinanceHistory {
    FinanceHistoryRecord* records = nullptr;
    LONG byteLength = 0;
    // Two values and a text of at most 31 characters, 48 bytes; see SetCachedKey.
    BYTE* cachedKey = nullptr;
};

// Where SetCachedKey takes its 48-byte block (kind 0) and ClearFinanceHistory returns it; the formula
// engine installs its host memory callbacks here. Null hooks use the heap.
using FinanceKeyAllocProc = void* (*)(INT_PTR size, int kind);
using FinanceKeyFreeProc = void (*)(void* block, int kind);
void SetFinanceKeyHooks(FinanceKeyAllocProc alloc, FinanceKeyFreeProc release);

// The field id of a text: 50000 + its leading number, or -1. pair (two words) receives it in its first.
int ParseFinanceFieldId(const char* text, LONG* pair);
double GetFinanceHistoryValue(const FinanceHistoryRecord* record, int fieldId);
const FinanceHistoryRecord* GetFinanceRecord(const FinanceHistory* block, int i);
int GetFinanceRecordCount(const FinanceHistory* block);
BOOL HasFinanceData(const FinanceHistory* block);
int IsFinanceDataMissing(const FinanceHistory* block, const char* codeText);
int SortFinanceByDate(FinanceHistory* block);
int FindFinanceRecord(const FinanceHistory* block, LONG date, int from, int to, int nearest, int bisect);
void GetFinanceDateRange(const FinanceHistory* block, LONG firstDate, LONG lastDate, int* firstIndex,
                         int* lastIndex);
// The text is cut to 31 characters.
void SetCachedKey(FinanceHistory* block, LONG value1, LONG value2, const char* text);
int IsCachedKey(const FinanceHistory* block, LONG value1, LONG value2, const char* text);
// Frees the key block and the records.
void ClearFinanceHistory(FinanceHistory* block);
