#pragma once
// The past day of an instrument that Space on a day bar asks for opens in the history-day window,
// which lives above the pages; the program puts the window's opener here.
#include "lmr/chart/kline_cursor_records.h"

#include <functional>

using HistoryDayOpener = std::function<void(const MinuteChartRequest& request)>;

// The opener, empty while the program has none.
HistoryDayOpener& HistoryDayOpenerSlot();
