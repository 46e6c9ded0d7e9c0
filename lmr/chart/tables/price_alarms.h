#pragma once
// The chart's side of the price alarms: the record of the process-wide alarm list (and of
// "Setting\HqAlarm.Dat") that an alert line fills, and the list's services the alert lines use.
// The alarm subsystem, above the chart, owns the list, its window and its file and installs its
// service here; until it does there is no alarm window and the alert lines make no alarms.
#include "common/stock/code_info.h"
#include "lmr/services/service_slot.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

#pragma pack(push, 1)
struct HqAlarmStockPriData {
    CodeInfo code;
    // The up-break and down-break prices; 0 for none.
    double firstLimit;
    double secondLimit;
    // The rise and fall in percent that fire; 0 for none.
    double riseRate;
    double fallRate;
    // The alert price in thousandths, twice.
    int firstPrice;
    int secondPrice;
    // The total volume of the last quote evaluated, -1 for a new record; the second is spare.
    int firstSpare;
    int secondSpare;
    // 1 while the alarm is on; firing clears it.
    BYTE active;
    // The id of the alert line that made the record.
    LONGLONG alarmId;
};
#pragma pack(pop)
static_assert(sizeof(HqAlarmStockPriData) == 65);
static_assert(offsetof(HqAlarmStockPriData, alarmId) == 57);
static_assert(offsetof(HqAlarmStockPriData, firstPrice) == 40);

class PriceAlarmService {
public:
    // Notices to the alarm window: rebuild from the list, and write the list to a file.
    static constexpr WPARAM kRefreshNotice = 10;
    static constexpr WPARAM kSaveNotice = 9;

    virtual ~PriceAlarmService() = default;
    // The first record with the id, null when none.
    virtual HqAlarmStockPriData* FindById(LONGLONG id) = 0;
    virtual void Append(const HqAlarmStockPriData& record) = 0;
    // Takes the first record with the id out of the list: false when there is none.
    virtual bool RemoveFirst(LONGLONG id) = 0;
    virtual bool HasAlarmWindow() = 0;
    // A notice to the alarm window with the file path it concerns (null for none).
    virtual void NotifyAlarmWindow(WPARAM code, const char* path) = 0;
    // The alarm settings sheet rebuilds its list when it is open.
    virtual void RefreshSettingsSheet() = 0;
    // Whether one of the stored alarms is for the code text; a list that keeps no alarms has none.
    virtual bool HasAlarmForCode(const char* /*code*/) { return false; }
};

// The alarm list of the alarm subsystem, which the program fills.
inline ServiceSlot<PriceAlarmService> PriceAlarms{"PriceAlarms"};
// "Setting\HqAlarm.Dat" under the program folder.
CString PriceAlarmFilePath();
// Tells the alarm window and the settings sheet that the list changed, and has the list saved.
void SaveAlarms();
