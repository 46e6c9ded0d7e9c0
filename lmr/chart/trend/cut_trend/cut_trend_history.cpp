// The trend pane's answers besides the day: the trend of a past date (which may tell the market a
// newer trade date), the tick list of the tick chart and the index trend of the small panes.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_answer_reader.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "common/store/code_table_file.h"
#include "platform/base/byte_fields.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Takes three kinds of answer into the pane's shared minute series: a past day, a tick list and an
// index trend. Each handler first checks the pane's style, the stock and the answer's shape, and
// returns FALSE before changing the pane if one does not fit. It then refills price, volume and
// average by slot, settles the base price and feeds the figures, in that order, because the
// figures are fed from those members. A past day may also move the market's trade date on and save
// its code table.
constexpr int kTrendHistoryHistoryDateAt = 16;
// These are byte offsets: the date and close are counted from the start of the answer, so a past
// day needs at least 24 + 112 = 136 bytes to hold its quote block.
constexpr int kTrendHistoryHistoryCloseAt = 20;
constexpr int kTrendHistoryHistoryQuoteAt = 24;
constexpr int kTrendHistoryHistoryQuoteSize = 112;
constexpr int kTrendHistoryHistoryLeadAt = 8;
constexpr int kTrendHistoryTickQuoteAt = 40;
constexpr int kTrendHistoryIndexOpenAt = 16;
constexpr int kTrendHistoryFewestKeptTicks = 50;
constexpr int kTrendHistoryDefaultTicks = 350;
constexpr int kTrendHistoryFuturesTickMargin = 1000;
constexpr int kTrendHistoryDrawPastDate = 4;
constexpr int kTrendHistoryDrawPlainLine = 1;
constexpr int kTrendHistoryDrawWithAverageLine = 2;
constexpr time_t kTrendHistoryOneDay = 86400;

// For these markets TakeTicks leaves each volume at 0, and the average of each tick is then its
// own price.
bool TrendHistoryHasNoTickVolumeOf(WORD market) {
    const WORD group = static_cast<WORD>(market & 0xFF00);
    return MarketClassOf(market) == 0x8000 || group == 0x5C00 || group == 0x5A00 || group == 0x5600;
}

// Markets whose trade date is the market's own (night trading): their past days are dated by it.
bool TrendHistoryDatesByOwnTradeDate(WORD market) {
    const WORD bourse = MarketOf(market);
    return MarketClassOf(market) == 0x4000 || bourse == 0x5900 || bourse == 0x5380 || bourse == 0x4400 ||
           bourse == 0x5D80 || bourse == 0x5DD0 || bourse == 0x5DE0 || bourse == 0x5E10 || bourse == 0x5E20;
}

// How many days a market's trade date may run ahead of its first slot before an answer moves it.
time_t TrendHistoryAdoptionSpan(WORD market, time_t dayStart) {
    const WORD bourse = MarketOf(market);
    const bool always = bourse == 0x4180 || bourse == 0x4380 || bourse == 0x5D90 || bourse == 0x5DD0 ||
                        market == 0x4284 || market == 0x4286 || market == 0x4289 || market == 0x428A;
    const bool fridayOnly = bourse == 0x5900 || bourse == 0x5D80 || bourse == 0x5DA0 || bourse == 0x5DE0 ||
                            bourse == 0x5E10 || bourse == 0x5E20 || market == 0x5380 || market == 0x53A0 ||
                            (market >= 0x4400 && market <= 0x4404) || market == 0x4281 || market == 0x4282 ||
                            market == 0x4283 || market == 0x4285 || market == 0x4287 || market == 0x4288 ||
                            market == 0x428B || market == 0x428C;
    // CTime counts Sunday as 1, so 6 is Friday. A Friday start then holds until the same clock
    // time on Monday.
    const bool friday = CTime(dayStart).GetDayOfWeek() == 6;
    return (always || (fridayOnly && friday)) ? 3 * kTrendHistoryOneDay : kTrendHistoryOneDay;
}

// The same clock time on another date.
time_t TrendHistoryMoveToDate(time_t time, int date) {
    // A time of 0 means that none is set and stays 0; an invalid date leaves the time alone as
    // well.
    if (time == 0 || !IsValidTradeDate(date))
        return time;
    const CTime at(time);
    // 20240105 splits into 2024, 1 and 5.
    return CTime(date / 10000, date / 100 % 100, date % 100, at.GetHour(), at.GetMinute(), at.GetSecond())
        .GetTime();
}

} // namespace

BOOL CCutStockTrend::TakePastDate(const AnswerView& received, CUOView* view) {
    TrendAnswerItems items;
    StockUserInfo* stock = GetStock();
    // The date, the close and the quote block lie before the items.
    if (!HasStyle(TrendStyleSmall | TrendStyleMultiDay | TrendStyleHistory) || stock == nullptr ||
        !ReadTrendAnswerItems(received.Data(), received.Length(), received.Type(), &items) ||
        !received.Holds(kTrendHistoryHistoryQuoteAt, 1, kTrendHistoryHistoryQuoteSize))
        return FALSE;
    // The answer's own market is tried first, then that of the pane's stock; without either there
    // is no trade date to compare with.
    CUOBourseInfo* bourse = GetBourseInfo(received.Code().market);
    if (bourse == nullptr)
        bourse = GetBourseInfo(stock->code.market);
    if (bourse == nullptr)
        return FALSE;
    const LONG date = received.Read<LONG>(kTrendHistoryHistoryDateAt).value_or(0);
    const LONG answerClose = received.Read<LONG>(kTrendHistoryHistoryCloseAt).value_or(0);
    const BoundedBytes quote = received.Part(kTrendHistoryHistoryQuoteAt, kTrendHistoryHistoryQuoteSize);
    trendHead.head.day.date = date;
    // Only the history pane takes the answer's close into its head.
    if (HasStyle(TrendStyleHistory))
        trendHead.head.day.prevClose = answerClose;
    int tradeDate = bourse->tradeDate;
    if (TrendHistoryDatesByOwnTradeDate(stock->code.market)) {
        const int own = GetMarketTradeDate(stock);
        // If the market's own date differs from the bourse's and the answer is shorter than a full
        // day, the head gets the bourse's date in place of the answer's.
        if (own != tradeDate && items.count < pointsPerDay)
            trendHead.head.day.date = tradeDate;
        tradeDate = own;
    }
    // Only a real day moves the market on; the code table is saved with it.
    const time_t now = CTime::GetCurrentTime().GetTime();
    // The market moves on only for a valid date no older than the current one, with a known day
    // start and once the span after that start has passed. Asking for an older day therefore
    // leaves the trade date alone.
    if (IsValidTradeDate(date) && date >= tradeDate && dayStartTime != 0 &&
        now > dayStartTime + TrendHistoryAdoptionSpan(stock->code.market, dayStartTime)) {
        adoptedTradeDate = date;
        dayStartTime = TrendHistoryMoveToDate(dayStartTime, date);
        dayEndTime = TrendHistoryMoveToDate(dayEndTime, date);
        // The date has to be set before the save, which writes this bourse's table. The local
        // tradeDate follows, so that the rest of the method treats the answer as today's.
        bourse->tradeDate = date;
        SaveBourseCodeTable(bourse);
        tradeDate = date;
    }
    const bool forex = MarketClassOf(stock->code.market) == 0x8000;
    if (date == tradeDate) {
        // The quote's volume only fills a gap; a total already counted is kept.
        if (totalVolume == 0 && !forex)
            totalVolume = quote.Field<DWORD>(16);
        // Today's answer drops the days held so far and sets the counters back with them, so that
        // no count refers to a day that is gone.
        if (filledCount > 0 && !dayHeads.empty()) {
            dayHeads.clear();
            filledCount = lastDataMinute = averageStart = 0;
        }
    }
    // The head keeps the count in a SHORT: 40000 items would wrap to a negative number, and are
    // held at 32767.
    trendHead.pointCount = static_cast<SHORT>(std::clamp(items.count, 0, static_cast<int>(SHRT_MAX)));
    // A past day is measured against the close sent with it; today, or a past day sent without
    // one, against the stock's previous close.
    const int dayBase = date != tradeDate && answerClose != 0 ? answerClose : stock->prevClose;
    if (HasStyle(TrendStyleMultiDay)) {
        MergeHistoryDay(received);
        // Today's (or a short) day goes on from the amount the merge carried.
        if ((date == GetMarketTradeDate(stock) || items.count < pointsPerDay) && carriedAmount > 0) {
            // The running sums take up the carried amount and averageStart goes back by the
            // answer's slots, never below 0: 480 with 240 items becomes 240.
            totalAmount = static_cast<double>(carriedAmount);
            priceSum = carriedAmount;
            averageStart = std::max(averageStart - items.count, 0);
        }
    } else {
        // The copy relies on the check at the top that the answer holds the whole quote block.
        std::memcpy(trendHead.head.day.rest, quote.Data(), kTrendHistoryHistoryQuoteSize);
        // Items beyond the pane's slots are dropped.
        filledCount = std::min(items.count, pointCount);
        if (IsValidTradeDate(date))
            dateCaption = DateCaptionOf(date);
        totalVolume = totalAmount = 0;
        handSize = GetHandSize(&stock->code, quote.Data());
        if (volumeFigure != nullptr)
            volumeFigure->SetValueLimits(handSize, 0, FALSE);
        // Clearing all slots first keeps the minutes of a longer day from showing behind a shorter
        // one.
        std::fill(minutes.begin(), minutes.end(), TrendMinuteRecord{0, 0, 0});
        std::fill(minuteVolume.begin(), minuteVolume.end(), 0);
        std::fill(minuteAvgPrice.begin(), minuteAvgPrice.end(), 0);
        priceSum = 0;
        const LONG open = quote.Field<LONG>(0);
        // The fallback price is the day's open, or the base when the quote has no open.
        const int fallback = open >= 1 ? open : dayBase;
        for (int i = 0; i < filledCount; ++i) {
            FillSlot(i, items.Field<LONG>(i, 0), items.Field<DWORD>(i, 4), 0x0304, fallback, fallback, FALSE);
            if (leadAverage) {
                const double lead = items.Field<float>(i, kTrendHistoryHistoryLeadAt);
                // The lead is a share of the base in ten-thousandths: 625 on a base of 10000 gives
                // 1.0625 * 10000 = 10625. It is written after FillSlot so that it is the value
                // that stays.
                minuteAvgPrice[static_cast<size_t>(i)] = static_cast<int>((lead / 10000.0 + 1.0) * dayBase);
            }
        }
    }
    const LONG overrideField = quote.Field<LONG>(40);
    // An override is only ever replaced here, never started: it must already be set, and the new
    // value must be neither 0 nor the same.
    if (prevCloseOverride != 0 && overrideField != 0 && overrideField != prevCloseOverride) {
        prevCloseOverride = overrideField;
        if (trendFigure != nullptr)
            trendFigure->SetReferenceOverride(&prevCloseOverride);
    }
    basePrice = HasStyle(TrendStyleMultiDay) && prevCloseOverride > 0 ? prevCloseOverride : dayBase;
    FeedFigures(0, kTrendHistoryDrawPastDate);
    // A bar keeps its open to widen its range as its minute goes on; the days held may have moved
    // along the slots, so their bars are made afresh.
    std::fill(minuteBars.begin(), minuteBars.end(), StockDay{});
    ComputeDayFormulas();
    // With -1 stored first, step 0 differs from the current one even if the pane was already at
    // step 0.
    zoomStep = -1;
    SetZoomStep(0, view);
    m_oldRect = m_rect;
    if (view != nullptr)
        view->RedrawObject(this);
    return TRUE;
}

BOOL CCutStockTrend::TakeTicks(const AnswerView& received, CUOView* view) {
    TrendAnswerItems items;
    StockUserInfo* stock = GetStock();
    // The quote block lies before the ticks.
    if (!HasStyle(TrendStyleTick) || stock == nullptr ||
        !ReadTrendAnswerItems(received.Data(), received.Length(), 0x0305, &items) ||
        !received.Holds(kTrendHistoryTickQuoteAt, 1, kTrendHistoryHistoryQuoteSize))
        return FALSE;
    // Sizes 1 to 9 ask for that many thousand ticks, so 3 means 3000; other sizes get 350.
    const int wanted = tickSize >= 1 && tickSize <= 9 ? tickSize * 1000 : kTrendHistoryDefaultTicks;
    const int n = std::min(wanted, items.count);
    if (!AllocateSeries(n, 0))
        return FALSE;
    handSize = GetHandSize(&stock->code, received.Data() + kTrendHistoryTickQuoteAt);
    if (volumeFigure != nullptr)
        volumeFigure->SetValueLimits(handSize, 0, FALSE);
    totalVolume = totalAmount = 0;
    // Fifty slots stay free for new ticks; a short list is taken whole.
    filledCount = n >= kTrendHistoryFewestKeptTicks ? n - kTrendHistoryFewestKeptTicks : n;
    // The newest ticks are the ones kept: of 1000 items with 350 wanted, 300 slots are filled,
    // from ticks 700 to 999.
    const int first = items.count - filledCount;
    const bool volumes = !TrendHistoryHasNoTickVolumeOf(stock->code.market);
    int high = INT_MIN;
    int low = INT_MAX;
    // Starting at 0 gives the first kept tick all the volume up to it, so the slot volumes add up
    // to totalVolume.
    double previous = 0;
    for (int i = 0; i < filledCount; ++i) {
        const int tick = first + i;
        const auto at = static_cast<size_t>(i);
        const LONG price = items.Field<LONG>(tick, 4);
        const DWORD cumulative = items.Field<DWORD>(tick, 8);
        int volume = 0;
        // Totals of 500, 700 and 700 give volumes 500, 200 and 0. A total that falls also gives 0
        // and does not lower previous, which keeps the difference from going negative.
        if (volumes && cumulative > previous) {
            volume = static_cast<int>(cumulative - previous);
            previous = cumulative;
            totalVolume = cumulative;
        }
        totalAmount += static_cast<double>(price) * volume;
        // The first field is hours and minutes, the byte at 3 the seconds: 931 and 5 make 93105,
        // the form GetSlotClockText splits on the tick chart.
        const LONG time = items.Field<WORD>(tick, 0) * 100 + items.Field<signed char>(tick, 3);
        minutes[at] = TrendMinuteRecord{price, time, 0};
        minuteVolume[at] = volume;
        // Adding 0.5 rounds to the nearest: 100 at 10000 and 200 at 10100 average 10066.67, stored
        // as 10067. Before any volume the price itself is used, which also avoids dividing by
        // zero.
        minuteAvgPrice[at] = totalVolume > 0 ? static_cast<int>(totalAmount / totalVolume + 0.5) : price;
        high = std::max(high, static_cast<int>(price));
        low = std::min(low, static_cast<int>(price));
    }
    const int firstPrice = filledCount > 0 ? minutes[0].price : 0;
    // The first kept tick is the base, except at size 9 or when its price is 0; then the override
    // counts if set, otherwise the previous close.
    basePrice = firstPrice == 0 || tickSize == 9
                    ? (prevCloseOverride != 0 ? prevCloseOverride : stock->prevClose)
                    : firstPrice;
    // With no slot filled, high and low still hold their extreme starting values, so nothing is
    // written. Otherwise the range gets 1000 on each side: 5200 and 5100 become 6200 and 4100.
    if (MarketClassOf(stock->code.market) == 0x4000 && filledCount > 0) {
        WriteField<LONG>(trendHead.head.day.rest, 4, high + kTrendHistoryFuturesTickMargin);
        WriteField<LONG>(trendHead.head.day.rest, 8, low - kTrendHistoryFuturesTickMargin);
    }
    FeedFigures(0, HasNoVolumeAverage(stock->code.market) ? kTrendHistoryDrawPlainLine
                                                          : kTrendHistoryDrawWithAverageLine);
    zoomStep = -1;
    SetZoomStep(0, view);
    return TRUE;
}

BOOL CCutStockTrend::TakeIndexTrend(const AnswerView& received) {
    TrendAnswerItems items;
    StockUserInfo* stock = GetStock();
    if (!HasStyle(kIndexAnswerStyles) || stock == nullptr ||
        !ReadTrendAnswerItems(received.Data(), received.Length(), 0x0703, &items))
        return FALSE;
    // The count is capped at the pane's slots, and the series are then cleared so that slots past
    // it hold zeros.
    filledCount = std::min(pointCount, items.count);
    std::fill(minutes.begin(), minutes.end(), TrendMinuteRecord{0, 0, 0});
    std::fill(minuteVolume.begin(), minuteVolume.end(), 0);
    std::fill(minuteAvgPrice.begin(), minuteAvgPrice.end(), 0);
    totalVolume = totalAmount = 0;
    priceSum = 0;
    // The index quote's open leads the answer; without one the day starts at the previous close.
    const LONG open = received.Read<LONG>(kTrendHistoryIndexOpenAt).value_or(0);
    const int fallback = open > 0 ? open : stock->prevClose;
    for (int i = 0; i < filledCount; ++i)
        FillSlot(i, items.Field<LONG>(i, 0), items.Field<DWORD>(i, 4), 0x0703, fallback, fallback, FALSE);
    // The base is the previous close even when the quote has an open; the open serves only as the
    // fallback in the slots.
    basePrice = stock->prevClose;
    FeedFigures(0, kTrendHistoryDrawPlainLine);
    if (volumeFigure != nullptr) {
        TrendDataPack pack;
        pack.count = filledCount;
        pack.reference = basePrice;
        // The volume figure gets pointers into the pane's own vectors, volumes first and minutes
        // second. They stay valid only while those vectors are not resized, and the local array
        // only until this block ends.
        void* bars[] = {minuteVolume.data(), minutes.data()};
        volumeFigure->OnUpdate(pack.WithSeries(bars), m_view);
    }
    return TRUE;
}
