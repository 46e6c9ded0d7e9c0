// The text and picture outputs of an indicator's formula: handed, with the bar the cursor stands on,
// to the indicator's own display object or to the objects of the view.
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/out_draw_disp.h"
#include "lmr/chart/tables/right_disp_base.h"

namespace {

// What a display object is made with besides its request target.
constexpr int kOutDispFlags = 0;
constexpr int kOutDispKind = 65544;

} // namespace

BOOL CTechAnalysisObj::HasOwnOutDisp() const {
    return m_pOutDisp != nullptr && m_expr.TestFlag(indicator::kOwnDisplay);
}

void CTechAnalysisObj::MoveOutDisp(const RECT& rect) {
    if (m_pOutDisp)
        m_pOutDisp->MoveTo(rect);
}

void CTechAnalysisObj::ShowOutDisp(BOOL hidden) {
    if (m_pOutDisp)
        m_pOutDisp->Show(hidden == 0);
}

void CTechAnalysisObj::FreeOutDisp() {
    if (!m_pOutDisp)
        return;
    m_pOutDisp->ReleaseDisplays();
    m_pOutDisp.reset();
}

void CTechAnalysisObj::DisplayOutput(const StockDay* bars, CLineProperty* line, int position, int kind) {
    CUOView* view = m_pFigure != nullptr ? m_pFigure->GetView() : nullptr;
    if (view == nullptr)
        return;
    OutputDisplayRecord record;
    record.bars = bars;
    record.dataPosition = m_pFigure->cursorIndex;
    record.object = this;
    record.line = line;
    record.outputPosition = position;
    record.formulaName = m_expr.name;
    m_pFigure->FillDisplayRecord(&record);
    if (!m_expr.TestFlag(indicator::kOwnDisplay)) {
        view->BroadcastChartNotice(kind, &record);
        return;
    }
    if (!m_pOutDisp)
        m_pOutDisp.reset(OutDrawDispMaker ? OutDrawDispMaker(m_pFigure, kOutDispFlags, kOutDispKind)
                                          : new COutDrawDispHolder);
    m_pOutDisp->Display(record, kind);
}
