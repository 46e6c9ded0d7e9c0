#pragma once
// The date keys with which IMPORT matches a bar to the longer-period bar containing it.

struct FormulaValue;

// The trading day (yyyymmdd) of a packed bar date: a day date as it is; a minute time at or before
// the day boundary (minute of the day) belongs to the trading day before, which skips the weekend
// unless fx is 1. -1 for 0; 0 for a time that is no calendar date.
int TradingDayOfBar(long long t, int boundary, int fx);

// The date standing for the day (10), week (11), month (12) or year (13) that contains day d: the day
// itself, the week's Friday, the last day of the month or year (moved back to the Friday unless fx is
// 1). 0 for d <= 0, another code or a day that is no calendar date.
int PeriodKeyOfDate(int d, int code, int fx);

// Bisection in dates sorted ascending: the index of key, or -1 with *below the index of the last date
// under key (-1 when none).
int FindDateIndex(int key, const FormulaValue* dates, int count, int* below);
