// Putting a new indicator object on a figure of the K-line pane, and switching the main chart and the
// overlaid instruments to another chart type.
#include "lmr/chart/cut_kline.h"

#include "lmr/chart/tech_analysis_obj.h"
#include "lmr/chart/uo_view.h"

#include "platform/gdi/gdi_classes.h"
#include "platform/window/paint_dc.h"

namespace {

// Figures of instruments laid over the main chart.
constexpr DWORD kOverlaidFigureStyle = 0x40000;

} // namespace

int CCutTechAnalysis::SetFigureIndicator(CTechAnalysisObj* object, CUOView* view, CDrawTechKLine* figure) {
    if (object == nullptr)
        return 0;
    object->LoadParams(m_strPeriodName);
    const CTechAnalysisObj* model = nullptr;
    if (object->IsChartType(-1)) {
        if (figure == nullptr)
            figure = FindFigure(kMainFigureId);
        if (figure != nullptr)
            model = figure->GetIndicator();
    }
    if (figure == nullptr) {
        delete object;
        return 0;
    }
    if (model != nullptr) {
        // The chart type changes; what the figure's title said of its formula stays.
        const IndicatorLineDef& from = model->GetLineDef();
        object->m_expr.text2 = from.text2;
        object->m_expr.text3 = from.text3;
        object->m_expr.flags = from.flags;
        object->m_expr.style = from.style;
    }
    if (!figure->SetIndicator(object, 0, view)) {
        delete object;
        return 0;
    }
    if (figure->GetFigureName().Find("VOL") >= 0)
        figure->SetValueLimits(m_nVolumeUnit, 0, 0);
    else
        figure->SetValueLimits(m_nPriceUnit, m_nPriceDecimals, 1);
    if (view != nullptr && view->GetWnd() != nullptr) {
        CClientDC dc(view->GetWnd());
        view->PrepareDC(&dc, nullptr);
        DrawPeriodText(&dc);
    }
    // Every figure goes on showing the main chart's bars.
    const CDrawTechKLine* main = FindFigure(kMainFigureId);
    const int first = main != nullptr ? main->GetFirstVisible() : 0;
    for (CDrawTechKLine* each : KLineFigures())
        each->SetFirstVisible(nullptr, first, FALSE);
    return 1;
}

void CCutTechAnalysis::SetMainChartType(const char* name, CUOView* view) {
    CDrawTechKLine* main = FindFigure(kMainFigureId);
    if (main == nullptr)
        return;
    CTechAnalysisObj* object = CreateTechAnalysisObj(name, 1);
    if (object == nullptr)
        return;
    SetFigureIndicator(object, view, main);
    m_strMainChartType = name;
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (!figure->HasStyle(kOverlaidFigureStyle))
            continue;
        if (CTechAnalysisObj* overlay = CreateTechAnalysisObj(name, 1))
            SetFigureIndicator(overlay, view, figure);
    }
}
