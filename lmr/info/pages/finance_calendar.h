#pragma once
// Where the finance calendar page is: "caijing"/"rili" of the URL settings, else the built-in page
// "/getTent#here" over https on the calendar server ("caijing"/"riliserver", else the operator's).
#include "platform/base/cstring.h"

CString FinanceCalendarAddress();
