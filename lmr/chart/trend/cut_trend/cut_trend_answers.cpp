// The trend pane's answers: which answers are its own, the day's minute trend that fills the slots
// by the common rules, the bottom-chart series and the minute details. A malformed answer is dropped
// whole before any slot changes.
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/last_trend_average.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_answer_reader.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/config/comm_notify_record.h"
#include "common/config/quote_option_word.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <cstring>

namespace {

// The day block covers bytes 20 to 43 and the quote block bytes 44 to 155; the items start after
// both. The open, latest and override offsets below count from the start of the quote block, not
// of the answer.
constexpr int kTrendAnswerDayBlockAt = 20;
constexpr int kTrendAnswerDayBlockSize = 24;
constexpr int kTrendAnswerDayQuoteAt = 44;
constexpr int kTrendAnswerQuoteSize = 112;
constexpr int kTrendAnswerQuoteOpenAt = 0;
constexpr int kTrendAnswerQuoteLatestAt = 12;
constexpr int kTrendAnswerQuoteOverrideAt = 40;
// The previous close the day block carries, used when the login answer lets records carry it.
constexpr int kTrendAnswerBlockCloseAt = kTrendAnswerDayBlockAt + 16;
constexpr WORD kTrendAnswerForex = 0x8000;
constexpr WORD kTrendAnswerHongKong = 0x2000;
constexpr WORD kTrendAnswerShanghaiShenzhen = 0x1000;
constexpr int kTrendAnswerDrawDay = 2;
// A detail answer's extra data: its kind, its length and the data.
constexpr int kTrendAnswerExtraKindAt = 16;
constexpr int kTrendAnswerExtraSizeAt = 32;
constexpr int kTrendAnswerExtraDataAt = 36;
constexpr WORD kTrendAnswerFirstExtraKind = 103;
constexpr WORD kTrendAnswerLastExtraKind = 105;

// Compares every byte of the two records, padding included, so codes match only when they are
// identical byte for byte.
bool TrendAnswerSameCode(const CodeInfo& a, const CodeInfo& b) {
    return std::memcmp(&a, &b, sizeof(CodeInfo)) == 0;
}

} // namespace

void CCutStockTrend::ListenForAnswers(AnswerReceivers& receivers) {
    // Every answer still reaches the pane (pushes, its overlays' and its information answers); the
    // series answers it takes are those of its own requests and of the pane its view links.
    CCutBase::ListenForAnswers(receivers);
    receivers.ListenToOwnRequests(this);
    receivers.ListenToLinkedRequests(this);
}

// The instrument must match in every case. With testRequester the answer must also belong to a
// request that the view assigns to this pane, so a pane without a view refuses it.
BOOL CCutStockTrend::IsOwnSeriesAnswer(const AnswerView& received, BOOL testRequester) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || !TrendAnswerSameCode(received.Code(), stock->code))
        return FALSE;
    return !testRequester || (m_view != nullptr && m_view->AnswersRequestOf(this, received));
}

// Tries the handlers in a fixed order and stops at the first that takes the answer: the serial
// check, information, overlays, tick records, real-time quotes, then the series by type. An
// overlay's answer therefore never reaches the pane's own series, even when both show the same
// kind of data.
void CCutStockTrend::OnAnswer(const AnswerView& received, CUOView* view) {
    const BYTE* answer = received.Data();
    const int length = received.Length();
    if (!IsCurrentAskSerial(answer, length))
        return;
    if (view == nullptr)
        view = m_view;
    if (TakeInfoAnswer(received))
        return;
    if (OnOverlayAnswer(received, view) != 0)
        return;
    if (IsAnswerType0A06or0B09(answer, length)) {
        TakeTickRecord(received, view);
        return;
    }
    if (IsAnswerType(answer, length, 0)) {
        TakeRealTimeQuote(received, view);
        return;
    }
    // The results of the Take methods are not used here: a refused answer simply ends its
    // delivery.
    switch (received.Type()) {
    case 0x0301:
    case 0x0E06:
    case 0x0302:
        if (IsOwnSeriesAnswer(received, TRUE))
            TakeDayTrend(received, view);
        break;
    case 0x0303:
        if (IsOwnSeriesAnswer(received, TRUE))
            TakeBuySellPower(received);
        break;
    case 0x060B:
        if (IsOwnSeriesAnswer(received, TRUE))
            TakeTotalHolding(received);
        break;
    case 0x0E07:
        if (IsOwnSeriesAnswer(received, TRUE))
            TakeMinuteDetails(received);
        break;
    case 0x0304:
    case 0x0309:
        if (IsOwnSeriesAnswer(received, TRUE))
            TakePastDate(received, view);
        break;
    case 0x0305:
        if (IsOwnSeriesAnswer(received, TRUE))
            TakeTicks(received, view);
        break;
    case 0x0703:
        // This type is matched by instrument alone, so it is taken whichever pane asked for it.
        if (IsOwnSeriesAnswer(received, FALSE))
            TakeIndexTrend(received);
        break;
    case 0x0B0A:
        OnDetailAnswer(received, view);
        break;
    default:
        break;
    }
}

// Returns 1 only when the extra data was taken and the technical figures were recalculated,
// otherwise 0. It checks the type itself because it can be called directly, not only from
// OnAnswer, which sends it 0x0B0A alone.
int CCutStockTrend::OnDetailAnswer(const AnswerView& received, CUOView*) {
    const BYTE* answer = received.Data();
    const int length = received.Length();
    // This also keeps the subtraction in the size check below from going negative. A packet of 52
    // bytes leaves 52 - 36 = 16 for data: a size of 16 passes and 17 is refused.
    if (length < kTrendAnswerExtraDataAt)
        return 0;
    const WORD type = received.Type();
    if (type != 0x0509 && type != 0x0B0A)
        return 0;
    const WORD kind = received.Read<WORD>(kTrendAnswerExtraKindAt).value_or(0);
    const LONG size = received.Read<LONG>(kTrendAnswerExtraSizeAt).value_or(0);
    // The data must lie inside the packet.
    if (kind < kTrendAnswerFirstExtraKind || kind > kTrendAnswerLastExtraKind || size <= 0 ||
        size > length - kTrendAnswerExtraDataAt)
        return 0;
    if (!TakeExtraData(dataSource.get(), kind, answer + kTrendAnswerExtraDataAt, size))
        return 0;
    // The figures are of mixed kinds; the cast picks those with an indicator to work out again
    // from the new data.
    for (CUODrawObj* object : m_arFigures) {
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object); figure != nullptr)
            figure->RecalcIndicator();
    }
    return 1;
}

// Compares the volume so far with the five-day average spread evenly over the day, in hundredths.
// With 241 points, an average of 24000 and a total of 1000 at slot 4, it gives 1000 * 100 * 240 /
// (24000 * 5) = 200, twice the usual pace. It reads the running total, so it is right for slot i
// only while that total ends at slot i.
int CCutStockTrend::VolumeRatioAt(int i) const {
    const StockUserInfo* stock = const_cast<CCutStockTrend*>(this)->GetStock();
    if (stock == nullptr || stock->avgVolume5 == 0)
        return 0;
    return static_cast<int>(totalVolume * 100.0 * (pointCount - 1) /
                            (static_cast<double>(stock->avgVolume5) * (i + 1)));
}

// Fills one minute and carries the running totals on to the next. Slots must be filled in rising
// order from 0 after the totals are reset, because each takes its volume from the total so far and
// may copy the price or average of the slot before.
void CCutStockTrend::FillSlot(int i, int price, DWORD cumulative, WORD answerType, int slotZeroPrice,
                              int fallbackAverage, BOOL shanghaiShenzhenOpen) {
    StockUserInfo* stock = GetStock();
    const WORD market = stock != nullptr ? stock->code.market : 0;
    const bool forex = MarketClassOf(market) == kTrendAnswerForex;
    const bool dayAnswer = answerType == 0x0301;
    const auto at = static_cast<size_t>(i);
    // The slot's volume out of the cumulative volume.
    long long volume = 0;
    if (cumulative != 0) {
        // Forex leaves totalVolume alone, so its average comes from the plain price sum below. For
        // Hong Kong the value is the slot's own volume: 100 then 200 gives those two volumes and a
        // total of 300. Elsewhere it is a day total: after 300, a value of 350 gives the slot 50.
        if (forex) {
            volume = cumulative;
        } else if (MarketClassOf(market) == kTrendAnswerHongKong) {
            volume = cumulative;
            totalVolume += cumulative;
        } else {
            // A cumulative volume that went back gives the slot nothing and keeps the total.
            const double d = cumulative - totalVolume;
            if (d > 0) {
                volume = static_cast<long long>(d);
                totalVolume = cumulative;
            }
        }
    }
    TrendMinuteRecord& slot = minutes[at];
    // Forex volume alone does not count as a trade; only a positive price makes such a slot take
    // new values.
    if ((volume > 0 && !forex) || price > 0) {
        slot = TrendMinuteRecord{price, 0, 0};
        // An instrument without a previous close gets the first price stored here, which
        // TakeDayTrend then uses as its base price after the loop.
        if (dayAnswer && stock != nullptr && stock->prevClose == 0)
            stock->prevClose = price;
        if (shanghaiShenzhenOpen && price > 0)
            slot.price = QuoteOf().Field<LONG>(kTrendAnswerQuoteOpenAt);
    } else if (i > 0) {
        // A minute without a trade repeats the last price, so the line stays level instead of
        // falling to zero. In a day answer a negative price is kept as sent.
        slot = minutes[at - 1];
        if (dayAnswer && price < 0)
            slot.price = price;
    } else {
        slot = TrendMinuteRecord{slotZeroPrice, 0, 0};
    }
    // The minute's volume lives in minuteVolume; the record's own field stays 0, even after a copy
    // of the slot before.
    slot.spare = 0;
    slot.volume = 0;
    minuteVolume[at] = static_cast<int>(volume);
    const int written = slot.price;
    totalAmount += static_cast<double>(written) * static_cast<double>(volume);
    int average = 0;
    // Volume-weighted average, rounded to the nearest unit: 100 at 10010 and 200 at 10030 give
    // 3007000 / 300 = 10023.33, stored as 10023. The same value also goes to the shared
    // LastTrendAverage.
    if (totalVolume > 0 && !forex) {
        average = static_cast<int>(totalAmount / totalVolume + 0.5);
        LastTrendAverage::value = static_cast<float>(average);
    } else if (totalVolume != 0) {
        average = fallbackAverage;
    } else {
        // Without volume the average is the plain mean of the slot prices. 0x0302 keeps its own
        // sum so that it does not mix with the day's. The test looks at the stored price, not the
        // sent one, so a repeated price counts again: 3000 followed by an empty minute sums to
        // 6000 and averages 3000.
        const bool positiveOnly = answerType == 0x0302 || answerType == 0x0304 || answerType == 0x0703;
        LONGLONG& sum = answerType == 0x0302 ? priceSum2 : priceSum;
        if (!positiveOnly || written > 0) {
            sum += written;
            average = static_cast<int>(sum / (i + 1));
        } else {
            average = i > 0 ? minuteAvgPrice[at - 1] : fallbackAverage;
        }
        // The price still went into the sum above; only the shown average is replaced. For 3000,
        // 3030 and 3060 the sum is 9090, yet the third slot shows 3060 and not 3030.
        if (dayAnswer && MarketClassOf(market) == kTrendAnswerShanghaiShenzhen && price > 0)
            average = written;
    }
    minuteAvgPrice[at] = average;
    // Must follow the volume step above, since the ratio is worked out from the updated total.
    minuteVolumeRatio[at] = VolumeRatioAt(i);
}

// Takes a whole day: checks the answer, resets the totals, stores the head, fills the slots and
// then feeds the figures. Type 0x0302 has rules of its own; each other type passed in, such as
// 0x0E06, is treated as 0x0301, and FillSlot sees only these two values.
BOOL CCutStockTrend::TakeDayTrend(const AnswerView& received, CUOView* view) {
    const WORD type = received.Type();
    TrendAnswerItems items;
    StockUserInfo* stock = GetStock();
    // The quote block lies before the items, so items that fit mean a whole quote block.
    if (stock == nullptr || !ReadTrendAnswerItems(received.Data(), received.Length(), type, &items) ||
        !received.Holds(kTrendAnswerDayQuoteAt, 1, kTrendAnswerQuoteSize))
        return FALSE;
    const WORD market = stock->code.market;
    const bool forex = MarketClassOf(market) == kTrendAnswerForex;
    const BoundedBytes quote = received.Part(kTrendAnswerDayQuoteAt, kTrendAnswerQuoteSize);
    const LONG open = quote.Field<LONG>(kTrendAnswerQuoteOpenAt);
    const LONG latest = quote.Field<LONG>(kTrendAnswerQuoteLatestAt);
    // Zero stands for no override, which is also the result for markets whose quote does not carry
    // base prices.
    const LONG overrideField =
        QuoteCarriesBasePrices(market) ? quote.Field<LONG>(kTrendAnswerQuoteOverrideAt) : 0;
    const bool emptyFirst =
        items.count == 0 || (items.Field<LONG>(0, 0) == 0 && items.Field<DWORD>(0, 4) == 0);
    const WORD rules = type == 0x0302 ? 0x0302 : 0x0301;
    if (rules == 0x0301) {
        if (HasStyle(TrendStyleSmall | TrendStyleMultiDay) && IsStockIndexMarket(received.Code().market))
            return FALSE;
        AllocateSeries(pointsPerDay, 0);
        if (!TrendAnswerSameCode(received.Code(), stock->code))
            return FALSE;
        totalVolume = totalAmount = 0;
        priceSum = 0;
        averageStart = 0;
        // No open, no latest and an empty first item mean the day has nothing to show yet. The
        // 0x0302 branch judges by the quote alone.
        if (open == 0 && latest == 0 && emptyFirst)
            return FALSE;
        // The day block's close is considered only when no override applies. With the option set,
        // a block close of 9800 replaces a previous close of 10000; without it, or with a block
        // close of 0, the 10000 stays.
        if (forex || overrideField == 0) {
            const LONG blockClose = received.Read<LONG>(kTrendAnswerBlockCloseAt).value_or(0);
            if ((QuoteOptionWord() & kRecordPreviousCloseOption) != 0 && blockClose != 0)
                stock->prevClose = blockClose;
        } else {
            prevCloseOverride = overrideField;
            if (trendFigure != nullptr)
                trendFigure->SetReferenceOverride(&prevCloseOverride);
        }
    } else {
        if (open == 0 && latest == 0)
            return FALSE;
        totalVolume = totalAmount = 0;
        priceSum2 = 0;
        if (!forex && overrideField != 0) {
            prevCloseOverride = overrideField;
            if (trendFigure != nullptr)
                trendFigure->SetReferenceOverride(&prevCloseOverride);
        }
    }
    // Both copies stay inside the answer: the quote was checked above, and the day block ends
    // where the quote begins.
    std::memcpy(trendHead.head.day.rest, quote.Data(), kTrendAnswerQuoteSize);
    std::memcpy(trendHead.head.reserved, received.Data() + kTrendAnswerDayBlockAt, kTrendAnswerDayBlockSize);
    int count = 0;
    if (rules == 0x0301) {
        const CUOBourseInfo* bourse = GetBourseInfo(market);
        if (bourse == nullptr)
            return FALSE;
        // The block's first value is a trade date only when it names a real day; else the day is today.
        const LONG blockDate = received.Read<LONG>(kTrendAnswerDayBlockAt).value_or(0);
        adoptedTradeDate = 0;
        // With the bourse at 20240105, an answer for 20240108 fills no slot and tells the view of
        // the new day instead. An equal or older date goes on as the current day.
        if (IsValidTradeDate(blockDate) && blockDate > bourse->tradeDate) {
            if (view != nullptr)
                view->OnNewTradingDay();
            return FALSE;
        }
        count = std::min(items.count, pointsPerDay);
        // While a delayed market's day is incomplete, its last leadPoints minutes stay unfilled.
        // With 241 points and 60 lead points, 100 items fill 40 slots, 50 items fill none, and 200
        // items, not below 181, fill all 200.
        if (hasLeadPoints && leadPoints > 0 && items.count < pointsPerDay - leadPoints)
            count = std::clamp(items.count - leadPoints, 0, pointsPerDay);
    } else {
        count = std::min(pointCount, items.count);
    }
    // FillSlot does not check its index, so the count is limited here.
    count = std::min(count, pointCount);
    handSize = GetHandSize(&stock->code, quote.Data());
    if (volumeFigure != nullptr)
        volumeFigure->SetValueLimits(handSize, 0, FALSE);
    if (buySellPowerFigure != nullptr)
        buySellPowerFigure->SetValueLimits(handSize, 0, FALSE);
    priceSum2 = 0;
    const LONG codeTableClose = [&] {
        const StockUserInfo* known = GetStockUserInfo(&stock->code, FALSE);
        return known != nullptr ? known->prevClose : stock->prevClose;
    }();
    // The fallback serves averages that cannot be worked out. An empty first minute has its own
    // price: the previous close under the day rules, but the same fallback under 0x0302.
    const int fallback =
        rules == 0x0301 ? (open != 0 ? open : stock->prevClose) : (open >= 1 ? open : basePrice);
    const int slotZero = rules == 0x0301 ? codeTableClose : fallback;
    const bool openRule =
        rules == 0x0301 && MarketClassOf(market) == kTrendAnswerShanghaiShenzhen && open > 0;
    for (int i = 0; i < count; ++i) {
        // A Shanghai or Shenzhen day opens at the quote's open until volume has made an average; only the
        // opening point takes it, so a day without volume (an index) keeps its own prices.
        const DWORD cumulative = items.Field<DWORD>(i, 4);
        FillSlot(i, items.Field<LONG>(i, 0), cumulative, rules, slotZero, fallback,
                 openRule && i == 0 && totalVolume <= 0 && cumulative == 0);
    }
    // An answer that fills nothing leaves lastDataMinute at -1.
    filledCount = count;
    lastDataMinute = filledCount - 1;
    // Set after the loop because FillSlot may have supplied a missing previous close.
    basePrice = prevCloseOverride != 0 && !forex ? prevCloseOverride : stock->prevClose;
    FeedFigures(0, kTrendAnswerDrawDay);
    PlaceInfoMarks(&minutes, pointCount);
    if (rules == 0x0301 && trendFigure != nullptr) {
        trendFigure->SetView(view);
        if (DrawLineHost* lines = trendFigure->GetLineHost())
            lines->GetDrawLineFileName(stock, 0);
    }
    ComputeDayFormulas();
    // With no step current, the call below cannot find step 0 already set.
    zoomStep = -1;
    SetZoomStep(0, view);
    return TRUE;
}

// Each item is a pair, buy power then sell power: 500, 400, 600, 300 gives buy 500 and 600, sell
// 400 and 300. Slots past the count keep what they held.
BOOL CCutStockTrend::TakeBuySellPower(const AnswerView& received) {
    TrendAnswerItems items;
    if (!ReadTrendAnswerItems(received.Data(), received.Length(), 0x0303, &items))
        return FALSE;
    AllocateSeries(pointsPerDay, 0);
    const int count = std::min({pointsPerDay, items.count, pointCount});
    for (int i = 0; i < count; ++i) {
        minuteBuyPower[static_cast<size_t>(i)] = items.Field<LONG>(i, 0);
        minuteSellPower[static_cast<size_t>(i)] = items.Field<LONG>(i, 4);
    }
    FeedBottomFigures(0);
    return TRUE;
}

BOOL CCutStockTrend::TakeTotalHolding(const AnswerView& received) {
    TrendAnswerItems items;
    if (!ReadTrendAnswerItems(received.Data(), received.Length(), 0x060B, &items))
        return FALSE;
    AllocateSeries(pointsPerDay, 0);
    int count = std::min(items.count, pointsPerDay);
    // The same rule for delayed markets as in TakeDayTrend, so that holdings line up with the
    // minutes.
    if (hasLeadPoints && leadPoints > 0 && items.count < pointsPerDay - leadPoints)
        count = std::clamp(items.count - leadPoints, 0, pointsPerDay);
    count = std::min(count, pointCount);
    if (totalHoldingFigure != nullptr)
        totalHoldingFigure->stockRecord = GetStock();
    for (int i = 0; i < count; ++i) {
        const LONG value = items.Field<LONG>(i, 0);
        const auto at = static_cast<size_t>(i);
        // A zero means no new figure: 7000, 0, 7100, 0 is stored as 7000, 7000, 7100, 7100. A zero
        // in the first minute stays, having nothing before it to repeat.
        minuteHolding[at] = value == 0 && i > 0 ? minuteHolding[at - 1] : value;
    }
    FeedBottomFigures(0);
    return TRUE;
}

// Hands the details over as one new list, so an answer with no items passes an empty one.
BOOL CCutStockTrend::TakeMinuteDetails(const AnswerView& received) {
    TrendAnswerItems items;
    if (!ReadTrendAnswerItems(received.Data(), received.Length(), 0x0E07, &items))
        return FALSE;
    std::vector<StockDay> details;
    details.reserve(static_cast<size_t>(items.count));
    for (int i = 0; i < items.count; ++i) {
        StockDay bar{};
        // The item size comes from the answer's layout and must not exceed StockDay. The bar
        // starts zeroed, so fields beyond the item's bytes read as 0.
        std::memcpy(&bar, items.first + static_cast<size_t>(i) * items.itemSize,
                    static_cast<size_t>(items.itemSize));
        details.push_back(bar);
    }
    SetMinuteDetails(details);
    return TRUE;
}
