/*
 * Maps bar numbers and values to pixels and back for a chart figure. The setters store a count or
 * row size and then call RecalcLayout, which does nothing in this class and is left to derived
 * figures. The lookups read the slot and grid tables and visibleCount, and answer -1 where there
 * is no entry. Two free functions pack a zoom step into its 16-byte record and read it back.
 */
#include "lmr/chart/drawing/figures/uo_minute_figure.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/value_format.h"

#include <cmath>
#include <cstring>

namespace {

constexpr DWORD kFigureStyle = 0x8;

// A rectangle whose right or bottom edge would be negative collapses on that axis.
CRect ClippedChartRect(const RECT& rect) {
    CRect out(rect);
    // Reversed edges collapse too: left 50 and right 30 become 0 and 0, while top and bottom stay.
    if (out.right < 0 || out.right < out.left)
        out.left = out.right = 0;
    if (out.bottom < 0 || out.bottom < out.top)
        out.top = out.bottom = 0;
    return out;
}

} // namespace

// Creates no graphics, which is why PointToData can fall back to chartRect.
CUOMinuteFigure::CUOMinuteFigure() = default;

CUOMinuteFigure::CUOMinuteFigure(const RECT& rect, const RECT& margins) : CUODrawObj(rect) {
    graphics = std::make_unique<CUOLinear>();
    graphics->SetOwnerFigure(this);
    AddStyle(kFigureStyle);
    SetChartRect(CRect(rect.left + margins.left, rect.top + margins.top, rect.right - margins.right,
                       rect.bottom - margins.bottom));
    // The figure's own formula style is the default style in the inverse colour.
    lineDef.style.CopyFrom(nullptr);
    lineDef.style.colour = lineDef.style.InvertColor();
}

CUOMinuteFigure::~CUOMinuteFigure() = default;

void CUOMinuteFigure::SetChartRect(const RECT& rect) {
    chartRect = ClippedChartRect(rect);
}

int CUOMinuteFigure::SetRectAndLayout(const RECT& rect, CUOView* view, int mode) {
    // An empty rectangle leaves the object rectangle and chartRect as they were.
    if (::IsRectEmpty(&rect)) {
        RecalcLayout(0);
        if (mode == 2 && view != nullptr)
            view->RedrawObject(this);
        return 1;
    }
    const BOOL result = CUODrawObj::SetRect(rect, view);
    // The chart area becomes the whole rectangle; margins are taken off only in the constructor.
    SetChartRect(rect);
    return result;
}

void CUOMinuteFigure::SetDataCount(int count) {
    dataCount = count;
    RecalcLayout(0);
}

void CUOMinuteFigure::SetRowHeight(int px) {
    rowHeight = px;
    RecalcLayout(0);
}

void CUOMinuteFigure::SetRowCount(int rows, int fixed) {
    rowCount = rows;
    rowsFixed = fixed;
    // With 0 rows the old height stays and the division is skipped. 200 pixels in 6 rows give 33
    // each, the last 2 unused.
    if (rows != 0)
        rowHeight = chartRect.Height() / rows;
    RecalcLayout(0);
}

double CUOMinuteFigure::GetSlotX(int index) {
    // visibleCount keeps the extra record after the last slot out of reach.
    if (slotX.empty() || index < 0 || index >= visibleCount || index >= static_cast<int>(slotX.size()))
        return -1;
    return slotX[static_cast<size_t>(index)].x;
}

double CUOMinuteFigure::GetGridX(int index) {
    if (index < 0 || index >= visibleCount || index >= static_cast<int>(gridX.size()))
        return -1;
    return static_cast<int>(gridX[static_cast<size_t>(index)]);
}

CDoublePoint CUOMinuteFigure::PointToData(int x, int y) {
    CDoublePoint out{0, 0};
    out.x = IndexAtPoint(POINT{x, y}, FALSE);
    const CRect plot = graphics ? graphics->GetChartRect() : chartRect;
    // The bottom edge stands for valueMin: with a range of 10 to 20 over 200 pixels, a point 50
    // above the bottom gives 12.5. A plot without height leaves y at 0.
    if (plot.Height() >= 1)
        out.y = valueMin + static_cast<double>(plot.bottom - y) * (valueMax - valueMin) / plot.Height();
    return out;
}

POINT CUOMinuteFigure::DataToPoint(const CDoublePoint& point) {
    POINT out{-1, -1};
    // Only an empty range has no mapping: a range narrower than one unit still spreads its values.
    const double range = valueMax - valueMin;
    // Written as a negation so that the empty range, whose top is below its bottom, and a NaN are
    // both turned away.
    if (!(range > 0))
        return out;
    out.y = chartRect.bottom - static_cast<int>((point.y - valueMin) * chartRect.Height() / range);
    // One bar or none would make the divisor zero, so x stays -1 while y is still set. With width
    // 202, 101 bars and the first slot at 5, the step is 2 and bar 10 lands at 5 + 21 = 26.
    if (!slotX.empty() && dataCount > 1) {
        const double step = static_cast<double>(chartRect.Width() - 2) / (dataCount - 1);
        out.x = static_cast<int>(slotX[0].x + static_cast<int>(point.x * step + step / 2));
    }
    return out;
}

int CUOMinuteFigure::IndexAtPoint(POINT point, BOOL exact) {
    if (slotX.empty())
        return -1;
    if (exact) {
        // Each strip runs from the previous slot's centre through its own: with centres 10 and 20,
        // x = 10 is slot 0 and 11 to 20 are slot 1. The point must also lie within the chart
        // area's height.
        CRect strip = chartRect;
        for (int i = 0; i < dataCount && i < static_cast<int>(slotX.size()); ++i) {
            strip.right = static_cast<int>(slotX[static_cast<size_t>(i)].x + 1);
            if (strip.PtInRect(point))
                return i;
            strip.left = static_cast<int>(slotX[static_cast<size_t>(i)].x);
        }
        return -1;
    }
    if (dataCount <= 1)
        return -1;
    const double step = static_cast<double>(chartRect.Width() - 2) / (dataCount - 1);
    if (!(step > 0))
        return -1;
    const double diff = point.x - slotX[0].x;
    // The extra 1 keeps points left of the first slot negative, as the cast cuts toward zero: step
    // 4 and diff -2 give -1.5, so -1. There is no upper limit, so the result can lie past the last
    // bar.
    return static_cast<int>(diff >= 0 ? diff / step : diff / step - 1);
}

int CUOMinuteFigure::SlotAtX(const SlotPos* table, float step, int* x) {
    if (table == nullptr || step == 0 || visibleCount <= 0 || x == nullptr)
        return -1;
    // Starts the search a little early: step 10, first slot at 5 and x = 47 give 3, and slot 4 at
    // 45 then matches. The table must hold visibleCount records.
    const int start = static_cast<int>(((*x - table[0].x) - 1) / step - 1);
    for (int i = start > 0 ? start : 0; i < visibleCount; ++i) {
        if (table[i].x >= *x - step / 2 && table[i].x <= *x + step / 2)
            return table[i].index;
    }
    if (*x >= chartRect.right - step / 2) {
        *x = static_cast<int>(table[visibleCount - 1].x);
        // Near or past the right edge x is still moved to the last slot, but no slot is reported;
        // further left, the fallback at the end moves x and returns the last position.
        return -1;
    }
    if (start < 0)
        return table[0].index;
    *x = static_cast<int>(table[visibleCount - 1].x);
    return visibleCount - 1;
}

void CUOMinuteFigure::SetValueLimits(int unit, int decimals, BOOL cap) {
    priceUnit = unit;
    priceDecimals = cap && decimals > kMostValueDecimals ? kMostValueDecimals : decimals;
}

ZoomInAndOutData MakeZoomSpec(int kind, float first, float second) {
    ZoomInAndOutData spec{};
    spec.values[0] = kind;
    // Copies the bits, since a conversion to int would turn 1.5 into 1. The fourth value stays 0.
    std::memcpy(&spec.values[1], &first, sizeof first);
    std::memcpy(&spec.values[2], &second, sizeof second);
    return spec;
}

ZoomMessage ReadZoomSpec(const ZoomInAndOutData& spec) {
    // The record has no place for remember, so it stays null.
    ZoomMessage message;
    message.kind = spec.values[0];
    std::memcpy(&message.first, &spec.values[1], sizeof message.first);
    std::memcpy(&message.second, &spec.values[2], sizeof message.second);
    return message;
}
