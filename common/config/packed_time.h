#pragma once
// The packed date-time numbers of some server records: YYYYMMDD, MMDDhhmm of the current year, or
// (year - 1990) * 100000000 + MMDDhhmm.
#include "platform/base/win_types.h"

#include <cstdint>

// The local time the number stands for (seconds 0), or -1 when a month, day, hour or minute is out of
// range. The day is bounded by 1..31 only: a day past the month's end carries into the next month.
int64_t DecodePackedTime(DWORD value);
// DecodePackedTime when it gives a time past 99999999, else the current time.
LONG PackedTimeToTime(DWORD value);
