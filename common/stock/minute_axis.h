#pragma once
// The minute axis of a trading day: index 0 is the first minute of the first trading period, the
// last index the end of the last one, across the midday break and, for night trading, midnight.
#include "common/stock/bourse_info.h"
#include "platform/base/win_time.h"
#include "platform/base/win_types.h"

// The minutes of a trading period; one that closes past midnight runs on into the next day.
int TradingPeriodMinutes(const TradingPeriod& period);
// 1 with the date-time of the index (night sessions moved to their calendar day), 0 without a
// descriptor, kind entry or period for the index. With clampToEnd the last ten minutes map to the end.
int MinuteIndexToTime(CTime& time, WORD market, int index, BOOL clampToEnd);
// The clock minute (minutes since midnight) of the same index, without the date; -1 where
// MinuteIndexToTime gives 0. Lists that show only the time of many rows use it.
int MinuteIndexToClock(WORD market, int index, BOOL clampToEnd);
// The index of a clock time hhmm (taken modulo 2459); 0 outside every period. Does not wrap midnight.
int ClockTimeToMinuteIndex(WORD market, int hhmm);
// The two-period forms of the day markets: the midday break counts as the end of the morning, a
// minute after the close as the last index. 0 without a descriptor.
int ClockMinuteToIndex(WORD market, int minute);
// The clock minute of an index, not past the afternoon's close; *nextDay becomes 1 when the first
// period ends at midnight and the index lies beyond it.
int IndexToClockMinute(WORD market, int index, int* nextDay = nullptr);
// The calendar time of a clock time of the trading day's sessions given on the trading date: the
// markets that trade at night start their day the evening before, so the minutes before the first
// session's open lie on the next day (from a Friday, the Monday for the night-trading groups).
// periods are the market kind's sessions.
CTime SessionCalendarTime(WORD market, const TradingPeriod* periods, const CTime& onTradingDate);
// A local time with out-of-range fields replaced: day and month 1, year the current one, hour and
// minute modulo 24 and 60 (0 when negative).
CTime MakeClampedTime(int year, int month, int day, int hour, int minute, int second);
