#pragma once
// The sort values of a local ranking: one 32-bit value per candidate instrument for the requested
// report column, and the two orders of the candidates by that value.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

constexpr LONG kRankMissingAscending = 0x7FFFFFFF;
constexpr LONG kRankMissingDescending = static_cast<LONG>(0x80000000u);

#pragma pack(push, 1)
// One candidate: its code, the column's auxiliary value and its real-time quote record.
struct RankingSortItem {
    CodeInfo code;
    LONG aux;
    BYTE realTime[112];
};
#pragma pack(pop)
static_assert(sizeof(RankingSortItem) == 124);

// The auxiliary value a column needs of an instrument: previous close, five-day average volume or
// the value at byte 4 of its supplementary quote record; 0 for other columns.
LONG RankingAuxValue(int fieldId, const CodeInfo& code, const BYTE* supplementary);
// One value per item; items without a value get missing. 0 (values untouched) for a column that has
// no value rule.
int ComputeRankingValues(int fieldId, int count, const RankingSortItem* items, LONG* values, LONG missing);
// Reorder lo..hi of both arrays together so the values fall (SortDescending) or rise (SortAscending).
void SortDescending(int lo, int hi, WORD* indexes, LONG* values);
void SortAscending(int lo, int hi, WORD* indexes, LONG* values);
