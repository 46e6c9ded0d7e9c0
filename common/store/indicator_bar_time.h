#pragma once
// The periods and bar times of the bar lists that follow arriving quotes: the kind of a bar-request
// body, the text that names a period, where a minute bar ends on the market's trading periods and
// which slot of a seconds grid a time falls in.
#include "common/stock/bar_records.h"
#include "common/stock/bourse_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <ctime>

enum IndicatorPeriodKind {
    kIndicatorOneMinute = 1,
    kIndicatorFiveMinutes = 2,
    kIndicatorFifteenMinutes = 3,
    kIndicatorThirtyMinutes = 4,
    kIndicatorSixtyMinutes = 5,
    kIndicatorDay = 6,
    kIndicatorWeek = 7,
    kIndicatorMonth = 8,
    kIndicatorMulti = 9,
    kIndicatorThreeHours = 10,
};

// The sub-kinds of kIndicatorMulti: days, minutes, seconds; -1 for every other kind.
enum IndicatorSubKind {
    kIndicatorNoSub = -1,
    kIndicatorMultiDay = 0,
    kIndicatorMultiMinute = 1,
    kIndicatorSeconds = 2
};

struct PeriodKind {
    int kind;
    int sub;
};

// -1 for a base period other than day, five minutes, one minute or seconds.
PeriodKind GetPeriodKind(const BarRequestBody& body);
// Minutes per bar of a kind: 5, 15, 30, 60 and 180 for the longer minute kinds, else 1.
int MinutesPerBar(int kind);
// True for the kinds whose bars end on the minute grid of the trading periods.
bool IsMinuteGridKind(int kind);
// ",D5", ",M15", ",S5", ",MM" and the like; empty for an unknown base period.
CString PeriodSuffix(int multiplier, int basePeriod);

// The local time as a minute stamp: (year - 1990) followed by month, day, hour and minute.
DWORD MinuteStampOf(time_t time);
// The local time as a seconds stamp: month, day, hour, minute, second.
DWORD SecondsStampOf(time_t time);
// YYYYMMDD of the local time.
DWORD DayStampOf(time_t time);

// The stamp of the bar that ends minuteCount trading minutes into the trading date, walking the
// kind entry's periods. Without a quote time the date is the trading date, a day later when the walk
// crossed midnight; with one, the end is the clock minute nearest the quote (within half a day).
DWORD BarEndStamp(LONG tradeDate, int minuteCount, const MarketKindEntry* entry, time_t quoteTime);
// The clock minute reached minuteCount trading minutes into the periods (the last close when they
// hold fewer); crossesMidnight tells whether a period walked before the count's own started or ended
// below an earlier one. 0 without an entry.
int ClockMinuteOfCount(int minuteCount, const MarketKindEntry* entry, bool* crossesMidnight);

// Places time on a grid of slots of length seconds counted from the open of the trading period
// that holds it: 1 with the seconds since that open, the open and the slot's end (at most the
// period's close); 0 without an entry or when no period holds the time.
int SecondsSlotOf(const MarketKindEntry* entry, int length, long* elapsed, time_t* periodOpen, time_t time,
                  time_t* slotEnd);
