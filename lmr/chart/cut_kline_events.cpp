// The news events of the K-line pane's instrument, marked on the bars they fall on.
#include "lmr/chart/cut_kline.h"
#include "lmr/chart/overlay_stock_data.h"

#include "common/stock/bourse_info.h"
#include "common/stock/stock_user_info.h"

void CCutTechAnalysis::BuildEventMarks(const std::vector<NewsEventInfo>& events) {
    const StockUserInfo* stock = GetStock();
    if (events.empty() || stock == nullptr)
        return;
    const MarketKindEntry* entry = SessionEntry();
    const int openMinute = entry != nullptr && entry->periods[0].open >= 0 ? entry->periods[0].open : -1;
    // Other periods show no events.
    if (m_nPeriod != 5 && m_nPeriod != 6 && m_nPeriod != 12)
        return;
    m_arEventGroups = GroupNewsEvents(events, CodeInfoToText(&stock->code).Left(6), m_nPeriod, openMinute);
    std::vector<InfoMineItem> marks;
    for (const NewsEventGroup& group : m_arEventGroups) {
        InfoMineItem mark;
        mark.date = group.key;
        marks.push_back(mark);
    }
    if (m_pMainData != nullptr)
        BuildDayMarks(&marks, const_cast<StockDay*>(m_pMainData->GetBars()), m_pMainData->GetCount());
}
