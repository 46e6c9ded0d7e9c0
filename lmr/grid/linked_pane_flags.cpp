#include "lmr/grid/linked_pane_flags.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"

namespace {

constexpr int kIntradayPageKind = 3;
constexpr int kKLinePageKind = 4;

} // namespace

void HoldKLinePaneForNewStock(CUOView* page, CUODrawObj* pane) {
    if (page == nullptr || !page->IsViewType(kKLinePageKind))
        return;
    if (auto* kline = dynamic_cast<CCutTechAnalysis*>(pane))
        kline->m_bForceReload = 1;
}

void ReloadTrendPaneDays(CUOView* page, CUODrawObj* pane) {
    if (page == nullptr || !page->IsViewType(kIntradayPageKind))
        return;
    if (auto* trend = dynamic_cast<CCutStockTrend*>(pane))
        trend->multiDayReload = 1;
}
