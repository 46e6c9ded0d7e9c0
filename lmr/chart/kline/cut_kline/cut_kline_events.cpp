// The news events of the K-line pane's instrument, marked on the bars they fall on.
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/stock/bourse_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"

void CCutTechAnalysis::BuildEventMarks(const std::vector<NewsEventInfo>& events) {
    const StockUserInfo* stock = GetStock();
    if (events.empty() || stock == nullptr)
        return;
    // Other periods show no events.
    if (m_nPeriod != 5 && m_nPeriod != 6 && m_nPeriod != 12)
        return;
    const WORD market = stock->code.market;
    // The hours of the event's own day: the view knows the market's summer and winter timetables.
    const OpenMinuteOf openMinuteOf = [this, market](const EventTime& time) {
        const LONG date = time.year * 10000 + time.month * 100 + time.day;
        const MarketKindEntry* entry = m_view != nullptr ? m_view->GetSeasonKindEntry(market, date) : nullptr;
        if (entry == nullptr)
            entry = GetMarketTypeEntry(market);
        return entry != nullptr && entry->periods[0].open >= 0 ? entry->periods[0].open : -1;
    };
    m_arEventGroups = GroupNewsEvents(events, CodeInfoToText(&stock->code).Left(6), m_nPeriod, openMinuteOf);
    std::vector<InfoMineItem> marks(m_arEventGroups.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        marks[i].date = m_arEventGroups[i].key;
        marks[i].events = m_arEventGroups[i].entries;
    }
    if (m_pMainData != nullptr)
        BuildDayMarks(&marks, const_cast<StockDay*>(m_pMainData->GetBars()), m_pMainData->GetCount());
}
