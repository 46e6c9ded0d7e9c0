#pragma once
// The arithmetic of the forecast dialog: bar dates by the pane's period type (1-5 minute periods,
// 6-9 day, week, month and day-like ones), their texts and the next bar's date, and the unit in which
// a bar's amount (in thousands) is shown.
#include "platform/base/cstring.h"
#include "platform/base/win_time.h"

DWORD EncodeBarDate(const SYSTEMTIME& time, int periodType);
SYSTEMTIME DecodeBarDate(DWORD date, int periodType);
// "2025/1/5 9:31" for minute periods, "2025年1月5日" for day ones, empty for others and for a key of a
// day period that is no day date.
CString BarDateText(DWORD date, int periodType);
// The date of the bar after the one of the date: a day (6, 9), a week (7) or a month (8) on, a day
// that lands on a weekend moving on to the Monday; the next bar time for minute periods; 0 otherwise,
// and for a key of a day period that is no day date.
DWORD NextBarDate(DWORD date, int periodType);

struct AmountScale {
    double divisor;
    int decimals;
    // Null: no unit shown (futures amounts are whole numbers without a unit).
    const char* label;
};
// The unit an amount of thousands is shown in: "千亿", "亿", "万" or "千".
AmountScale AmountScaleOf(LONG amount, int priceDecimals);
// What a typed amount is multiplied by to give thousands, by the unit label shown beside it.
double AmountMultiplierOf(const CString& label);
