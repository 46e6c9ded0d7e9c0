// The moving-cost figure of a K-line pane: the chip distribution beside the day chart, with its row of
// icons; on any other period it only says where it can be shown.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/chip_distribution.h"
#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

namespace {

// The order runs leftwards from the chart's right edge, and both DrawIcons and MoveCostIconAt walk
// this list, so a changed order moves picture and hit area together. With the edge at 800, icon 27
// covers x 784 to 799 and icon 59 covers 768 to 783.
constexpr int kMoveCostIcons[] = {27, 59, 58, 57};
constexpr int kMoveCostIconSide = 16;
constexpr int kFigureTextFont = 0;
constexpr int kCommandObjectOfPane = 0;

} // namespace

void CDrawTechKLine::DrawIcons(CDC* dc, int) {
    CImageListEx* list = ChartIconList();
    if (dc == nullptr || !graphics || list == nullptr || list->GetImageCount() == 0)
        return;
    int x = graphics->GetChartRect().right;
    for (int icon : kMoveCostIcons) {
        x -= kMoveCostIconSide;
        DrawChartIcon(dc, icon, x, 0);
    }
}

int CDrawTechKLine::MoveCostIconAt(int x, int y) const {
    // Zero stands for no icon, so no entry of kMoveCostIcons may be 0. The row lies at the very
    // top, y 0 to 15.
    if (!graphics || y < 0 || y >= kMoveCostIconSide)
        return 0;
    int right = graphics->GetChartRect().right;
    for (int icon : kMoveCostIcons) {
        if (x >= right - kMoveCostIconSide && x < right)
            return icon;
        right -= kMoveCostIconSide;
    }
    return 0;
}

BOOL CDrawTechKLine::PressMoveCostIcon(int x, int y) {
    const int icon = MoveCostIconAt(x, y);
    // The frame is looked up only after a hit; a miss and a missing frame both return FALSE, so
    // the caller can treat the press as its own.
    CUOBaseMainFrame* frame = icon != 0 ? GetCurrentMainFrame(m_view) : nullptr;
    if (frame == nullptr)
        return FALSE;
    // The icons stand for the settings and the three forms, which the page frame carries out.
    IndicatorLineDef none;
    frame->OnObjectCommand(kDayTrendCommand, icon, none);
    return TRUE;
}

KLinePane* CDrawTechKLine::BarsPane() const {
    // The pane of the stock data wins over the figure's own; the result is null when neither
    // exists.
    return stockData != nullptr && stockData->GetPane() != nullptr ? stockData->GetPane() : pane;
}

void CDrawTechKLine::DrawMoveCostFigure(CDC* dc) {
    // The separate figure belongs to no pane: the pane whose bars it shows decides.
    const KLinePane* shown = BarsPane();
    if (shown != nullptr && shown->IsDayPeriod()) {
        graphics->BeginDraw(dc);
        DrawIcons(dc, 0);
        DrawMoveCost(dc, 0);
        graphics->EndDraw();
        return;
    }
    CUOBase* host = m_view != nullptr ? m_view->FindCommandObject(kCommandObjectOfPane) : nullptr;
    if (host == nullptr)
        return;
    RECT area{};
    host->GetRect(&area);
    // The notice goes into the lower half of the host's area: 0 to 400 becomes 200 to 400.
    area.top = (area.top + area.bottom) / 2;
    ColorProperty line;
    line.CopyFrom(nullptr);
    ScopedFont font(*dc, CGraphics::GetFont(kFigureTextFont));
    ScopedTextColor colour(*dc, line.InvertColor());
    // The caller's device context gets its old background mode back once the text is out.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const char* text = "移动成本分布\r只能在日线图上显示";
    DrawText(*dc, text, -1, &area, DT_CENTER | DT_VCENTER);
    dc->SetBkMode(oldMode);
}

void CDrawTechKLine::DrawMoveCost(CDC* dc, int) {
    // Bars and count are picked by the same test, so the count always belongs to the array being
    // read.
    const StockDay* held = stockData != nullptr ? stockData->GetBars() : bars;
    const int count = stockData != nullptr ? stockData->GetCount() : dataCount;
    if (dc == nullptr || !graphics || held == nullptr || count <= 0)
        return;
    if (GetMoveCostParam(0) == nullptr)
        InitMoveCostParams();
    // A cursor outside the series falls back to the newest bar: with 250 bars, a cursor of -1
    // gives day 249.
    const int day = cursorIndex >= 0 && cursorIndex < count ? cursorIndex : count - 1;
    CRect caption = graphics->GetChartRect();
    if (CUOBase* host = m_view != nullptr ? m_view->FindCommandObject(kCommandObjectOfPane) : nullptr)
        host->GetRect(&caption);
    // The state is shared between figures, so it has to be filled for this figure's bars
    // immediately before it is drawn; when the computation reports failure nothing is painted.
    ChipState& state = SharedChipState();
    KLinePane* barsPane = BarsPane();
    CUODataSource* source = barsPane != nullptr ? barsPane->GetDataSource() : GetDataSource();
    if (ComputeChipDistribution(*graphics, source, held, count, &state, day))
        DrawChipDistribution(*graphics, dc, &state, &caption, source);
}

void CDrawTechKLine::ShowMoveCost(CDC* dc) {
    if ((m_view != nullptr && m_view->IsSpecialMode()) || pane == nullptr || !pane->IsDayPeriod() ||
        !IsChartOption(kMoveCostShown))
        return;
    if (IsChartOption(kMoveCostInsideFigure)) {
        DrawMoveCost(dc, 0);
        return;
    }
    // The cast gives null both for a missing object and for one of another class. The test after
    // it also stops the figure from handing its data to itself.
    auto* separate = dynamic_cast<CDrawTechKLine*>(
        m_view != nullptr ? m_view->FindCommandObject(kBottomMoveCostCommand) : nullptr);
    if (separate == nullptr || separate == this || !separate->graphics)
        return;
    RECT place{};
    GetRect(&place);
    separate->SetRect(place, m_view);
    // Both figures get the same value limits, so that a price lies at a matching height in the
    // chip distribution and beside the candles.
    separate->valueMin = valueMin;
    separate->valueMax = valueMax;
    separate->graphics->SetValueRange(valueMin, valueMax, scaleStep, GetBaseValue(), priceUnit, priceDecimals,
                                      1);
    // The separate figure's BarsPane and DrawMoveCost look at the stock data first, which is how
    // it draws this chart's bars without a pane of its own.
    separate->SetStockData(stockData);
}
