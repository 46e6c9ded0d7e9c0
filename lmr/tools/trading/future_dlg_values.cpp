#include "lmr/tools/trading/future_dlg_values.h"

#include "lmr/chart/drawing/figures/kline_time_keys.h"

namespace {

constexpr DWORD kMinuteYearBase = 1990;

bool IsMinutePeriod(int periodType) {
    return periodType >= 1 && periodType <= 5;
}

bool IsDayPeriod(int periodType) {
    return periodType >= 6 && periodType <= 9;
}

// A pane of a day period can hold minute or second keys: a period of minutes the user defined, or
// bars kept from before the period switched. They are far past any calendar date.
bool IsDayDate(DWORD date) {
    const DWORD month = date / 100 % 100;
    const DWORD day = date % 100;
    return date <= 99991231 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

DWORD EncodeBarDate(const SYSTEMTIME& time, int periodType) {
    if (IsMinutePeriod(periodType))
        return (time.wYear - kMinuteYearBase) * 100000000u + time.wMonth * 1000000u + time.wDay * 10000u +
               time.wHour * 100u + time.wMinute;
    if (IsDayPeriod(periodType))
        return time.wYear * 10000u + time.wMonth * 100u + time.wDay;
    return 0;
}

SYSTEMTIME DecodeBarDate(DWORD date, int periodType) {
    SYSTEMTIME time{};
    if (IsMinutePeriod(periodType)) {
        time.wYear = static_cast<WORD>(date / 100000000u + kMinuteYearBase);
        time.wMonth = static_cast<WORD>(date / 1000000u % 100);
        time.wDay = static_cast<WORD>(date / 10000u % 100);
        time.wHour = static_cast<WORD>(date / 100u % 100);
        time.wMinute = static_cast<WORD>(date % 100);
    } else if (IsDayPeriod(periodType) && IsDayDate(date)) {
        time.wYear = static_cast<WORD>(date / 10000u);
        time.wMonth = static_cast<WORD>(date / 100u % 100);
        time.wDay = static_cast<WORD>(date % 100);
    }
    return time;
}

CString BarDateText(DWORD date, int periodType) {
    const SYSTEMTIME time = DecodeBarDate(date, periodType);
    CString text;
    if (IsMinutePeriod(periodType))
        text.Format("%d/%d/%d %d:%d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute);
    else if (IsDayPeriod(periodType) && IsDayDate(date))
        text.Format("%d年%d月%d日", time.wYear, time.wMonth, time.wDay);
    return text;
}

DWORD NextBarDate(DWORD date, int periodType) {
    SYSTEMTIME time = DecodeBarDate(date, periodType);
    if (IsDayPeriod(periodType) && !IsDayDate(date))
        return 0;
    switch (periodType) {
    case 6:
    case 9:
        AddDays(time, 1);
        break;
    case 7:
        AddDays(time, 7);
        break;
    case 8:
        AddMonths(time, 1);
        // The 31st of a month followed by a shorter one lands on that month's last day.
        if (time.wDay > DaysInMonth(time.wYear, time.wMonth))
            time.wDay = static_cast<WORD>(DaysInMonth(time.wYear, time.wMonth));
        break;
    default:
        if (!IsMinutePeriod(periodType))
            return 0;
        NextMinuteBarTime(time, periodType);
        break;
    }
    return EncodeBarDate(time, periodType);
}

AmountScale AmountScaleOf(LONG amount, int priceDecimals) {
    if (amount >= 100000000)
        return {100000000, priceDecimals, "千亿"};
    if (amount >= 100000)
        return {100000, priceDecimals, "亿"};
    if (amount < 10)
        return {1, 0, "千"};
    return {10, 0, "万"};
}

double AmountMultiplierOf(const CString& label) {
    if (label == "千亿")
        return 100000000;
    if (label == "亿")
        return 100000;
    if (label == "万")
        return 10;
    return 1;
}
