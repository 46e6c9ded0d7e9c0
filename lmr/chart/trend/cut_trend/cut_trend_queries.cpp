// What other objects ask the trend pane about a slot: where its value stands in a figure, and the
// date and time it belongs to.
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/stock/market_kind.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kQueryDaySlots = 241;
// A first trading period opening at 18:00 or later is a night session.
constexpr SHORT kQueryNightSessionOpen = 18 * 60;

// Packs a time into decimal digits, two each for month, day, hour and minute, with the years since
// 1990 in front: 1 January 2000 at 10:30 becomes 1001011030.
long QueryPackedTime(int year, int month, int day, int hour, int minute) {
    return (year - 1990) * 100000000L + month * 1000000L + day * 10000L + hour * 100L + minute;
}

} // namespace

// Picks the slot's value by comparing the figure with the pane's own ones. It returns 0 and leaves
// the point untouched for a foreign figure, a slot out of range or a pane without a view.
int CCutStockTrend::GetValuePoint(int slot, POINT* point, CIntradayFigure* figure) {
    if (slot < 0 || slot > kQueryDaySlots || slot >= pointCount || figure == nullptr || point == nullptr ||
        m_view == nullptr)
        return 0;
    const auto at = static_cast<size_t>(slot);
    int value = 0;
    if (figure == trendFigure)
        value = minutes[at].price;
    else if (figure == volumeFigure)
        value = minuteVolume[at];
    else if (figure == volumeRatioFigure)
        value = minuteVolumeRatio[at];
    else if (figure == buySellPowerFigure)
        value = minuteBuyPower[at];
    else if (figure == totalHoldingFigure)
        value = totalHoldingFigure->HoldingAt(at);
    else
        return 0;
    long time = 0;
    GetMinuteTime(slot, &time);
    // Only the height is taken from this mapping; the horizontal position comes from the figure's
    // slot grid.
    const POINT mapped = figure->DataToPoint(CDoublePoint{static_cast<double>(time), static_cast<double>(value)});
    *point = POINT{static_cast<LONG>(figure->GetSlotX(slot)), mapped.y};
    return 1;
}

// Finds the slot's clock time first and then, where one is known, the trading day it belongs to.
// With date still 0 the clock keeps the date it was made with. On failure packed is not written.
int CCutStockTrend::GetSlotDateTime(int slot, long* packed) const {
    const StockUserInfo* stock = const_cast<CCutStockTrend*>(this)->GetStock();
    if (slot < 0 || packed == nullptr || stock == nullptr)
        return 0;
    const WORD market = HasStyle(0x804000) ? stock->code.market : Market();
    CTime clock;
    int date = 0;
    if (HasStyle(TrendStyleTick)) {
        if (slot >= filledCount || slot >= pointCount)
            return 0;
        // The tick's HHMMSS on the market's trading day.
        const long hhmm = SlotLink(minutes[static_cast<size_t>(slot)]) / 100;
        // The date here is a placeholder, replaced below when the market has a trade date. A time
        // of 93015 becomes 930 and then 9 and 30.
        clock = CTime(2000, 1, 1, static_cast<int>(hhmm / 100), static_cast<int>(hhmm % 100), 0);
        date = GetMarketTradeDate(stock);
    } else if (HasStyle(TrendStyleMultiDay)) {
        const int per = pointsPerDay > 0 ? pointsPerDay : 1;
        const auto day = static_cast<size_t>(slot / per);
        // With 241 points a day, slot 500 is minute 18 of day 2. A slot at the end of the points
        // that lies past the stored days asks for index 241 instead of 0, and gets no date from
        // the pane.
        const bool dayAfter = std::abs(slot - pointCount) <= 1 && day >= dayHeads.size();
        if (!MinuteIndexToTime(clock, market, dayAfter ? per : slot % per, FALSE))
            return 0;
        if (day < dayHeads.size())
            date = dayHeads[day]->head.day.date;
        else if (!dayAfter && adoptedTradeDate != 0)
            date = adoptedTradeDate;
    } else if (!MinuteIndexToTime(clock, market, slot, FALSE)) {
        return 0;
    }
    if (date != 0) {
        if (!IsValidTradeDate(date))
            return 0;
        // The trade date alone is not enough for a night session, so the minute of the day goes
        // along.
        clock = AdjustSlotTime(date, clock.GetHour() * 60 + clock.GetMinute());
    }
    *packed = QueryPackedTime(clock.GetYear(), clock.GetMonth(), clock.GetDay(), clock.GetHour(),
                              clock.GetMinute());
    return 1;
}

CTime CCutStockTrend::AdjustSlotTime(int tradeDate, int minute) const {
    // A trade date of 20240108 and minute 570 give 8 January 2024, 9:30.
    const CTime onTradeDate(tradeDate / 10000, tradeDate / 100 % 100, tradeDate % 100, minute / 60,
                            minute % 60, 0);
    const MarketKindEntry* kind = GetMarketTypeEntry(Market());
    if (kind == nullptr || kind->periods[0].open < kQueryNightSessionOpen)
        return onTradeDate;
    // A market that trades at night: its session's minutes and the day session after it lie on
    // different calendar days. A minute outside every period (a tick of the call auction) stays.
    const auto within = [minute](const TradingPeriod& period) {
        if (period.open < 0)
            return false;
        // A period that opens later than it closes runs past midnight. For 21:00 to 2:30, that is
        // 1260 to 150, minutes 1300 and 100 are inside and 600 is not.
        return period.open <= period.close ? minute >= period.open && minute <= period.close
                                           : minute >= period.open || minute <= period.close;
    };
    if (std::none_of(std::begin(kind->periods), std::end(kind->periods), within))
        return onTradeDate;
    return SessionCalendarTime(Market(), kind->periods, onTradeDate);
}
