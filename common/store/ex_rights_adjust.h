#pragma once
// Adjusting price bars for dividends, bonus shares and rights issues: forward (earlier bars brought
// down to today's prices) or backward (later bars brought up to the old prices).
#include "common/stock/bar_records.h"
#include "common/store/finance_tables.h"
#include "platform/base/win_types.h"

class StockDayMarkArray;
struct CodeInfo;

constexpr DWORD kExRightsForward = 0x20000;
constexpr DWORD kExRightsBackward = 0x40000;
// Mark-word bits of a bar that carries an ex-rights mark.
constexpr DWORD kBarMarkLinked = 0x80;
constexpr DWORD kBarMarkExRights = 0x2000;

// Each of the count bars with the code's events: mode 1 is forward, any other non-zero mode is taken
// as the flags. count, or -1 (bars untouched) when an argument is missing.
int AdjustBarsForExRights(StockDay* bars, int count, const CodeInfo* code, int mode);
// One bar in place. With a mark list the bar of an ex-date is marked: its mark value names its
// day-mark chain, whose ex-rights slot names the event (both as pointer tokens). Results outside 32
// bits are clamped. 1.
int AdjustBarForExRights(StockDay* bar, const ExRightsList* list, DWORD flags, int priceUnit,
                         StockDayMarkArray* markList);
