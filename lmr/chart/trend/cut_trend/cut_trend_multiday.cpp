// The multi-day trend: how many earlier days the user asked for, and how each day's answer is placed
// among the held days, oldest first, with today's slots last.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/trend_answer_reader.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/config/program_profile.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/byte_fields.h"
#include "platform/base/profile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Turns a stored day count into the multi-day style and merges answers, one day at a time, into a
// single run of minute slots. multiDays is the most earlier days to hold, and dayHeads has one
// head for each day held. MergeHistoryDay lays the slots out as blocks of pointsPerDay, earlier
// days by date and today behind them. A block's place is worked out from its index in dayHeads, so
// the heads and the series must be grown or shifted together. Answers may come in any order.
constexpr int kMultiDayMostDays = 10;
constexpr int kMultiDayHeadAt = 16;
constexpr int kMultiDayCloseAt = 20;
constexpr int kMultiDayQuoteAt = 24;
constexpr int kMultiDayHoldingAt = 8;
constexpr int kMultiDayHeaderFieldA = 60;
constexpr int kMultiDayHeaderFieldB = 62;

// Markets whose shorter today may carry the shown day's date (they trade into the night).
bool MultiDayTakesShownDate(WORD market) {
    const WORD bourse = MarketOf(market);
    return MarketClassOf(market) == 0x4000 || bourse == 0x5900 || bourse == 0x5380 || bourse == 0x4400 ||
           bourse == 0x5D80 || bourse == 0x5DD0 || bourse == 0x5DE0 || bourse == 0x5E10 || bourse == 0x5E20;
}

} // namespace

CString CCutStockTrend::TrendSettingsFile() {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini";
}

// A count outside 1 to 10, or one that cannot be read, goes through ClearTrendStyle, which also
// sets multiDays to 0, so 11 ends as 0. In special mode nothing is read or changed.
void CCutStockTrend::ReadMultiDaySetting() {
    if (m_view != nullptr && m_view->IsSpecialMode())
        return;
    CString text;
    multiDays =
        GetPublicData()->ReadSetting(kMultiDaySection, kMultiDayKey, &text, TrendSettingsFile(), CString())
            ? std::atoi(text)
            : 0;
    if (multiDays <= 0 || multiDays > kMultiDayMostDays) {
        ClearTrendStyle(TrendStyleMultiDay);
        if (m_view != nullptr)
            m_view->RecalcLayout();
        OnMenu(kDayTrendCommand, 0);
    } else if (!HasStyle(TrendStyleTick)) {
        // Not reached with the tick style, where multiDays keeps the count read but neither the
        // style nor multiDayReload is set.
        AddStyle(TrendStyleMultiDay);
        multiDayReload = 1;
    }
    if (!dayHeads.empty() && static_cast<int>(dayHeads.size()) != multiDays)
        ClearDayHeads();
}

// Gives 0 when the stored count equals multiDays and that many heads are held. While earlier days
// are still awaited it gives 1 even if the setting has not moved. Special mode gives 0 at once.
int CCutStockTrend::MultiDaySettingChanged() {
    if (m_view != nullptr && m_view->IsSpecialMode())
        return 0;
    const CString file = TrendSettingsFile();
    int value = static_cast<int>(GetPrivateProfileInt(kMultiDaySection, kMultiDayKey, 0, file));
    if (value == -1) {
        // An older settings file may still hold the count: it is carried over once.
        const CString older = ProgramProfileFile();
        CString text;
        text.Format("%d", static_cast<int>(GetPrivateProfileInt(kMultiDaySection, kMultiDayKey, 0, older)));
        // Without a count in the older file 0 is written, which still replaces the -1 that leads
        // into this branch.
        WritePrivateProfileString(kMultiDaySection, kMultiDayKey, text, file);
        value = static_cast<int>(GetPrivateProfileInt(kMultiDaySection, kMultiDayKey, 0, file));
    }
    return value == multiDays && static_cast<int>(dayHeads.size()) == multiDays ? 0 : 1;
}

void CCutStockTrend::ClearTrendStyle(DWORD bits) {
    RemoveStyle(bits);
    if ((bits & TrendStyleMultiDay) != 0)
        multiDays = 0;
}

void CCutStockTrend::ClearDayHeads() {
    dayHeads.clear();
}

void CCutStockTrend::ResetMultiDay() {
    if (multiDays != 0) {
        multiDays = 0;
        ClearTrendStyle(TrendStyleMultiDay);
    }
    ClearDayHeads();
}

// Dates the day, finds or makes its block at slot b, then fills n slots from there. An answer that
// cannot be read, has no items or is too short for the day header changes nothing.
void CCutStockTrend::MergeHistoryDay(const AnswerView& received) {
    StockUserInfo* stock = GetStock();
    TrendAnswerItems items;
    // The day's head and its quote lie before the items.
    if (stock == nullptr ||
        !ReadTrendAnswerItems(received.Data(), received.Length(), received.Type(), &items) ||
        items.count <= 0 || !received.Holds(kMultiDayHeadAt, 1, sizeof(TrendDayHeader)))
        return;
    const CUOBourseInfo* bourse = GetBourseInfo(stock->code.market);
    if (bourse == nullptr)
        return;
    TrendDayHeader day{};
    std::memcpy(&day, received.Data() + kMultiDayHeadAt, sizeof(day));
    LONG date = day.date > 0 ? day.date : GetMarketTradeDate(stock);
    const int per = std::max(pointsPerDay, 0);
    // The insertion search and the reuse of the front head below both rely on ascending dates.
    std::stable_sort(dayHeads.begin(), dayHeads.end(),
                     [](const auto& a, const auto& b) { return a->head.day.date < b->head.day.date; });
    for (const auto& held : dayHeads) {
        if (held->head.day.date == date) {
            // A day already held gets a new head while its minute slots stay. The date is set
            // again because the answer's own may be 0.
            held->head.day = day;
            held->head.day.date = date;
            return;
        }
    }
    const int tradeDate = GetMarketTradeDate(stock);
    if (MultiDayTakesShownDate(stock->code.market) && trendHead.head.day.date > date &&
        items.count < pointsPerDay)
        date = trendHead.head.day.date;
    day.date = date;
    bool rebuild = true;
    int b = 0;
    if (date < tradeDate) {
        // Looks for the gap that date falls into, or the end when it is later than the held days.
        // With 3 and 5 January held, 4 January stops at j = 1, so with 241 slots a day b = 241.
        size_t j = 0;
        LONG prev = 0;
        while (j < dayHeads.size() && !(prev < date && date < dayHeads[j]->head.day.date))
            prev = dayHeads[j++]->head.day.date;
        b = static_cast<int>(j) * per;
        std::unique_ptr<TrendHistoryRecord> head;
        if (static_cast<int>(dayHeads.size()) < multiDays || dayHeads.empty()) {
            head = std::make_unique<TrendHistoryRecord>();
            head->Init();
            GrowSeries(per, per, b, 1);
        } else {
            // The oldest day is shifted out and its head reused.
            b = std::max(b - per, 0);
            const auto shift = [&](auto& series) {
                const auto day = static_cast<size_t>(per);
                if (series.size() > day)
                    std::copy_n(series.begin() + per, std::min(static_cast<size_t>(b), series.size() - day),
                                series.begin());
            };
            shift(minutes);
            for (std::vector<int>* series : DaySeries())
                shift(*series);
            head = std::move(dayHeads.front());
            dayHeads.erase(dayHeads.begin());
            j = j > 0 ? j - 1 : 0;
        }
        head->head.day = day;
        head->pointCount = static_cast<SHORT>(std::min(items.count, per));
        dayHeads.insert(dayHeads.begin() + static_cast<std::ptrdiff_t>(std::min(j, dayHeads.size())),
                        std::move(head));
    } else {
        b = static_cast<int>(dayHeads.size()) * per;
        if (!dayHeads.empty()) {
            const auto* header = static_cast<const BourseInfoHeader*>(bourse);
            const auto headerField = [header](size_t offset) {
                return ReadFieldWithin<SHORT>(header, sizeof(BourseInfoHeader), offset).value_or(0);
            };
            // The series is not grown in this case: an answer that does not fit is refused by the
            // test against pointCount, and one that ends exactly at filledCount leaves the counts
            // alone.
            if (headerField(kMultiDayHeaderFieldA) - headerField(kMultiDayHeaderFieldB) > 1)
                rebuild = false;
            else if (pointCount < b + items.count)
                GrowSeries(per, per, b, 0);
        } else {
            AllocateSeries(per, 0);
        }
        trendHead.head.day = day;
    }
    const BoundedBytes quote = received.Part(kMultiDayQuoteAt, 16);
    const bool emptyQuote = quote.Field<LONG>(0) == 0 && quote.Field<LONG>(4) == 0 &&
                            quote.Field<LONG>(8) == 0 && quote.Field<LONG>(12) == 0;
    // Today's head is already set and its slots allocated here, but no minute is filled.
    if (dayHeads.empty() && emptyQuote)
        return;
    const int n = std::max(std::min(items.count, per), 0);
    // The fills below index the series directly, so a block reaching past pointCount is refused
    // whole.
    if (b + n > pointCount)
        return;
    const auto first = static_cast<size_t>(b);
    std::fill_n(minutes.begin() + b, n, TrendMinuteRecord{0, 0, 0});
    std::fill_n(minuteVolume.begin() + b, n, 0);
    std::fill_n(minuteAvgPrice.begin() + b, n, 0);
    const LONG answerClose = received.Read<LONG>(kMultiDayCloseAt).value_or(0);
    const int base = answerClose != 0 ? answerClose : stock->prevClose;
    carriedAmount = 0;
    double amount = 0;
    double cumulative = 0;
    for (int j = 0; j < n; ++j) {
        const size_t at = first + static_cast<size_t>(j);
        const LONG price = items.Field<LONG>(j, 0);
        const DWORD itemVolume = items.Field<DWORD>(j, 4);
        int volume = 0;
        // Items carry a running total, and a slot gets the rise since the last non-zero one: 100,
        // 250, 250 give 100, 150 and 0. A falling total also gives 0.
        if (itemVolume > 0) {
            volume = std::max(static_cast<int>(static_cast<double>(itemVolume) - cumulative), 0);
            cumulative = itemVolume;
        }
        if (volume <= 0 && price <= 0)
            minutes[at] = j == 0 ? TrendMinuteRecord{base, 0, 0} : minutes[at - 1];
        else
            minutes[at] = TrendMinuteRecord{price, 0, 0};
        minutes[at].spare = 0;
        minuteVolume[at] = volume;
        const int slotPrice = minutes[at].price;
        if (totalVolume == 0) {
            // An instrument without volume averages its prices.
            carriedAmount += slotPrice;
            minuteAvgPrice[at] = static_cast<int>(carriedAmount / (j + 1));
        } else {
            // Amount over volume, rounded: 100 at 1000 and 100 at 1001 make 200100 / 200 = 1000.5,
            // stored as 1001. Until there is volume the average is base.
            amount += static_cast<double>(slotPrice) * volume;
            minuteAvgPrice[at] = cumulative > 0 ? static_cast<int>(amount / cumulative + 0.5) : base;
            carriedAmount = static_cast<LONGLONG>(amount);
        }
        const float holding = items.Field<float>(j, kMultiDayHoldingAt);
        // A zero holding repeats the slot before it; the first slot of the block has none to
        // repeat and keeps 0.
        minuteHolding[at] = holding > -0.000001f && holding < 0.000001f && j > 0 ? minuteHolding[at - 1]
                                                                                 : static_cast<int>(holding);
    }
    if (b + n == filledCount && !rebuild)
        return;
    // Adds up whatever the order of arrival: 2 minutes of today and then two days of 241 make 484.
    filledCount = std::min(filledCount + n, pointCount);
    lastDataMinute = filledCount;
    // Today's block is the last one, so with two earlier days this is 723 - 241 = 482.
    averageStart = pointCount - pointsPerDay;
}
