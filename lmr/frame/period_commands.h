#pragma once
// The chart period a period command stands for: 29844-29853 give 1-10 (1, 5, 15, 30, 60 minutes,
// day, week, month, multi-day, the tenth), 29907-29912 give 11-16 (2 and 4 hours, quarter, year, 3
// and 10 minutes); 0 for any other command, 29906 among them.
#include "platform/base/win_types.h"

int PeriodOfCommand(UINT id);
