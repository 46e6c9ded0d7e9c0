#pragma once
// The texts that name the time of a bar: the span a minute bar covers on its market's sessions
// ("2024/03/05 09:30～09:35 二") or the day of a day bar ("2024/03/05 星期二"), and a plain date and
// time for lists. Invalid packed times give empty texts.
#include "common/stock/bourse_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <ctime>

// Minutes one bar of a pane period spans, for minute-form times; customMinutes for period 9.
int MinutesPerBarOfPeriod(int period, int customMinutes);
// The span text of the bar stamped time, P minutes per bar on the sessions of entry; market is the
// instrument's market word (the Monday rule of 0x57x0). A minute-form time without an entry is empty.
CString BarSpanText(DWORD time, int minutesPerBar, const MarketKindEntry* entry, WORD market);
CString FormatDateTimeText(DWORD time);
// The session holding t (two minutes of tolerance before its open): its start and end on t's date.
BOOL FindSessionAround(const MarketKindEntry* entry, time_t t, time_t* start, time_t* end);
// The end of the bar of n seconds of the session that holds t (never past the session's close).
BOOL GetSessionBarEnd(const MarketKindEntry* entry, int n, long* elapsed, time_t* sessionStart, time_t t,
                      time_t* barEnd);
