#pragma once
// The daily holiday check: the information server's small calendar ("holiday.zip", unpacked to
// "holiday.ini" in the user-settings folder) names the markets closed today and the futures
// contracts that roll to a new month; each notice pops up at most once a day.
#include "platform/base/cstring.h"
#include "platform/base/win_time.h"
#include "platform/base/win_types.h"

// The market word as the calendar names it: taken as a signed value in "%x" form, so 0x8100 gives
// "ffff8100".
CString HolidayMarketText(WORD market);
// Whether the closed days of a month (a text such as "10,11") hold the two-digit day.
bool IsClosedDay(const CString& days, int day);

// Downloads and reads the calendar for the day and shows what it says; -4 when there is no
// calendar, else 0.
int RunHolidayCheck(const CTime& today);
