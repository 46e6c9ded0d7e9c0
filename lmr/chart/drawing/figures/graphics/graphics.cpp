/*
 * Turns values into pixels for one chart figure. SetDrawRect derives the plot rectangle and the
 * logical units per pixel from the placement, margins and logical range, so these are set first,
 * and a later change reaches the units only at the next SetDrawRect. DataToPoint and ValueToY work
 * with those units, while ValueToPixel uses the separate value range and scale type as they stand
 * at the call. The scale font is one static description for the whole process, which
 * CalcFontHeight rewrites.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "platform/gdi/gdi_defs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The whole part of a pixel computation, saturated so that huge ranges never overflow.
int SaturatedPixel(double value) {
    // NaN fails both comparisons below, and converting it to int is undefined, so it is caught
    // first.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// std::log10 is overloaded; a plain function gives LogValueToPixel an unambiguous pointer.
double Log10Of(double v) {
    return std::log10(v);
}

double LnOf(double v) {
    return std::log(v);
}

LOGFONT& ScaleFontDescription() {
    static LOGFONT font = [] {
        LOGFONT made{};
        made.lfWeight = 400;
        made.lfCharSet = DEFAULT_CHARSET;
        // The struct starts zeroed and the copy stops one byte short, so the name stays
        // terminated.
        std::strncpy(made.lfFaceName, "宋体", sizeof(made.lfFaceName) - 1);
        return made;
    }();
    return font;
}

// Heights are negative character heights: "at least 15 px" keeps them at -15 or below.
LONG AtLeastFifteenPixels(int height) {
    return std::min(height, -15);
}

} // namespace

CGraphics::CGraphics() {
    // The default style 0x50010 has the left and right areas but not top and bottom, so a new
    // object starts with margins of 66, 0, 50 and 0.
    SetAxisMargins(m_axis[kLeft].size, m_axis[kTop].size, m_axis[kRight].size, m_axis[kBottom].size);
    m_selectRect.SetRectEmpty();
}

int CGraphics::PixelOf(double value) {
    return SaturatedPixel(value);
}

BOOL CUOLinear::SetLogicalRange(double x0, double y0, double x1, double y1) {
    m_logX0 = x0;
    m_logY0 = y0;
    m_logX1 = x1;
    m_logY1 = y1;
    return TRUE;
}

BOOL CGraphics::SetLogicalRangeLog(double x0, double y0, double x1, double y1) {
    // Type 4 makes ValueToPixel use the base 10 logarithm; type 5 is the natural one.
    m_scaleType = 4;
    m_logX0 = x0;
    m_logY0 = y0;
    m_logX1 = x1;
    m_logY1 = y1;
    return TRUE;
}

void CGraphics::SetDrawRect(const CRect& rect) {
    m_givenRect = rect;
    const double w = rect.Width();
    const double h = rect.Height();
    // The placement gives fractions of the rectangle: with a width of 200, a left of 0.25 and a
    // right of 1 span 50 to 200.
    m_outerRect =
        CRect(static_cast<int>(rect.left + w * m_placeLeft), static_cast<int>(rect.top + h * m_placeTop),
              static_cast<int>(rect.right - w * (1 - m_placeRight)),
              static_cast<int>(rect.bottom - h * (1 - m_placeBottom)));
    m_plotLeft = m_outerRect.left + m_margins.left;
    m_plotRight = m_outerRect.right - m_margins.right;
    m_plotTop = m_outerRect.top + m_margins.top;
    m_plotBottom = m_outerRect.bottom - m_margins.bottom;
    m_plotWidth = m_plotRight - m_plotLeft;
    m_plotHeight = m_plotBottom - m_plotTop;
    // A zero here marks a plot without extent; the conversions test for it before they divide.
    m_xPerPixel = m_plotWidth == 0 ? 0 : (m_logX1 - m_logX0) / m_plotWidth;
    m_yPerPixel = m_plotHeight == 0 ? 0 : (m_logY1 - m_logY0) / m_plotHeight;
    m_minExtent = m_plotHeight < m_plotWidth ? m_plotHeight : m_plotWidth;
    m_selectRect.top = m_outerRect.top + 1;
    m_selectRect.bottom = m_outerRect.top + m_axis[kTop].size - 1;
}

CRect CGraphics::CalcAxisMargins(int* io, SHORT figureType, CDC* dc) {
    if (dc != nullptr)
        MeasureMargins(dc);
    m_margins.left = HasStyle(kLeftArea) ? m_axis[kLeft].size : 0;
    if (io != nullptr)
        io[1] = m_axis[kLeft].textHeight + ((figureType & 0x1) ? 1 : 3);
    // With a top area the margin set earlier is kept, unlike the other three, which are computed
    // anew.
    if (!HasStyle(kTopArea))
        m_margins.top = HasStyle(kLabelTopTick) ? m_axis[kTop].size : 0;
    // Takes the left margin just computed, so the order matters: with the default metrics it is
    // 66, not the right side's own 50.
    m_margins.right = HasStyle(kRightArea) ? m_margins.left : 0;
    m_margins.bottom = HasStyle(kBottomArea) ? m_axis[kBottom].size + 1 : 0;
    return m_margins;
}

void CGraphics::SetAxisMargins(int left, int top, int right, int bottom) {
    m_margins.left = HasStyle(kLeftArea) ? left : 0;
    m_margins.top = HasStyle(kTopArea) ? top : 0;
    m_margins.right = HasStyle(kRightArea) ? right : 0;
    m_margins.bottom = HasStyle(kBottomArea) ? bottom : 0;
}

void CGraphics::SetAxisMetrics(const AxisMetrics& metrics, int side) {
    if (side >= kLeft && side <= kBottom)
        m_axis[side] = metrics;
}

const AxisMetrics* CGraphics::GetAxisInfo(int side) const {
    // Only the low byte names the side, so 0x103 answers the bottom axis; the mask also rules out
    // a negative index.
    const int low = side & 0xFF;
    return low <= kBottom ? &m_axis[low] : nullptr;
}

void CGraphics::SetTickLengths(BYTE left, BYTE top, BYTE right, BYTE bottom) {
    m_tickLen[kLeft] = left;
    m_tickLen[kTop] = top;
    m_tickLen[kRight] = right;
    m_tickLen[kBottom] = bottom;
}

void CGraphics::SetPlacement(double left, double top, double right, double bottom) {
    m_placeLeft = left;
    m_placeTop = top;
    m_placeRight = right;
    m_placeBottom = bottom;
}

void CGraphics::SetValueRange(double min, double max, double, double base, int unit, int decimals,
                              int flags) {
    m_rangeMin = min;
    m_rangeMax = max;
    // The range is stored as given, but for the values from here on -1 means keep the present one.
    if (base != -1 && base != kMissingValue)
        m_baseValue = base;
    if (unit != -1)
        m_valueUnit = unit;
    if (decimals != -1)
        m_valueDecimals = decimals;
    if (flags != -1)
        m_valueFlags = flags;
}

void CGraphics::SetScaleParams(double xMin, double xMax, double, double xOffset, int xStep, int xDecimals,
                               int) {
    if (xMin != -1)
        m_xMin = xMin;
    if (xMax != -1)
        m_xMax = xMax;
    if (xOffset != -1)
        m_xOffset = xOffset;
    if (xStep != -1)
        m_xStep = xStep;
    if (xDecimals != -1)
        m_xDecimals = xDecimals;
}

void CGraphics::SetXDivisions(int n) {
    m_xGrids = n;
    // Ticks follow the grid count, 10 grids making 50 ticks by default; SetXGridCount changes the
    // grids alone.
    m_xTicks = n * m_xTicksPerGrid;
}

void CGraphics::SetYDivisions(int n) {
    m_yGrids = n;
    m_yTicks = n * m_yTicksPerGrid;
}

CRect CGraphics::GetAxisRect(DWORD side) const {
    CRect rect = m_outerRect;
    // Of several area bits the first in this order counts. An area runs the full length of the
    // outer rectangle, corners included.
    if (side & kLeftArea)
        rect.right = m_plotLeft;
    else if (side & kTopArea)
        rect.bottom = m_plotTop;
    else if (side & kRightArea)
        rect.left = m_plotRight;
    else if (side & kBottomArea)
        rect.top = m_plotBottom;
    else
        rect.SetRectEmpty();
    return rect;
}

int CGraphics::LogValueToPixel(double v, double (*logarithm)(double)) const {
    const double h = m_plotHeight;
    if (v <= 0)
        return 0;
    if (m_rangeMax != m_rangeMin) {
        if (m_rangeMin <= 0 || m_rangeMax <= 0)
            return 0;
        // Equal ratios get equal heights: in a range of 1 to 100 and a plot 200 high, 10 stands at
        // 200 * 1 / 2 = 100.
        const double span = logarithm(m_rangeMax) - logarithm(m_rangeMin);
        return SaturatedPixel(h * (logarithm(v) - logarithm(m_rangeMin)) / span);
    }
    if (m_rangeMin == kMissingValue)
        return SaturatedPixel(h * logarithm(v) + 0.5);
    if (m_rangeMin <= 0)
        return 0;
    // With an empty range, one unit of the logarithm fills the plot's height.
    return SaturatedPixel(h * (logarithm(v) - logarithm(m_rangeMin)) + 0.5);
}

int CGraphics::ValueToPixel(double v) const {
    if (m_scaleType == 4)
        return LogValueToPixel(v, Log10Of);
    if (m_scaleType == 5)
        return LogValueToPixel(v, LnOf);
    const double h = m_plotHeight;
    if (m_rangeMax != m_rangeMin)
        return SaturatedPixel(h * (v - m_rangeMin) / (m_rangeMax - m_rangeMin));
    // In an empty range the value itself sits in the middle: a height of 201 gives 101.
    if (v == m_rangeMin)
        return SaturatedPixel(h / 2 + 0.5);
    if (m_rangeMin == kMissingValue)
        return SaturatedPixel(h * v + 0.5);
    return SaturatedPixel(h * (v - m_rangeMin) + 0.5);
}

POINT* CGraphics::DataToPointRaw(POINT* out, double x, double y) const {
    // The x is truncated as an offset from the left edge, while y is subtracted from the bottom
    // before truncation because pixels grow downwards.
    out->x = m_xPerPixel == 0 ? 0 : SaturatedPixel((x - m_logX0) / m_xPerPixel) + m_plotLeft;
    out->y = m_yPerPixel == 0 ? 0 : SaturatedPixel(m_plotBottom - (y - m_logY0) / m_yPerPixel);
    return out;
}

POINT* CGraphics::DataToPoint(POINT* out, double x, double y) const {
    // Only y is held inside the plot, one pixel off each edge; x may lie outside.
    DataToPointRaw(out, x, y);
    // Bottom first, so that a plot without height keeps its points just below the top.
    if (out->y >= m_plotBottom)
        out->y = m_plotBottom - 1;
    if (out->y <= m_plotTop)
        out->y = m_plotTop + 1;
    return out;
}

int CGraphics::ValueToY(double y) const {
    // A plot without height answers -1 here, where DataToPointRaw answers 0.
    return m_yPerPixel == 0 ? -1 : SaturatedPixel(m_plotBottom - (y - m_logY0) / m_yPerPixel);
}

void CGraphics::FormatValue(int decimals, CString& out, double v) const {
    // The format is built from the count, so it is kept to what printf accepts.
    CString format;
    format.Format("%%.%df", decimals < 0 ? 0 : (decimals > 20 ? 20 : decimals));
    // The larger unit is tested first. The smaller one divides by 10000 but starts at 100000, so
    // 99999 stays plain and 123456 becomes 12.35万.
    if (m_valueUnit == 1 && v >= 100000000)
        out.Format("%.2f亿", v / 100000000);
    else if (m_valueUnit == 1 && v >= 100000)
        out.Format("%.2f万", v / 10000);
    else
        out.Format(format, v);
    if (!out.IsEmpty() && out[out.GetLength() - 1] == '.')
        out = out.Left(out.GetLength() - 1);
}

const LOGFONT& CGraphics::GetScaleFont() {
    return ScaleFontDescription();
}

int CGraphics::CalcFontHeight(int kind) const {
    LOGFONT& font = ScaleFontDescription();
    const int extent = m_minExtent;
    switch (kind) {
    case 0:
        // An extent of 300 gives -20; one of 150 gives -10, which is held at -15.
        font.lfHeight = AtLeastFifteenPixels(extent / -15);
        font.lfWeight = 700;
        break;
    case 1:
    case 2:
        font.lfHeight = AtLeastFifteenPixels(extent / -20);
        font.lfWeight = 700;
        break;
    case 3:
    case 4:
        font.lfHeight = AtLeastFifteenPixels(extent / -25);
        // Of two negative heights the larger is the smaller font, so this fits the text under the
        // ticks: a margin of 24 and ticks of 4 limit it to -19. A narrow margin can take it below
        // 15 pixels.
        if (kind == 4)
            font.lfHeight = std::max<LONG>(font.lfHeight, -(m_margins.bottom - m_tickLen[kBottom] - 1));
        font.lfWeight = 500;
        break;
    case 5:
        font.lfHeight = -15;
        font.lfWeight = 500;
        break;
    case 10:
        font.lfHeight = -12;
        break;
    case 11:
    case 12:
        font.lfHeight = AtLeastFifteenPixels(extent / -10);
        font.lfHeight = std::max<LONG>(font.lfHeight, -(m_margins.top - m_tickLen[kTop] - 2));
        font.lfWeight = kind == 12 ? 700 : 0;
        break;
    // An unknown kind leaves the shared description alone and answers the height of the last call,
    // whichever figure made it.
    default:
        break;
    }
    return font.lfHeight;
}
