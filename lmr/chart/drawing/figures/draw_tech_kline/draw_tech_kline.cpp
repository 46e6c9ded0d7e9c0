// Construction of the K-line figure, its zoom steps, the layout of slots, grid rows and columns, and
// the moves of the window of bars in view.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/drawing/figures/time_axis_units.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/settings/public_data.h"

#include "platform/window/paint_dc.h"

#include <algorithm>
#include <cmath>

namespace {

// The key under which LayoutSlots looks up the width in pixels kept free at the right of the bars;
// kRightBorderDefault applies when the settings hold no entry.
constexpr int kRightBorderSetting = 26179;
constexpr int kRightBorderDefault = 24;
// Compared with both the bar total and the area's width in pixels: a longer series in a narrower
// area is fitted as if it had this many bars, so its bars get no thinner than that.
constexpr int kMostFitAllBars = 10000;
constexpr int kWideSeries = 300;
constexpr DWORD kAxisAreasAndTexts = 0x50050;
constexpr SHORT kTimeTrendMode = -1;
// A height in pixels, not a number of rows: Init stores it in rowHeight and LayoutRows divides the
// area by it, so 540 pixels give 10 rows.
constexpr int kIndicatorRows = 54;
constexpr DWORD kCutNoRange = 0x8000;

// A numbered setting of the settings service, or its default while the settings hold none.
int NumberedSetting(int key, int fallback) {
    // Presence is tested apart from the value, so the fallback stands in for a missing entry and
    // not for a stored 0.
    ZovSettingProperty* entry = GetPublicData()->FindSettingProperty(key);
    return entry != nullptr ? GetPublicData()->GetOptionInt(key) : fallback;
}

} // namespace

// The widths must stay in ascending order, because ShownZoomStep stops at the first wider one. The
// first entry must equal kFitAll exactly, since SetZoom compares the two floats with ==.
const float CDrawTechKLine::kZoomTableA[kStepsA] = {0.01f, 0.1f, 0.5f, 0.8f, 1,  2,  3,  4,  5,  6,  7,  8,
                                                    9,     10,   12,   15,   20, 25, 30, 35, 40, 45, 50, 55};
const float CDrawTechKLine::kZoomTableB[kStepsB] = {20,  30,  40,  50,  60,  70,  80,  90, 100,
                                                    110, 120, 123, 140, 150, 160, 170, 180};

CDrawTechKLine::CDrawTechKLine() = default;

CDrawTechKLine::CDrawTechKLine(int) : CUOMinuteFigure(CRect(), CRect()) {
    figureType = kMoveCost;
    dataCount = 0;
    EmptyValueRange();
    rowHeight = 36;
    chartRect.top += kTitleStrip;
    SetZoom(0, nullptr, nullptr, -1);
}

CDrawTechKLine::CDrawTechKLine(const RECT& rect, const RECT& margins, const char* figureName, int zoomStep,
                               CDrawTechKLine* sourceFigure, CExpression* expression)
    : CUOMinuteFigure(rect, margins) {
    figureType = kPaneKLine;
    Init(figureName, zoomStep, sourceFigure, expression);
}

CDrawTechKLine::CDrawTechKLine(const RECT& rect, const RECT& margins, int mode, int zoomStep)
    : CUOMinuteFigure(rect, margins) {
    figureType = mode == kTimeTrendMode ? kTimeTrend : kPaneKLine;
    Init("", zoomStep, nullptr, nullptr);
}

CDrawTechKLine::~CDrawTechKLine() = default;

// Leaves the figure without data or holder. The indicator is bound before SetZoom, whose layout
// and answer both use it; a time trend gets none and takes step 0.
void CDrawTechKLine::Init(const char* figureName, int zoomStep, CDrawTechKLine* sourceFigure,
                          CExpression* expression) {
    rightBlankBars = 0;
    bars = nullptr;
    dataCount = 0;
    EmptyValueRange();
    scaleStep = 0;
    stockData = nullptr;
    lastCalcTime = 0;
    dayCount = 0;
    rowCount = 0;
    rowsFixed = 0;
    if (figureType & kTimeTrend) {
        zoomStep = 0;
    } else {
        rowHeight = kIndicatorRows;
        indicator.reset(CreateTechAnalysisObj(expression != nullptr ? nullptr : figureName, 0));
        if (indicator) {
            indicator->SetFigure(this);
            if (expression != nullptr)
                indicator->BindFormula(expression);
            else
                indicator->BuildLines(figureName, 1);
            indicator->GetRange(&valueMin, &valueMax);
        }
        chartRect.top += kTitleStrip;
    }
    if (sourceFigure != nullptr) {
        cursorIndex = sourceFigure->cursorIndex;
        lastCursorIndex = sourceFigure->lastCursorIndex;
        // The source's window start is remembered for later only when both of its cursor positions
        // are above 0; otherwise -1 marks that there is nothing to restore.
        savedFirst = cursorIndex > 0 && lastCursorIndex > 0 ? sourceFigure->firstVisible : -1;
    } else {
        firstVisible = 0;
        savedFirst = -1;
    }
    SetZoom(zoomStep, nullptr, sourceFigure, -1);
    styleChanged = 0;
    savedFromEnd = -1;
    overlayScale = 0;
}

int CDrawTechKLine::BarTotal() const {
    return stockData != nullptr ? stockData->GetCount() : 0;
}

// The end is exclusive and stops at the data: with 500 bars, a window of 120 from bar 400 ends at
// 500, not 520.
int CDrawTechKLine::GetVisibleEnd() const {
    return std::min(dataCount, firstVisible + visibleCount);
}

CRect CDrawTechKLine::GetPlotRect() const {
    return graphics ? graphics->GetChartRect() : chartRect;
}

BOOL CDrawTechKLine::IsCutStyle(DWORD mask) const {
    return m_view != nullptr && m_view->TestCutStyle(mask) != 0;
}

void CDrawTechKLine::Redraw(CUOView* view) {
    if (view != nullptr && !redrawsHeld)
        view->RedrawObject(this);
}

// A source figure's widths take precedence over the step, and a time trend ignores both and takes
// trendCount. The layout must run before the held cursor is checked, because visibleCount is
// worked out there. A null view changes the zoom without a redraw.
int CDrawTechKLine::SetZoom(int step, CUOView* view, CDrawTechKLine* sourceFigure, int trendCount) {
    if (figureType & kTimeTrend) {
        barWidth = 0;
        bodyWidth = 0;
        visibleCount = trendCount;
    } else if (sourceFigure != nullptr) {
        barWidth = sourceFigure->barWidth;
        bodyWidth = sourceFigure->bodyWidth;
    } else {
        step = std::clamp(step, 0, kStepsA - 1);
        barWidth = kZoomTableA[step];
        // The test reads the body width in force before this zoom. Coming from a body wider than
        // 3, a 20 pixel bar gets a body of 18; coming from a narrower one it gets 19.
        if (bodyWidth > 3)
            bodyWidth = barWidth - barWidth / 10 > 1 ? barWidth - barWidth / 10 : 1;
        else if (barWidth == kFitAll)
            bodyWidth = kFitAll;
        else
            bodyWidth = barWidth - 1;
    }
    RecalcLayout(0);
    KeepHeldCursorInView();
    Redraw(view);
    // How many bars the series lacks for a full window plus the indicator's longest parameter:
    // parameter 60, 200 visible and 180 loaded give 80. Zero or less means there are enough.
    return (indicator ? indicator->GetMaxParam() : 0) + visibleCount - dataCount;
}

void CDrawTechKLine::KeepHeldCursorInView() {
    int index = -1;
    if (cursorHeld != 1 || FindBarByDate(heldCursorTime, &index) != 1)
        return;
    // Moves the window by the least that brings the bar back. With 50 bars shown from bar 100, a
    // held bar 170 makes 121 the first bar, which puts 170 in the last slot.
    if (index < firstVisible + rightBlankBars)
        SetFirstVisible(nullptr, index - rightBlankBars, FALSE);
    else if (index >= firstVisible + visibleCount)
        SetFirstVisible(nullptr, index - visibleCount + 1, FALSE);
}

// A negative direction is refused once the whole series fits the window. Otherwise a step other
// than 0 may be taken, and step 0 needs at least as many bars as there are slots.
int CDrawTechKLine::CanZoom(int step, int direction) {
    if (direction < 0 && visibleCount >= dataCount)
        return 0;
    if (step != 0)
        return 1;
    return dataCount >= visibleCount ? 1 : 0;
}

int CDrawTechKLine::ShownZoomStep() const {
    if (IsPaneKind1())
        return -1;
    int step = 0;
    while (step + 1 < kStepsA && kZoomTableA[step + 1] <= barWidth)
        ++step;
    // A stretched width of 7.5 gives step 10, whose bars are 7 wide; a width below 0.1 gives step
    // 0.
    return step;
}

// Needs rowCount from LayoutRows for the grid step. A range of 100 to 112.7 over 4 rows becomes
// 100 to 112 with a scaleStep of 3. A range whose top lies below its bottom is empty and is left
// as it is.
void CDrawTechKLine::TakeIndicatorRange(int from, int to) {
    if (!indicator)
        return;
    indicator->CalcRange(this, from, to, 1);
    indicator->GetRange(&valueMin, &valueMax);
    if (valueMax >= valueMin)
        valueMax = valueMin + RoundScale(valueMax - valueMin, &scaleStep);
}

double CDrawTechKLine::RoundScale(double range, double* step) const {
    const double rounded = std::trunc(range);
    if (rowCount > 0)
        *step = rounded / rowCount;
    return rounded;
}

void CDrawTechKLine::RecalcLayout(int mode) {
    // Taken before LayoutSlots changes visibleCount, so that FollowWindow can keep the same last
    // bar in view after a zoom or a resize.
    const int viewEnd = std::min(dataCount, firstVisible + visibleCount);
    // Cleared ahead of the early returns, so a figure that cannot be laid out keeps no positions
    // from an earlier layout.
    gridX.clear();
    slotX.clear();
    if (!graphics)
        return;
    if (!(figureType & kTimeTrend) && (figureType & kPaneKLine) && !(figureType & kKeepAxisAreas))
        graphics->AddStyle(kAxisAreasAndTexts);
    else if (!(figureType & kTimeTrend) || !(figureType & kKeepAxisAreas))
        graphics->RemoveStyle(kAxisAreasAndTexts);
    // A time trend that keeps its axis areas has them from its pane.
    if (chartRect.IsRectEmpty())
        return;
    CRect margins = graphics->GetAxisMargins();
    // Measuring can change rowHeight, so it has to come before LayoutRows. A frozen layout reuses
    // the margins the coordinate system already holds, and further down its window is not moved
    // either.
    if (!layoutFrozen)
        margins = MeasureAxisMargins();
    const CRect area(chartRect.left + margins.left, chartRect.top + margins.top,
                     chartRect.right - margins.right, chartRect.bottom - margins.bottom);
    LayoutSlots(area);
    LayoutRows(area);
    if (!layoutFrozen)
        FollowWindow(mode, viewEnd);
    graphics->SetLogicalRange(0, 0, area.Width(), area.Height());
    graphics->SetDrawRect(chartRect);
    graphics->SetXDivisions(xDivisions);
    graphics->SetYDivisions(rowCount);
    if (!(figureType & kTimeTrend))
        graphics->SetGridColors(FindChartColor("日线图，网格竖线"), FindChartColor("日线图，网格横线"));
}

CRect CDrawTechKLine::MeasureAxisMargins() {
    int reported[2] = {0, 0};
    CWnd* window = m_view != nullptr ? m_view->GetWnd() : nullptr;
    // Without a window there is no DC to measure text with; the margins are then computed without
    // one and rowHeight stays as it was.
    if (window == nullptr || window->m_hWnd == nullptr)
        return graphics->CalcAxisMargins(reported, figureType, nullptr);
    CClientDC dc(window);
    m_view->PrepareDC(&dc, nullptr);
    const CRect margins = graphics->CalcAxisMargins(reported, figureType, &dc);
    // Indicator rows follow the axis text, so a short figure still shows several levels; K-line
    // bars keep their own rows.
    if (!(indicator && indicator->IsKLine()) && reported[1] > 0)
        rowHeight = reported[1];
    return margins;
}

// A time trend's grid columns fall every few minutes, a step that depends on the market's session
// length: the area's left edge, every step-th slot, and the right edge.
void CDrawTechKLine::LayoutTimeGrid(const CRect& area) {
    const int minutes = GetTimeGridStep(m_view != nullptr ? m_view->GetStock() : nullptr);
    // A remainder of one slot adds no column, since that slot closes the last full one. With a
    // step of 30, 241 slots make 8 columns and 250 make 9. The step must not be 0, and the slots
    // must already be placed.
    xDivisions = visibleCount / minutes + (visibleCount % minutes > 1 ? 1 : 0);
    gridX.push_back(static_cast<float>(area.left));
    for (int column = 1; column < xDivisions; ++column)
        gridX.push_back(slotX[static_cast<size_t>(column * minutes)].x);
    gridX.push_back(static_cast<float>(area.right));
}

void CDrawTechKLine::LayoutSlots(const CRect& area) {
    const int width = area.Width();
    if (figureType & kTimeTrend) {
        // Returns with slotX still empty, and replaces the count SetZoom was given by 0.
        if (dataCount < 1) {
            visibleCount = 0;
            barWidth = 0;
            return;
        }
        visibleCount = dataCount;
        // The samples span the area from edge to edge, so the divisor is the number of gaps: 241
        // samples over 482 pixels lie 2 apart. A single sample divides by 1 instead of 0.
        barWidth = static_cast<float>(width - 2) / (visibleCount > 1 ? visibleCount - 1 : 1);
        slotX.resize(static_cast<size_t>(visibleCount) + 1);
        for (int i = 0; i < visibleCount; ++i)
            slotX[static_cast<size_t>(i)] = SlotPos{area.left + 1 + i * barWidth + 0.5f, i};
        // One entry more than there are slots: it holds the area's right edge in its second field,
        // where the others hold their slot number. Loops over the slots must stop at visibleCount.
        slotX.back() = SlotPos{0, area.right};
        LayoutTimeGrid(area);
        cursorIndex = 0;
        return;
    }
    const int total = BarTotal();
    // Fitting happens once per request: bodyWidth is overwritten below and no longer equals
    // kFitAll, so later layouts keep the width found here until SetZoom asks again. An empty
    // series gets a width of 1 rather than a division by 0.
    if (bodyWidth == kFitAll && stockData != nullptr) {
        if (total > kMostFitAllBars && width < kMostFitAllBars)
            barWidth = static_cast<float>(width - 2) / kMostFitAllBars;
        else
            barWidth = total != 0 ? static_cast<float>(width - 2) / total : 1.0f;
        bodyWidth = barWidth - 1;
    }
    const int oldVisible = visibleCount;
    const int border = NumberedSetting(kRightBorderSetting, kRightBorderDefault);
    if (barWidth == 0) {
        visibleCount = 0;
    } else {
        // The small addend keeps a quotient that falls just short of a whole number from losing a
        // bar. 1000 pixels less a border of 24 hold 195 bars of width 5.
        visibleCount = static_cast<int>((width - border) / barWidth + 0.001);
        if (total > 0 && total < visibleCount) {
            visibleCount = total;
            // A short series keeps its bar width and leaves room at the right, while one of 300
            // bars or more is stretched to fill it: 400 bars of width 2 in 976 pixels become 2.44
            // wide.
            if (visibleCount >= kWideSeries)
                barWidth = static_cast<float>(width - border) / total;
        }
    }
    // An area narrower than the border gives a negative count; at least one slot is kept, so the
    // slot list below has a valid size.
    visibleCount = std::max(visibleCount, 1);
    // The blank slots keep their share of the window: 10 of 100 become 5 of 50. The cap then holds
    // firstVisible plus the blanks below dataCount.
    if (rightBlankBars != 0 && visibleCount != oldVisible && oldVisible > 0) {
        rightBlankBars =
            static_cast<int>(std::lround(static_cast<double>(rightBlankBars) * visibleCount / oldVisible));
        if (firstVisible != -1 && dataCount != 0 && firstVisible + rightBlankBars >= dataCount)
            rightBlankBars = dataCount - firstVisible - 1;
    }
    // An odd body has a middle pixel column for the slot's x to fall on. A body of 4 becomes 3,
    // while 5.4 counts as 5 and stays.
    if (bodyWidth > 1 && static_cast<int>(bodyWidth) % 2 == 0)
        bodyWidth -= 1;
    slotX.resize(static_cast<size_t>(visibleCount) + 1);
    float x = static_cast<float>(area.left + static_cast<int>(bodyWidth) / 2 + 2);
    for (int j = 0; j < visibleCount; ++j) {
        slotX[static_cast<size_t>(j)] = SlotPos{x, j};
        x += barWidth;
    }
    slotX.back() = SlotPos{0, area.right};
}

// With fixed rows the height follows from the count, otherwise the count from the height: 300
// pixels at 36 give 8 rows. An area lower than one row gives 0 rows and an empty rowY.
void CDrawTechKLine::LayoutRows(const CRect& area) {
    const int height = area.Height();
    if (rowsFixed && rowCount)
        rowHeight = height / rowCount;
    else if (rowHeight)
        rowCount = height / rowHeight;
    else
        rowCount = 1;
    // An even number of rows puts a grid line at half the height; 7 rows become 6.
    if ((figureType & kTimeTrend) && rowMode == 2 && rowCount % 2 != 0) {
        --rowCount;
        if (rowsFixed && rowCount)
            rowHeight = height / rowCount;
    }
    rowY.clear();
    if (rowCount <= 0)
        return;
    rowY.push_back(area.bottom);
    for (int k = 1; k < rowCount; ++k)
        rowY.push_back(area.bottom -
                       static_cast<int>(std::lround(static_cast<double>(k) * height / rowCount)));
    rowY.push_back(area.top);
}

void CDrawTechKLine::FollowWindow(int mode, int viewEnd) {
    if (mode == 1) {
        int first = firstVisible;
        if (cursorIndex < firstVisible + visibleCount) {
            // Fewer bars than slots remain after the window's start, so it moves back until the
            // last slot holds the last bar: 500 bars with 120 slots start at 380.
            if (dataCount - firstVisible < visibleCount)
                first = dataCount - visibleCount;
        } else {
            first = cursorIndex - visibleCount + 1;
        }
        SetFirstVisible(nullptr, first, FALSE);
        return;
    }
    // Without keepFromEnd the last bar shown stays in place: a window of 100 ending at 400 that
    // shrinks to 50 now starts at 350.
    const int target = keepFromEnd ? dataCount - viewEnd : viewEnd - visibleCount;
    SetFirstVisible(nullptr, target, FALSE);
    // SetFirstVisible does nothing while the figure has no view. The start then usually differs
    // from the clamped target, and the scale and range are left alone.
    if (firstVisible != std::clamp(target, 0, std::max(dataCount - 1, 0)))
        return;
    // A fixed value range counts as set when both bounds are nonzero. It is dropped once a bar in
    // view touches or passes either bound.
    if (fixedMin != 0 && fixedMax != 0) {
        int low = 0;
        const int high = GetPriceRange(firstVisible, GetVisibleEnd(), &low);
        if (high >= fixedMax || low <= fixedMin)
            fixedMin = fixedMax = 0;
    }
    firstVisible = std::clamp(firstVisible, 0, std::max(dataCount - 1, 0));
    graphics->SetScaleParams(-1, -1, -1, firstVisible, -1, -1, -1);
    // Needed even when the first bar did not change, because SetFirstVisible then takes no range
    // although the number of visible bars may be new.
    if (!IsCutStyle(kCutNoRange))
        TakeIndicatorRange(firstVisible, GetVisibleEnd());
}

// An unchanged start just redraws; forced also takes the range again, for a caller whose data
// changed under the same start. The start is clamped so that at least one bar stays in view, or to
// 0 without data.
void CDrawTechKLine::SetFirstVisible(CUOView* view, int first, BOOL forced) {
    if (m_view == nullptr && view == nullptr)
        return;
    if (forced || first != firstVisible) {
        firstVisible = std::clamp(first, 0, std::max(dataCount - 1, 0));
        if (graphics)
            graphics->SetScaleParams(-1, -1, -1, firstVisible, -1, -1, -1);
        if (IsCutStyle(kCutNoRange))
            return;
        if (!(figureType & kTimeTrend))
            TakeIndicatorRange(firstVisible, GetVisibleEnd());
    }
    Redraw(view);
}

// The meaning of amount depends on the hint: a distance in pixels for 8 to 11, unused for 5 to 7,
// and the new first bar for the rest.
void CDrawTechKLine::MoveView(CUOView* view, int amount, const MoveHint* hint) {
    if (!indicator) {
        Redraw(view);
        return;
    }
    const BYTE kind = hint != nullptr ? hint->kind : 255;
    switch (kind) {
    case 6:
        TakeIndicatorRange(firstVisible, GetVisibleEnd());
        return;
    case 7:
        TakeIndicatorRange(firstVisible, GetVisibleEnd());
        ResetValueWindow();
        return;
    case 5:
        ResetValueWindow();
        return;
    case 8:
        DragValueRange(amount);
        return;
    case 11:
        ScrollValueWindow(amount);
        return;
    case 9:
    case 10:
        // A drag across while the bars pan stretches or squeezes them by the distance dragged.
        if (amount != 0)
            SelectRange(POINT{amount, 0}, POINT{amount, 0}, kind);
        return;
    default:
        break;
    }
    firstVisible = amount;
    if (graphics)
        graphics->SetScaleParams(-1, -1, -1, firstVisible, -1, -1, -1);
    firstVisible = std::clamp(firstVisible, 0, std::max(dataCount - 1, 0));
    // Among the plain moves, kind 17 alone fits the values to the new window; the others keep the
    // scale, and a move without a hint does not redraw either.
    if (kind == 17)
        TakeIndicatorRange(firstVisible, GetVisibleEnd());
    if (hint != nullptr)
        Redraw(view != nullptr ? view : m_view);
}

// shiftBars counts the steps taken since the last page turn, and its size against visibleCount
// decides when the next one is due. The answer is 1 only when a reset moved the window back to the
// newest bars.
int CDrawTechKLine::PageCursor(int step, BOOL reset) {
    MoveHint toEnd;
    toEnd.kind = 17;
    if (reset) {
        if (shiftBars == 0)
            return 0;
        shiftBars = 0;
        MoveView(m_view, dataCount - visibleCount, &toEnd);
        return 1;
    }
    if (step <= 0) {
        if (std::abs(shiftBars) == visibleCount) {
            if (firstVisible - visibleCount + 1 < 0) {
                shiftBars = 0;
                MoveView(m_view, 1, &toEnd);
                return 0;
            }
            // Pages overlap by one bar: from first bar 300 with 100 visible the window goes to
            // 201, and bar 300 stays in view as the last.
            MoveView(m_view, firstVisible - visibleCount + 1, &toEnd);
            shiftBars = 0;
        }
    } else if (shiftBars >= 0) {
        const int end = firstVisible + visibleCount;
        if (end == dataCount) {
            shiftBars = 0;
            return 0;
        }
        if (end > dataCount) {
            MoveView(m_view, dataCount - visibleCount, &toEnd);
            return 0;
        }
        MoveView(m_view, end + 1, &toEnd);
        // Starting at minus one page makes further forward steps count up to 0 before the window
        // moves again. With 100 visible and steps of 1, the next page turns 100 calls after this
        // one.
        shiftBars = -visibleCount;
    }
    shiftBars += step;
    Redraw(m_view);
    return 0;
}
