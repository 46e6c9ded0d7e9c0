// The trend pane follows the day: real-time quotes move the last minute or open new ones, tick
// records do the same for detail subscriptions, a price change is marked for 2500 ms, and every
// change reaches the figures from its first changed slot on.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// In an entry the 24-byte block at 8 ends at 32, where the quote record starts. The quote offsets
// below count from the start of that record, not of the entry.
constexpr int kTrendQuoteEntryBlockAt = 8;
constexpr int kTrendQuoteEntryBlockSize = 24;
constexpr int kTrendQuoteEntryQuoteAt = 32;
constexpr int kTrendQuoteQuoteOpen = 0;
constexpr int kTrendQuoteQuoteHigh = 4;
constexpr int kTrendQuoteQuoteLow = 8;
constexpr int kTrendQuoteQuoteLatest = 12;
constexpr int kTrendQuoteQuoteVolume = 16;
constexpr int kTrendQuoteQuoteHolding = 20;
constexpr int kTrendQuoteQuoteBuy = 28;
constexpr int kTrendQuoteQuoteSell = 36;
constexpr int kTrendQuoteQuoteOverride = 40;
constexpr int kTrendQuoteQuotePrevClose = 92;
constexpr int kTrendQuoteTickEntryAt = 12;
constexpr WORD kTrendQuoteForexClass = 0x8000;
constexpr WORD kTrendQuoteHongKongClass = 0x2000;
// Plain drawing hands the price figure no average series, and outside the tick style FeedFigures
// then leaves the bottom figures alone.
constexpr int kTrendQuoteDrawPlain = 1;
constexpr int kTrendQuoteDrawWithAverage = 2;

bool IsTrendQuoteForex(WORD market) {
    return MarketClassOf(market) == kTrendQuoteForexClass;
}

bool TrendQuoteIsFuturesClass(WORD market) {
    const WORD cls = MarketClassOf(market);
    return cls == 0x4000 || cls == 0x5000;
}

// Markets whose ticks carry no volume of their own.
bool TrendQuoteHasNoTickVolume(WORD market) {
    // The low byte is dropped before comparing, so 0x5C01 belongs to group 0x5C00.
    const WORD group = static_cast<WORD>(market & 0xFF00);
    return IsTrendQuoteForex(market) || group == 0x5C00 || group == 0x5A00 || group == 0x5600;
}

} // namespace

void CCutStockTrend::SetView(CUOView* view) {
    // The timers run on the old view's window: they end with the pane's stay there.
    if (view != m_view)
        KillTimers();
    // The base comes last, so that the timers are ended while m_view is still the old view.
    CCutBase::SetView(view);
}

// Hands the pane's slot arrays to the figures, each with the first slot that changed. The arrays
// have to be up to date before this call; nothing is computed here.
void CCutStockTrend::FeedFigures(int firstChanged, int drawMode) {
    if (trendFigure == nullptr)
        return;
    const BoundedBytes quote = QuoteOf();
    const bool tick = HasStyle(TrendStyleTick) != 0;
    TrendDataPack pack;
    pack.count = filledCount;
    pack.firstChanged = std::max(firstChanged, 0);
    pack.reference = basePrice;
    pack.dayHigh = tick ? 0 : quote.Field<LONG>(kTrendQuoteQuoteHigh);
    pack.dayLow = tick ? 0 : quote.Field<LONG>(kTrendQuoteQuoteLow);
    void* price[] = {minutes.data(), drawMode != kTrendQuoteDrawPlain ? minuteAvgPrice.data() : nullptr,
                     nullptr, drawMode != kTrendQuoteDrawPlain ? minuteAvgPrice.data() : nullptr};
    trendFigure->OnUpdate(pack.WithSeries(price), &valueScale, m_view);
    if (volumeFigure != nullptr) {
        void* bars[] = {minuteVolume.data(), minutes.data()};
        volumeFigure->OnUpdate(pack.WithSeries(bars), m_view);
    }
    if (volumeRatioFigure != nullptr) {
        void* ratio[] = {minuteVolumeRatio.data()};
        volumeRatioFigure->OnUpdate(pack.WithSeries(ratio), m_view);
        // The update brings new values under a cursor that stays where it is, so the cursor is set
        // again when this figure is the bottom chart. FeedBottomFigures does the same for the
        // buying and selling power.
        if (bottomChart == 50 && cursorIndex != -1)
            volumeRatioFigure->SetCursor(cursorIndex, m_view, nullptr);
    }
    if (drawMode != kTrendQuoteDrawPlain || HasStyle(TrendStyleTick))
        FeedBottomFigures(firstChanged);
}

// Feeds the buying and selling power and the holding. It is apart from FeedFigures because that
// one skips these figures in plain mode, where TakeRealTimeQuote still needs them updated.
void CCutStockTrend::FeedBottomFigures(int firstChanged) {
    TrendDataPack pack;
    pack.count = filledCount;
    pack.firstChanged = std::max(firstChanged, 0);
    pack.reference = basePrice;
    if (buySellPowerFigure != nullptr) {
        void* power[] = {minuteBuyPower.data(), minuteSellPower.data()};
        buySellPowerFigure->OnUpdate(pack.WithSeries(power), m_view);
        if (bottomChart == 49 && cursorIndex != -1)
            buySellPowerFigure->SetCursor(cursorIndex, m_view, nullptr);
    }
    if (totalHoldingFigure != nullptr) {
        void* holding[] = {minuteHolding.data()};
        totalHoldingFigure->OnUpdate(pack.WithSeries(holding), m_view);
    }
}

// Decides whether a pushed quote may touch the slots at all. At least one filled slot is required,
// because the minute and tick paths both start from filledCount - 1.
BOOL CCutStockTrend::FollowsRealTimeQuotes(StockUserInfo* stock) {
    if (stock == nullptr || MarketClassOf(stock->code.market) == kTrendQuoteHongKongClass ||
        HasStyle(TrendStyleHistory) || filledCount <= 0 || minutes.empty())
        return FALSE;
    if (!HasStyle(TrendStyleSmall))
        return TRUE;
    // The small pane follows only the day it shows, and only inside a frame.
    if (GetCurrentMainFrame(m_view) == nullptr)
        return FALSE;
    // A head without a date accepts the quote; a dated one has to match the market's present
    // trading day.
    return trendHead.head.day.date == 0 || trendHead.head.day.date == GetMarketTradeDate(stock);
}

// Locates the instrument's entry in the answer and cuts it to the size its market's record has. An
// absent instrument, a record too small or a truncated entry gives no quote, so the callers see
// complete entries.
std::optional<CCutStockTrend::RealTimeQuote> CCutStockTrend::FindRealTimeQuote(const AnswerView& received,
                                                                               StockUserInfo* stock) {
    const BYTE* found = nullptr;
    if (FindCodeInRecordAnswer(received.Data(), received.Length(), &found, stock->code) < 0 ||
        found == nullptr)
        return std::nullopt;
    const int recordSize = GetRealTimeRecordSize(&stock->code, 0);
    // The record has to reach past the cumulative volume, that is at least 20 bytes, since Latest
    // and Cumulative read it for every market.
    if (recordSize < kTrendQuoteQuoteVolume + static_cast<int>(sizeof(DWORD)))
        return std::nullopt;
    const auto entrySize = static_cast<size_t>(kTrendQuoteEntryQuoteAt + recordSize);
    RealTimeQuote quote;
    quote.entry = received.Part(static_cast<size_t>(found - received.Data()), entrySize);
    if (!quote.entry.Holds(0, entrySize))
        return std::nullopt;
    // The instrument's record is read within its own size, whatever its market's fields.
    quote.record = quote.entry.Part(kTrendQuoteEntryQuoteAt, static_cast<size_t>(recordSize));
    return quote;
}

LONG CCutStockTrend::RealTimeQuote::Latest() const {
    return record.Field<LONG>(kTrendQuoteQuoteLatest);
}

// This is the day's volume so far, not that of one trade. The slots take its difference from
// totalVolume.
DWORD CCutStockTrend::RealTimeQuote::Cumulative() const {
    return record.Field<DWORD>(kTrendQuoteQuoteVolume);
}

void CCutStockTrend::KeepQuoteHead(const RealTimeQuote& quote) {
    // Cleared first, so that a shorter record does not leave the tail of an earlier one behind it.
    // The copy stops at 112 bytes.
    std::memset(trendHead.head.day.rest, 0, sizeof(trendHead.head.day.rest));
    std::memcpy(trendHead.head.day.rest, quote.record.Data(), std::min<size_t>(quote.record.Size(), 112));
    std::memcpy(trendHead.head.reserved, quote.entry.Data() + kTrendQuoteEntryBlockAt,
                kTrendQuoteEntryBlockSize);
}

// Takes over the reference prices the quote carries and returns its previous close, or 0 when it
// has none, which SettleBasePrice relies on.
LONG CCutStockTrend::TakeQuoteBasePrices(const RealTimeQuote& quote, StockUserInfo* stock) {
    const WORD market = stock->code.market;
    // The previous close ends at byte 96, so a record shorter than that counts as carrying neither
    // price.
    const bool basePrices =
        QuoteCarriesBasePrices(market) &&
        static_cast<int>(quote.record.Size()) >= kTrendQuoteQuotePrevClose + static_cast<int>(sizeof(LONG));
    const LONG overrideField = basePrices ? quote.record.Field<LONG>(kTrendQuoteQuoteOverride) : 0;
    // An override is only exchanged for another: a pane without one does not gain it here, and a 0
    // in the quote does not clear it.
    if (!IsTrendQuoteForex(market) && prevCloseOverride != 0 && overrideField != 0 &&
        overrideField != prevCloseOverride) {
        prevCloseOverride = overrideField;
        if (trendFigure != nullptr)
            trendFigure->SetReferenceOverride(&prevCloseOverride);
    }
    const LONG quoteClose = basePrices ? quote.record.Field<LONG>(kTrendQuoteQuotePrevClose) : 0;
    if (quoteClose != 0 && quoteClose != stock->prevClose) {
        stock->prevClose = quoteClose;
        if (trendFigure != nullptr)
            trendFigure->SetStock(stock);
    }
    return quoteClose;
}

// The tick chart keeps its number of slots: with slots A, B, C a new tick gives B, C, new, and A
// is lost.
BOOL CCutStockTrend::TakeTickQuote(const RealTimeQuote& quote, WORD market) {
    if (GetCurrentMainFrame(m_view) == nullptr)
        return FALSE;
    const int i = filledCount - 1;
    const LONG time = quote.entry.Field<WORD>(kTrendQuoteEntryBlockAt) * 100 +
                      quote.entry.Field<WORD>(kTrendQuoteEntryBlockAt + 2);
    const LONG latest = quote.Latest();
    TrendMinuteRecord& last = minutes[static_cast<size_t>(i)];
    // The tick's time is kept in the record's volume member. The same price at the same time is a
    // repeated quote and must not push out a slot.
    if (last.price == latest && last.volume == time)
        return FALSE;
    // Moving runs from the front, so each slot is read before it is overwritten. The last slot
    // keeps its old average, which stands when no new one can be computed below.
    for (int s = 0; s < i; ++s) {
        const auto at = static_cast<size_t>(s);
        minutes[at] = minutes[at + 1];
        minuteVolume[at] = minuteVolume[at + 1];
        minuteAvgPrice[at] = minuteAvgPrice[at + 1];
    }
    minutes[static_cast<size_t>(i)] = TrendMinuteRecord{latest, time, 0};
    if (!TrendQuoteHasNoTickVolume(market)) {
        const double d = quote.Cumulative() - totalVolume;
        // A cumulative volume that has not grown counts as 0 and leaves the total alone. From 5000
        // to 5200 the tick gets 200.
        const int volume = d < 1 ? 0 : static_cast<int>(d);
        if (volume > 0)
            totalVolume = quote.Cumulative();
        minuteVolume[static_cast<size_t>(i)] = volume;
        totalAmount += static_cast<double>(latest) * volume;
        if (totalVolume > 0)
            minuteAvgPrice[static_cast<size_t>(i)] = static_cast<int>(totalAmount / totalVolume + 0.5);
    }
    return TRUE;
}

// Routes the quote either to the last filled minute or to a new one, then brings the volume ratio,
// holding, bars and formulas up to date for the slot written.
BOOL CCutStockTrend::TakeMinuteQuote(const RealTimeQuote& quote, StockUserInfo* stock) {
    const WORD market = stock->code.market;
    // In a multi-day pane the quote's minute counts within the last day. With five days of 241
    // points the shift is 964, and minute 10 goes to slot 974.
    const int shift = HasStyle(TrendStyleMultiDay) ? pointCount - TrendPointsPerDay(market) : 0;
    const int i = quote.entry.Field<WORD>(kTrendQuoteEntryBlockAt) + shift;
    // A value of 0 stands for not yet set, and the last filled slot takes its place.
    if (lastDataMinute == 0)
        lastDataMinute = filledCount - 1;
    if (i < 0 || i >= pointCount)
        return FALSE;
    const int oldFilled = filledCount;
    const LONG base =
        !IsTrendQuoteForex(market) && prevCloseOverride != 0 ? prevCloseOverride : stock->prevClose;
    // A quote for a minute already filled goes to the last one, even if its own minute is earlier.
    // With 14 filled, minutes 5 and 13 both move slot 13, and minute 16 opens slot 16.
    const int written =
        i < filledCount ? MoveLastMinute(quote, market, base) : OpenMinute(i, quote, stock, base);
    const auto at = static_cast<size_t>(written);
    minuteVolumeRatio[at] = VolumeRatioAt(written);
    if (TrendQuoteIsFuturesClass(market)) {
        const LONG holding = quote.record.Field<LONG>(kTrendQuoteQuoteHolding);
        // A holding of 0 is taken as not reported, so the minute before passes its value on.
        minuteHolding[at] = holding == 0 && written > 0 ? minuteHolding[at - 1] : holding;
    }
    // The minute that was last before the quote may have moved too, so the bars are rebuilt from
    // there.
    UpdateMinuteBars(filledCount, std::max(oldFilled - 1, 0));
    ComputeFormulas();
    if (priceDirection == 1 || priceDirection == 2) {
        blinkOn = 1;
        StartPriceMarkTimer();
    }
    return TRUE;
}

// Moves the last filled minute to the quote's price and notes the direction, 1 for up, 2 for down
// and 0 for unchanged. It returns the slot it worked on.
int CCutStockTrend::MoveLastMinute(const RealTimeQuote& quote, WORD market, LONG base) {
    const int j = filledCount - 1;
    const auto at = static_cast<size_t>(j);
    const LONG latest = quote.Latest();
    // A quote without a price keeps the minute as it is.
    if (latest <= 0)
        return j;
    // The first quote has no earlier price to compare with, so the base serves: against 10000, a
    // quote of 10050 is a rise, and 10020 after it a fall.
    if (lastPrice == 0)
        lastPrice = base;
    priceDirection = latest > lastPrice ? 1 : latest < lastPrice ? 2 : 0;
    lastPrice = latest;
    minutes[at] = TrendMinuteRecord{latest, 0, 0};
    const bool forex = IsTrendQuoteForex(market);
    if (forex) {
        totalVolume = 0;
    } else {
        // The totals have to be advanced before the average below divides them. Adding 0.5 rounds:
        // an amount of 30020 over a volume of 3 gives 10007.
        minuteVolume[at] += static_cast<int>(TakeVolumeSince(quote));
    }
    if (totalVolume > 0 && !forex)
        minuteAvgPrice[at] = static_cast<int>(totalAmount / totalVolume + 0.5);
    TakeMinutePower(at, quote, market);
    return j;
}

// Opens slot i and fills the minutes skipped before it. i must not lie below filledCount, which
// the caller has checked; on return filledCount is i + 1.
int CCutStockTrend::OpenMinute(int i, const RealTimeQuote& quote, StockUserInfo* stock, LONG base) {
    if (i > filledCount) {
        PriceUnpricedMinutes(quote, stock);
        lastDataMinute = std::max(lastDataMinute, filledCount - 1);
    }
    BridgeMinutesTo(i, base);
    const auto at = static_cast<size_t>(i);
    minutes[at] = TrendMinuteRecord{quote.Latest(), 0, 0};
    const bool forex = IsTrendQuoteForex(stock->code.market);
    if (forex) {
        totalVolume = 0;
        minuteVolume[at] = 1;
    } else {
        minuteVolume[at] = static_cast<int>(TakeVolumeSince(quote));
    }
    // This has to stand between the volume and lastDataMinute: the average needs the new totals,
    // and the gap is measured from the old lastDataMinute.
    minuteAvgPrice[at] = NewMinuteAverage(i, quote.Latest(), stock, base);
    lastDataMinute = i;
    TakeMinutePower(at, quote, stock->code.market);
    ++filledCount;
    return i;
}

// Values the volume since the last quote at the latest price. From 5000 to 5200 at 10010 it
// returns 200 and adds 2002000 to the amount. Each call advances the total, so a second one for
// the same quote returns 0.
double CCutStockTrend::TakeVolumeSince(const RealTimeQuote& quote) {
    const double volume = quote.Cumulative() - totalVolume;
    totalAmount += static_cast<double>(quote.Latest()) * volume;
    totalVolume = quote.Cumulative();
    return volume;
}

void CCutStockTrend::PriceUnpricedMinutes(const RealTimeQuote& quote, const StockUserInfo* stock) {
    // Slots that arrived without a price take one before the gap is bridged.
    for (int s = 0; s < filledCount; ++s) {
        const auto at = static_cast<size_t>(s);
        if (minutes[at].price == 0) {
            const LONG open = quote.record.Field<LONG>(kTrendQuoteQuoteOpen);
            // Slots are visited in rising order, so the one before already has a price to copy.
            // The first takes the day's open, or the previous close while there is none.
            minutes[at].price = s == 0 ? (open != 0 ? open : stock->prevClose) : minutes[at - 1].price;
        }
        // A missing average becomes the slot's price, and that price joins priceSum, from which
        // NewMinuteAverage works when there is no volume.
        if (minuteAvgPrice[at] == 0) {
            minuteAvgPrice[at] = minutes[at].price;
            priceSum += minutes[at].price;
        }
    }
}

// Repeats the last price and average without volume until filledCount reaches i. With 10 filled
// and i at 13, slots 10 to 12 are written and 13 is left to the caller.
void CCutStockTrend::BridgeMinutesTo(int i, LONG base) {
    for (; filledCount < i; ++filledCount) {
        const auto at = static_cast<size_t>(filledCount);
        minutes[at] = filledCount > 0 ? minutes[at - 1] : TrendMinuteRecord{base, 0, 0};
        minutes[at].spare = 0;
        minutes[at].volume = 0;
        minuteVolume[at] = 0;
        minuteAvgPrice[at] = filledCount > 0 ? minuteAvgPrice[at - 1] : base;
        minuteVolumeRatio[at] = VolumeRatioAt(filledCount);
        minuteBuyPower[at] = minuteSellPower[at] = 0;
    }
}

// Gives the average for a new minute, weighted by volume when there is any. Otherwise it may add
// to priceSum, so it has to be called once a minute.
int CCutStockTrend::NewMinuteAverage(int i, LONG latest, const StockUserInfo* stock, LONG base) {
    const int previous = i > 0 ? minuteAvgPrice[static_cast<size_t>(i) - 1] : base;
    if (totalVolume > 0)
        return IsTrendQuoteForex(stock->code.market) ? stock->prevClose
                                                     : static_cast<int>(totalAmount / totalVolume + 0.5);
    if (totalVolume < 0)
        return stock->prevClose;
    if (priceSum2 != 0)
        return previous;
    // Without volume the average runs over the prices, the gap's minutes counted at the latest price
    // when it is short and at the average before when it is long.
    const int gap = i - lastDataMinute;
    if (gap < 1) {
        priceSum += previous;
        return previous;
    }
    // With the last data at minute 10 and a price of 10020, minute 12 has a gap of 2 and adds
    // 20040. At minute 13 the gap is 3, and three times the previous average is added instead.
    priceSum +=
        latest >= 1 && gap <= 2 ? static_cast<LONGLONG>(latest) * gap : static_cast<LONGLONG>(gap) * previous;
    // The span counts both ends: minute 12 divides by 13, or by 8 when the average starts at
    // minute 5.
    const int span = averageStart > 0 && averageStart < i ? i - averageStart + 1 : i + 1;
    return static_cast<int>(priceSum / span);
}

// The buy and sell fields are read for the futures classes alone; other markets store 0.
void CCutStockTrend::TakeMinutePower(size_t at, const RealTimeQuote& quote, WORD market) {
    const bool futures = TrendQuoteIsFuturesClass(market);
    minuteBuyPower[at] = futures ? quote.record.Field<LONG>(kTrendQuoteQuoteBuy) : 0;
    minuteSellPower[at] = futures ? quote.record.Field<LONG>(kTrendQuoteQuoteSell) : 0;
}

void CCutStockTrend::SettleBasePrice(StockUserInfo* stock, LONG quoteClose) {
    if (minutes[0].price == 0 || tickSize == 9) {
        basePrice = prevCloseOverride != 0 ? prevCloseOverride : stock->prevClose;
    } else if (!HasStyle(TrendStyleTick)) {
        if (quoteClose != 0) {
            // TakeQuoteBasePrices has already put the quote's close into prevClose, so this is the
            // fresh value. Without a close in the quote the registry is asked, and if that has
            // none either the old base price stays.
            basePrice = stock->prevClose;
        } else if (const StockUserInfo* known = GetStockUserInfo(&stock->code, FALSE);
                   known != nullptr && known->prevClose != 0) {
            basePrice = known->prevClose;
        }
    }
}

BOOL CCutStockTrend::TakeRealTimeQuote(const AnswerView& received, CUOView* view) {
    StockUserInfo* stock = GetStock();
    if (!FollowsRealTimeQuotes(stock))
        return FALSE;
    const std::optional<RealTimeQuote> quote = FindRealTimeQuote(received, stock);
    if (!quote)
        return FALSE;
    // The head and the base prices are taken even if the quote then changes no slot. They come
    // before the slots because the minute path measures against the override or the previous
    // close.
    KeepQuoteHead(*quote);
    const LONG quoteClose = TakeQuoteBasePrices(*quote, stock);
    // Remembered before the quote is applied: the slot that was last until now is the first the
    // figures have to redraw.
    const int oldFilled = filledCount;
    const BOOL taken =
        HasStyle(TrendStyleTick) ? TakeTickQuote(*quote, stock->code.market) : TakeMinuteQuote(*quote, stock);
    if (!taken)
        return FALSE;
    SettleBasePrice(stock, quoteClose);
    FeedFigures(std::max(oldFilled - 1, 0),
                minuteAvgPrice.empty() ? kTrendQuoteDrawPlain : kTrendQuoteDrawWithAverage);
    // Needed for plain mode, in which FeedFigures leaves these figures out for a minute chart.
    FeedBottomFigures(std::max(oldFilled - 1, 0));
    m_oldRect = m_rect;
    if (view != nullptr)
        view->RedrawObject(this);
    return TRUE;
}

BOOL CCutStockTrend::TakeTickRecord(const AnswerView& received, CUOView* view) {
    StockUserInfo* stock = GetStock();
    if (stock == nullptr || minutes.empty())
        return FALSE;
    const int offset = ::FindStockInItemAnswer(received.Data(), received.Length(), stock->code);
    if (offset < 0)
        return FALSE;
    // The block: the code, the entry count, then 24-byte entries; only the first entry is read.
    const BoundedBytes block = received.Part(20 + static_cast<size_t>(offset), kTrendQuoteTickEntryAt + 12);
    // The 12 bytes ahead of the entry and the 12 read from it must be present, and the entry count
    // at byte 8 must be at least 1.
    if (!block.Holds(0, kTrendQuoteTickEntryAt + 12) || block.Field<LONG>(8) < 1)
        return FALSE;
    const BoundedBytes tick = block.Part(kTrendQuoteTickEntryAt, 12);
    const int m = tick.Field<WORD>(0);
    const LONG price = tick.Field<LONG>(4);
    const DWORD volume = tick.Field<DWORD>(8);
    if (m >= pointCount)
        return FALSE;
    const int oldFilled = filledCount;
    // Writes the tick into a slot. It adds to the slot's volume, so a new slot has to start from
    // 0. A fresh slot falls back to the previous close as its average while there is no volume, an
    // older one to the average before it.
    const auto writeSlot = [&](int i, bool fresh) {
        const auto s = static_cast<size_t>(i);
        if (price > 0)
            minutes[s] = TrendMinuteRecord{price, 0, 0};
        double d = 0;
        // For this class the tick carries the day's cumulative volume: 5200 after 5000 adds 200,
        // and a 0 changes nothing. In the other markets it is the tick's own volume and is added
        // whole.
        if (MarketClassOf(stock->code.market) == 0x5000) {
            if (volume != 0) {
                d = volume - totalVolume;
                totalVolume = volume;
            }
        } else {
            d = volume;
            totalVolume += volume;
        }
        totalAmount += static_cast<double>(minutes[s].price) * d;
        minuteVolume[s] += static_cast<int>(d);
        if (totalVolume > 0)
            minuteAvgPrice[s] = static_cast<int>(totalAmount / totalVolume + 0.5);
        else
            minuteAvgPrice[s] =
                fresh ? stock->prevClose : (i > 0 ? minuteAvgPrice[s - 1] : minuteAvgPrice[s]);
    };
    // A tick for a minute already filled goes to the last slot, as a quote does. A later one first
    // bridges the gap with the last price and no volume.
    if (m < filledCount) {
        if (filledCount > 0)
            writeSlot(filledCount - 1, false);
    } else {
        for (; filledCount < m; ++filledCount) {
            const auto s = static_cast<size_t>(filledCount);
            minutes[s] = filledCount > 0 ? minutes[s - 1] : TrendMinuteRecord{stock->prevClose, 0, 0};
            minutes[s].spare = 0;
            minuteVolume[s] = 0;
            minuteAvgPrice[s] = filledCount > 0 ? minuteAvgPrice[s - 1] : stock->prevClose;
            minuteBuyPower[s] = minuteSellPower[s] = 0;
            minuteVolumeRatio[s] = VolumeRatioAt(filledCount);
        }
        // Slot m can still hold an older volume, and writeSlot would add to it.
        minuteVolume[static_cast<size_t>(m)] = 0;
        writeSlot(m, true);
        ++filledCount;
    }
    FeedFigures(std::max(oldFilled - 1, 0),
                HasNoVolumeAverage(stock->code.market) ? kTrendQuoteDrawPlain : kTrendQuoteDrawWithAverage);
    if (view != nullptr)
        view->RedrawObject(this);
    return TRUE;
}

void CCutStockTrend::StartPriceMarkTimer() {
    const HWND window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
    // A change during a running mark starts the time over, so the mark lasts its full span from
    // the latest change.
    if (timerId != 0)
        KillTimer(window, timerId);
    timerId = SetTimer(window, reinterpret_cast<UINT_PTR>(this) + 1, kPriceMarkMillis, OnPriceMarkTimer);
    RefreshLastPointMark(1);
}

void CALLBACK CCutStockTrend::OnPriceMarkTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    // The timer brings only its window and id, so the pane is looked up by its timerId; when none
    // is found there is nothing to clear.
    CCutStockTrend* pane = TakeFiredTimer(window, id, &CCutStockTrend::timerId);
    if (pane == nullptr)
        return;
    pane->blinkOn = 0;
    // The value -1 is neither a rise nor a fall, so the next quote does not restart the mark
    // unless it sets a direction of its own.
    pane->priceDirection = -1;
    pane->RefreshLastPointMark(0);
}
