// The dates of bar slots past the last bar of a K-line figure, for drawing lines that reach into the
// future: the date a slot would have and the slots up to a date, by the pane's period; minute bars
// go on through the market kind's sessions and on to the next weekdays. Both count with calendar
// arithmetic, never a day at a time, because anchors come from stored line files: a date thousands
// of years away must cost no more than a near one, and targets further than kMostFutureSlots away
// have no slot at all.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/kline_time_keys.h"
#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"

#include "common/stock/market_kind.h"
#include "common/store/store_services.h"
#include "platform/base/civil_days.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDayPeriod = 6;
constexpr int kWeekPeriod = 7;
constexpr int kMonthPeriod = 8;
constexpr int kQuarterPeriod = 13;
constexpr int kYearPeriod = 14;
constexpr long long kMostFutureSlots = 100000;
constexpr DWORD kLastDayDate = 99991231;

struct DayDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool IsIntradayDate(DWORD date) {
    return date / 100000000 != 0;
}

// A YYYYMMDD date, when its month and day can be a calendar's.
bool ReadDayDate(DWORD date, DayDate* out) {
    *out = DayDate{static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                   static_cast<int>(date % 100)};
    return out->month >= 1 && out->month <= 12 && out->day >= 1 && out->day <= 31;
}

long long DaysOf(const DayDate& date) {
    return DaysFromCivil(date.year, date.month, date.day);
}

DWORD DateOfDays(long long days) {
    const CivilDate date = CivilFromDays(days);
    return static_cast<DWORD>(date.year * 10000 + date.month * 100 + date.day);
}

// Monday 0 .. Sunday 6; 1 January 1970 was a Thursday.
int WeekdayOf(long long days) {
    return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

// The k-th weekday after the day; a weekend day counts from the Friday before it.
long long WeekdaysAfter(long long days, long long k) {
    int weekday = WeekdayOf(days);
    if (weekday > 4) {
        days -= weekday - 4;
        weekday = 4;
    }
    long long step = k / 5 * 7 + k % 5;
    if (weekday + k % 5 > 4)
        step += 2;
    return days + step;
}

// Weekdays before the day, counted from a fixed Monday: differences count the weekdays between.
long long WeekdaysBefore(long long days) {
    const long long fromMonday = days + 3;
    const long long weeks = fromMonday >= 0 ? fromMonday / 7 : (fromMonday - 6) / 7;
    return weeks * 5 + std::min<long long>(fromMonday - weeks * 7, 5);
}

// The Friday of the week (from its Sunday) that holds the day.
long long FridayOfWeek(long long days) {
    const int fromSunday = (WeekdayOf(days) + 1) % 7;
    return days - fromSunday + 5;
}

// The months of a series: the month each step moves on by, and the month the last bar stands in.
int MonthStep(int period) {
    return period == kMonthPeriod ? 1 : period == kQuarterPeriod ? 3 : 12;
}

long long SeriesMonthOf(const DayDate& date, int period) {
    int month = date.month;
    if (period == kQuarterPeriod)
        month = (month - 1) / 3 * 3 + 1;
    else if (period == kYearPeriod)
        month = 12;
    return static_cast<long long>(date.year) * 12 + (month - 1);
}

// The period end of a month counted from year 0: its last weekday.
DWORD MonthEndDate(long long months) {
    const int year = static_cast<int>(months / 12);
    const int month = static_cast<int>(months % 12) + 1;
    return static_cast<DWORD>(year * 10000 + month * 100 + LastWeekdayOfMonth(year, month));
}

bool IsCalendarPeriod(int period) {
    return period == kMonthPeriod || period == kQuarterPeriod || period == kYearPeriod;
}

// The minutes of one bar; a period without its own length counts single minutes.
int MinutesPerBar(int period) {
    const int minutes = line_periods::PeriodBarMinutes(period);
    return minutes > 0 ? minutes : 1;
}

int MinuteOfDay(DWORD key) {
    return static_cast<int>(key % 10000 / 100 * 60 + key % 100);
}

// The slots of a trading day of the market kind, cut into bars of m minutes.
struct TradingDaySlots {
    const MarketKindEntry* entry = nullptr;
    long long minutesPerBar = 1;
    long long barsPerDay = 0;

    // The slot of the bar that ends at the minute of the day; a minute outside the sessions is the
    // day's start.
    long long SlotOf(int minuteOfDay) const {
        const long long offset = std::max(SessionOffsetOf(minuteOfDay, entry), 0);
        return (offset + minutesPerBar - 1) / minutesPerBar;
    }
    // The day a minute key trades on: a time before the first opening belongs to the day before.
    long long TradingDayOf(DWORD key) const {
        DayDate day;
        ReadDayDate(MinuteKeyToDate(key), &day);
        return DaysOf(day) - (MinuteOfDay(key) < entry->periods[0].open ? 1 : 0);
    }
};

bool ReadMinuteKey(DWORD key, DayDate* day) {
    return IsIntradayDate(key) && key % 100 <= 59 && ReadDayDate(MinuteKeyToDate(key), day);
}

// The slots of a trading day of the market kind for the period's bars; false without the kind's
// trading minutes.
bool ReadTradingDaySlots(const MarketKindEntry* entry, int period, TradingDaySlots* out) {
    if (entry == nullptr || entry->totalMinutes <= 0)
        return false;
    out->entry = entry;
    out->minutesPerBar = MinutesPerBar(period);
    out->barsPerDay = (entry->totalMinutes + out->minutesPerBar - 1) / out->minutesPerBar;
    return true;
}

// The minute key of the slot n bars after the last bar's: on its day, or whole trading days on.
DWORD IntradayFutureDate(DWORD last, long long n, int period, const MarketKindEntry* entry) {
    TradingDaySlots day;
    DayDate date;
    if (!ReadMinuteKey(last, &date) || !ReadTradingDaySlots(entry, period, &day))
        return 0;
    const long long slot = day.SlotOf(MinuteOfDay(last)) + n;
    if (slot <= day.barsPerDay)
        return TradingOffsetToTime(DateOfDays(DaysOf(date)), static_cast<int>(slot * day.minutesPerBar),
                                   day.entry);
    const long long reached = WeekdaysAfter(day.TradingDayOf(last), slot / day.barsPerDay);
    return TradingOffsetToTime(DateOfDays(reached),
                               static_cast<int>(slot % day.barsPerDay * day.minutesPerBar), day.entry);
}

// The slots from the last bar to the target minute: the slots of the days between and the slot
// difference within the day.
int CountIntradayFutureBars(DWORD last, DWORD target, int period, const MarketKindEntry* entry, int* count) {
    TradingDaySlots day;
    DayDate from;
    DayDate to;
    if (!ReadMinuteKey(last, &from) || !ReadMinuteKey(target, &to) ||
        !ReadTradingDaySlots(entry, period, &day))
        return 0;
    // A target outside the trading day has no slot of its own: it stays on the last bar.
    if (SessionOffsetOf(MinuteOfDay(target), day.entry) < 0)
        return 1;
    const long long days = WeekdaysBefore(day.TradingDayOf(target)) - WeekdaysBefore(day.TradingDayOf(last));
    if (days > kMostFutureSlots)
        return 0;
    const long long slots =
        day.SlotOf(MinuteOfDay(target)) - day.SlotOf(MinuteOfDay(last)) + day.barsPerDay * days;
    if (slots > kMostFutureSlots)
        return 0;
    *count += static_cast<int>(std::max<long long>(slots, 0));
    return 1;
}

} // namespace

int CDrawTechKLine::PanePeriodCode() const {
    SHORT period[2] = {0, -1};
    GetPanePeriod(period);
    return period[1];
}

bool CDrawTechKLine::IsDayLikeSeries(int period, DWORD lastDate) const {
    return period == kDayPeriod ||
           (lastDate < kLastDayDate && period != kWeekPeriod && !IsCalendarPeriod(period));
}

DWORD CDrawTechKLine::GetFutureDate(DWORD last, int index) {
    const long long n = static_cast<long long>(index) - dataCount + 1;
    const int period = PanePeriodCode();
    if (period < 0)
        return last;
    if (n < 0 || n > kMostFutureSlots)
        return 0;
    DayDate date;
    if (IsIntradayDate(last))
        return IsDayLikeSeries(period, last) || period == kWeekPeriod || IsCalendarPeriod(period)
                   ? 0
                   : IntradayFutureDate(last, n, period, SeriesMarketEntry());
    if (!ReadDayDate(last, &date))
        return 0;
    if (IsDayLikeSeries(period, last))
        return n == 0 ? last : DateOfDays(WeekdaysAfter(DaysOf(date), n));
    if (period == kWeekPeriod)
        return DateOfDays(FridayOfWeek(DaysOf(date)) + 7 * n);
    if (IsCalendarPeriod(period))
        return MonthEndDate(SeriesMonthOf(date, period) + MonthStep(period) * n);
    return 0;
}

int CDrawTechKLine::CountFutureBars(DWORD target, int* count) {
    if (bars == nullptr || dataCount <= 0 || bars[dataCount - 1].date == 0)
        return 0;
    const int period = PanePeriodCode();
    if (period < 0)
        return 1;
    const DWORD last = bars[dataCount - 1].date;
    if (IsIntradayDate(last) && !IsDayLikeSeries(period, last) && period != kWeekPeriod &&
        !IsCalendarPeriod(period))
        return CountIntradayFutureBars(last, target, period, SeriesMarketEntry(), count);
    DayDate from;
    DayDate to;
    if (IsIntradayDate(last) || IsIntradayDate(target) || !ReadDayDate(last, &from) ||
        !ReadDayDate(target, &to))
        return 0;
    const long long start = DaysOf(from);
    const long long end = DaysOf(to);
    long long slots = 0;
    if (IsDayLikeSeries(period, last)) {
        // Each slot is the next weekday: the weekdays strictly between, and the slot that reaches the target.
        if (end > start)
            slots = WeekdaysBefore(end) - WeekdaysBefore(start + 1) + 1;
    } else if (period == kWeekPeriod) {
        const long long friday = FridayOfWeek(start);
        if (end > friday)
            slots = (end - friday + 6) / 7;
    } else if (IsCalendarPeriod(period)) {
        const long long step = MonthStep(period);
        const long long first = SeriesMonthOf(from, period);
        const long long reach = SeriesMonthOf(to, period);
        slots = std::max<long long>((reach - first) / step, 0);
        if (MonthEndDate(first + step * slots) < target)
            ++slots;
    } else {
        return 0;
    }
    if (slots > kMostFutureSlots)
        return 0;
    *count += static_cast<int>(slots);
    return 1;
}

int CDrawTechKLine::GetBarDateAt(int index, DWORD* date) {
    if (bars == nullptr || dataCount <= 0)
        return 0;
    if (index >= 0 && index < dataCount) {
        *date = bars[index].date;
        return 2;
    }
    if (index < 0) {
        *date = bars[0].date;
        return 1;
    }
    *date = bars[dataCount - 1].date;
    if (static_cast<long long>(index) - dataCount + 1 > 0)
        *date = GetFutureDate(*date, index);
    return 3;
}

int CDrawTechKLine::CopyBar(int index, StockDay* out) const {
    if (bars == nullptr || out == nullptr || index < 0 || index >= dataCount)
        return 0;
    *out = bars[index];
    return 1;
}

POINT CDrawTechKLine::DataToPoint2(const CDoublePoint& point) {
    POINT out{-1, -1};
    if (valueMax == valueMin)
        return out;
    const CRect plot = GetPlotRect();
    const double range = valueMax - valueMin;
    if (range > 0.000001 || range < -0.0000001) {
        // A logarithm needs positive values: otherwise the scale is read as linear.
        const bool logarithmic =
            graphics != nullptr && graphics->IsScaleType(4) && valueMin > 0 && valueMax > 0 && point.y > 0;
        const double share = logarithmic ? (std::log10(point.y) - std::log10(valueMin)) /
                                               (std::log10(valueMax) - std::log10(valueMin))
                                         : (point.y - valueMin) / range;
        out.y = static_cast<int>(
            std::clamp(std::round(plot.bottom - share * plot.Height()), -2147483648.0, 2147483647.0));
    } else {
        out.y = 0;
    }
    if (slotX.empty() || !(point.x >= 0 && point.x < 4294967296.0))
        return out;
    int index = 0;
    const DWORD date = static_cast<DWORD>(point.x);
    const int found = FindBarByDate(date, &index);
    const double x = slotX[0].x + static_cast<double>(index - firstVisible - rightBlankBars) * barWidth;
    if (found == 1) {
        out.x = static_cast<int>(x);
    } else if (found == -2) {
        int future = 0;
        out.x = CountFutureBars(date, &future) ? static_cast<int>(x + static_cast<double>(barWidth) * future)
                                               : 0x7FFFFFFF;
    } else {
        out.x = 0x7FFFFFFF;
    }
    return out;
}

int CDrawTechKLine::ValueToPoint(const CDoublePoint& point) const {
    const double range = valueMax - valueMin;
    if (range == 0)
        return 0;
    const CRect plot = GetPlotRect();
    return static_cast<int>(std::clamp(std::round(plot.bottom - plot.Height() * (point.y - valueMin) / range),
                                       -2147483648.0, 2147483647.0));
}

const MarketKindEntry* CDrawTechKLine::SeriesMarketEntry() const {
    return stockData != nullptr ? GetMarketTypeEntry(stockData->GetCode().market) : nullptr;
}
