#include "lmr/frame/minute_stamp.h"

MinuteStampParts SplitMinuteStamp(DWORD stamp) {
    MinuteStampParts parts;
    parts.month = static_cast<int>(stamp / 1000000);
    parts.day = static_cast<int>(stamp / 10000 % 100);
    parts.hour = static_cast<int>(stamp / 100 % 100);
    parts.minute = static_cast<int>(stamp % 100);
    return parts;
}

CString FormatMinuteStamp(DWORD stamp) {
    const MinuteStampParts parts = SplitMinuteStamp(stamp);
    CString text;
    text.Format("%02d-%02d %02d:%02d", parts.month, parts.day, parts.hour, parts.minute);
    return text;
}
