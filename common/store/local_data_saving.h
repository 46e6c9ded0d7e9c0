#pragma once
// What the store keeps of received data: the after-close save of a stock's bars into its bar file,
// and the intraday save of quote snapshots, ticks and minutes into the market's trend file.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

class CUOTrendFile;
struct StockUserInfo;

constexpr int kTrendTickPart = 432;
constexpr int kTrendTickCount = 18;
constexpr int kTrendMinuteSize = 36;
constexpr int kTrendMostMinutes = 1441;
constexpr int kTrendBlockLargest = kTrendTickPart + kTrendMostMinutes * kTrendMinuteSize;

// Minute records a stock's trend block holds: the kind's total minutes + 1 above 241 minutes (the
// kind entry lowered to 1,440 first), else 241.
int TrendMinuteCapacity(WORD market);
// The market's trend file, created and opened on first use; null when the market is missing or its
// file does not open.
CUOTrendFile* OpenTrendFileOf(const CodeInfo& code);
// Bytes into the stock's position snapshot at offset; nothing without code, bytes or file.
void WriteQuoteSnapshot(const CodeInfo* code, const void* bytes, int offset, int length);
int WriteTrendBlock(const CodeInfo& code, const void* block, int length, int reserve);
// Either the newest ticks (the last 18) or the minutes (cut to the capacity); a supplementary record
// is stored only beside a real-time record. 1 once the trend file opened.
int SaveTrendData(const CodeInfo& code, const void* realTime, const void* supplementary, const void* ticks,
                  int tickCount, const void* minutes, int minuteCount);
// The stock of a received answer's head code; null for market word 0 or an unknown code.
StockUserInfo* GetAnswerStock(const BYTE* answer);
