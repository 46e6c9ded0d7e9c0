#include "lmr/tools/settings/picker_date.h"

#include "common/config/hq_time_man.h"
#include "platform/controls/date_time.h"

int PickerDateNumber(const CDateTimeCtrl& picker) {
    CTime date;
    if (!picker.GetTime(date))
        return 0;
    return CHQTimeMan::TimeToLong(date.GetTime());
}

void LimitToSettingsDays(CDateTimeCtrl& picker) {
    const CTime earliest(1978, 1, 1, 0, 0, 0);
    const CTime latest(2038, 1, 1, 0, 0, 0);
    picker.SetRange(&earliest, &latest);
}
