/*
 * Folds arriving quotes into the last bar of a stock's stored lists, or appends a bar when a quote
 * falls into a new period. A collection finds the stock's item by code text and the item finds its
 * lists by period key; Update keeps the raw quote and passes it to UpdateBars list by list.
 * UpdateBars works on a copy of the last bar, which BuildBar fills and which is written back at
 * the end. Quotes carry running totals, so a list remembers the volume and amount last seen and
 * books differences; outside forex, the first quote only sets that base.
 */
#include "common/store/disk_indicate_data.h"

#include "common/config/hq_time_man.h"
#include "common/config/period_info.h"
#include "common/config/uo_tools.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/minute_axis.h"
#include "common/stock/real_time_record.h"
#include "common/store/indicator_bar_time.h"
#include "common/store/local_data_path.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// The class sits in the top four bits of a market word, so the tests mask with 0xF000 first:
// 0x1101 gives 0x1000, a stock market.
constexpr WORD kIndicateStockClass = 0x1000;
constexpr WORD kIndicateFuturesClass = 0x4000;
constexpr WORD kIndicateOuterFuturesClass = 0x5000;
constexpr WORD kIndicateForexClass = 0x8000;
constexpr int kIndicateCollections = 7;

// The fields of the real-time and supplementary records the updates read.
struct IndicateQuote {
    LONG open;
    LONG high;
    LONG low;
    LONG latest;
    DWORD volume;
    // Comes from the same four bytes at offset 20 as integerAmount: futures use the integer
    // reading, stocks and indexes this one.
    float amount;
    LONG integerAmount;
    LONG unitAt104;
    LONG levelAt108;
    int minuteIndex;
    int seconds;
    time_t quoteTime;
};

IndicateQuote ReadIndicateQuote(const BYTE* realTimeRecord, const BYTE* supplementaryRecord) {
    const BoundedBytes realTime(realTimeRecord, kIndicateRealTimeSize);
    const BoundedBytes supplementary(supplementaryRecord, kIndicateSupplementarySize);
    IndicateQuote q{};
    q.open = realTime.Field<LONG>(0);
    q.high = realTime.Field<LONG>(4);
    q.low = realTime.Field<LONG>(8);
    q.latest = realTime.Field<LONG>(12);
    q.volume = realTime.Field<DWORD>(16);
    q.amount = realTime.Field<float>(20);
    q.integerAmount = realTime.Field<LONG>(20);
    q.unitAt104 = realTime.Field<LONG>(104);
    q.levelAt108 = realTime.Field<LONG>(108);
    // Read as signed, so an index of zero or below can arrive; the bar arithmetic further down
    // holds such a value at the first bar.
    q.minuteIndex = supplementary.Field<SHORT>(0);
    q.seconds = supplementary.Field<WORD>(2);
    q.quoteTime = static_cast<time_t>(supplementary.Field<LONG>(20));
    return q;
}

bool IsIndicateFutures(WORD market) {
    const WORD marketClass = market & 0xF000;
    return marketClass == kIndicateFuturesClass || marketClass == kIndicateOuterFuturesClass;
}

bool IsIndicateForex(WORD market) {
    return (market & 0xF000) == kIndicateForexClass;
}

// A cumulative value that fell (a new day) counts again from zero.
double IndicateChange(double now, double last) {
    // After 5000, a total of 5600 gives 600, while a total of 300 gives 300 and not a negative
    // change.
    return now >= last ? now - last : now;
}

// Truncated toward zero and held inside 32 bits; a value that is no number gives 0.
LONG IndicateTruncated(double value) {
    // Casting a NaN or an out-of-range double to an integer is undefined in C++, so both are
    // settled before the cast: -1.9 gives -1 and 1e12 gives 2147483647.
    if (!std::isfinite(value))
        return 0;
    constexpr double high = std::numeric_limits<LONG>::max();
    constexpr double low = std::numeric_limits<LONG>::min();
    return static_cast<LONG>(std::clamp(std::trunc(value), low, high));
}

DWORD IndicateVolume(double value) {
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return static_cast<DWORD>(std::min(std::trunc(value), 4294967295.0));
}

bool IsDayTypeKind(const PeriodKind& period) {
    return period.kind == kIndicatorDay || period.kind == kIndicatorWeek || period.kind == kIndicatorMonth ||
           (period.kind == kIndicatorMulti && period.sub == kIndicatorMultiDay);
}

bool IsSecondsKind(const PeriodKind& period) {
    return period.kind == kIndicatorMulti && period.sub == kIndicatorSeconds;
}

// A seconds stamp read as the trading date with the stamp's hour, minute and second.
time_t SecondsStampTime(LONG tradeDate, DWORD stamp) {
    // The stamp 105093010 is 5 January, 09:30:10: the last six digits, 93010, split into 9, 30 and
    // 10, which makes 34210 seconds after midnight. The stamp has no year, hence the date
    // parameter.
    const DWORD hhmmss = stamp % 1000000;
    return CHQTimeMan::MidnightOfDate(tradeDate) +
           static_cast<time_t>(hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100);
}

// Brings each stamp form back to yyyymmdd. The minute stamp 3401050931 gives 340105 + 19900000 =
// 20240105; a seconds stamp holds only month and day, so the current year is put in front.
LONG StampDate(DWORD stamp, const PeriodKind& period) {
    if (IsDayTypeKind(period))
        return static_cast<LONG>(stamp);
    if (IsSecondsKind(period))
        return CTime::GetCurrentTime().GetYear() * 10000 + static_cast<LONG>(stamp / 1000000);
    return static_cast<LONG>(stamp / 10000 + 19900000);
}

DWORD StampOfKind(time_t time, const PeriodKind& period) {
    if (IsDayTypeKind(period))
        return DayStampOf(time);
    if (IsSecondsKind(period))
        return SecondsStampOf(time);
    return MinuteStampOf(time);
}

// None leaves the list untouched, Same writes the working copy over the last bar, and New appends
// it.
enum class BarStep { None, Same, New };

struct BarUnits {
    int volume = 1;
    int amountFactor = 1;
};

BarUnits IndicateUnits(const CodeInfo& code, const IndicateQuote& q) {
    BarUnits units;
    const WORD market = code.market;
    if (IsIndicateForex(market))
        return units;
    // Index volume is not divided into hands, and its amount is multiplied by 100 before the
    // division by 1000 that the bar fillers apply.
    if ((market & 0xF000) == kIndicateStockClass && IsIndexMarket(market)) {
        units.amountFactor = 100;
        return units;
    }
    units.volume = GetMarketGroup(market) == 0x1100 && GetMarketKind(market) == 10
                       ? q.unitAt104
                       : GetHandSize(&code, nullptr);
    // A unit of zero would make the later quotient infinite, which IndicateVolume turns into 0;
    // with 1 the volume is kept undivided.
    units.volume = std::max(units.volume, 1);
    return units;
}

// What every step of a bar's update reads: the list's period and market, and the quote's units.
struct IndicateBarContext {
    PeriodKind period;
    const MarketKindEntry* entry;
    LONG tradeDate;
    int multiplier;
    // Bars on the minute grid end at a fixed count of minutes; step is their length.
    bool gridKind;
    int step;
    BarUnits units;
    bool forex;
    bool futures;
};

// How the quote meets the working bar: it opens a new one, it closes the day (the day's totals
// replace the bar's), or the step already stamped the bar with its end.
struct IndicateBarOpening {
    bool newBar = false;
    bool dayClosed = false;
    bool endStampSet = false;
};

// The quote's time: its trading minute on the bar's date (with its seconds where the period reads
// them), or the quote's own time outside stocks on the basic periods.
time_t IndicateQuoteTime(const StockDay& w, const IndicateQuote& q, WORD market,
                         const IndicateBarContext& c) {
    const PeriodKind& period = c.period;
    LONG date = c.tradeDate;
    // A working bar dated after the trade date keeps its later day as the base for the quote's
    // time.
    if (w.date != 0)
        date = std::max(date, StampDate(w.date, period));
    int clock = 0;
    CTime minuteTime;
    if (MinuteIndexToTime(minuteTime, market, q.minuteIndex, FALSE)) {
        clock = minuteTime.GetHour() * 60 + minuteTime.GetMinute();
    } else {
        int count = q.minuteIndex;
        // Rounds the count up to the end of its bar: with a step of 5, index 7 becomes 10 and
        // index 0 becomes 5.
        if (IsMinuteGridKind(period.kind))
            count = std::max(c.step, ((count - 1) / c.step + 1) * c.step);
        clock = ClockMinuteOfCount(count, c.entry, nullptr);
    }
    const bool takesSeconds = period.kind >= kIndicatorDay && period.kind <= kIndicatorMulti &&
                              !(period.kind == kIndicatorMulti && period.sub == kIndicatorMultiMinute);
    time_t t =
        CHQTimeMan::MidnightOfDate(date) + static_cast<time_t>(clock) * 60 + (takesSeconds ? q.seconds : 0);
    // Outside stocks the trading date can differ from the calendar day, as in a night session, so
    // a given quote time wins over the time built from the minute index.
    if ((market & 0xF000) != kIndicateStockClass && IsBasicPeriod(period.kind, period.sub) &&
        q.quoteTime > 0 && q.quoteTime != t)
        t = q.quoteTime;
    return t;
}

// A bar of seconds opens when the quote's slot ends later than the slot of the update before; the
// new bar is stamped with its slot's end.
bool OpensSecondsBar(RetDiskDataEx& list, const IndicateBarContext& c, time_t wTime, time_t* t) {
    // Zero means that no update has placed a slot yet. The second-last bar's stamp then stands in
    // for the missing time, or the working bar's own when the list has two bars or fewer.
    if (list.lastUpdate == 0)
        list.lastUpdate = list.bars.size() > 2
                              ? SecondsStampTime(c.tradeDate, list.bars[list.bars.size() - 2].date)
                              : wTime;
    long lastElapsed = 0, elapsed = 0;
    time_t lastOpen = 0, open = 0, lastEnd = 0, end = 0;
    const bool lastPlaced =
        SecondsSlotOf(c.entry, c.multiplier, &lastElapsed, &lastOpen, list.lastUpdate, &lastEnd);
    const bool placed = SecondsSlotOf(c.entry, c.multiplier, &elapsed, &open, *t, &end);
    // Both times must lie in a trading period, and the quote must be past its open; otherwise the
    // quote stays with the working bar and its time is not moved.
    if (!lastPlaced || !placed || elapsed <= 0 || lastEnd == end)
        return false;
    // The quote's own time has to be saved first, because the next step replaces it with the
    // slot's end, from which BuildBar stamps the new bar.
    list.lastUpdate = *t;
    *t = end;
    return true;
}

IndicateBarOpening IndicateOpening(StockDay& w, const IndicateQuote& q, RetDiskDataEx& list,
                                   const IndicateBarContext& c, time_t* t) {
    IndicateBarOpening opening;
    // An empty list, or a last bar without a date, has nothing to compare with; the bar is stamped
    // later from the quote's time.
    if (w.date == 0) {
        opening.newBar = true;
        return opening;
    }
    const PeriodKind& period = c.period;
    const time_t wTime =
        IsSecondsKind(period) ? SecondsStampTime(c.tradeDate, w.date) : CUOTools::LongToTime(w.date, 0);
    if (c.gridKind) {
        // With a step of 5, indexes 1 to 5 give number 0 and the end at minute 5, while 6 to 10
        // give number 1 and minute 10.
        const int number = std::max(0, (q.minuteIndex - 1) / c.step);
        const DWORD end = BarEndStamp(c.tradeDate, (number + 1) * c.step, c.entry, q.quoteTime);
        opening.endStampSet = true;
        // Only a later end opens a bar. A late quote of an earlier minute is merged into the
        // working bar, so the minute stamps stay in rising order.
        if (w.date < end) {
            w.date = end;
            opening.newBar = true;
            list.lastUpdate = *t;
        }
    } else if (period.kind == kIndicatorDay ||
               (period.kind == kIndicatorMulti && period.sub == kIndicatorMultiDay)) {
        opening.dayClosed = true;
    } else if (period.kind == kIndicatorWeek) {
        const CTime now(*t), then(wTime);
        // A smaller weekday means that a week has passed: Friday 5 January to Monday 8 January
        // opens a bar, Tuesday to Friday of one week does not. The seven-day limit catches a later
        // week whose weekday is the same or higher.
        opening.newBar = !(now.GetDayOfWeek() >= then.GetDayOfWeek() && *t - wTime < 7 * 86400);
        opening.dayClosed = !opening.newBar;
    } else if (period.kind == kIndicatorMonth) {
        opening.newBar = CTime(*t).GetMonth() != CTime(wTime).GetMonth();
        opening.dayClosed = !opening.newBar;
    } else if (IsSecondsKind(period) && c.multiplier > 0) {
        opening.newBar = OpensSecondsBar(list, c, wTime, t);
    }
    return opening;
}

// A new bar holds only the trading since the update before.
void OpenIndicateBar(StockDay& w, const IndicateQuote& q, const RetDiskDataEx& list,
                     const IndicateBarContext& c, double volumeChange) {
    // A bar of days starts from the day's own open, high and low; a shorter bar knows only the
    // latest price at its start.
    if (IsDayTypeKind(c.period)) {
        w.open = q.open;
        w.high = q.high;
        w.low = q.low;
    } else {
        w.open = w.high = w.low = q.latest;
    }
    w.close = q.latest;
    if (c.forex)
        return;
    // Running totals of 10000 and then 10500 with a hand of 100 give a volume of 5. An unchanged
    // total must give 0, since the copy still holds the previous bar's volume.
    w.volume = q.volume != list.lastVolume ? IndicateVolume(volumeChange / c.units.volume) : 0;
    if (c.futures)
        w.amount = IndicateTruncated(IndicateChange(q.integerAmount, list.lastAmount));
    else if (list.lastAmount > 0)
        w.amount = IndicateTruncated(c.units.amountFactor * IndicateChange(q.amount, list.lastAmount) / 1000);
}

void GrowIndicateBar(StockDay& w, const IndicateQuote& q, const RetDiskDataEx& list,
                     const IndicateBarContext& c, bool dayClosed, double volumeChange) {
    w.close = q.latest;
    if (c.period.kind == kIndicatorDay) {
        w.high = q.high;
        w.low = q.low;
    } else if (list.bars.size() > 1) {
        // The quote's high and low cover the whole day and may stem from an earlier bar, so with
        // several bars only the latest price may widen the range.
        w.high = std::max(w.high, q.latest);
        w.low = std::min(w.low, q.latest);
    } else {
        w.high = std::max(w.high, q.high);
        w.low = std::min(w.low, q.low);
    }
    // Week and month bars that stay open come with dayClosed set and skip both branches, so they
    // keep the volume and amount they were filed with.
    if (!dayClosed && !c.forex) {
        if (q.volume != list.lastVolume)
            w.volume = IndicateVolume(w.volume + volumeChange / c.units.volume);
        if (c.futures)
            w.amount = IndicateTruncated(IndicateChange(q.integerAmount, list.lastAmount));
        else if (list.lastAmount > 0)
            w.amount = IndicateTruncated(w.amount + c.units.amountFactor *
                                                        IndicateChange(q.amount, list.lastAmount) / 1000);
    } else if (dayClosed && c.period.kind == kIndicatorDay) {
        // A day bar takes the totals whole instead of adding changes: 60000 shares with a hand of
        // 100 give 600, and an amount of 5.8e6 with a price unit of 1000 gives 5800.
        w.volume = IndicateVolume(static_cast<double>(q.volume) / c.units.volume);
        w.amount = c.futures ? q.integerAmount
                             : IndicateTruncated(c.units.amountFactor * static_cast<double>(q.amount) /
                                                 std::max(list.priceUnit, 1));
    }
}

// Works out whether the quote starts a new bar and fills the working bar (the last bar's copy, or
// zero) accordingly.
BarStep BuildBar(StockDay& w, const IndicateQuote& q, RetDiskDataEx& list) {
    const WORD market = list.body.code.market;
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    if (!bourse)
        return BarStep::None;
    IndicateBarContext c{};
    c.period = GetPeriodKind(list.body);
    c.entry = GetMarketTypeEntry(market);
    c.multiplier = list.body.periodCount;
    c.gridKind =
        IsMinuteGridKind(c.period.kind) ||
        (c.period.kind == kIndicatorMulti && c.period.sub == kIndicatorMultiMinute && c.multiplier > 0);
    c.step = c.period.kind == kIndicatorMulti ? std::max(c.multiplier, 1) : MinutesPerBar(c.period.kind);
    c.tradeDate = bourse->tradeDate;
    // Reads the period, entry, step and trade date of the context, so those have to be filled
    // before this call.
    time_t t = IndicateQuoteTime(w, q, market, c);
    c.units = IndicateUnits(list.body.code, q);
    c.forex = IsIndicateForex(market);
    c.futures = IsIndicateFutures(market);
    const IndicateBarOpening opening = IndicateOpening(w, q, list, c, &t);

    // Has to be taken before lastVolume is overwritten at the end of this method.
    const double volumeChange = IndicateChange(q.volume, list.lastVolume);
    // A bar of seconds being grown keeps the stamp of its end.
    const bool keepsStamp =
        opening.endStampSet || (!opening.newBar && IsSecondsKind(c.period) && w.date != 0);
    // Must follow IndicateOpening, which may have moved t to the end of a seconds slot or have
    // stamped a grid bar itself.
    if (!keepsStamp)
        w.date = StampOfKind(t, c.period);
    if (opening.newBar)
        OpenIndicateBar(w, q, list, c, volumeChange);
    else
        GrowIndicateBar(w, q, list, c, opening.dayClosed, volumeChange);
    if (!c.forex) {
        list.lastVolume = q.volume;
        list.lastAmount = c.futures ? static_cast<float>(q.integerAmount) : q.amount;
        w.settlement = IndicateTruncated(static_cast<double>(q.levelAt108) * 10);
    }
    return opening.newBar ? BarStep::New : BarStep::Same;
}

bool SamePrices(const StockDay& a, const StockDay& b) {
    return a.open == b.open && a.high == b.high && a.low == b.low && a.close == b.close;
}

std::string IndicateStockKey(const CodeInfo& code) {
    CodeInfo key = code;
    CodeInfo futures{};
    if (MakeFuturesFileCode(&code, &futures))
        key = futures;
    // The code array may be full without a terminator, so its length is bounded by the array. The
    // market is not part of the key.
    return std::string(key.code, strnlen(key.code, sizeof(key.code)));
}

} // namespace

std::string IndicatePeriodKey(const BarRequestBody& body) {
    switch (body.periodUnit) {
    case 16:
    case 48:
    case 192:
    case 224: {
        char key[32];
        std::snprintf(key, sizeof(key), "%hx,%i", body.periodUnit, static_cast<int>(body.periodCount));
        return key;
    }
    default:
        return {};
    }
}

void UpdateBars(RetDiskDataEx& list, const BYTE* realTime, const BYTE* supplementary) {
    const IndicateQuote q = ReadIndicateQuote(realTime, supplementary);
    if (q.latest <= 0 || q.volume == 0)
        return;
    const WORD market = list.body.code.market;
    const bool futures = IsIndicateFutures(market);
    const bool forex = IsIndicateForex(market);
    // A remembered volume of 0 marks a list without a base. Booking the first total as a change
    // would put the whole day's trading into one bar; since quotes without volume were turned away
    // above, this happens once per list.
    if (!forex && list.lastVolume == 0) {
        list.lastVolume = q.volume;
        list.lastAmount = futures ? static_cast<float>(q.integerAmount) : q.amount;
        return;
    }
    StockDay w = list.bars.empty() ? StockDay{} : list.bars.back();
    // The copy comes from the last bar, whose marks must not pass to a new or changed bar.
    w.markWord = 0;
    w.markValue = 0;
    const BarStep step = BuildBar(w, q, list);
    if (step == BarStep::None)
        return;
    if (step == BarStep::New) {
        list.bars.push_back(w);
        return;
    }
    StockDay& last = list.bars.back();
    if (SamePrices(last, w) && (futures || forex || (last.amount == w.amount && last.volume == w.volume)))
        return;
    last = w;
}

int IndicateDataItem::AddBarList(const BarRequestBody& body, const StockDay* bars, int count) {
    const std::string key = IndicatePeriodKey(body);
    if (key.empty())
        return 0;
    std::vector<StockDay> copy;
    // A null pointer or a count of zero or less files an empty list, which the first bar-building
    // quote then starts.
    if (bars && count > 0)
        copy.assign(bars, bars + count);
    auto found = m_lists.find(key);
    if (found != m_lists.end()) {
        // Only bars and body are exchanged. The object stays in place, so pointers from
        // FindBarList remain valid, and the remembered totals let the next quote continue without
        // setting a new base.
        found->second->bars = std::move(copy);
        found->second->body = body;
        return 0;
    }
    auto list = std::make_unique<RetDiskDataEx>();
    list->bars = std::move(copy);
    list->body = body;
    list->priceUnit = GetPriceUnit(&body.code);
    m_lists.emplace(key, std::move(list));
    return 1;
}

RetDiskDataEx* IndicateDataItem::FindBarList(const BarRequestBody& body) {
    auto found = m_lists.find(IndicatePeriodKey(body));
    return found == m_lists.end() ? nullptr : found->second.get();
}

int IndicateDataItem::UpdateFromQuote(const BYTE* realTime, const BYTE* supplementary) {
    return Update(realTime, supplementary, false);
}

int IndicateDataItem::UpdateFromQuoteUpTo(const BYTE* realTime, const BYTE* supplementary) {
    return Update(realTime, supplementary, true);
}

int IndicateDataItem::Update(const BYTE* realTime, const BYTE* supplementary, bool upToQuoteTime) {
    if (!realTime || !supplementary)
        return 0;
    std::memcpy(snapshot, supplementary, kIndicateSupplementarySize);
    std::memcpy(snapshot + kIndicateSupplementarySize, realTime, kIndicateRealTimeSize);
    const time_t quoteTime =
        static_cast<time_t>(BoundedBytes(supplementary, kIndicateSupplementarySize).Field<LONG>(20));
    for (auto& [key, list] : m_lists) {
        // The quote is already in the snapshot at this point, so a skipped list does not lose it
        // for readers of the snapshot. Equal times are not skipped.
        if (upToQuoteTime && list->lastUpdate > quoteTime)
            continue;
        UpdateBars(*list, realTime, supplementary);
    }
    return 1;
}

int CDiskIndicateData::FileBarList(const CodeInfo& code, const BarRequestBody& body, const StockDay* bars,
                                   int count) {
    IndicateDataItem* item = FindItem(&code, TRUE);
    return item ? item->AddBarList(body, bars, count) : 0;
}

RetDiskDataEx* CDiskIndicateData::FindBarList(const BarRequestBody& body) {
    IndicateDataItem* item = FindItem(&body.code, FALSE);
    return item ? item->FindBarList(body) : nullptr;
}

IndicateDataItem* CDiskIndicateData::FindItem(const CodeInfo* code, BOOL create) {
    if (!code)
        return nullptr;
    const std::string key = IndicateStockKey(*code);
    auto found = m_items.find(key);
    if (found != m_items.end())
        return found->second.get();
    if (!create)
        return nullptr;
    // The map owns the item through a pointer, so its address holds while other stocks are added.
    return m_items.emplace(key, std::make_unique<IndicateDataItem>()).first->second.get();
}

CDiskIndicateData* GetDiskIndicateData(int kind) {
    // Created on the first call and kept until the program ends, so callers with the same kind
    // share one state. Kind 1 maps to index 0, kind 6 to 5, and 7, 0 or -3 to 6.
    static std::array<CDiskIndicateData, kIndicateCollections> collections;
    const int index = kind >= 1 && kind <= kIndicateCollections - 1 ? kind - 1 : kIndicateCollections - 1;
    return &collections[static_cast<size_t>(index)];
}
