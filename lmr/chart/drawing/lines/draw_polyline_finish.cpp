/*
 * Finds the first figure in a pane whose line host accepts a polyline point for its selected line
 * and, on release only, has the host finish that polyline.
 */
#include "lmr/chart/drawing/lines/draw_polyline_finish.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_view.h"

BOOL OfferRightButtonToPolyline(CUODrawObj* pane, CUOView* view, BOOL release) {
    auto* cut = dynamic_cast<CCutBase*>(pane);
    // The cast also gives null for a null pane, so one test covers both.
    if (cut == nullptr || view == nullptr || view->GetDrawState() != DrawLineHost::kPlacingState)
        return FALSE;
    for (CUODrawObj* object : cut->m_arFigures) {
        auto* figure = dynamic_cast<CDrawTechKLine*>(object);
        if (figure == nullptr || !figure->HasSelectedLine())
            continue;
        DrawLineHost* host = figure->GetLineHost();
        if (host->PolylineAcceptsPoint(view) == 0)
            continue;
        if (release)
            host->FinishPolyline(view);
        // A press changes nothing here but is still reported as taken.
        return TRUE;
    }
    return FALSE;
}
