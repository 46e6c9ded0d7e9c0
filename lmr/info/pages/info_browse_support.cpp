/*
 * Reads int32 fields out of raw item heads and gives the local date as a number that compares in
 * calendar order.
 */
#include "lmr/info/pages/info_browse_support.h"

#include "platform/base/win_time.h"

#include <cstring>

int32_t HeadInt(const BYTE* head, size_t offset) {
    int32_t value = 0;
    // Copied bytewise, since offsets such as 199 are not aligned for an int32.
    std::memcpy(&value, head + offset, sizeof value);
    return value;
}

int TodayDate() {
    const CTime now = CTime::GetCurrentTime();
    return now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
}
