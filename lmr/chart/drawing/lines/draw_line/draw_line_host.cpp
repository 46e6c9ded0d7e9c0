// The figure's side of its drawing lines: the list, the conversions between pixels and anchors,
// and the texts the lines show.
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/stock/bar_records.h"

#include <algorithm>
#include <cmath>

DrawLineSwitches& GetDrawLineSwitches() {
    static DrawLineSwitches switches;
    return switches;
}

namespace {

// What GetBarDateAt answers for a slot inside the series; past its end it answers one more.
constexpr int kBarDateInSeries = 2;

} // namespace

DrawLineHost::DrawLineHost(CDrawTechKLine* figure) : m_figure(figure) {}

DrawLineHost::~DrawLineHost() {
    DeleteAllLines();
}

// The list owns its lines. selLine points at one of them and is cleared as well, or it would be
// left pointing at a deleted line.
void DrawLineHost::DeleteAllLines() {
    for (CDrawLine* line : lines)
        delete line;
    lines.clear();
    selLine = nullptr;
}

// The host takes ownership, so the line must come from new, be in no other list and not be null.
void DrawLineHost::AppendLine(CDrawLine* line) {
    line->inList = 1;
    lines.push_back(line);
}

BOOL DrawLineHost::IsTrendFigure() const {
    return (m_figure->figureType & CUOMinuteFigure::kTimeTrend) != 0;
}

CUOView* DrawLineHost::GetView() const {
    return m_figure->GetView();
}

int DrawLineHost::BarIndexAtX(int x) const {
    return m_figure->IndexAtPoint(POINT{x, 0}, FALSE);
}

bool DrawLineHost::UsesLogScale() const {
    // valueMin must be positive to have a logarithm and the range must not be empty, or the
    // conversions take the scale as linear.
    const CGraphics* graphics = m_figure->GetGraphics();
    return !IsTrendFigure() && graphics != nullptr && graphics->IsScaleType(4) && m_figure->valueMin > 0 &&
           m_figure->valueMax > m_figure->valueMin;
}

int DrawLineHost::BarIndexOfTime(double time) const {
    const CDrawTechKLine& f = *m_figure;
    if (f.bars == nullptr || f.dataCount <= 0)
        return -1;
    // A time between two bars belongs to the bar after it (the bar that holds it).
    const StockDay* begin = f.bars;
    const StockDay* end = begin + f.dataCount;
    // The binary search needs the bars in ascending date order. With bars at 100, 200 and 300,
    // time 150 gives index 1 and 301 gives -1; a time before the first bar gives 0, so a caller
    // that minds has to test for it.
    const StockDay* found =
        std::lower_bound(begin, end, time, [](const StockDay& bar, double t) { return bar.date < t; });
    return found == end ? -1 : static_cast<int>(found - begin);
}

CDoublePoint DrawLineHost::PixelToData(int x, int y) const {
    // Time and price are found apart: a point beyond the bars keeps kNoPixel as its x and can
    // still get a price.
    CDoublePoint out{CDrawLine::kNoPixel, 0};
    const CDrawTechKLine& f = *m_figure;
    const int index = BarIndexAtX(x);
    if (IsTrendFigure()) {
        if (f.bars != nullptr && index >= 0 && index < f.dataCount)
            out.x = f.bars[index].date;
    } else if (DWORD date = 0; index >= 0 && m_figure->GetBarDateAt(index, &date) >= kBarDateInSeries) {
        // Past the last bar the slot's own date: a line may reach into the blank slots on the right.
        out.x = date;
    }
    const CRect chart = GetChartRect();
    const double range = f.valueMax - f.valueMin;
    // Written as a negation so that a NaN range is refused too; the price then stays 0.
    if (chart.Height() < 1 || !(range > 0))
        return out;
    // Measured up from the bottom edge. A quarter of the way up a scale from 10 to 1000 is 257.5
    // when linear and 10 to the power 1.5, about 31.6, when logarithmic.
    const double share = static_cast<double>(chart.bottom - y) / chart.Height();
    if (UsesLogScale()) {
        const double low = std::log10(f.valueMin);
        out.y = std::pow(10.0, low + (std::log10(f.valueMax) - low) * share);
    } else {
        out.y = f.valueMin + share * range;
    }
    return out;
}

POINT DrawLineHost::DataToPixel(const CDoublePoint& point) const {
    POINT out{CDrawLine::kNoPixel, CDrawLine::kNoPixel};
    const CDrawTechKLine& f = *m_figure;
    const double range = f.valueMax - f.valueMin;
    if (!(range > 0) || !std::isfinite(point.y) || !std::isfinite(point.x))
        return out;
    // A price without a logarithm has no place on the scale.
    if (UsesLogScale() && !(point.y > 0))
        return out;
    if (!IsTrendFigure()) {
        // A K-line figure places anchors itself, dates after its last bar on the blank slots beyond it.
        POINT at = m_figure->DataToPoint2(point);
        // Without bars or slots there is no time axis, so the column is marked as missing while
        // the row stays.
        if (f.bars == nullptr || f.dataCount <= 0 || f.slotX.empty())
            at.x = CDrawLine::kNoPixel;
        return at;
    }
    // The row is set before the time is looked up, so a time without a bar still leaves a usable
    // price row.
    out.y = m_figure->ValueToPoint(point);
    if (f.bars == nullptr || f.dataCount <= 0 || f.slotX.empty())
        return out;
    const int index = BarIndexOfTime(point.x);
    // BarIndexOfTime answers 0 for a time before the first bar, which would otherwise land on that
    // bar.
    if (index < 0 || point.x < f.bars[0].date)
        return out;
    // A negative answer sends the bar to a reckoning from the first slot in bar widths: with slot
    // 0 at x 50, width 4, firstVisible 100 and no blank bars, index 90 lands at 10.
    const double visible = f.GetBarX(index);
    const double x = visible >= 0 ? visible
                                  : f.slotX[0].x + static_cast<double>(index - f.firstVisible - f.rightBlankBars) *
                                                       f.barWidth;
    out.x = SaturateToInt(x);
    return out;
}

BOOL DrawLineHost::ScreenToDataRect(const RECT& rect, DrawLineAnchors* out, int* scaleTop, int* scaleBottom) const {
    const CDoublePoint first = PixelToData(rect.left, rect.top);
    const CDoublePoint second = PixelToData(rect.right, rect.bottom);
    // The outputs are written only when both anchors have a time, so on FALSE the caller's values
    // are unchanged.
    if (first.x == CDrawLine::kNoPixel || second.x == CDrawLine::kNoPixel)
        return FALSE;
    *out = DrawLineAnchors{first, second};
    *scaleTop = SaturateToInt(m_figure->valueMax);
    *scaleBottom = SaturateToInt(m_figure->valueMin);
    return TRUE;
}

RECT DrawLineHost::DataToScreenRect(const DrawLineAnchors& anchors) const {
    const POINT a = DataToPixel(anchors.first), b = DataToPixel(anchors.second);
    return RECT{a.x, a.y, b.x, b.y};
}

void DrawLineHost::ClampRectToTimeAxis(RECT* rect) const {
    if (!IsTrendFigure() || m_figure->dataCount <= 0 || m_figure->slotX.empty())
        return;
    const int first = static_cast<int>(m_figure->GetSlotX(0));
    const int last = static_cast<int>(m_figure->GetSlotX(m_figure->dataCount - 1));
    // The rectangle runs from anchor to anchor, so its left may be greater than its right.
    const int left = std::min(rect->left, rect->right), right = std::max(rect->left, rect->right);
    int shift = 0;
    // One shift for both sides keeps the width: on an axis from 50 to 450 a rectangle from 30 to
    // 130 moves by 20. A rectangle that sticks out at both ends is lined up with the start.
    if (left < first)
        shift = first - left;
    else if (right > last)
        shift = last - right;
    OffsetRect(rect, shift, 0);
}

void DrawLineHost::ClampToBars(POINT* point) const {
    const CDrawTechKLine& f = *m_figure;
    if (f.bars == nullptr || f.dataCount <= 0)
        return;
    const int first = DataToPixel(CDoublePoint{static_cast<double>(f.bars[0].date), 0}).x;
    const int last = DataToPixel(CDoublePoint{static_cast<double>(f.bars[f.dataCount - 1].date), 0}).x;
    // std::clamp needs an upper bound that is not below the lower one, which the max ensures.
    if (first != CDrawLine::kNoPixel && last != CDrawLine::kNoPixel)
        point->x = std::clamp<LONG>(point->x, first, std::max(first, last));
}

CRect DrawLineHost::GetChartRect() const {
    const CGraphics* graphics = m_figure->GetGraphics();
    return graphics != nullptr ? graphics->GetChartRect() : m_figure->chartRect;
}

CRect DrawLineHost::GetDataRect() const {
    return GetChartRect();
}

float DrawLineHost::GetBarWidth() const {
    return m_figure->GetBarWidth();
}

BOOL DrawLineHost::HasBars() const {
    return !IsTrendFigure() && m_figure->bars != nullptr && m_figure->dataCount > 0;
}

// Without bars CopyBar is not called and out is left as it was.
BOOL DrawLineHost::GetBarAtPoint(POINT point, StockDay* out) const {
    return HasBars() && m_figure->CopyBar(BarIndexAtX(point.x), out);
}

int DrawLineHost::GetPeriod() const {
    if (m_figure->pane == nullptr)
        return -1;
    SHORT periodAndCount[2] = {0, -1};
    m_figure->pane->GetPeriodAndCount(periodAndCount);
    return periodAndCount[1];
}

// The first source with an instrument wins: the argument, the view, then the figure's parent. The
// result can be null.
StockUserInfo* DrawLineHost::GetStock(StockUserInfo* given) const {
    if (given != nullptr)
        return given;
    if (CUOView* view = GetView(); view != nullptr)
        if (StockUserInfo* stock = view->GetStock(); stock != nullptr)
            return stock;
    CUOBase* parent = m_figure->GetParent();
    return parent != nullptr ? parent->GetStock() : nullptr;
}

int DrawLineHost::GetPriceUnit() const {
    return m_figure->priceUnit;
}

int DrawLineHost::GetPriceDecimals() const {
    return m_figure->priceDecimals;
}

CString DrawLineHost::FormatAnchorTime(double time) const {
    if (!IsTrendFigure())
        return m_figure->pane != nullptr ? m_figure->pane->FormatBarTime(static_cast<DWORD>(std::llround(time)))
                                         : CString();
    const long long t = std::llround(time);
    CString text;
    // The key holds its fields as pairs of decimal digits: 2403151430 gives 03/15-14:30, and the
    // digits above the month are dropped.
    text.Format("%02d/%02d-%02d:%02d", static_cast<int>(t % 100000000 / 1000000),
                static_cast<int>(t % 1000000 / 10000), static_cast<int>(t % 10000 / 100), static_cast<int>(t % 100));
    return text;
}

void DrawLineHost::DrawAnchorLabel(CDC* dc, POINT at, const CString& text, int kind) const {
    // A parent of another class, or none, draws no label.
    if (auto* pane = dynamic_cast<CCutBase*>(m_figure->GetParent()); pane != nullptr)
        pane->DrawCursorLabel(dc, at, text, kind);
}

CString DrawLineHost::FormatPrice(double value) const {
    const int unit = GetPriceUnit();
    CString format, text;
    // Builds the format first: two decimals make "%.2f". With a unit of 1000 the value 12340 then
    // reads 12.34; a unit of 0 leaves the value undivided.
    format.Format("%%.%df", GetPriceDecimals());
    text.Format(format, unit != 0 ? value / unit : value);
    return text;
}

CString DrawLineHost::MeasureText(const DrawLineAnchors& anchors) const {
    // The figure words the change between the anchors, and on a K-line the price range between them.
    const CDoublePoint points[2] = {anchors.first, anchors.second};
    CString text;
    m_figure->GetChangeText(points, &text);
    return text;
}

int DrawLineHost::CountLinesNamed(const char* name) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [name](const CDrawLine* l) { return l->IsNamed(name); }));
}
