// The page's season-aware timetables and its market-open watch: shortly before the next trading day
// of a watched market opens, the active frame initialises the market data again, so that the new
// day starts from fresh code tables.
#include "lmr/chart/framework/server_clock.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/winter_summer.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/minute_axis.h"
#include "platform/base/win_time.h"

#include <algorithm>

namespace {

constexpr time_t kNearOpenSeconds = 120;
constexpr int kRoundTheClockMinutes = 1440;
constexpr WORD kWatchGroupMask = 0xFFF0;
constexpr int kWatchSunday = 1;
constexpr int kWatchFriday = 6;
constexpr int kWatchSaturday = 7;

BOOL IsWeekend(time_t time) {
    const int day = CTime(time).GetDayOfWeek();
    return day == kWatchSunday || day == kWatchSaturday;
}

// The market's next opening after its current trading day: Friday's next is Monday's.
BOOL OpensWithinWatch(WORD market, time_t now) {
    if (market == 0 || GetBourseInfo(market) == nullptr || IsWeekend(now))
        return FALSE;
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    CTime open;
    if (kind == nullptr || !MinuteIndexToTime(open, market, 0, FALSE))
        return FALSE;
    const int days = open.GetDayOfWeek() == kWatchFriday ? 3 : 1;
    const time_t next =
        CTime(open.GetYear(), open.GetMonth(), open.GetDay() + days, open.GetHour(), open.GetMinute(), 0)
            .GetTime();
    // A market that never closes starts its day at the same minute: the watch follows the turn.
    if (kind->totalMinutes == kRoundTheClockMinutes)
        return next <= now && now <= next + kNearOpenSeconds;
    return next - kNearOpenSeconds <= now && now <= next;
}

} // namespace

void CViewCutPage::LoadWinterSummer(WORD market) {
    LoadWinterSummerRecord(market);
}

MarketKindEntry* CViewCutPage::GetSeasonKindEntry(WORD market, LONG packedDate) {
    return ::GetSeasonKindEntry(market, packedDate);
}

BOOL CViewCutPage::IsMarketNearOpen(WORD market) {
    if (market != 0)
        m_wTradingHoursMarket = market;
    return OpensWithinWatch(m_wTradingHoursMarket, GetServerClock());
}

BOOL CViewCutPage::IsWatchListNearOpen() {
    const time_t now = GetServerClock();
    return std::any_of(m_TradingHoursMarkets.begin(), m_TradingHoursMarkets.end(),
                       [now](WORD market) { return OpensWithinWatch(market, now); });
}

void CViewCutPage::RequestMarketReinit() {
    if (IsReinitLatchOpen())
        CloseReinitLatch(kMarketReinitLatchMillis);
}

void CViewCutPage::SetWatchMarket(WORD market) {
    m_wTradingHoursMarket = market;
    if (IsMarketNearOpen(0))
        RequestMarketReinit();
    ArmPageTimer(1);
}

void CViewCutPage::WatchTradingHoursStocks(const std::vector<StockUserInfo*>* stocks) {
    if (stocks == nullptr)
        return;
    std::vector<StockUserInfo*> candidates;
    if (CPageFrameBase* frame = GetPageChildFrame())
        frame->CollectStatusBarInstruments(&candidates);
    candidates.insert(candidates.end(), stocks->begin(), stocks->end());
    m_TradingHoursMarkets.clear();
    for (const StockUserInfo* stock : candidates) {
        if (stock == nullptr)
            continue;
        const WORD market = stock->code.market;
        if (std::none_of(m_TradingHoursMarkets.begin(), m_TradingHoursMarkets.end(), [market](WORD watched) {
                return (watched & kWatchGroupMask) == (market & kWatchGroupMask);
            }))
            m_TradingHoursMarkets.push_back(market);
    }
    if (m_TradingHoursMarkets.empty())
        return;
    if (IsWatchListNearOpen())
        RequestMarketReinit();
    ArmPageTimer(2);
}
