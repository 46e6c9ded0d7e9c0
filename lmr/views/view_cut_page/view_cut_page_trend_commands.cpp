// The trend commands of the page: the tick details and the price table open as F1 and F2 do, the
// large-order dialog comes from its runner, and the trend pane's bottom chart is chosen, except on
// a tick chart, which has no bottom chart to change.
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/cmd_ui.h"
#include "platform/window/message_box.h"

namespace {
constexpr LONG kNoDetailPageType = 144;

// The bottom chart each command shows; 0 for the commands that show none.
int BottomChartOf(UINT id) {
    switch (id) {
    case kTrendBottomChartCommand:
        return 48;
    case kVolumeRatioBottomChartCommand:
        return 50;
    case kBuySellForceBottomChartCommand:
        return 49;
    case kOpenInterestBottomChartCommand:
        return 51;
    case kFifthBottomChartCommand:
        return 53;
    default:
        return 0;
    }
}
} // namespace

void CViewCutPage::OnTrendSubChartCommand(UINT id) {
    if (id == kTickDetailCommand) {
        OnKeyTradeDetail(nullptr, 0);
        return;
    }
    if (id == kPriceTableCommand) {
        OnKeyPriceTable(nullptr, 0);
        return;
    }
    if (id == kLargeOrdersCommand) {
        RunCommandRunner({id, GetPageChildFrame(), this, CommandSource{}});
        return;
    }
    const int chart = BottomChartOf(id);
    auto* trend = dynamic_cast<CCutStockTrend*>(currentCut);
    if (chart == 0 || trend == nullptr || !IsMainCut(trend))
        return;
    if (trend->HasStyle(CCutStockTrend::TrendStyleTick) && id != kFifthBottomChartCommand) {
        AfxMessageBox("分笔成交图不能切换,请在分时走势下切换。", MB_OK);
        return;
    }
    trend->SetBottomChart(chart, 1);
    m_nTrendSubChart = chart;
    RedrawAll(0, nullptr);
}

void CViewCutPage::OnUpdateTrendSubChartCommand(CCmdUI* ui) {
    if ((ui->m_nID == kTickDetailCommand || ui->m_nID == kPriceTableCommand) &&
        GetPageRecord()->type == kNoDetailPageType)
        ui->Enable(FALSE);
}
