// The background structure of a figure: the shading of past days, the vertical and horizontal grid
// lines, the zero line and the axis lines, and the pass that draws the axes with their scales.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "common/formula/output_line.h"
#include "lmr/chart/drawing/figures/graphics/graphics_owner.h"
#include "lmr/chart/framework/scoped_drawing.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

#include <cmath>
#include <vector>

namespace {

constexpr DWORD kTrendVerticalGridOption = 0x8;
constexpr DWORD kTrendHorizontalGridOption = 0x10;
constexpr DWORD kKLineHorizontalGridOption = 0x2;
constexpr int kGridDotStep = 3;
// Multi-day panes of up to this many days shade and separate their days.
constexpr int kMaxSeparatedDays = 10;

} // namespace

// HasOwnerPane comes first, so the owner is not asked for its pane style when there is none.
BOOL CGraphics::IsMultiDayPane() const {
    return HasOwnerPane() && (m_ownerFigure->GetPaneStyle() & GraphicsOwner::kMultiDayPane);
}

// The shading fills an area and must come first, or it would cover the grid lines. The horizontal
// grid is left out when m_levels has entries.
void CGraphics::DrawGrid() {
    if (m_dc == nullptr)
        return;
    if (IsMultiDayPane() && m_xGrids > 0 && m_xGrids <= kMaxSeparatedDays)
        ShadePastDays();
    if (IsChartOption(kTrendVerticalGridOption) && m_ownerFigure != nullptr &&
        m_ownerFigure->IsTimeTrendFigure())
        DrawVerticalGrid();
    if (m_levels.empty() && m_yGrids != 0)
        DrawHorizontalGrid();
    if (HasStyle(kZeroLine) && (m_rangeMin != 0 || m_rangeMax != 0) && m_rangeMax != m_rangeMin) {
        // For a range of -10 to 30 on a plot 200 high, 200 * 10 / 40 + 0.5 is cut to 50, so the
        // line lies 50 pixels above the plot's bottom.
        const double above = m_plotHeight * (0 - m_rangeMin) / (m_rangeMax - m_rangeMin) + 0.5;
        const int y = PixelOf(m_plotBottom - std::trunc(above));
        DrawColorLine(m_plotLeft + 1, y, m_plotRight - 1, y, 1, PS_SOLID);
    }
}

// Divides by m_xGrids, so the caller has to make sure it is above 0. Five days on a plot 500 wide
// shade the first 400 pixels. The added 1 makes up for Rectangle leaving out its right and bottom
// edge, and the pen has the brush's colour so that no outline shows.
void CGraphics::ShadePastDays() {
    // Every day but the last of a multi-day trend.
    m_shadeRect = CRect(m_plotLeft, m_plotTop, m_plotLeft + (m_xGrids - 1) * m_plotWidth / m_xGrids + 1,
                        m_plotBottom + 1);
    const COLORREF shade = ChartColor("历史分时背景");
    CBrush brush(shade);
    platform::ScopedSelect selectBrush(*m_dc, static_cast<HBRUSH>(brush));
    ScopedPen pen(*m_dc, PS_SOLID, 1, shade);
    m_dc->Rectangle(&m_shadeRect);
}

// Walks the inner grid positions and drops those that are too close together or too close to the
// right edge.
void CGraphics::DrawVerticalGrid() {
    ColorProperty* vertical = m_gridVColor.Get();
    ScopedPen pen(*m_dc, EntryPenStyle(*vertical), vertical->width, vertical->colour);
    const int step = ColumnStep();
    const bool ordinary = IsOrdinaryPane();
    const bool separatedDays = IsMultiDayPane() && m_xGrids <= kMaxSeparatedDays;
    int lastDrawn = 0;
    int counter = 0;
    for (int p = 1; p < m_xGrids; ++p) {
        const int x = m_plotLeft + m_plotWidth * p / m_xGrids;
        CString text;
        GetScaleTimeText(static_cast<int>(m_xStep * p + m_xOffset), text, 0);
        // An ordinary pane needs a half-hour label at least step positions after the last line.
        // With step 3 and such labels at 2, 4 and 6, position 2 is skipped, 4 is drawn and 6 is
        // skipped.
        if (ordinary && (!IsHalfHourText(text) || p - lastDrawn < step))
            continue;
        // In an ordinary pane the test above already guarantees the distance, so lastDrawn moves
        // to p. The exception matters for the other panes: with step 2, position 1 leaves
        // lastDrawn at 0 and position 2 moves it on.
        if (!(lastDrawn == p - step + 1 && step >= 2))
            lastDrawn = p;
        // With 8 grids and step 3, a lastDrawn of 6 leaves 2 positions to the edge and the line is
        // dropped, unless m_xTicks is 6.
        if (m_xGrids - lastDrawn < step && lastDrawn != m_xTicks)
            continue;
        ++counter;
        if (separatedDays) {
            // The last day's boundary gets no line, as the edge of the shaded area already lies
            // there.
            if (p != m_xGrids - 1)
                DrawDottedLine(x, m_plotTop + 1, x, m_plotBottom - 1, 1, ChartColor("历史分时分割线"));
        } else if (HasStyle(kAlternateGrid) && counter % 2 == 0) {
            DrawDottedLine(x, m_plotTop + 1, x, m_plotBottom - 1, 1, vertical->colour);
        } else {
            DrawLine(x, m_plotTop + 1, x, m_plotBottom - 1, kGridDotStep, vertical);
        }
    }
}

// A missing settings entry falls back to a solid line of width 1. The line starts on m_plotLeft
// itself, one pixel before the ordinary grid lines.
void CGraphics::DrawCentreLine(int y) {
    const ColorProperty* centre = FindChartColor("分时图, 中间横线");
    DrawColorLine(m_plotLeft, y, m_plotRight - 1, y, centre != nullptr ? centre->width : 1,
                  centre != nullptr ? EntryPenStyle(*centre) : PS_SOLID);
}

void CGraphics::DrawHorizontalGrid() {
    const bool trend = m_ownerFigure == nullptr || m_ownerFigure->IsTimeTrendFigure();
    ColorProperty* horizontal = m_gridHColor.Get();
    const double ratio = LogRatio();
    // Steps by a constant factor down from the range's maximum: with ratio 2, 4 grids and a
    // maximum of 160, k = 1 stands for 20 and k = 3 for 80.
    const auto gridValueY = [&](int k) { return ValueY(m_rangeMax / std::pow(ratio, m_yGrids - k)); };
    if (m_scaleType == 5 || m_scaleType == 7 || m_scaleType == 8) {
        // The levels are fractions of the plot's height from the top, and centre is the index of
        // the one that DrawCentreLine takes in the intraday layout, whatever the grid options say.
        // For type 5 with 4 grids they are 0.25, 0.5 and 0.75, and centre is 1.
        std::vector<double> levels;
        int centre = 0;
        if (m_scaleType == 8) {
            levels = {0.25, 0.5, 0.75};
            centre = 1;
        } else if (m_scaleType == 7) {
            levels = {0.191, 0.382, 0.5, 0.618, 0.809};
            centre = 2;
        } else {
            for (int k = 1; k < m_yGrids; ++k)
                levels.push_back(static_cast<double>(k) / m_yGrids);
            // The middle level k = yGrids / 2.
            centre = m_yGrids / 2 - 1;
        }
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
            int y = m_plotTop + static_cast<int>(m_plotHeight * levels[i]);
            if (HasStyle(kIntradayLayout) && i == centre) {
                DrawCentreLine(y);
            } else if (trend) {
                if (IsChartOption(kTrendHorizontalGridOption))
                    DrawLine(m_plotLeft + 1, y, m_plotRight - 1, y, 0, horizontal);
            } else if (IsChartOption(kKLineHorizontalGridOption)) {
                // Type 5 replaces the evenly spaced y by the one of its value. The list starts at
                // k = 1, hence i + 1.
                if (m_scaleType == 5)
                    y = gridValueY(i + 1);
                DrawLine(m_plotLeft + 1, y, m_plotRight - 1, y, kGridDotStep, horizontal);
            }
        }
        return;
    }
    // Multiplying before dividing keeps the rounding from adding up: 4 grids on a plot 302 high
    // lie at 75, 151 and 226.
    for (int k = 1; k < m_yGrids; ++k) {
        int y = m_plotTop + k * m_plotHeight / m_yGrids;
        if (HasStyle(kIntradayLayout) && k == m_yGrids / 2) {
            DrawCentreLine(y);
        } else if (trend) {
            if (!IsChartOption(kTrendHorizontalGridOption))
                continue;
            if (IsMultiDayPane())
                DrawColorLine(m_plotLeft + 1, y, m_plotRight, y, 0, EntryPenStyle(*horizontal));
            else
                DrawLine(m_plotLeft + 1, y, m_plotRight, y, 0, horizontal);
        } else if (IsChartOption(kKLineHorizontalGridOption)) {
            if (m_scaleType == 4)
                y = gridValueY(k);
            DrawLine(m_plotLeft + 1, y, m_plotRight - 1, y, kGridDotStep, horizontal);
        }
    }
}

// Draws nothing without an owner, since the owner's type picks the layout. A K-line figure gets
// open axes with its top line in the vertical grid's style, the intraday layout a closed
// rectangle, and other trends a vertical line on both sides.
void CGraphics::DrawAxisLines() {
    if (m_dc == nullptr || m_ownerFigure == nullptr)
        return;
    ColorProperty* frame = m_frameColor.Get();
    ScopedPen pen(*m_dc, EntryPenStyle(*frame), frame->width, frame->colour);
    // LineTo leaves out its end point, so the bottom line's last pixel is one to the right of
    // m_outerRect.right.
    const int x2 = m_outerRect.right + 2;
    const auto line = [this](int x1, int y1, int xEnd, int yEnd) {
        m_dc->MoveTo(x1, y1);
        m_dc->LineTo(xEnd, yEnd);
    };
    if (!m_ownerFigure->IsTimeTrendFigure()) {
        DrawLine(m_plotLeft, m_plotTop, m_plotRight, m_plotTop, 0, m_gridVColor.Get());
        line(m_plotLeft, m_outerRect.top, m_plotLeft, m_plotBottom);
        line(m_outerRect.left, m_plotBottom, x2, m_plotBottom);
    } else if (HasStyle(kIntradayLayout)) {
        DrawRectLines(m_plotLeft, m_plotTop, m_plotRight, m_plotBottom);
    } else {
        line(m_plotLeft, m_outerRect.top, m_plotLeft, m_plotBottom);
        line(m_plotLeft, m_plotTop, m_plotRight, m_plotTop);
        line(m_plotRight, m_outerRect.top, m_plotRight, m_plotBottom);
        line(m_outerRect.left, m_plotBottom, x2, m_plotBottom);
    }
}

// DrawAxisLines puts its frame pen back before it returns, so the scale pen selected afterwards is
// the one in force for both text passes.
void CGraphics::DrawAxes() {
    if (m_dc == nullptr)
        return;
    DrawAxisLines();
    ColorProperty* scaleLine = m_scaleLineColor.Get();
    ScopedPen pen(*m_dc, EntryPenStyle(*scaleLine), scaleLine->width, scaleLine->colour);
    ScopedTextColor textColour(*m_dc, m_scaleTextColor.Get()->colour);
    DrawLeftAndBottomTexts();
    DrawRightTexts();
}

void CGraphics::DrawLeftAndBottomTexts() {
    if (HasStyle(kBottomTexts)) {
        // The alignment is state of this object that the scale drawing relies on, so it is set
        // before each call, and the last setting stays in force afterwards.
        SetTextAlign(kAlignCentre, kAlignTop);
        DrawBottomScale();
    }
    if (HasStyle(kLeftTexts)) {
        SetTextAlign(kAlignRight, kAlignMiddle);
        if (HasStyle(kIntradayLayout))
            DrawLeftScaleIntraday();
        else
            DrawLeftScale();
    }
}

// A trend figure outside the intraday layout gets no right scale.
void CGraphics::DrawRightTexts() {
    if (!HasStyle(kRightTexts))
        return;
    if (HasStyle(kIntradayLayout))
        DrawRightScalePercent();
    else if (IsKLineOwner())
        DrawRightScale();
}

// Draws the right scale by itself with the pen and text colour that DrawAxes uses, but does not
// ask for kRightTexts.
void CGraphics::DrawScaleLines() {
    if (m_dc == nullptr || !IsKLineOwner())
        return;
    ColorProperty* scaleLine = m_scaleLineColor.Get();
    ScopedPen pen(*m_dc, EntryPenStyle(*scaleLine), scaleLine->width, scaleLine->colour);
    ScopedTextColor textColour(*m_dc, m_scaleTextColor.Get()->colour);
    DrawRightScale();
}
