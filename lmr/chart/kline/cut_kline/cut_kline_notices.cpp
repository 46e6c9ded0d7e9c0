// The K-line pane's update notice.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/recompile_notice.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

namespace {

// The view's command entry: the page window repaints itself.
constexpr int kRepaintPageCommand = 20;

} // namespace

void CCutTechAnalysis::Layout(CUOView* view, UINT message, void* param) {
    if (CUOView* target = view != nullptr ? view : m_view)
        target->OnViewCommand(kRepaintPageCommand, nullptr);
    if (m_pMainData == nullptr || m_arData.empty() || m_arData[0] == nullptr)
        return;
    // The notice also tells of ex-rights events switched or edited: with an adjustment in play, or
    // one just switched off, the bars are prepared again from the received ones.
    if (IsRecompileNotice(message) && (ExRightsMode() != 0 || m_pMainData->GetExRightsFlags() != 0)) {
        RebuildFigures(m_pMainData, view, 1, 0, nullptr);
    } else if (IsRecompileNotice(message)) {
        const OverlayStockData& main = *m_arData[0];
        for (OverlayStockData* holder : m_arData) {
            if (holder == nullptr)
                continue;
            if (holder != &main)
                holder->AlignByDate(main);
            RebuildFigures(holder, view, 0, 0, nullptr);
        }
    }
    CCutBase::Layout(view, message, param);
}
