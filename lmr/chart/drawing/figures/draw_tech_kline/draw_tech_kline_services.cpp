// What a K-line figure does for its indicator and its panes: follows formula changes, writes the
// indicator's caption, recomputes on demand, binds and feeds the indicators of intraday panes, draws
// them on an intraday pane's price scale, and draws a snapshot of itself around one bar.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include "lmr/chart/drawing/figures/arbitrage_pair.h"
#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/recompile_notice.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/formula/calc_param.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/paint_dc.h"

#include <algorithm>

namespace {

// The view's cut style with this bit keeps the current value range through a formula change.
constexpr DWORD kNoRangeCut = 0x8000;
constexpr DWORD kKeepsTitleStyle = 0x40000;
constexpr DWORD kSnapshotStyle = 0x8000000;
constexpr WORD kCaptionTitle = 0x500;
constexpr int kSnapshotZoomStep = 8;
constexpr COLORREF kSnapshotMarkColour = 0x00FFFF;
// Recompute over every bar after a recompile; over the window when only the range must follow.
constexpr int kWholeRangeFlag = 2;
constexpr int kWindowRangeFlag = 1;

} // namespace

// The nearest owner decides: the K-line pane, then a trend pane as parent, then the figure's own
// source, and last the general one from CalcParam.
CUODataSource* CDrawTechKLine::GetDataSource() const {
    if (pane != nullptr)
        return pane->GetDataSource();
    if (auto* trendPane = dynamic_cast<KLineTrendPane*>(GetParent()))
        return trendPane->GetDataSource();
    return dataSource != nullptr ? dataSource : CalcParam::GetDataSource(nullptr, nullptr);
}

BOOL CDrawTechKLine::IsInFirstGroup() const {
    return pane != nullptr && pane->IsInFirstGroup(this);
}

void CDrawTechKLine::Layout(CUOView* view, UINT message, void* formula) {
    auto* expression = static_cast<CExpression*>(formula);
    const bool recompiled = IsRecompileNotice(message);
    // A recompile notice brings no title redraw; other messages repaint the title at once through
    // a temporary device context of the window.
    if (!recompiled && view != nullptr && m_view != nullptr && view->GetWnd() != nullptr) {
        CClientDC dc(view->GetWnd());
        view->PrepareDC(&dc, nullptr);
        DrawTitle(&dc, titleOffset);
    }
    if (!indicator)
        return;
    // Without a formula the call only resets the indicator's style to the background colour,
    // unless the figure keeps its title style.
    if (expression == nullptr) {
        if (!HasStyle(kKeepsTitleStyle))
            indicator->m_expr.style = ColorProperty(ChartColor("背景"), -1, 0);
        return;
    }
    // A changed formula concerns this figure only when its indicator uses it, whereas a recompile
    // concerns every indicator.
    if (stockData == nullptr || (!recompiled && !indicator->UsesFormula(expression)))
        return;
    // The window start is noted before the count is set and put back at the end, so that
    // recomputing does not scroll the chart.
    const int first = firstVisible;
    SetDataCount(stockData->GetCount());
    indicator->Calculate(bars, 0, stockData->GetCount(), nullptr, this, 0);
    CUOView* paneView = view != nullptr ? view : m_view;
    // No view at all counts as permission to follow the indicator's range.
    if (paneView == nullptr || !paneView->TestCutStyle(kNoRangeCut)) {
        indicator->CalcRange(this, firstVisible, GetVisibleEnd(), recompiled ? kWholeRangeFlag : 0);
        indicator->GetRange(&valueMin, &valueMax);
    }
    SetFirstVisible(nullptr, first, FALSE);
}

// Without an indicator the base figure takes the caption. An indicator that is not a K-line keeps
// its own; a K-line one falls back to the stock's name when the text is empty.
void CDrawTechKLine::SetCaption(const char* text) {
    if (!indicator) {
        CUOMinuteFigure::SetCaption(text);
        return;
    }
    if (!indicator->IsKLine())
        return;
    indicator->m_expr.SetFlags(kCaptionTitle);
    if (text != nullptr && *text != '\0')
        indicator->m_expr.text3 = text;
    else if (stockData != nullptr)
        indicator->m_expr.text3 = stockData->GetName();
}

void CDrawTechKLine::SetTitleText(const CString& text, const CString& second) {
    titleText = text;
    titleText2 = second;
}

void CDrawTechKLine::SetArbitrageCaption(const char* text, const char* suffix) {
    const CString tail = suffix != nullptr ? suffix : "";
    if (text != nullptr && *text != '\0') {
        SetCaption(CString(text) + tail);
        return;
    }
    if (stockData == nullptr) {
        SetCaption(text);
        return;
    }
    // The pair counts only while the pane's arbitrage option is on; otherwise the caption is the
    // stock's name with the suffix.
    const ArbitragePair* pair =
        pane != nullptr && pane->TestOption(KLinePane::kArbitrageOption) ? pane->GetArbitragePair() : nullptr;
    if (pair == nullptr) {
        SetCaption(stockData->GetName() + tail);
        return;
    }
    CString caption;
    // Format takes variadic arguments, so each CString is converted to a plain pointer explicitly.
    // Stocks A and B with the relation "-" give 套利分析[A - B] followed by the suffix.
    caption.Format("套利分析[%s %s %s]%s", static_cast<const char*>(stockData->GetName()),
                   static_cast<const char*>(pair->relation),
                   static_cast<const char*>(pair->secondLeg.GetName()), static_cast<const char*>(tail));
    SetCaption(caption);
}

int CDrawTechKLine::RecalcIndicator() {
    if (!indicator || bars == nullptr || m_view == nullptr)
        return 0;
    // Values come before the range, which is read from them, and the redraw comes last. The return
    // value is 0 on every path and tells nothing about success.
    indicator->Calculate(bars, 0, dataCount, nullptr, this, 0);
    TakeIndicatorRange(firstVisible, GetVisibleEnd());
    Redraw(m_view);
    return 0;
}

void CDrawTechKLine::SetIndicatorByName(const char* formulaName, CExpression* expression) {
    // Asking again for the formula already shown removes the indicator, so the same command
    // switches it on and off.
    if (indicator && expression != nullptr && indicator->UsesFormula(expression)) {
        indicator.reset();
        Redraw(m_view);
        return;
    }
    // RSI stands in when no name is given. A given expression takes precedence over the name: the
    // object is then created without one and bound to the formula.
    const char* nameText = formulaName != nullptr && *formulaName != '\0' ? formulaName : "RSI";
    indicator.reset(CreateTechAnalysisObj(expression != nullptr ? nullptr : nameText, 0));
    if (!indicator)
        return;
    indicator->SetFigure(this);
    if (expression != nullptr)
        indicator->BindFormula(expression);
    else
        indicator->BuildLines(nameText, 1);
}

void CDrawTechKLine::DrawOnScale(CDC* dc, int a, KLineTrendPane* trendPane, BOOL noGrid, int maxCount,
                                 float givenMax, float givenMin, float base) {
    if (!indicator || trendPane == nullptr || dc == nullptr || !graphics)
        return;
    const int n = std::min({visibleCount, dataCount - firstVisible, maxCount});
    indicator->CalcRange(this, 0, n, kWindowRangeFlag);
    // The unit is at least 1 because prices are divided by it below.
    const int unit = std::max(static_cast<int>(trendPane->GetPriceUnit()), 1);
    const int decimals = trendPane->GetPriceDecimals();
    // The indicator's range, widened to the given top and raised to the given bottom, rounded in
    // price units: the bottom in units and the rounded top.
    const auto scaledRange = [&](double* step) {
        double hi = indicator->GetMaxValue();
        double lo = indicator->GetMinValue();
        // A limit of -1 means none was given. With unit 100, an indicator range of 9.5 to 10.2 and
        // limits 1050 and 960, the range becomes 9.6 to 10.5; the height 1050 - 960 = 90 is
        // rounded, and if that gives 100 the top is 1060.
        if (givenMax != -1)
            hi = std::max(hi, static_cast<double>(givenMax) / unit);
        if (givenMin != -1)
            lo = std::max(lo, static_cast<double>(givenMin) / unit);
        return std::pair<double, double>(lo, RoundScale(unit * hi - unit * lo, step) + unit * lo);
    };
    double step = 0;
    const auto [low, top] = scaledRange(&step);
    // The grid and axes are drawn on a scale in price units. The lines need the indicator's own
    // values, so the range is set again below, divided by the unit: a top of 1060 becomes 10.6.
    graphics->SetValueRange(unit * low, top, step, base, unit, decimals, 0);
    if (!noGrid) {
        graphics->BeginDraw(dc);
        graphics->DrawGrid();
        graphics->DrawAxes();
        graphics->EndDraw();
    }
    // After an empty delivery UpdateIndicatorData has switched the bars off, so the grid stays but
    // no old lines appear.
    if (!indicator->IsShowBars())
        return;
    const auto [lineLow, lineTop] = scaledRange(&step);
    valueMin = lineLow;
    valueMax = lineTop / unit;
    graphics->SetValueRange(valueMin, valueMax, step / unit, base, 1, decimals, 0);
    indicator->DrawLines(dc, a, this, firstVisible, n);
    DrawTitle(dc, titleOffset);
}

void CDrawTechKLine::UpdateIndicatorData(const SeriesUpdate& update, CUOView* view, int mode) {
    if (!indicator)
        return;
    if (update.count <= 0) {
        indicator->SetShowBars(FALSE);
        return;
    }
    bars = update.bars;
    const bool kLineAnswer = update.kind == SeriesUpdate::kKLineAnswer;
    // A count that differs from the figure's is only corrected here, since the calculation after
    // the branches runs in every case. Otherwise a changed length or mode 2 adds a pass for K-line
    // answers, over the visible window in mode 1 and over the delivered stretch in other modes.
    if (indicator->GetBarCount() != dataCount) {
        indicator->SetBarCount(dataCount);
    } else if (update.count != dataCount || mode == 2) {
        indicator->SetBarCount(dataCount);
        if (kLineAnswer) {
            if (mode == 1)
                indicator->Calculate(bars, firstVisible, GetVisibleEnd(), nullptr, this, 0);
            else
                indicator->Calculate(bars, update.start, update.count, nullptr, this, 0);
        }
    }
    indicator->Calculate(bars, update.start, update.count, nullptr, this, 0);
    // The value range follows K-line answers only; other deliveries leave it alone.
    if (kLineAnswer)
        indicator->CalcRange(this, firstVisible, GetVisibleEnd(), kWindowRangeFlag);
    indicator->SetShowBars(TRUE);
    Redraw(view);
}

void CDrawTechKLine::DrawSnapshot(CDC* dc, int centre, const RECT& rect) {
    if (dc == nullptr || !graphics)
        return;
    // The snapshot borrows the live figure: zoom, window and rectangles are changed for the
    // drawing, so everything saved here must be restored at the end. An early return after this
    // point would leave the chart in snapshot form.
    const float savedBarWidth = barWidth;
    const float savedBodyWidth = bodyWidth;
    const CRect savedChartRect = chartRect;
    const CRect savedDrawRect = graphics->GetDrawRect();
    const int savedFirstVisible = firstVisible;
    const int savedVisibleCount = visibleCount;
    layoutFrozen = 1;
    AddStyle(kSnapshotStyle);
    graphics->SetDrawRect(CRect());
    chartRect = rect;
    SetZoom(kSnapshotZoomStep, nullptr, nullptr, -1);

    // This puts the wanted bar in the middle: 21 visible bars around bar 100 start at 90, and 20
    // start at 91.
    firstVisible = centre - (visibleCount - 1) / 2;
    MoveHint withRange;
    withRange.kind = 17;
    MoveView(m_view, firstVisible, &withRange);
    // The count is taken after the window has moved, and it can be zero or less near the end of
    // the series, hence the test before the lines are drawn.
    const int n = std::min(dataCount - firstVisible, visibleCount);
    graphics->BeginDraw(dc);
    double min = GetVisibleMin();
    double max = GetVisibleMax();
    // An inverted axis is made by handing the scale its limits the other way round.
    if (figureType & kInvertedAxis)
        std::swap(min, max);
    ApplyScale(min, max);
    graphics->EndDraw();
    if (indicator && n > 0)
        indicator->DrawLines(dc, 0, this, firstVisible, n);
    {
        CPen dotted(PS_DOT, 1, kSnapshotMarkColour);
        // The former pen must be selected back before this block ends, because GDI does not delete
        // a pen that is still selected.
        CPen* old = dc->SelectObject(&dotted);
        const int x = static_cast<int>((centre - firstVisible + 1) * bodyWidth + bodyWidth / 2);
        dc->MoveTo(x, rect.top);
        dc->LineTo(x, rect.bottom);
        dc->SelectObject(old);
    }

    // The freeze is lifted before the layout is recalculated, and the saved fields are back by
    // then, so the last two calls rebuild the live chart from its former zoom and window.
    layoutFrozen = 0;
    RemoveStyle(kSnapshotStyle);
    firstVisible = savedFirstVisible;
    visibleCount = savedVisibleCount;
    graphics->SetDrawRect(savedDrawRect);
    chartRect = savedChartRect;
    barWidth = savedBarWidth;
    bodyWidth = savedBodyWidth;
    RecalcLayout(0);
    MoveView(m_view, savedFirstVisible, &withRange);
}

BOOL CDrawTechKLine::ShowsEnd() const {
    if (stockData == nullptr)
        return FALSE;
    // Only bars that exist are counted: with 250 bars, start 230 and room for 40, it is 20 + 230 =
    // 250, which reaches the end of a stock with 250 bars.
    return std::min(dataCount - firstVisible, visibleCount) + firstVisible + shiftBars >=
           stockData->GetCount();
}

BOOL CDrawTechKLine::IsPaneKind1() const {
    return pane != nullptr && pane->IsKind(1);
}

int CDrawTechKLine::GetPaneCounterSpan() const {
    return pane != nullptr ? pane->GetCounterSpan() : 0;
}

BOOL CDrawTechKLine::IndicatorHasStyleCommand(int code) const {
    return indicator && indicator->IsChartType(code);
}

// Three answers are possible: the figure itself when it has no indicator, the indicator when it
// has the style, and null when it lacks it.
CObject* CDrawTechKLine::GetIndicatorStyleItem(BYTE code) {
    if (!indicator)
        return this;
    return indicator->HasStyle(code) ? indicator.get() : nullptr;
}

BOOL CDrawTechKLine::IsUpBar(int index) const {
    return stockData != nullptr && stockData->IsUpBar(index);
}

void CDrawTechKLine::GetPanePeriod(SHORT out[2]) const {
    // Without stock data or a pane the output array stays as the caller set it, so it should be
    // initialised beforehand.
    if (stockData != nullptr && pane != nullptr)
        pane->GetPeriodAndCount(out);
}

BOOL CDrawTechKLine::IsPaneState1() const {
    return pane != nullptr && (pane->GetFlagWord() & 1) != 0;
}

void CDrawTechKLine::FillDisplayRecord(OutputDisplayRecord* record) const {
    if (pane != nullptr)
        pane->FillDisplayRecord(record);
}
