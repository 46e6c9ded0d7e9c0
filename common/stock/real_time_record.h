#pragma once
// Sizes of the real-time quote record that follows an instrument in quote lists and position
// snapshots, and the lot size read out of that record. The record itself stays raw bytes here: only
// its length and the three unit fields matter to the code table.
#include "common/stock/code_info.h"

// extra plus the record length of the code's market class: exchange securities 112 (80 for an index),
// Hong Kong 108, futures and outer futures 96, foreign exchange 24. Other classes and null give 0,
// extra included.
int GetRealTimeRecordSize(const CodeInfo* code, int extra);

// Shares (or contract units) per lot of the instrument, from its real-time record, which must hold
// GetRealTimeRecordSize(code, 0) bytes. With either pointer null the market's rule alone decides.
int GetHandSize(const CodeInfo* code, const void* record);

// The head of a quote list entry before its real-time record.
constexpr int kQuoteEntryHeadSize = 32;

// Steps over one quote list entry: its size is forcedSize when that is not 0, else the head plus
// the code's real-time record. A size of 0 returns the same entry; otherwise the size is added to
// *total and the entry after it is returned. size receives the size when not null.
const BYTE* NextRealTimeRecord(const BYTE* entry, const CodeInfo* code, int* size, int* total,
                               int forcedSize);
