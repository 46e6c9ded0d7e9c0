#pragma once
// The texts the alarm lists show for an alarm and for a hit.
#include "formix/alarm/advanced_alarm_data.h"

// Images of the alarm image list.
constexpr int kAlarmEnabledImage = 0;
constexpr int kAlarmDisabledImage = 1;
constexpr int kAlarmHitSeenImage = 2;
constexpr int kAlarmHitNewImage = 3;
constexpr UINT kAlarmImagesBitmap = 7107;
constexpr int kAlarmImageSide = 16;
constexpr int kAlarmImagesGrow = 3;
constexpr COLORREF kAlarmImagesMask = 0xFFFFFF;

// The formula's name, "组合条件", or "不可知的类型".
CString AlarmTypeText(const CAdvancedAlarmData& alarm);
// The block name, else "%d支股票".
CString AlarmStocksText(const CAdvancedAlarmData& alarm);
// "预警中..." while the alarm runs among running alarms, else "预警停止".
CString AlarmStateText(const CAdvancedAlarmData& alarm, BOOL alarmsRunning);
// A stored hit time as "MM-DD hh:mm".
CString AlarmHitTimeText(LONG time);
// An instrument's name cut to 8 bytes.
CString AlarmStockShortName(const StockUserInfo& stock);
