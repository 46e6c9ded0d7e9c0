// A formula dragged out of the formula library onto the trend pane: the figure under the pointer
// takes it (a second drop of the same formula takes it off again) and the figures compute their
// formulas over the pane's minute bars.
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"

namespace {
// The tick chart, the past-date caption and the small pane take no formulas.
constexpr DWORD kTrendFormulaRefusingStyles = 0x484000;
// Recomputing after a drop sizes every figure's lines again.
constexpr int kTrendFormulaResize = 2;
} // namespace

CDrawTechKLine* CCutStockTrend::FormulaFigureUnderPointer() const {
    if (m_view == nullptr)
        return nullptr;
    const POINT at = PointerInView();
    for (CDrawTechKLine* figure : FormulaFigures()) {
        RECT area{};
        if (figure != nullptr && figure->IsVisible() && ::PtInRect(figure->GetRect(&area), at))
            return figure;
    }
    return nullptr;
}

int CCutStockTrend::TakeDroppedFormula(const PaneNotifyRecord* record) {
    if (HasStyle(kTrendFormulaRefusingStyles) || record == nullptr ||
        record->kind != PaneNotifyRecord::kDroppedFormula || record->data == nullptr)
        return 0;
    CDrawTechKLine* target = FormulaFigureUnderPointer();
    if (target == nullptr)
        return 0;
    target->SetIndicatorByName("", static_cast<CExpression*>(record->data));
    RunFormulas(kTrendFormulaResize);
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    return 0;
}
