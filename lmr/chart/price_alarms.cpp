#include "lmr/chart/price_alarms.h"

#include "lmr/settings/public_data.h"

namespace {

PriceAlarmService* g_alarmService = nullptr;

} // namespace

PriceAlarmService* GetPriceAlarmService() {
    return g_alarmService;
}

void SetPriceAlarmService(PriceAlarmService* service) {
    g_alarmService = service;
}

CString PriceAlarmFilePath() {
    return GetModuleDir() + "Setting\\HqAlarm.Dat";
}

void SaveAlarms() {
    PriceAlarmService* service = GetPriceAlarmService();
    if (service == nullptr)
        return;
    const bool window = service->HasAlarmWindow();
    if (window)
        service->NotifyAlarmWindow(PriceAlarmService::kRefreshNotice, nullptr);
    service->RefreshSettingsSheet();
    if (window)
        service->NotifyAlarmWindow(PriceAlarmService::kSaveNotice, PriceAlarmFilePath());
}
