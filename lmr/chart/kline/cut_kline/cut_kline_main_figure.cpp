// What else the K-line pane's main figure shows: indicators laid over it by name, and, on the
// finance-indicator chart, one bar per report date of a finance indicator.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/formula/output_line.h"

namespace {

// The finance chart shows few bars.
constexpr int kFinanceZoomRatio = 2;

} // namespace

// Overlays go only onto a main figure that stands alone. A first group with two or more members
// returns before the view is touched, so a second call after a successful one adds nothing.
void CCutTechAnalysis::AddMainOverlays(const CStringArray* names) {
    if (names == nullptr || m_arGroups.empty() || m_arGroups[0]->GetCount() >= 2)
        return;
    for (int i = 0; i < names->GetSize() && m_pMainFigure != nullptr; ++i) {
        const CString& name = (*names)[i];
        if (name.IsEmpty())
            continue;
        // The first active figure is taken, but the main figure gives way to a later active one.
        // The check below is a substring match, so "MA" is also passed over while a figure named
        // "MACD" is the active one.
        CDrawTechKLine* active = nullptr;
        for (CDrawTechKLine* figure : KLineFigures())
            if (figure->IsActive() && (active == nullptr || active == m_pMainFigure))
                active = figure;
        if (active != nullptr && active->GetFigureName().Find(name) >= 0)
            continue;
        // AddFigure may give null, and then the name is passed over. The bars are handed over
        // before the figure is moved in beside the main figure.
        if (CDrawTechKLine* figure = AddFigure(name, m_pMainData, 0, TRUE, TRUE, FALSE, nullptr)) {
            GiveMainBars(figure);
            MoveFigure(figure->GetObjectID(), kMainFigureId, 0);
        }
    }
    if (m_view != nullptr) {
        m_view->RemoveAllObjects();
        AttachToView(m_view, TRUE);
    }
}

// The first figure on the main data whose indicator has a non-empty first line supplies the bars:
// each value of that line becomes the date of one bar.
void CCutTechAnalysis::BuildFinanceBars() {
    m_nZoomRatio = kFinanceZoomRatio;
    if (m_pMainData == nullptr)
        return;
    for (CDrawTechKLine* figure : KLineFigures()) {
        CTechAnalysisObj* indicator = figure->GetIndicator();
        if (figure->stockData != m_pMainData || indicator == nullptr)
            continue;
        figure->RecalcIndicator();
        const CLineProperty* line =
            indicator->GetLinePropertyCount() > 0 ? indicator->GetLineProperty(0) : nullptr;
        if (line == nullptr || line->IsEmpty() || line->count <= 0)
            continue;
        // The bars are built apart from the holder and start zeroed, so prices other than the
        // close stay 0.
        std::vector<StockDay> bars(static_cast<size_t>(line->count), StockDay{});
        for (int i = 0; i < line->count; ++i) {
            bars[static_cast<size_t>(i)].date = static_cast<DWORD>(line->GetValueAt(i));
            bars[static_cast<size_t>(i)].close = static_cast<LONG>(kMissingBarDate);
        }
        m_pMainData->SetBars(bars.data(), line->count);
        figure->MarkStacked(false);
        break;
    }
    // Runs even when no line was found above, so the figures on the main data are given its bars
    // either way.
    for (CDrawTechKLine* figure : KLineFigures())
        if (figure->stockData == m_pMainData)
            GiveMainBars(figure);
    if (CDrawTechKLine* main = FigureWithId(kMainFigureId))
        main->MarkStacked(true);
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    Zoom(1, m_view, TRUE);
}
