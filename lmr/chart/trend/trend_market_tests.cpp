/*
 * Sorts markets by their market word and derives trade dates and slot counts from it. The tests
 * compare the whole word, or the part a market-word helper takes from it, with fixed values. The
 * two night-trading tests together decide whether a market's trade date moves on to a later day.
 * Date arithmetic goes through day counts, so month and year ends need no case of their own.
 */
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_user_info.h"
#include "common/store/indicator_bar_time.h"
#include "platform/base/civil_days.h"

#include <algorithm>

namespace {

bool TrendMarketOneOf(WORD value, std::initializer_list<WORD> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

bool IsStockIndexMarket(WORD market) {
    // Within the class, low digits 0x100 and 0x10E pass; 0x101 fails on its kind 1, and 0x000
    // fails for want of bourse bits.
    const WORD kind = market & 0x000F;
    return MarketClassOf(market) == 0x1000 && (market & 0x0F00) != 0 && (kind == 0 || kind == 14);
}

bool IsOuterFuturesBourse(WORD market) {
    return TrendMarketOneOf(MarketOf(market), {0x4900, 0x5900});
}

bool HasNoVolumeAverage(WORD market) {
    return TrendMarketOneOf(MarketClassOf(market), {0x5000, 0x8000}) && !IsOuterFuturesBourse(market);
}

bool IsNightTradeMarket(WORD market) {
    // The first list is held against what MarketOf gives, the second against the exact word. That
    // is why 0x4283 can stand here while 0x4284 is in the other night-trading list.
    return TrendMarketOneOf(MarketOf(market), {0x5900, 0x5DE0, 0x5DA0, 0x5E10, 0x5E20, 0x5D80}) ||
           TrendMarketOneOf(market, {0x5380, 0x53A0, 0x4400, 0x4401, 0x4402, 0x4403, 0x4404, 0x4281, 0x4282,
                                     0x4283, 0x4285, 0x4287, 0x4288, 0x428B, 0x428C});
}

bool IsNightTradeMarketB(WORD market) {
    return TrendMarketOneOf(MarketOf(market), {0x4180, 0x4380, 0x5D90, 0x5DD0}) ||
           TrendMarketOneOf(market, {0x4284, 0x4286, 0x4289, 0x428A});
}

bool IsOverrideBaseMarket(WORD market) {
    return TrendMarketOneOf(MarketOf(market),
                            {0x5300, 0x5400, 0x5500, 0x5700, 0x5810, 0x5820, 0x5830, 0x5840,
                             0x5850, 0x5210, 0x5350, 0x5360, 0x5D80, 0x5D90, 0x5DA0, 0x5DB0,
                             0x5DC0, 0x5DD0, 0x5DE0, 0x5E10, 0x5E20, 0x5900, 0x5380, 0x4400});
}

bool QuoteCarriesBasePrices(WORD market) {
    const WORD cls = MarketClassOf(market);
    return cls == 0x4000 || cls == 0x5000;
}

bool IsSpecialGoldMarket(WORD market) {
    return TrendMarketOneOf(market, {0x5308, 0x5362, 0x5363});
}

bool IsValidTradeDate(LONG date) {
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    if (date <= 0 || year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1)
        return false;
    // The way to a day count and back catches days the month does not have: 20230229 comes back as
    // 1 March, so month and day no longer match.
    const CivilDate back = CivilFromDays(DaysFromCivil(year, month, day));
    return back.month == month && back.day == day;
}

int AddDaysToDate(int date, int days) {
    if (!IsValidTradeDate(date))
        return 0;
    // 20240131 moved by 1 gives 20240201; negative days move the date back.
    const CivilDate moved = CivilFromDays(DaysFromCivil(date / 10000, date / 100 % 100, date % 100) + days);
    return static_cast<int>(moved.year * 10000 + moved.month * 100 + moved.day);
}

int GetMarketTradeDate(const StockUserInfo* stock) {
    if (stock == nullptr)
        return 0;
    const CUOBourseInfo* bourse = GetBourseInfo(stock->code.market);
    if (bourse == nullptr)
        return 0;
    const int date = bourse->tradeDate;
    if (!IsNightTradeMarket(stock->code.market) && !IsNightTradeMarketB(stock->code.market))
        return date;
    // An invalid date is handed on as it stands, since adding days to it would give 0.
    if (!IsValidTradeDate(date))
        return date;
    // Day 0 of the count (1970-01-01) was a Thursday: weekday 4 + days, modulo 7; Friday is 5.
    const int64_t days = DaysFromCivil(date / 10000, date / 100 % 100, date % 100);
    // Adding 7 keeps the remainder from going negative for days before 1970. For 20240105 the
    // count is 19727, which leaves 1 modulo 7; 1 + 7 + 4 is 12, modulo 7 is 5, a Friday, so the
    // result is 20240108.
    const bool friday = ((days % 7 + 7 + 4) % 7) == 5;
    return AddDaysToDate(date, friday ? 3 : 1);
}

int TrendPointsPerDay(WORD market) {
    constexpr int kWholeDay = 1440;
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    if (kind == nullptr || kind->totalMinutes <= 0)
        return 241;
    // 240 trading minutes give 241 slots, while 1440 minutes or more give 1440.
    return kind->totalMinutes >= kWholeDay ? kWholeDay : kind->totalMinutes + 1;
}

BOOL TodaySlotMinuteStamp(WORD market, int slot, long* stamp) {
    CTime at;
    if (slot < 0 || stamp == nullptr || !MinuteIndexToTime(at, market, slot, FALSE))
        return FALSE;
    *stamp = static_cast<long>(MinuteStampOf(at.GetTime()));
    return TRUE;
}
