#pragma once
// The month calendar ("SysMonthCal32"): one month of days under a title whose arrows turn to the
// month before and after, with a line for today at the foot. A click on a day, or Enter, selects it
// (MCN_SELCHANGE when the selection moved, then MCN_SELECT); arrows and the page keys move the
// selection (MCN_SELCHANGE). Days outside the range set with MCM_SETRANGE cannot be chosen. The
// date-time picker opens one as its drop-down.
#include "platform/base/win_time.h"
#include "platform/controls/commctrl.h"
#include "platform/window/win_messages.h"

namespace platform {

// Calendar arithmetic the calendar and the date-time picker share (Gregorian calendar).
int DaysInMonth(int year, int month);
// 0 for Sunday to 6 for Saturday.
int DayOfWeek(int year, int month, int day);

// The cell of a day in the calendar's client area as the calendar now shows it; empty when that day
// is not on the page.
RECT MonthCalendarDayRect(HWND calendar, const SYSTEMTIME& day);

// A calendar that drops down for an owner: while open it follows the mouse (it holds the capture),
// and a press outside it, or the loss of the mouse, ends it without a choice, which it tells the
// owner with kMonthCalDismissed. A choice arrives at the owner as MCN_SELECT.
constexpr UINT kMonthCalTrack = WM_USER + 0x710;
constexpr UINT kMonthCalDismissed = WM_USER + 0x711;

} // namespace platform
