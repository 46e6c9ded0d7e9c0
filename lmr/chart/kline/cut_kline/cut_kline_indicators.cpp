// Putting a new indicator object on a figure of the K-line pane, and switching the main chart and the
// overlaid instruments to another chart type.
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/gdi_classes.h"
#include "platform/window/paint_dc.h"

int CCutTechAnalysis::SetFigureIndicator(CTechAnalysisObj* object, CUOView* view, CDrawTechKLine* figure) {
    if (object == nullptr)
        return 0;
    object->LoadParams(m_strPeriodName);
    const CTechAnalysisObj* model = nullptr;
    if (object->IsChartType(-1)) {
        if (figure == nullptr)
            figure = FigureWithId(kMainFigureId);
        if (figure != nullptr)
            model = figure->GetIndicator();
    }
    if (figure == nullptr)
        figure = GetFirstSubFigure();
    if (figure == nullptr) {
        // Without a sub-chart to show it the formula becomes one.
        PaneNotifyRecord record;
        record.kind = PaneNotifyRecord::kFormulaData;
        record.data = object->GetExpression();
        delete object;
        OnPaneCommand(kFormulaDropCode, reinterpret_cast<LPARAM>(&record));
        return 1;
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
    // Every figure goes on showing the main chart's bars; a sub-chart that takes a new indicator
    // becomes the selected one.
    const CDrawTechKLine* main = FigureWithId(kMainFigureId);
    const int first = main != nullptr ? main->GetFirstVisible() : 0;
    RECT own{};
    RECT mainRect{};
    figure->GetRect(&own);
    const bool subChart = main == nullptr || !::EqualRect(main->GetRect(&mainRect), &own);
    for (CDrawTechKLine* each : KLineFigures()) {
        each->SetFirstVisible(nullptr, first, FALSE);
        if (subChart && each->GetIndicator() != nullptr)
            each->GetIndicator()->SetRelativeDraw(0);
    }
    if (subChart)
        object->SetRelativeDraw(1);
    return 1;
}

void CCutTechAnalysis::SetMainChartType(const char* name, CUOView* view) {
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main == nullptr)
        return;
    CTechAnalysisObj* object = CreateTechAnalysisObj(name, 1);
    if (object == nullptr)
        return;
    SetFigureIndicator(object, view, main);
    m_strMainChartType = name;
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (!figure->HasStyle(kOverlayFigureStyle))
            continue;
        if (CTechAnalysisObj* overlay = CreateTechAnalysisObj(name, 1))
            SetFigureIndicator(overlay, view, figure);
    }
}
