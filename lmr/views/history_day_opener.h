#pragma once
// The past day of an instrument that Space on a day bar asks for opens in the history-day window,
// which lives above the pages; the program fills the window's opener.
#include "lmr/chart/kline/kline_cursor_records.h"
#include "lmr/services/service_slot.h"

inline ServiceSlot<void(const MinuteChartRequest& request)> HistoryDayOpener{"HistoryDayOpener"};
