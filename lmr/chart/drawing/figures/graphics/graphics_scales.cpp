// The value scales of a coordinate system: the bottom time or value scale, the left and right value
// scales of K-line and indicator figures, and the two scales of intraday figures (prices coloured
// against the previous close on the left, percent on the right). Ticks, labels, the power-of-ten
// mark of labels too wide for their axis area, and the whole-number form of volume scales.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/graphics/graphics_owner.h"
#include "lmr/chart/drawing/figures/value_scale.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"

#include "common/formula/output_line.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Labelled columns of the bottom scale and the grid lie at least this far apart.
constexpr int kMinColumnWidth = 35;
// Either bit makes a pane not ordinary: its time texts are asked for with the special kind, and
// neither the column thinning nor the half-hour filter applies to it.
constexpr DWORD kPaneKinds = GraphicsOwner::kMultiDayPane | GraphicsOwner::kSpecialPane;
constexpr int kTimeTextKindSpecial = 2;
constexpr int kTimeTextKindOrdinary = 3;
constexpr int kTimeTextKindLast = 4;

const double kGoldenLevels[] = {0.191, 0.382, 0.5, 0.618, 0.809};
const double kQuarterLevels[] = {0.25, 0.5, 0.75};

// The comparison has no tolerance: 10.001 against 10 already takes the rise colour, although both
// print as 10.00 with two decimals.
COLORREF ScaleSignColour(double v, double reference) {
    return ChartColor(v > reference ? "上涨" : (v < reference ? "下跌" : "平盘"));
}

// The result is a magnitude without a sign: 9 and 11 against a base of 10 both give 10, and the
// callers tell them apart by the colour from ScaleSignColour. A base of 0 yields 0 instead of a
// division by zero.
double ScalePercentOf(double v, double base) {
    return base == 0 ? 0 : std::fabs((v - base) / base) * 100;
}

} // namespace

BOOL CGraphics::IsInFirstGroup() const {
    return m_ownerFigure != nullptr && m_ownerFigure->IsInFirstGroup();
}

// FALSE without an owner as well, which also turns off the power-of-ten scaling in
// ExponentDivisor.
BOOL CGraphics::IsKLineOwner() const {
    return m_ownerFigure != nullptr && !m_ownerFigure->IsTimeTrendFigure();
}

BOOL CGraphics::HasOwnerPane() const {
    return m_ownerFigure != nullptr && m_ownerFigure->HasPane();
}

BOOL CGraphics::IsOrdinaryPane() const {
    return HasOwnerPane() && (m_ownerFigure->GetPaneStyle() & kPaneKinds) == 0;
}

// Chooses between labels relative to m_baseValue and plain values in FormatScaleLabel and
// DrawLevelLabels. DrawRightScalePercent does not ask it but looks at kPlainValues alone, whatever
// the group.
BOOL CGraphics::IsPercentMode() const {
    return IsInFirstGroup() && !HasStyle(kPlainValues);
}

// Without a pane, out keeps what it held, so callers pass an empty string; DrawBottomLabel then
// measures a width of 0 and drops the label.
void CGraphics::GetScaleTimeText(int value, CString& out, int last) {
    if (!HasOwnerPane())
        return;
    int kind = (m_ownerFigure->GetPaneStyle() & kPaneKinds) ? kTimeTextKindSpecial : kTimeTextKindOrdinary;
    if (last && kind == kTimeTextKindOrdinary)
        kind = kTimeTextKindLast;
    m_ownerFigure->GetPaneTimeText(value, kind, out);
}

// Returns how many grid columns share one label, a power of two. The column count is halved until
// a column is wide enough: 300 px over 10 columns gives 30 px, which is too narrow, so the step
// becomes 2 with 5 columns of 60 px.
int CGraphics::ColumnStep() const {
    int n = m_xGrids < 1 ? 1 : m_xGrids;
    int step = 1;
    if (!IsOrdinaryPane())
        return step;
    // Integer halving takes n from 1 to 0 on a very narrow plot, so the test for 0 has to stand
    // before the division.
    while (n != 0 && m_plotWidth / n < kMinColumnWidth) {
        step *= 2;
        n /= 2;
    }
    return step;
}

BOOL CGraphics::IsHalfHourText(const CString& text) {
    if (text.GetLength() < 2)
        return FALSE;
    // Only the last two characters count, "10:15" giving 15. Text without digits there converts to
    // 0 and so passes as a half hour.
    const int minutes = std::atoi(text.Right(2));
    return minutes % 30 == 0;
}

// Each tick is computed from the plot top rather than from the tick before, so truncation does not
// add up: 3 ticks over 200 px fall at 66, 133 and 200.
int CGraphics::TickY(int i) const {
    return m_yTicks == 0 ? m_plotTop
                         : m_plotTop + static_cast<int>(static_cast<double>(m_plotHeight) * i / m_yTicks);
}

// Keeps the result at least one pixel inside the plot, so a label or tick for a value at or beyond
// the range does not land on the border lines. The clamping is done in long long, before the
// narrowing to int.
int CGraphics::ValueY(double v) const {
    const long long y = static_cast<long long>(m_plotBottom) - ValueToPixel(v);
    if (y >= m_plotBottom)
        return m_plotBottom - 1;
    if (y <= m_plotTop)
        return m_plotTop + 1;
    return static_cast<int>(y);
}

// The factor between the values of two neighbouring grid rows: a range of 1 to 1000 over 3 rows
// gives 10. Both branches compute the same root of max / min, once by log10 and once by the
// natural logarithm. 1 is returned when there are no rows or an end of the range has no logarithm.
double CGraphics::LogRatio() const {
    if (m_yGrids == 0 || m_rangeMax <= 0 || m_rangeMin <= 0)
        return 1;
    const double span = m_scaleType == 4 ? std::log10(m_rangeMax) - std::log10(m_rangeMin)
                                         : std::log(m_rangeMax) - std::log(m_rangeMin);
    return m_scaleType == 4 ? std::pow(10.0, span / m_yGrids) : std::exp(span / m_yGrids);
}

// Has two result forms. Unpacked, it is the room the top label needs including the left tick;
// packed, it is the character count in the upper 16 bits and the pixel width in the lower 16. A
// result of -1 means nothing could be measured, so test the sign before unpacking.
int CGraphics::MeasureTopLabel(CDC* dc, int packed) {
    if (dc == nullptr || m_rangeMax == 0 || m_ownerFigure == nullptr)
        return -1;
    ScopedFont font(*dc, GetFont(6));
    CString label;
    FormatValue(m_valueDecimals, label, m_valueUnit != 0 ? m_rangeMax / m_valueUnit : m_rangeMax);
    SIZE size = TextExtentOf(*dc, label);
    if (!packed)
        return m_tickLen[kLeft] + size.cx;
    // An empty label gets a nominal width, but its count of 0 makes ExponentDivisor return 1
    // anyway.
    const int width = label.IsEmpty() ? 8 : static_cast<int>(size.cx);
    return (label.GetLength() << 16) | (width & 0xFFFF);
}

// Finds the power of ten by which labels are divided so that the top one fits into room pixels; 1
// means no scaling. DrawVerticalTicks writes the matching mark whenever the divisor is above 1 and
// the bottom label is off.
double CGraphics::ExponentDivisor(int room) {
    if (!IsKLineOwner())
        return 1;
    const int measured = MeasureTopLabel(m_dc, 1);
    const int count = measured > 0 ? measured >> 16 : 0;
    if (count <= 0)
        return 1;
    const int width = measured & 0xFFFF;
    const int over = width - room;
    const int perChar = width / count;
    if (over <= 0 || perChar <= 0)
        return 1;
    // Rounds up to whole characters, one power of ten for each character to be saved. With 9
    // characters of 6 px and room for 40, 14 px are over, (14 + 5) / 6 = 3, and the divisor is
    // 1000.
    const int exponent = (over + perChar - 1) / perChar;
    return std::pow(10.0, exponent);
}

void CGraphics::DrawExponentMark(int x, int y, int alignH, double divisor) {
    ScopedFont font(*m_dc, GetFont(10));
    ScopedTextColor colour(*m_dc, InverseColor(ChartColor("背景")));
    const int previousH = m_alignH;
    SetTextAlign(alignH, m_alignV);
    // The comparison keeps the cast defined, since a double beyond the int range must not be
    // converted; such a divisor is passed on as 0.
    DrawTextEx(x, y, FormatExponent(divisor < INT_MAX ? static_cast<int>(divisor) : 0), kBoxedText);
    SetTextAlign(previousH, m_alignV);
}

// Shared loop of the vertical scales. The label callback receives the tick index, fills in the
// text, may move y, and returns true when it has set a colour. It runs only for major ticks that
// are to be labelled, and the guard on m_yTicks and m_yTicksPerGrid lets callbacks divide by both.
template <class Label>
void CGraphics::DrawVerticalTicks(const VerticalTicks& look, double divisor, const Label& label) {
    if (m_yTicks <= 0 || m_yTicksPerGrid <= 0)
        return;
    const int perGrid = m_yTicksPerGrid;
    for (int i = 0; i <= m_yTicks; ++i) {
        int y = TickY(i);
        const bool inside = i > 0 && i < m_yTicks;
        if (i % perGrid != 0) {
            // The first and last positions get no tick line here, minor or major; only labels may
            // stand there.
            if (inside) {
                m_dc->MoveTo(look.minorFrom, y);
                m_dc->LineTo(look.edge, y);
            }
            continue;
        }
        if (i == 0 && !HasStyle(kLabelTopTick))
            continue;
        // Comparing grid rows instead of i with m_yTicks also finds the last major tick when the
        // tick count is not a multiple of perGrid. The power-of-ten mark takes the place of the
        // withheld bottom label.
        if (i / perGrid == m_yTicks / perGrid && !HasStyle(kLabelBottomTick)) {
            if (divisor > 1)
                DrawExponentMark(look.markX, y + look.markDy, look.markAlign, divisor);
            continue;
        }
        CString text;
        COLORREF colour = 0;
        const bool coloured = label(i, y, text, colour);
        {
            // The inner block ends the label's colour with the label, so an uncoloured label after
            // it gets the surrounding text colour again.
            std::optional<ScopedTextColor> textColour;
            if (coloured)
                textColour.emplace(*m_dc, colour);
            DrawTextEx(look.majorFrom, y, text, kPlainText);
        }
        // Uses y as the callback left it, so on a logarithmic scale the tick moves together with
        // its label.
        if (inside) {
            m_dc->MoveTo(look.majorFrom, y);
            m_dc->LineTo(look.edge, y);
        }
    }
}

// Returns true only in percent mode, where colour is set; for plain values colour stays untouched
// and must not be used.
bool CGraphics::FormatScaleLabel(double v, CString& text, COLORREF& colour) const {
    if (IsPercentMode()) {
        text.Format("%.2f%%", ScalePercentOf(v, m_baseValue));
        colour = ScaleSignColour(v, m_baseValue);
        return true;
    }
    FormatValue(m_valueDecimals, text, m_valueUnit != 0 ? v / m_valueUnit : v);
    return false;
}

// Top and bottom are the range ends already divided by divisor. On a linear scale y keeps its even
// spacing; on a logarithmic one it is replaced by the position of the labelled value.
bool CGraphics::ValueScaleLabel(int i, double top, double bottom, double divisor, int& y, CString& text,
                                COLORREF& colour) const {
    if (top == 0)
        return false;
    if (IsLogScale()) {
        // Values without a logarithm sit at the plot bottom without a label.
        if (m_rangeMin <= 0 || m_rangeMax <= 0) {
            y = ValueY(m_rangeMin);
            return false;
        }
        // The exponent falls as i grows, so these labels run upwards: for 1 to 1000 over 3 rows, i
        // = 0 gives 1000 / 10^2 = 10 and the next major tick gives 100.
        const double v = top / std::pow(LogRatio(), m_yGrids - i / m_yTicksPerGrid - 1);
        // ValueY works on the real range, so the divisor is multiplied back in for the position
        // while the text keeps the reduced value.
        y = ValueY(v * divisor);
        return FormatScaleLabel(v, text, colour);
    }
    return FormatScaleLabel(top - (top - bottom) * i / m_yTicks, text, colour);
}

// Relies on the caller for the font and for right-middle alignment. The values are not reduced by
// a power of ten here.
void CGraphics::DrawLevelLabels(const double* levels, int count) {
    for (int n = 0; n < count; ++n) {
        const double f = levels[n];
        const int y = m_plotTop + static_cast<int>(m_plotHeight * f);
        const double v = m_rangeMax - (m_rangeMax - m_rangeMin) * f;
        CString text;
        std::optional<ScopedTextColor> textColour;
        if (IsPercentMode()) {
            // In percent mode these labels show the signed distance from the base, not a
            // percentage: 9.5 against 10 is written as -0.50.
            const double difference = v - m_baseValue;
            text.Format("%s%.2f", difference < 0 ? "-" : "", std::fabs(difference));
            textColour.emplace(*m_dc, ScaleSignColour(v, m_baseValue));
        } else {
            FormatValue(m_valueDecimals, text, m_valueUnit != 0 ? v / m_valueUnit : v);
        }
        DrawTextEx(m_plotLeft - m_tickLen[kLeft], y, text, kPlainText);
        m_dc->MoveTo(m_plotLeft - m_tickLen[kLeft], y);
        m_dc->LineTo(m_plotLeft, y);
    }
    // DrawRightScale takes a non-empty m_levels as its cue to draw levels only, so a right scale
    // drawn after this shows its ordinary ticks.
    m_levels.clear();
}

void CGraphics::DrawLeftScale() {
    if (m_dc == nullptr || (m_rangeMin == 0 && m_rangeMax == 0))
        return;
    ScopedFont font(*m_dc, GetFont(5));
    SetTextAlign(kAlignRight, kAlignMiddle);
    if (m_scaleType == 7 || m_scaleType == 8) {
        if (m_scaleType == 7)
            DrawLevelLabels(kGoldenLevels, static_cast<int>(std::size(kGoldenLevels)));
        else
            DrawLevelLabels(kQuarterLevels, static_cast<int>(std::size(kQuarterLevels)));
        return;
    }
    const double divisor = ExponentDivisor(m_axis[kLeft].size);
    const double top = m_rangeMax / divisor;
    const double bottom = m_rangeMin / divisor;
    IntegerScale whole{0, 0};
    if (m_integerScale) {
        // The row count is needed before DrawVerticalTicks checks m_yTicksPerGrid, hence the
        // separate test for zero. The rounded top is also kept in m_intAxisTop.
        whole = CalcIntegerScale(top, m_yTicksPerGrid != 0 ? m_yTicks / m_yTicksPerGrid : 0);
        m_intAxisTop = whole.top;
    }
    const VerticalTicks look{m_plotLeft,
                             m_plotLeft - 1,
                             m_plotLeft - m_tickLen[kLeft],
                             m_plotLeft - m_tickLen[kLeft],
                             -2 * m_tickLen[kBottom],
                             kAlignRight};
    DrawVerticalTicks(look, divisor, [&](int i, int& y, CString& text, COLORREF& colour) {
        if (m_integerScale && top != 0 && !IsLogScale()) {
            // Here i is a multiple of m_yTicksPerGrid, so the division leaves no remainder: with a
            // top of 1240 and a step of 310 the labels are 1240, 930, 620, 310 and 0.
            text.Format("%d", m_intAxisTop - i * whole.step / m_yTicksPerGrid);
            colour = ChartColor("成交量纵坐标文本");
            return true;
        }
        return ValueScaleLabel(i, top, bottom, divisor, y, text, colour);
    });
}

// Formula levels replace the ordinary scale completely: when m_levels has entries, only they are
// drawn and the method returns.
void CGraphics::DrawRightScale() {
    if (m_dc == nullptr || (m_rangeMin == 0 && m_rangeMax == 0))
        return;
    ScopedFont font(*m_dc, GetFont(5));
    ScopedTextColor textColour(*m_dc, m_scaleTextColor.Get()->colour);
    if (!m_levels.empty()) {
        // Reference levels of the figure's formula, labelled at the figure's right edge.
        SetTextAlign(kAlignRight, kAlignMiddle);
        for (const double v : m_levels) {
            // A level at the range minimum would fall on the bottom edge of the plot, so it gets
            // neither line nor label.
            if (v == m_rangeMin)
                continue;
            const int y = PixelOf(static_cast<double>(m_plotBottom) - ValueToPixel(v));
            m_dc->MoveTo(m_plotRight + m_tickLen[kRight], y);
            m_dc->LineTo(m_plotRight, y);
            CString text;
            FormatValue(m_valueDecimals, text, v);
            DrawTextEx(m_outerRect.right, y, text, kPlainText);
            DrawLine(m_plotLeft + 1, y, m_plotRight - 1, y, 3, m_gridHColor.Get());
        }
        return;
    }
    SetTextAlign(kAlignLeft, kAlignMiddle);
    const double divisor = ExponentDivisor(m_margins.right);
    const double top = m_rangeMax / divisor;
    const double bottom = m_rangeMin / divisor;
    const VerticalTicks look{m_plotRight,       m_plotRight + 1,         m_plotRight + m_tickLen[kRight],
                             m_outerRect.right, -m_tickLen[kBottom] - 1, kAlignRight};
    DrawVerticalTicks(look, divisor, [&](int i, int& y, CString& text, COLORREF& colour) {
        return ValueScaleLabel(i, top, bottom, divisor, y, text, colour);
    });
}

// Does not set the text alignment itself, so the caller has to choose right-middle beforehand. A
// divisor of 1 means there is never a power-of-ten mark, and the labels are coloured against
// m_rightBase, not m_baseValue.
void CGraphics::DrawLeftScaleIntraday() {
    if (m_dc == nullptr || (m_rangeMin == 0 && m_rangeMax == 0) || !HasOwnerPane())
        return;
    ScopedFont font(*m_dc, GetFont(6));
    const VerticalTicks look{m_plotLeft, m_plotLeft - 1, m_plotLeft - m_tickLen[kLeft], m_plotLeft,
                             0,          kAlignRight};
    DrawVerticalTicks(look, 1, [&](int i, int&, CString& text, COLORREF& colour) {
        const double v = m_rangeMax - i * (m_rangeMax - m_rangeMin) / m_yTicks;
        FormatValue(m_valueDecimals, text, m_valueUnit != 0 ? v / m_valueUnit : v);
        colour = ScaleSignColour(v, m_rightBase);
        return true;
    });
}

// Draws nothing for scale types other than 0 and 1. The labels are spaced linearly, and with
// m_rightBase at 0 each percentage reads 0.00%.
void CGraphics::DrawRightScalePercent() {
    if (m_dc == nullptr || (m_rangeMin == 0 && m_rangeMax == 0) || !HasOwnerPane())
        return;
    if (m_scaleType != 0 && m_scaleType != 1)
        return;
    ScopedFont font(*m_dc, GetFont(9));
    SetTextAlign(kAlignLeft, kAlignMiddle);
    std::optional<ScopedTextColor> fixedText;
    if (m_rightScaleFlag)
        fixedText.emplace(*m_dc, ChartColor("固定文本"));
    const VerticalTicks look{m_plotRight, m_plotRight + 2, m_plotRight + m_tickLen[kRight], m_plotRight,
                             0,           kAlignLeft};
    DrawVerticalTicks(look, 1, [&](int i, int&, CString& text, COLORREF& colour) {
        const double v = m_rangeMax - i * (m_rangeMax - m_rangeMin) / m_yTicks;
        if (HasStyle(kPlainValues))
            FormatValue(m_valueDecimals, text, m_valueUnit != 0 ? v / m_valueUnit : v);
        else
            text.Format("%.2f%%", ScalePercentOf(v, m_rightBase));
        colour = ScaleSignColour(v, m_rightBase);
        return true;
    });
}

// Walks the ticks from left to right, carrying the position and index of the last label so that
// DrawBottomLabel can keep labels apart. A major tick whose label is refused is not drawn either,
// while minor ticks do not depend on labels.
void CGraphics::DrawBottomScale() {
    if (m_dc == nullptr || m_xTicks <= 0 || m_xTicksPerGrid <= 0)
        return;
    ScopedFont font(*m_dc, GetFont(4));
    ScopedTextColor textColour(*m_dc, ChartColor("日线横坐标文本"));
    const int step = ColumnStep();
    const int labelSpan = m_xTicksPerGrid * step;
    const bool ordinary = IsOrdinaryPane();
    int lastX = kNoLabel;
    int lastIndex = kNoLabel;
    for (int d = 0; d <= m_xTicks; ++d) {
        const bool edge = d == 0 || d == m_xTicks;
        if ((d == 0 && HasStyle(kNoFirstBottomLabel)) || (d == m_xTicks && HasStyle(kNoLastBottomLabel)))
            continue;
        const int x = m_plotLeft + static_cast<int>(static_cast<double>(m_plotWidth) * d / m_xTicks);
        const bool major = d % m_xTicksPerGrid == 0;
        bool drawTick = true;
        if (major) {
            drawTick = DrawBottomLabel(d, x, edge, ordinary, step, labelSpan, lastX, lastIndex);
        }
        if (drawTick && !edge) {
            m_dc->MoveTo(x, m_plotBottom);
            m_dc->LineTo(x, m_plotBottom + (major ? m_tickLen[kBottom] : 2));
        }
    }
}

// Returns whether the label was drawn. The checks run from cheap to final: half-hour and column
// spacing, then text width against the last label, then the room left for the closing label.
bool CGraphics::DrawBottomLabel(int d, int x, bool edge, bool ordinary, int step, int labelSpan, int& lastX,
                                int& lastIndex) {
    CString text;
    if (HasStyle(kTimeTexts)) {
        // The integer division turns the tick index into a column number before the step is
        // applied: tick 10 at 5 ticks per column and a step of 30 asks for 60 plus the offset.
        GetScaleTimeText(static_cast<int>(d / m_xTicksPerGrid * m_xStep + m_xOffset), text, d == m_xTicks);
        if (ordinary && !edge) {
            if (!IsHalfHourText(text))
                return false;
            if (lastIndex != kNoLabel && d - lastIndex < labelSpan)
                return false;
        }
    } else {
        double v = m_xMin + d * (m_xMax - m_xMin) / m_xTicks;
        if (m_xStep != 0)
            v /= m_xStep;
        FormatValue(m_xDecimals, text, v);
    }
    SIZE size = TextExtentOf(*m_dc, text);
    // This also holds for the last tick, so the closing label is dropped if it would touch the one
    // before.
    if (size.cx == 0 || (lastX != kNoLabel && x - lastX < size.cx + 1))
        return false;
    // Set before the check below, so a label refused there still counts for the spacing of later
    // ones; lastX moves only when text is really drawn.
    if (!(lastIndex == d - m_xTicksPerGrid * (step - 1) && step >= 2 && d != m_xTicks))
        lastIndex = d;
    // Leaves a full label span free before the end, for the label of the last tick.
    if (!edge && m_xTicks - lastIndex < labelSpan)
        return false;
    DrawTextEx(x, m_plotBottom + m_tickLen[kBottom], text, kPlainText);
    lastX = x;
    return true;
}
