/*
 * Fills in a new alarm hit and moves hits to and from an archive. The storing and loading branches
 * must name the same fields in the same order and types, since the archive marks none of them.
 */
#include "common/formula/alarm_records.h"

#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"
#include "platform/base/archive.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>

CString DefaultAlarmSoundFile() {
    return GetUserPath(kUserPathSettings, 0) + "AlarmSound.wav";
}

AlarmCalcData::AlarmCalcData() : soundFile(DefaultAlarmSoundFile()) {}

LONG AlarmHitTime(int month, int day, int hour, int minute) {
    // December 31, 23:59 gives 12312359; within one year a later minute is always the larger
    // number.
    return month * 1000000 + day * 10000 + hour * 100 + minute;
}

AlarmDisplayData::AlarmDisplayData() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    time = AlarmHitTime(now.wMonth, now.wDay, now.wHour, now.wMinute);
}

void AlarmDisplayData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        hitFlags &= static_cast<WORD>(~kAlarmHitNew);
        ar << time << code.market << CodeInfoToText(&code) << description << alarmIndex << alarmName;
        // Written ahead of the values because loading needs to know how many follow.
        ar << static_cast<LONG>(values.size());
        for (double value : values)
            ar << value;
        ar << hitFlags;
        return;
    }
    CString codeText;
    LONG count = 0;
    ar >> time >> code.market >> codeText >> description >> alarmIndex >> alarmName >> count;
    SetFixedFieldText(code.code, sizeof(code.code), codeText);
    // Loading into a record already in use replaces its values.
    values.clear();
    // Each value is read before it is kept, so a count larger than the file reaches its end first.
    for (LONG i = 0; i < count; ++i) {
        double value = 0;
        ar >> value;
        values.push_back(value);
    }
    ar >> hitFlags;
}
