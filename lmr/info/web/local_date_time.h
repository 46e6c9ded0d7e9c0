#pragma once
// The "year-month-day hour:minute:second" times of the web services' answers.
#include "platform/base/cstring.h"
#include "platform/base/win_time.h"

// The text read with "%d-%d-%d %d:%d:%d" as local time; the empty time (0) unless all six fields are
// there and name a valid time from 1970 to 3000.
CTime ReadLocalDateTime(const char* text);
