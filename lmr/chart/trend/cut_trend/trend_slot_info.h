#pragma once
// The information item a trend pane's minute slot opens: both intraday panes mark the minutes of
// their information items in the slots and open the first item of a marked minute alike.
#include "lmr/chart/trend/intraday_pane.h"

#include "platform/base/win_types.h"

#include <vector>

class InfoMineList;
struct StockUserInfo;

// Opens the slot's first information item in the information window owned by the window: false
// without a list, for a slot outside the filled minutes or without the items flag, or where the
// list holds no items for the slot's token.
bool OpenTrendSlotItem(const InfoMineList* list, const std::vector<TrendMinuteRecord>& minutes,
                       int filledCount, int slot, HWND window, const StockUserInfo* stock);
