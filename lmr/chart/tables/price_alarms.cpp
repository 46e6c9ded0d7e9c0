#include "lmr/chart/tables/price_alarms.h"

#include "common/config/user_path.h"

// The "Setting" folder is the program folder's own, the same file the program folder would name.
CString PriceAlarmFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "HqAlarm.Dat";
}

void SaveAlarms() {
    PriceAlarmService* service = PriceAlarms.Get();
    if (service == nullptr)
        return;
    const bool window = service->HasAlarmWindow();
    if (window)
        service->NotifyAlarmWindow(PriceAlarmService::kRefreshNotice, nullptr);
    service->RefreshSettingsSheet();
    if (window)
        service->NotifyAlarmWindow(PriceAlarmService::kSaveNotice, PriceAlarmFilePath());
}
