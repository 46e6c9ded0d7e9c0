#pragma once
// A minute stamp: the 32-bit value MMDDHHMM.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct MinuteStampParts {
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};
MinuteStampParts SplitMinuteStamp(DWORD stamp);
// "MM-DD HH:MM".
CString FormatMinuteStamp(DWORD stamp);
