// The K-line pane's update notice.
#include "lmr/chart/cut_kline.h"
#include "lmr/chart/draw_tech_kline.h"
#include "lmr/chart/overlay_stock_data.h"
#include "lmr/chart/recompile_notice.h"

namespace {

// The view's command entry: the page window repaints itself.
constexpr int kRepaintPageCommand = 20;

} // namespace

// The repaint goes out before the data check, so a pane with no main instrument still gets it.
void CCutTechAnalysis::Layout(CUOView* view, UINT message, void* param) {
    if (CUOView* target = view != nullptr ? view : m_view)
        target->OnViewCommand(kRepaintPageCommand, nullptr);
    if (m_pMainData == nullptr || m_arData.empty() || m_arData[0] == nullptr)
        return;
    if (IsRecompileNotice(message)) {
        const OverlayStockData& main = *m_arData[0];
        for (OverlayStockData* holder : m_arData) {
            if (holder == nullptr)
                continue;
            // The main instrument is the date reference and is left as it stands; a follower is
            // aligned to it before its own figures are rebuilt, so they see the aligned records.
            if (holder != &main)
                holder->AlignByDate(main);
            RebuildFigures(holder, view, 0, 0, nullptr);
        }
    }
    // Reached only when main data exists.
    CCutBase::Layout(view, message, param);
}
