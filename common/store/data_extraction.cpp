#include "common/store/data_extraction.h"

#include "common/stock/bourse_info.h"
#include "common/stock/market_kind.h"
#include "common/store/ex_rights_adjust.h"
#include "common/store/server_capability.h"
#include "platform/base/civil_days.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kMaxWeekBars = 7;

bool ValidBarDate(DWORD date) {
    const DWORD year = date / 10000;
    const DWORD month = date / 100 % 100;
    const DWORD day = date % 100;
    return year >= 1900 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysOfDate(DWORD date) {
    return DaysFromCivil(date / 10000, static_cast<int>(date / 100 % 100), static_cast<int>(date % 100));
}

// 0 for a Sunday, 6 for a Monday, 1 for a Saturday.
long long DaysToSunday(DWORD date) {
    const long long weekday = (DaysOfDate(date) + 4) % 7; // 0 Sunday ... 6 Saturday
    return (7 - weekday) % 7;
}

int DaysInMonth(DWORD date) {
    const DWORD year = date / 10000;
    const DWORD month = date / 100 % 100;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int WeekGroup(const StockDay* bars, int first, int count) {
    const DWORD start = bars[first].date;
    if (!ValidBarDate(start))
        return 1;
    const long long limit = DaysToSunday(start);
    const long long startDays = DaysOfDate(start);
    int n = 1;
    while (first + n < count && n < kMaxWeekBars) {
        const DWORD date = bars[first + n].date;
        if (!ValidBarDate(date) || DaysOfDate(date) - startDays > limit)
            break;
        ++n;
    }
    return n;
}

int MonthGroup(const StockDay* bars, int first, int count) {
    const DWORD month = bars[first].date / 100 % 100;
    const int most = DaysInMonth(bars[first].date);
    int n = 1;
    while (first + n < count && n < most && bars[first + n].date / 100 % 100 == month)
        ++n;
    return n;
}

bool PeriodHolds(const TradingPeriod& period, int minute) {
    if (period.close >= period.open)
        return minute >= period.open && minute <= period.close;
    return minute >= period.open || minute <= period.close;
}

// The minute index of a bar's clock time in the trading day; -1 outside the trading periods.
int MinuteIndexOfBar(DWORD stamp, const MarketKindEntry* kind) {
    const int hhmm = static_cast<int>(stamp % 10000);
    const int minute = hhmm / 100 * 60 + hhmm % 100;
    if (kind) {
        int before = 0;
        for (const TradingPeriod& period : kind->periods) {
            if (period.open < 0 || period.close < 0)
                break;
            if (PeriodHolds(period, minute))
                return before + (minute - period.open + 1440) % 1440;
            before += (period.close - period.open + 1440) % 1440;
        }
        return -1;
    }
    if (hhmm >= 930 && hhmm <= 1130)
        return (hhmm / 100 - 9) * 60 + hhmm % 100 - 30;
    if (hhmm >= 1300 && hhmm <= 1500)
        return (hhmm / 100 - 13) * 60 + hhmm % 100 + 121;
    return -1;
}

int MinuteGroup(const StockDay* bars, int first, int count, int length, const MarketKindEntry* kind) {
    const int index = MinuteIndexOfBar(bars[first].date, kind);
    if (index < 0 || length <= 0)
        return 1;
    const int end = length * ((index + length - 1) / length);
    const DWORD day = bars[first].date / 10000;
    int n = 1;
    while (first + n < count) {
        const StockDay& bar = bars[first + n];
        const int next = MinuteIndexOfBar(bar.date, kind);
        if (bar.date / 10000 != day || next < 0 || next > end)
            break;
        ++n;
    }
    return n;
}

DWORD SaturatedSum(unsigned long long sum) {
    return sum > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max()
                                                   : static_cast<DWORD>(sum);
}

} // namespace

int CDataExtraction::GroupSize(const StockDay* bars, int first, int count,
                               const BarRequestBody& request) const {
    const int multiplier = request.periodCount;
    int n = 1;
    switch (static_cast<SHORT>(request.periodUnit)) {
    case kBasePeriodDay:
        if (multiplier == 30)
            n = MonthGroup(bars, first, count);
        else if (multiplier == 7)
            n = WeekGroup(bars, first, count);
        else
            n = multiplier;
        break;
    case kBasePeriodMinute5:
    case kBasePeriodMinute1:
        if (multiplier > 1) {
            const int length = request.periodUnit == kBasePeriodMinute5 ? multiplier * 5 : multiplier;
            n = MinuteGroup(bars, first, count, length, GetMarketTypeEntry(request.code.market));
        }
        break;
    default:
        break;
    }
    return std::clamp(n, 1, count - first);
}

void CDataExtraction::Combine(const StockDay* group, int n) {
    m_combined = group[0];
    if (n == 1)
        return;
    const StockDay& last = group[n - 1];
    m_combined.date = last.date;
    m_combined.close = last.close;
    m_combined.settlement = last.settlement;
    m_combined.markWord = 0;
    m_combined.markValue = 0;
    // The amount is kept unsigned; an index's month volume passes 32 bits, so the sums saturate.
    unsigned long long volume = 0;
    unsigned long long amount = 0;
    for (int i = 0; i < n; ++i) {
        const StockDay& bar = group[i];
        m_combined.high = std::max(m_combined.high, bar.high);
        m_combined.low = std::min(m_combined.low, bar.low);
        volume += bar.volume;
        amount += static_cast<DWORD>(bar.amount);
        if ((bar.markWord & kBarMarkLinked) && (i == 0 || m_combined.markValue == 0)) {
            m_combined.markWord = bar.markWord;
            m_combined.markValue = bar.markValue;
        }
    }
    m_combined.volume = SaturatedSum(volume);
    m_combined.amount = static_cast<LONG>(SaturatedSum(amount));
}

CDataExtraction::BarList* CDataExtraction::ConvertBars(StockDay* bars, int count,
                                                       const BarRequestBody* request, int listIndex,
                                                       int rightsMode, int copy) {
    if (!bars || !request || listIndex < 0 || listIndex > 2 || count < 0)
        return nullptr;
    BarList& list = m_lists[listIndex];
    const SHORT base = static_cast<SHORT>(request->periodUnit);
    if (rightsMode != 0 && base == kBasePeriodDay)
        AdjustBarsForExRights(bars, count, &request->code, rightsMode);
    if (request->periodCount == 1 || (ServerCapabilityWord.load() & kServerServesStandardPeriods)) {
        if (copy != 1)
            return nullptr;
        list.bars.assign(bars, bars + count);
        list.count = count;
        return &list;
    }
    if (base == kBasePeriodOther)
        return nullptr;
    list.bars.assign(static_cast<size_t>(count), StockDay{});
    list.count = 0;
    m_consumed = 0;
    while (m_consumed < count) {
        const int n = GroupSize(bars, m_consumed, count, *request);
        Combine(bars + m_consumed, n);
        list.bars[list.count++] = m_combined;
        m_consumed += n;
        m_lastBar = bars + m_consumed - 1;
    }
    return &list;
}
