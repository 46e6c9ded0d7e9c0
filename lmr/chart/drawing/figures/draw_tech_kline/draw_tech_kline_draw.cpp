// Drawing of a K-line figure: the value range is settled, the coordinate system draws grid and
// axes, the indicator draws its lines (the K-line indicator its bars, through DrawBars), then the
// title. Also the bar-range scans the indicators use and the search of local highs and lows.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/settings/public_data.h"

#include "lmr/tables/command_ids.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

#include <algorithm>
#include <deque>

namespace {

// SwingSetting looks its option up under this key. The result is a percentage of the scanned bar
// range, so the default of 25 compares each bar with a quarter of the range on either side.
constexpr int kSwingSetting = 26180;
constexpr int kSwingDefault = 25;
// Floor for the half-window in bars: on short ranges the percentage alone would give a window so
// narrow that small wiggles count as swings.
constexpr int kSmallestSwing = 5;
// Clears the low four bits before a market is compared, so 0x8703 matches the entry 0x8700.
// Entries of kCloseLineMarkets must therefore end in a zero digit, or they can never match.
constexpr DWORD kMarketMask = 0xFFF0;
constexpr WORD kCloseLineMarkets[] = {0x8700, 0x5650, 0x5660};
// A figure laid over another of its group, and the one overlay kind that keeps the main scale.
constexpr DWORD kOverlayFigureStyle = 0x40000;
constexpr DWORD kSecondaryOverlayId = 0x20004;
// Settings option: grid columns and time-interval lines at calendar boundaries.
constexpr DWORD kCalendarLinesOption = 4;

// Percentage used for the swing window. A setting that does not exist gives the default, and the
// clamp to 1..100 keeps the derived window from going negative or growing past the range itself.
int SwingSetting() {
    CPublicData* data = GetPublicData();
    const int p = data->FindSettingProperty(kSwingSetting) != nullptr ? data->GetOptionInt(kSwingSetting)
                                                                      : kSwingDefault;
    return std::clamp(p, 1, 100);
}

// Marks, for every bar of [from, to), whether it holds the extreme of its window [i - w, i + w]
// (clipped to the range) under `better`; a deque of candidate indexes keeps it linear.
template <class Value, class Better>
std::vector<bool> WindowExtremes(const StockDay* bars, int from, int to, int w, Value value, Better better) {
    // Entry i - from belongs to bar i, and undated bars stay false. The range must not be empty or
    // reversed, because its length becomes the vector's size; MarkLocalExtremes returns before
    // calling in that case. With highs 3, 5, 5, 2 and w = 1 the result is false, true, true,
    // false: equal neighbours are both marked.
    std::vector<bool> out(static_cast<size_t>(to - from), false);
    std::deque<int> window;
    int next = from;
    for (int i = from; i < to; ++i) {
        const int right = std::min(i + w, to - 1);
        // next carries on from the previous bar instead of restarting, so each bar enters the
        // deque at most once. That is what makes the scan linear whatever the size of w.
        for (; next <= right; ++next) {
            if (!IsBarDated(bars[next]))
                continue;
            // Candidates that the new bar strictly beats can never win a later window, as the new
            // bar outlives them. Equal ones stay, which keeps the deque ordered from best to worst
            // with the best at the front.
            while (!window.empty() && better(value(bars[next]), value(bars[window.back()])))
                window.pop_back();
            window.push_back(next);
        }
        // The front may have slid out of the left side of the window; it must go before the
        // comparison below, or a bar would be measured against one more than w bars away.
        while (!window.empty() && window.front() < i - w)
            window.pop_front();
        // The bar is an extreme when no bar of its window is strictly better.
        out[static_cast<size_t>(i - from)] =
            IsBarDated(bars[i]) && !window.empty() && !better(value(bars[window.front()]), value(bars[i]));
    }
    return out;
}

} // namespace

// Returns the highest high of [from, to) and hands the lowest low out through low, which may be
// null. The range is clipped to the loaded bars; if no bar counts, both results are 0.
int CDrawTechKLine::GetPriceRange(int from, int to, int* low) const {
    int high = 0;
    bool any = false;
    int lowest = 0;
    for (int i = std::max(from, 0); bars != nullptr && i < to && i < dataCount; ++i) {
        const StockDay& bar = bars[i];
        // A bar whose four prices are all zero carries no trade; counting it would pull the low
        // down to 0.
        if (!AreValuesValid({&bar}) || (bar.open == 0 && bar.high == 0 && bar.low == 0 && bar.close == 0))
            continue;
        // The first accepted bar seeds both extremes. Comparing it with the initial 0 instead
        // would leave the low at 0 for positive prices.
        high = any ? std::max<int>(high, bar.high) : bar.high;
        lowest = any ? std::min<int>(lowest, bar.low) : bar.low;
        any = true;
    }
    if (low != nullptr)
        *low = lowest;
    return high;
}

// One pass over the dated bars finds the overall extremes and the volume, then two window scans
// rebuild localHighs and localLows, which DrawBars later hands to the candle drawing. The three
// output pointers are optional. Without bars it returns at once and leaves outputs and marks as
// they were.
void CDrawTechKLine::MarkLocalExtremes(int from, int to, CDispMaxMinValue* lowest, CDispMaxMinValue* highest,
                                       IntervalStats* stats) {
    if (bars == nullptr)
        return;
    from = std::max(from, 0);
    to = std::min(to, dataCount);
    // Index -1 with a limit value means that no bar was found, so callers must check the index
    // before using the value. The strict comparisons below keep the earliest bar when several
    // share the extreme.
    if (lowest != nullptr)
        *lowest = CDispMaxMinValue{-1, 2147483647.0};
    if (highest != nullptr)
        *highest = CDispMaxMinValue{-1, -2147483648.0};
    double volume = 0;
    for (int i = from; i < to; ++i) {
        if (!IsBarDated(bars[i]))
            continue;
        if (highest != nullptr && bars[i].high > highest->value)
            *highest = CDispMaxMinValue{i, static_cast<double>(bars[i].high)};
        if (lowest != nullptr && bars[i].low < lowest->value)
            *lowest = CDispMaxMinValue{i, static_cast<double>(bars[i].low)};
        volume += bars[i].volume;
    }
    if (stats != nullptr)
        *stats = IntervalStats{volume, {-1, -1, -1}, {0, 0}};
    // Cleared before the test for an empty range, so that marks of an earlier range do not survive
    // when there is nothing to scan.
    localHighs.clear();
    localLows.clear();
    if (to <= from)
        return;
    // Half-window in bars: 200 bars at 25 percent give 50, while 12 bars give 3, which is raised
    // to 5.
    int w = (to - from) * SwingSetting() / 100;
    if (w <= 4)
        w = kSmallestSwing;
    const auto highOf = [](const StockDay& bar) { return bar.high; };
    const auto lowOf = [](const StockDay& bar) { return bar.low; };
    const auto higher = [](LONG a, LONG b) { return a > b; };
    const auto lower = [](LONG a, LONG b) { return a < b; };
    const std::vector<bool> isHigh = WindowExtremes(bars, from, to, w, highOf, higher);
    const std::vector<bool> isLow = WindowExtremes(bars, from, to, w, lowOf, lower);
    // Thins out plateaus: a mark with the same value as the last one kept and fewer than w bars
    // after it is dropped. With w = 5 and equal highs at bars 10, 13 and 16, bar 13 is dropped and
    // bar 16 is kept, since the distance is measured from bar 10.
    const auto append = [w](std::vector<std::unique_ptr<CDispMaxMinValue>>& marks, int i, LONG value) {
        if (!marks.empty() && marks.back()->value == value && i - marks.back()->index < w)
            return;
        marks.push_back(std::make_unique<CDispMaxMinValue>(CDispMaxMinValue{i, static_cast<double>(value)}));
    };
    for (int i = from; i < to; ++i) {
        if (isHigh[static_cast<size_t>(i - from)])
            append(localHighs, i, bars[i].high);
        if (isLow[static_cast<size_t>(i - from)])
            append(localLows, i, bars[i].low);
    }
}

// The pane's main figure when this one has to borrow its scale, otherwise null. The main figure
// gets null for itself, which stops GetVisibleMin and GetVisibleMax from calling themselves
// without end.
CDrawTechKLine* CDrawTechKLine::ScaleSourceFigure() const {
    constexpr DWORD kOnOtherScale = 2 | 4 | 8;
    if (!indicator || !indicator->HasStyle(kOnOtherScale) || pane == nullptr)
        return nullptr;
    CDrawTechKLine* main = pane->FindFigureByID(KLinePane::kMainFigureId);
    return main != this ? main : nullptr;
}

// True also guarantees a parent, so GetVisibleMin and GetVisibleMax may dereference GetParent()
// without a test of their own.
bool CDrawTechKLine::ShowsPercentView() const {
    constexpr DWORD kPlainScale = 0x2000000;
    return graphics && !graphics->HasStyle(kPlainScale) && IsInFirstGroup() && GetParent() != nullptr;
}

// Sources are tried in a fixed order: the main figure's scale, then the axis derived from the
// parent's minimum, then the indicator's group. GetVisibleMax must follow the same order, or the
// two ends of the range would come from different scales.
double CDrawTechKLine::GetVisibleMin() {
    if (!indicator)
        return 0;
    if (CDrawTechKLine* main = ScaleSourceFigure())
        return main->GetVisibleMin();
    if (ShowsPercentView())
        return indicator->GetAxisMin(this, GetParent()->GetMinValue());
    return indicator->GetGroupMin();
}

double CDrawTechKLine::GetVisibleMax() {
    if (!indicator)
        return 0;
    if (CDrawTechKLine* main = ScaleSourceFigure())
        return main->GetVisibleMax();
    if (ShowsPercentView())
        return indicator->GetAxisMax(this, GetParent()->GetMaxValue());
    return indicator->GetGroupMax();
}

// Smallest value1 among the lines that have a series and are flagged as drawn; hidden lines do not
// stretch the scale. If no line qualifies the result is kNoMin, which RangeToDraw has to turn into
// an empty range.
double CDrawTechKLine::GetIndicatorMin() {
    if (!indicator)
        return 0;
    double low = CTechAnalysisObj::kNoMin;
    for (int i = 0; i < indicator->GetLinePropertyCount(); ++i) {
        const CLineProperty* line = indicator->GetLineProperty(i);
        if (line != nullptr && line->series != nullptr && line->TestDrawFlag(indicator::kDrawn))
            low = std::min(low, line->value1.value);
    }
    return low;
}

// Counterpart of GetIndicatorMin: it reads value2 of the same lines and leaves kNoMax when none
// qualifies.
double CDrawTechKLine::GetIndicatorMax() {
    if (!indicator)
        return 0;
    double high = CTechAnalysisObj::kNoMax;
    for (int i = 0; i < indicator->GetLinePropertyCount(); ++i) {
        const CLineProperty* line = indicator->GetLineProperty(i);
        if (line != nullptr && line->series != nullptr && line->TestDrawFlag(indicator::kDrawn))
            high = std::max(high, line->value2.value);
    }
    return high;
}

// Opening price of the first dated bar on screen, so the base moves as the chart is scrolled. When
// no visible bar is dated, the large constant at the end is returned in place of a price.
double CDrawTechKLine::GetBaseValue() const {
    for (int i = firstVisible; bars != nullptr && i < GetVisibleEnd(); ++i)
        if (IsBarDated(bars[i]))
            return bars[i].open;
    return 2147483647.0;
}

bool CDrawTechKLine::DrawsLineRange() const {
    return indicator && indicator->GetLineDef().CompareName("VOL") == 0;
}

// Settles the two ends of the scale in steps where later ones override earlier ones: visible
// range, the lines' own range for VOL, fixed limits, the empty range, then the inverted axis.
void CDrawTechKLine::RangeToDraw(double* min, double* max) {
    *min = GetVisibleMin();
    *max = GetVisibleMax();
    if (DrawsLineRange()) {
        *min = GetIndicatorMin();
        *max = GetIndicatorMax();
    }
    // Zero stands for a limit that is not set, and both must be set to take effect: 10 and 20
    // replace the range, 0 and 20 leave it alone.
    if (fixedMin != 0 && fixedMax != 0) {
        *min = fixedMin;
        *max = fixedMax;
    }
    // Lines without a value leave the range empty: the figure then shows no scale rather than the
    // markers of a missing value as numbers.
    if (CTechAnalysisObj::IsNoValue(*min) || CTechAnalysisObj::IsNoValue(*max) || *min > *max)
        *min = *max = 0;
    // Has to come after the test for *min > *max: an inverted 10..20 is stored as 20..10 on
    // purpose, and that test would collapse it to zero.
    if (figureType & kInvertedAxis)
        std::swap(*min, *max);
    // A histogram below zero keeps the zero line at the top.
    if (indicator && !indicator->IsKLine() && indicator->GetLineDef().CompareName("MACD") == 0 && *min < 0 &&
        *max < 0)
        *max = 0;
}

void CDrawTechKLine::Draw(CDC* dc, CUOView* /*view*/) {
    if (dc == nullptr || !graphics)
        return;
    // This kind of figure is drawn entirely by its own routine and leaves before BeginDraw, so no
    // scale, grid or title is set up for it here.
    if (figureType & kMoveCost) {
        DrawMoveCostFigure(dc);
        return;
    }
    graphics->SetTitleStrip(chartRect.top - kTitleStrip, chartRect.top);
    graphics->BeginDraw(dc);
    double min = 0;
    double max = 0;
    RangeToDraw(&min, &max);
    // The range must be in place before the grid and axes, which are drawn from it, and before the
    // hit tests, which reuse the stored limits.
    ApplyScale(min, max);
    if (indicator && indicator->IsKLine())
        ShowMoveCost(dc);
    if (!stacked) {
        if (showGrid) {
            if (IsChartOption(kCalendarLinesOption))
                DrawGridColumns(dc);
            // An indicator that shows its outputs in a window of its own covers the grid.
            if (!indicator || !indicator->HasOwnOutDisp())
                graphics->DrawGrid();
        }
        if (showSeparators && IsChartOption(kCalendarLinesOption))
            DrawTimeIntervalLines(dc);
        graphics->DrawAxes();
        graphics->DrawTitleIcons(figureType);
    } else if (HasStyle(kOverlayFigureStyle) && GetObjectID() != kSecondaryOverlayId && overlayScale) {
        // An instrument laid over the main chart shows its own prices on the scale.
        CUOBaseMainFrame* frame = GetCurrentMainFrame();
        if (frame == nullptr) {
            // Closes the BeginDraw above on this early way out. The lines, title and buttons are
            // skipped as well.
            graphics->EndDraw();
            return;
        }
        const CodeInfo* code = stockData != nullptr ? &stockData->GetCode() : nullptr;
        // Replaces the range set by ApplyScale, this time with the price unit and decimals of the
        // overlaid instrument rather than those of the figure.
        graphics->SetValueRange(min, max, scaleStep, GetBaseValue(), GetCodePriceUnit(code),
                                GetCodeDecimals(code), 1);
        graphics->DrawScaleLines();
    }
    graphics->DrawBackHook();
    // Closed before the indicator draws, because DrawBars, DrawSeries and DrawTitle each open and
    // close a drawing of their own.
    graphics->EndDraw();
    if (indicator) {
        if (indicator->IsShowBars()) {
            const int first = firstVisible + rightBlankBars;
            // Bars on screen plus the shift, less the blank ones skipped by first. With dataCount
            // 500, firstVisible 420, visibleCount 100, shiftBars 10 and rightBlankBars 5 this is
            // min(80, 100) + 10 - 5 = 85, starting at bar 425.
            const int count = std::min(dataCount - firstVisible, visibleCount) + shiftBars - rightBlankBars;
            indicator->DrawLines(dc, 0, this, first, count);
        }
        // Outside the IsShowBars test, so a figure with hidden lines still shows its title.
        DrawTitle(dc, 0);
    }
    if (m_view != nullptr && m_view->TestCutStyle(kSelectedPaneStyle))
        MarkSelectedPane(dc);
    DrawIconButtons(dc, graphics.get(), pane);
}

// Only the top and bottom edges are marked. The rectangle is widened by one pixel first, so that
// the lines run just outside the plot and do not cover it.
void CDrawTechKLine::MarkSelectedPane(CDC* dc) {
    CRect edges = graphics->GetChartRect();
    edges.InflateRect(1, 1);
    // The scheme has no colour of its own for a selected pane; its highlight ink is the nearest.
    ScopedPen pen(*dc, PS_SOLID, 1, ChartColor("加亮前景颜色"));
    dc->MoveTo(edges.left, edges.top);
    dc->LineTo(edges.right, edges.top);
    dc->MoveTo(edges.left, edges.bottom);
    dc->LineTo(edges.right, edges.bottom);
}

// Draws the visible bars and returns how many were asked for: -1 when there is no valid start or
// no data, 0 when no bar is left on screen. With dataCount 500, firstVisible 420, visibleCount 100
// and rightBlankBars 5 it asks for 75 bars from bar 425; shiftBars plays no part here.
int CDrawTechKLine::DrawBarSeries(CDC* dc, BarState* state) {
    if (firstVisible < 0 || bars == nullptr)
        return -1;
    const int count = std::min(dataCount - firstVisible, visibleCount) - rightBlankBars;
    if (count <= 0)
        return 0;
    DrawBars(dc, 0, firstVisible + rightBlankBars, count, state);
    return count;
}

// The button object is created before the early return, so GetButtonBar has something to give even
// when the pane draws the buttons itself. In that case buttonsWidth keeps its previous value.
void CDrawTechKLine::DrawIconButtons(CDC* dc, CGraphics* coordinates, KLinePane* buttonPane) {
    if (!iconButtons)
        iconButtons = std::make_unique<CDrawBitBut>();
    if ((buttonPane != nullptr && buttonPane->DrawsFigureButtons(this)) || coordinates == nullptr)
        return;
    CRect area = coordinates->GetChartRect();
    area.top = chartRect.top + 1;
    area.right -= 1;
    buttonsWidth = iconButtons->Draw(dc, area);
}

// Null until DrawIconButtons has run once. The figure keeps ownership, so callers must not delete
// the result.
void* CDrawTechKLine::GetButtonBar() {
    return iconButtons.get();
}

// Stores the limits as well as applying them: DrawSeries later puts its own range on the same
// graphics object, and the hit tests go back to valueMin and valueMax. Only a K-line gets a base
// value and the price unit; other indicators use base 0 and unit 1, and without an indicator the
// range is empty.
void CDrawTechKLine::ApplyScale(double min, double max) {
    valueMin = min;
    valueMax = max;
    if (indicator && indicator->IsKLine())
        graphics->SetValueRange(min, max, scaleStep, GetBaseValue(), priceUnit, priceDecimals, 1);
    else if (indicator)
        graphics->SetValueRange(min, max, scaleStep, 0, 1, priceDecimals, 1);
    else
        graphics->SetValueRange(0, 0, 0, 0, 1, priceDecimals, 1);
}

void CDrawTechKLine::DrawBars(CDC* dc, int, int from, int count, BarState* state) {
    if (dc == nullptr || state == nullptr || bars == nullptr || slotX.empty() || count <= 0)
        return;
    // Restored at the end, so that the close line forced on some markets does not replace the
    // style chosen in state.
    const int savedStyle = state->styleId;
    const WORD market = stockData != nullptr ? stockData->GetCode().market : 0;
    const bool forcedClose = std::find(std::begin(kCloseLineMarkets), std::end(kCloseLineMarkets),
                                       market & kMarketMask) != std::end(kCloseLineMarkets);
    if (forcedClose)
        state->styleId = kCloseLineChartCommand;
    graphics->BeginDraw(dc);
    // The top flag is set or cleared on each call to follow the figure's style, since state
    // outlives a single drawing.
    if (HasStyle(0x8000000))
        state->barFlags |= 0x80000000;
    else
        state->barFlags &= ~0x80000000u;
    COLORREF riseLine = ChartColor("上涨线(阳线)");
    COLORREF fallLine = ChartColor("下跌线(阴线)");
    COLORREF riseFill = ChartColor("上涨填充(阳线)");
    COLORREF fallFill = ChartColor("下跌填充(阴线)");
    // One colour for all four roles, so rising and falling bars look the same on these markets.
    if (forcedClose)
        riseLine = fallLine = riseFill = fallFill = ChartColor("分时图, 价格线");
    if (styleChanged) {
        if (state->barFlags & 0x2000)
            state->barFlags = 0;
        styleChanged = 0;
    }
    const BarPens pens{graphics->PenFor(PS_SOLID, 1, riseLine), graphics->PenFor(PS_SOLID, 1, fallLine),
                       graphics->BrushFor(riseFill), graphics->BrushFor(fallFill)};
    // slotX starts at bar firstVisible + rightBlankBars. A call for bar 425 with firstVisible 420
    // and rightBlankBars 5 therefore begins at slot 0.
    const int firstSlot = from - firstVisible - rightBlankBars;
    // One slot entry is held back, so 81 entries allow at most 80 bars from slot 0.
    const int drawn = std::min(count, static_cast<int>(slotX.size()) - 1 - std::max(firstSlot, 0));
    std::vector<CDispMaxMinValue> lows;
    std::vector<CDispMaxMinValue> highs;
    // Flag 0x2000 suppresses the marks of local highs and lows for a single drawing; all flags are
    // reset once the candles are done.
    if (!(state->barFlags & 0x2000)) {
        for (const auto& mark : localLows)
            lows.push_back(*mark);
        for (const auto& mark : localHighs)
            highs.push_back(*mark);
    }
    auto* linear = static_cast<CUOLinear*>(graphics.get());
    // All or nothing: a start before the first slot, or a range that runs past dataCount, draws no
    // candles at all instead of a shortened run.
    if (firstSlot >= 0 && drawn > 0 && from + drawn <= dataCount)
        linear->DrawCandles(*state, group, slotX.data() + firstSlot, bars, from, drawn,
                            static_cast<int>(bodyWidth), pens, lows.data(), static_cast<int>(lows.size()),
                            highs.data(), static_cast<int>(highs.size()));
    if (state->barFlags & 0x2000)
        state->barFlags = 0;
    graphics->EndDraw();
    state->styleId = savedStyle;
}

// Draws one formula line on a range of its own. The series is indexed by bar number, like bars,
// while slotX is indexed by screen slot, hence the two different offsets in the call. The range
// given here stays on graphics afterwards.
void CDrawTechKLine::DrawSeries(LONG drawFlags, CDC* dc, double min, double max, const FormulaValue* series,
                                int first, int count, const ColorProperty& style, SHORT lineId) {
    if (dc == nullptr || series == nullptr || slotX.empty() || count <= 0)
        return;
    const int firstSlot = first - firstVisible - rightBlankBars;
    if (firstSlot < 0)
        return;
    // Keeps the line inside the slots that remain after firstSlot, with the last entry held back
    // as in DrawBars.
    count = std::min(count, static_cast<int>(slotX.size()) - 1 - firstSlot);
    graphics->BeginDraw(dc);
    graphics->SetValueRange(min, max, -1, -1, -1, -1, -1);
    auto* linear = static_cast<CUOLinear*>(graphics.get());
    linear->DrawFormulaLine(static_cast<DWORD>(drawFlags), slotX.data() + firstSlot, series + first, count,
                            first, bodyWidth, style, ChartColor("上涨线(阳线)"), ChartColor("下跌线(阴线)"),
                            lineId);
    graphics->EndDraw();
}

// Nearest visible K-line figure that precedes this one in the group. Members of other types fail
// the cast and are passed over; null means that this figure comes first or is not in the group.
const CDrawTechKLine* CDrawTechKLine::GroupNeighbourBefore() const {
    const CDrawTechKLine* before = nullptr;
    for (int i = 0; group != nullptr && i < group->GetCount(); ++i) {
        const auto* member = dynamic_cast<const CDrawTechKLine*>(group->GetObject(i));
        if (member == this)
            return before;
        if (member != nullptr && member->IsVisible())
            before = member;
    }
    return nullptr;
}

void CDrawTechKLine::DrawTitle(CDC* dc, int offset) {
    if (dc == nullptr || !indicator || !IsVisible())
        return;
    // A cursor outside the data falls back to the last bar, so the title shows the latest values.
    // With no data it becomes -1.
    if (cursorIndex < 0 || cursorIndex >= dataCount)
        cursorIndex = dataCount - 1;
    graphics->SetTitleStrip(chartRect.top - kTitleStrip, chartRect.top);
    // A figure drawn over another of its group writes its title after that figure's.
    const CDrawTechKLine* before = GroupNeighbourBefore();
    // titleRight is a window coordinate while offset counts from the plot's left edge. With the
    // edge at 50 and the neighbour's title ending at 210, offset grows by 160 and this title
    // starts at 210. The neighbour must have drawn its title first, or its old width is used.
    if (before != nullptr)
        offset += before->titleRight - graphics->GetChartRect().left;
    // A K-line title names the pane's period after the formula.
    IndicatorLineDef formula = indicator->GetLineDef();
    // formula is a copy, so the period texts put in here do not alter the indicator's own
    // definition.
    if (indicator->IsKLine() && !titleText.IsEmpty()) {
        formula.text3 = titleText;
        if (!titleText2.IsEmpty())
            formula.text2 = titleText2;
    }
    // The title is written without a background, over what this figure's title left there: the
    // values of the bar the cursor left, or the same text, which smoothed glyphs make bolder. The
    // strip's first row is where the figure above draws its bottom frame line and no glyph reaches:
    // it stays, or a longer title of another bar leaves a gap in the line once it gets shorter.
    const CRect strip = graphics->GetTitleRect();
    const int left = graphics->GetChartRect().left + offset;
    if (titleRight > left)
        dc->FillSolidRect(left, strip.top + 1, titleRight - left, strip.Height() - 1, ChartColor("背景"));
    graphics->BeginDraw(dc);
    // The new right edge serves twice: the next figure in the group starts its title there, and
    // the next call erases up to it.
    titleRight = graphics->DrawIndicator(indicator.get(), formula,
                                         indicator->IsKLine() ? nullptr : &indicator->m_lines, cursorIndex,
                                         priceDecimals, offset, before != nullptr);
    graphics->EndDraw();
    lastCursorIndex = cursorIndex;
}

// Returns the bar number of the hit, or -1. Bars outside the slots are not tested.
int CDrawTechKLine::HitTestSeries(int x, int y, DWORD flags, const FormulaValue* series, int first, int count,
                                  SHORT lineId) {
    const int firstSlot = first - firstVisible - rightBlankBars;
    if (series == nullptr || slotX.empty() || firstSlot < 0 || count <= 0)
        return -1;
    count = std::min(count, static_cast<int>(slotX.size()) - 1 - firstSlot);
    auto* linear = static_cast<CUOLinear*>(graphics.get());
    // Puts back the figure's own range, which DrawSeries may have replaced; otherwise y would be
    // compared with the scale of the line drawn last.
    graphics->SetValueRange(valueMin, valueMax, -1, -1, -1, -1, -1);
    const int hit =
        linear->HitTestFormulaLine(flags, POINT{x, y}, slotX.data() + firstSlot, series + first, count,
                                   bars != nullptr ? bars + first : nullptr, bodyWidth, lineId);
    // The hit counts from the start of the passed slice: with first 425 a hit of 3 is bar 428.
    return hit == -1 ? -1 : first + hit;
}

// Unlike HitTestSeries, this passes the whole bar array with absolute start and end, so the result
// is returned without adding first. Only slotX is offset, to line its first entry up with bar
// first.
int CDrawTechKLine::HitTestBars(int x, int y, int first, int count, DWORD flags) {
    const int firstSlot = first - firstVisible - rightBlankBars;
    if (bars == nullptr || slotX.empty() || firstSlot < 0 || count <= 0)
        return -1;
    count = std::min(count, static_cast<int>(slotX.size()) - 1 - firstSlot);
    auto* linear = static_cast<CUOLinear*>(graphics.get());
    graphics->SetValueRange(valueMin, valueMax, -1, -1, -1, -1, -1);
    return linear->HitTestCandles(flags, POINT{x, y}, slotX.data() + firstSlot, bars, first, first + count,
                                  static_cast<int>(bodyWidth));
}
