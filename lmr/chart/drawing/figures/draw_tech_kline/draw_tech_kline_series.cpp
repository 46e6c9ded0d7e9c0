// How a K-line figure takes a new series and binds its indicator, converts between bars, values and
// pixels, follows the cursor and answers the date questions of drawing lines.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/win_time.h"

#include <algorithm>
#include <cmath>

namespace {

// A view with this cut style keeps its value range; the indicator's range is then not taken over.
constexpr DWORD kCutNoRangeStyle = 0x8000;
// A same-length delivery recomputes this many bars back, with the last ones as the changed window.
constexpr int kRecalcBack = 120;
constexpr int kChangedBars = 10;

} // namespace

BOOL CDrawTechKLine::HasKLineIndicator() {
    return indicator && indicator->IsKLine();
}

double CDrawTechKLine::GetBarX(int index) const {
    // Blank bars shift the series within the window. With firstVisible 100 and 2 blank bars, index
    // 105 is slot 3, while index 101 gives slot -1 and so the answer -1, which callers must test
    // for.
    const int slot = index - firstVisible - rightBlankBars;
    if (slotX.empty() || slot < 0 || slot >= visibleCount)
        return -1;
    return slotX[static_cast<size_t>(slot)].x;
}

double CDrawTechKLine::GetSlotX(int index) {
    // Only the time-trend figure takes a series index here and turns it into a slot; other figures
    // pass the number on unchanged.
    if (figureType & kTimeTrend) {
        if (index < 0 || index >= dataCount)
            return -1;
        return CUOMinuteFigure::GetSlotX(index - firstVisible);
    }
    return CUOMinuteFigure::GetSlotX(index);
}

int CDrawTechKLine::ValueToY(int value) const {
    // Values map into the plot inside the axes, where the candles and lines are drawn; the figure's
    // own area also holds its axis strips.
    const CRect plot = GetPlotRect();
    const double range = valueMax - valueMin;
    int offset = 0;
    // A range smaller than 1 truncates to zero and skips the division, leaving the value at the
    // bottom. With -200 to 800 on a plot 400 high, value 300 lies 500 * 400 / 1000 = 200 pixels
    // above the bottom.
    if (static_cast<long long>(range) != 0)
        offset = static_cast<int>((value - valueMin) * plot.Height() / range + 0.5);
    const int y = plot.bottom - offset;
    // Values on or beyond an edge are held yClampMargin inside it, so they stay visible.
    if (y <= plot.top)
        return plot.top + yClampMargin;
    if (y >= plot.bottom)
        return plot.bottom - yClampMargin;
    return y;
}

POINT CDrawTechKLine::DataToPoint(const CDoublePoint& point) {
    POINT out{-1, -1};
    if (valueMax == valueMin || !graphics)
        return out;
    const CRect plot = graphics->GetChartRect();
    const double range = valueMax - valueMin;
    // There is no clamping here, unlike ValueToY: a point of a drawn line may lie above or below
    // the plot and must keep its slope.
    out.y = static_cast<long long>(range) == 0
                ? 0
                : static_cast<int>(std::lround(plot.bottom - plot.Height() * (point.y - valueMin) / range));
    if (slotX.empty())
        return out;
    int index = -1;
    // A date after the last bar returns -2 with the last index, so the point sticks to that bar.
    // The x is extrapolated from slot 0, so bars outside the window work too: slot 0 at 10, width
    // 8, ten bars before the window gives -70.
    const int found = FindBarByDate(static_cast<DWORD>(point.x), &index);
    if (found != 0 && index >= 0)
        out.x = static_cast<int>(slotX[0].x + (index - firstVisible - rightBlankBars) * barWidth);
    else if (found == 0)
        out.x = 0x7FFFFFFF;
    return out;
}

int CDrawTechKLine::IndexAtPoint(POINT point, BOOL exact) {
    if (!exact) {
        if (barWidth <= 0 || slotX.empty())
            return -1;
        // Half a bar is added so that the nearest bar centre wins: slot 0 at 10, width 8,
        // firstVisible 100 and no blanks turn x 27 into 102. The result is not limited to the
        // series, so callers must check it.
        return static_cast<int>((point.x - slotX[0].x + barWidth / 2) / barWidth + firstVisible +
                                rightBlankBars);
    }
    if (slotX.empty())
        return -1;
    if (figureType & kTimeTrend) {
        // Time-trend slots are tested edge to edge: the first begins half a body to the left, each
        // ends where the next slot's x begins, and the last reaches the chart's right edge.
        float left = slotX[0].x - bodyWidth / 2;
        for (int slot = 0; slot < visibleCount; ++slot) {
            const float right = slot + 1 < visibleCount ? slotX[static_cast<size_t>(slot) + 1].x
                                                        : static_cast<float>(chartRect.right);
            if (point.x >= left && point.x < right && point.y >= chartRect.top && point.y < chartRect.bottom)
                return firstVisible + slot;
            left = right;
        }
        return -1;
    }
    int x = point.x;
    // SlotAtX may change the x it is given. A changed x is kept in hoverPoint, and an unchanged
    // one resets hoverPoint to 0, 0.
    const int slot = SlotAtX(slotX.data(), barWidth, &x);
    hoverPoint = x != point.x ? POINT{x, point.y} : POINT{0, 0};
    if (slot < 0)
        return -1;
    if (firstVisible + slot >= dataCount)
        return dataCount - 1;
    return firstVisible + rightBlankBars + slot;
}

int CDrawTechKLine::HitTestBar(int x, int y, BOOL wholeSlot) {
    if (bars == nullptr || chartRect.IsRectEmpty() || valueMax == valueMin)
        return -1;
    const int end = std::min(dataCount, firstVisible + visibleCount);
    for (int i = firstVisible + rightBlankBars; i < end; ++i) {
        const double slot = GetBarX(i);
        if (slot < 0)
            continue;
        CRect test;
        test.left = static_cast<int>(slot - bodyWidth / 2);
        test.right = test.left + static_cast<int>(bodyWidth);
        if (wholeSlot) {
            test.top = chartRect.top;
            test.bottom = chartRect.bottom;
        } else {
            test.top = ValueToY(bars[i].open);
            test.bottom = ValueToY(bars[i].close);
            // A rising bar has its close above its open, which would turn the rectangle upside
            // down. The extra row below keeps a bar with equal open and close hittable, because
            // PtInRect leaves out the bottom edge.
            test.NormalizeRect();
            test.bottom += 1;
        }
        if (test.PtInRect(POINT{x, y}))
            return i;
    }
    return -1;
}

void CDrawTechKLine::MoveCursorTo(int index, CUOView* view, CDC* dc) {
    cursorIndex = index;
    // The window scrolls just far enough to show the cursor: with 50 bars from 100 on, index 150
    // moves the start to 101. A negative index clears the cursor without scrolling left.
    if (index >= 0 && index < firstVisible + rightBlankBars)
        SetFirstVisible(view, index - rightBlankBars, FALSE);
    else if (index >= firstVisible + visibleCount)
        SetFirstVisible(view, index - visibleCount + 1, FALSE);
    if (m_rect.bottom > m_rect.top && dc != nullptr)
        DrawTitle(dc, titleOffset);
    if (indicator) {
        // The flag goes in as 1 and is read back; -1 is the indicator's request for a redraw.
        int flag = 1;
        indicator->Calculate(bars, 0, dataCount, &flag, this, 0);
        if (flag == -1)
            Redraw(view);
    }
}

void CDrawTechKLine::SetDataCount(int count) {
    CUOMinuteFigure::SetDataCount(count);
    if (count == 0)
        cursorIndex = -1;
    if (indicator) {
        indicator->SetBarCount(count);
        if (count == 0)
            indicator->CalcRange(this, 0, 0, 1);
    }
}

// Takes a delivery in this order: bars and cursor, indicator values, value range, then window
// position. An empty delivery changes nothing.
void CDrawTechKLine::SetData(const SeriesUpdate& update, CUOView* view, BOOL keepCursor, int cursor) {
    if (update.count == 0)
        return;
    // Only the pointer is taken, so the array has to outlive its use by the figure.
    bars = update.bars;
    if (cursorIndex >= update.count)
        cursorIndex = -1;
    if (keepCursor && cursor != -1)
        cursorIndex = cursor;
    const bool kLineAnswer = update.kind == SeriesUpdate::kKLineAnswer;
    bool recomputedAgain = false;
    if (update.count != dataCount) {
        SetDataCount(update.count);
        if (kLineAnswer && indicator)
            indicator->Calculate(bars, update.start, update.count, nullptr, this, 0);
    } else if (kLineAnswer && indicator) {
        // A throttled delivery ends here: the new bars are already in place, but indicator, range
        // and window wait for a later one.
        if (!CanRecalcNow())
            return;
        // TLFX is recomputed from bar 0; other indicators go back a fixed stretch. With 500 bars
        // the first pass starts at 380 and the second, which carries the flag, at 490.
        const bool whole = indicator->GetLineDef().CompareName("TLFX") == 0;
        const int from = whole ? 0 : std::max(update.count - kRecalcBack, 0);
        indicator->Calculate(bars, from, update.count, nullptr, this, 0);
        int again = 1;
        indicator->Calculate(bars, whole ? 0 : std::max(update.count - kChangedBars, 0), update.count, &again,
                             this, 0);
        recomputedAgain = true;
    }
    if (!kLineAnswer && indicator)
        indicator->Calculate(bars, update.start, update.count, nullptr, this, 0);
    const int total = stockData != nullptr ? stockData->GetCount() : dataCount;
    const bool showsEnd = firstVisible + visibleCount + shiftBars >= total;
    if (kLineAnswer && showsEnd && indicator) {
        const double oldMin = valueMin;
        const double oldMax = valueMax;
        if (!IsCutStyle(kCutNoRangeStyle)) {
            indicator->CalcRange(this, firstVisible, std::min(dataCount, firstVisible + visibleCount), 1);
            indicator->GetRange(&valueMin, &valueMax);
        }
        // A maximum below the minimum marks a range not yet set; the indicator's range is then
        // taken as it is.
        const bool oldEmpty = oldMax < oldMin;
        // While the newest bars are on show the range only grows, which keeps the scale from
        // jumping at each delivery. Old 10 to 20 with new 12 to 25 gives 10 to 25 before rounding;
        // new 12 to 18 leaves 10 to 20.
        if (!oldEmpty && (valueMax > oldMax || valueMin < oldMin)) {
            valueMax = std::max(valueMax, oldMax);
            valueMin = std::min(valueMin, oldMin);
            valueMax = valueMin + RoundScale(valueMax - valueMin, &scaleStep);
        } else if (!oldEmpty) {
            valueMin = oldMin;
            valueMax = oldMax;
        }
        Redraw(view);
        return;
    }
    if (update.start == 0 && !recomputedAgain && (showsEnd || !kLineAnswer)) {
        if (savedFirst != -1) {
            // A saved start that the series is still too short for is kept for a later, longer
            // delivery.
            if (dataCount - visibleCount >= savedFirst) {
                firstVisible = savedFirst;
                savedFirst = -1;
            }
            SetFirstVisible(view, firstVisible, TRUE);
        } else if (savedFromEnd != -1) {
            // Counting from the end keeps the same bars in view when older ones are added in
            // front: 300 bars and 80 from the end give start 220.
            firstVisible = dataCount - savedFromEnd;
            savedFromEnd = -1;
            SetFirstVisible(view, firstVisible, TRUE);
        } else {
            SetFirstVisible(view, dataCount - visibleCount, TRUE);
        }
    }
}

int CDrawTechKLine::SetIndicator(CTechAnalysisObj* newIndicator, int, CUOView* previousView) {
    if (newIndicator == nullptr)
        return 0;
    // The figure takes ownership here and the former indicator is destroyed, so callers must drop
    // pointers to it. The range is read last because it rests on the calculated values.
    indicator.reset(newIndicator);
    SetName(newIndicator->GetLineDef().name);
    newIndicator->SetFigure(this);
    SetDataCount(dataCount);
    newIndicator->SetBarCount(dataCount);
    newIndicator->Calculate(bars, 0, dataCount, nullptr, this, 0);
    if (!IsCutStyle(kCutNoRangeStyle))
        TakeIndicatorRange(firstVisible, dataCount);
    Redraw(previousView);
    return 1;
}

// The answer tells where the index lies: 0 no bars, with the date left untouched, 1 before the
// first, 2 inside, 3 after the last. Outside the series the date of the nearest end is given.
int CDrawTechKLine::GetBarDate(int index, DWORD* date) {
    if (bars == nullptr || dataCount <= 0)
        return 0;
    if (index < 0) {
        *date = bars[0].date;
        return 1;
    }
    if (index >= dataCount) {
        *date = bars[dataCount - 1].date;
        return 3;
    }
    *date = bars[index].date;
    return 2;
}

int CDrawTechKLine::FindBarByDate(DWORD date, int* index) {
    if (bars == nullptr || dataCount <= 0)
        return 1;
    if (date > bars[dataCount - 1].date) {
        *index = dataCount - 1;
        return -2;
    }
    if (date < bars[0].date)
        return 0;
    const StockDay* begin = bars;
    const StockDay* end = bars + dataCount;
    // The binary search needs bars in ascending date order. A date between two bars gives the
    // later one: 20240106 between 20240105 and 20240108 finds 20240108.
    const StockDay* found =
        std::lower_bound(begin, end, date, [](const StockDay& bar, DWORD d) { return bar.date < d; });
    if (found == end)
        return 0;
    *index = static_cast<int>(found - bars);
    return 1;
}

BOOL CDrawTechKLine::SetRect(const RECT& rect, CUOView* view) {
    CUODrawObj::SetRect(rect, view);
    chartRect = CRect(rect);
    // Time-trend figures have no title strip, so their chart area fills the whole rectangle.
    if (!(figureType & kTimeTrend))
        chartRect.top += kTitleStrip;
    RecalcLayout(0);
    return 1;
}
