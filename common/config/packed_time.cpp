#include "common/config/packed_time.h"

#include "platform/base/win_time.h"

namespace {

constexpr DWORD kPackedYearStep = 100000000;
constexpr int kPackedBaseYear = 1990;

} // namespace

int64_t DecodePackedTime(DWORD value) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    if (value < kPackedYearStep) {
        if (value / 10000 >= 1900) {
            year = static_cast<int>(value / 10000);
            month = static_cast<int>(value / 100 % 100);
            day = static_cast<int>(value % 100);
        } else {
            year = CTime::GetCurrentTime().GetYear();
            month = static_cast<int>(value / 1000000);
            day = static_cast<int>(value / 10000 % 100);
            hour = static_cast<int>(value / 100 % 100);
            minute = static_cast<int>(value % 100);
        }
    } else {
        const DWORD rest = value % kPackedYearStep;
        year = static_cast<int>(value / kPackedYearStep) + kPackedBaseYear;
        month = static_cast<int>(rest / 1000000);
        day = static_cast<int>(rest / 10000 % 100);
        hour = static_cast<int>(rest / 100 % 100);
        minute = static_cast<int>(rest % 100);
    }
    if (day < 1 || day > 31 || month < 1 || month > 12 || hour > 23 || minute > 59)
        return -1;
    return static_cast<int64_t>(CTime(year, month, day, hour, minute, 0).GetTime());
}

LONG PackedTimeToTime(DWORD value) {
    const int64_t time = DecodePackedTime(value);
    if (time > 99999999)
        return static_cast<LONG>(time);
    return static_cast<LONG>(CTime::GetCurrentTime().GetTime());
}
