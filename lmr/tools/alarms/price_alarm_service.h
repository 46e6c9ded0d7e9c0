#pragma once
// The alarm stock list as the chart's alert lines reach it.
#include "lmr/chart/tables/price_alarms.h"

class AlarmListService : public PriceAlarmService {
public:
    HqAlarmStockPriData* FindById(LONGLONG id) override;
    void Append(const HqAlarmStockPriData& record) override;
    bool RemoveFirst(LONGLONG id) override;
    bool HasAlarmWindow() override;
    void NotifyAlarmWindow(WPARAM code, const char* path) override;
    void RefreshSettingsSheet() override;
    bool HasAlarmForCode(const char* code) override;
};
