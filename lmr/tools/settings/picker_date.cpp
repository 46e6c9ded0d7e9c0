#include "lmr/tools/settings/picker_date.h"

#include "platform/controls/date_time.h"

int PickerDateNumber(const CDateTimeCtrl& picker) {
    CTime date;
    if (!picker.GetTime(date))
        return 0;
    return date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
}
