// The integer-series renderers of the linear coordinate system (lines, value bars, signed bars
// around the middle) and the hit tests of candles and output lines.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/uo_minute_figure.h"

#include "common/formula/formula_value.h"
#include "common/formula/output_line.h"
#include "common/stock/bar_records.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kIntGap = 0x7FFFFFFF;
constexpr int kIntNoValue = static_cast<int>(0x80000000u);
constexpr const char* kAverageLine = "均线";
constexpr DWORD kExtendLevel = 0x20000000;
constexpr DWORD kKeepSelection = 0x4000;
constexpr DWORD kFormulaLineOff = 0x10000;
constexpr DWORD kVolumeStickStyle = 0x4;
constexpr DWORD kBoxStyle = 0x200;
// An indicator that colours or marks bars is found on its bars' span from high to low.
constexpr DWORD kBarSpanStyle = 0x40000;
// Dotted lines leave gaps between their marks: the pointer never rests on them.
constexpr DWORD kDotStyles = 0x10 | 0x20 | 0x40;
constexpr int kHit = 1;
constexpr int kStop = 2;

bool IsDrawable(int v) {
    return v != kIntGap && v != kIntNoValue;
}

// A slot without a position carries one of the same two marks as a float. 0x7FFFFFFF has no exact
// float and becomes 2147483648, so the mark goes through the same conversion before it is
// compared.
bool HasPosition(float x) {
    return x != static_cast<float>(kIntGap) && x != static_cast<float>(kIntNoValue);
}

} // namespace

// Joins the values in runs. A gap mark ends the run, while a zero, a no-value mark or a slot
// without a position is only passed over: 10, 0, 30 gives one segment from the first sample to the
// third.
void CUOLinear::DrawLine(DWORD style, const SlotPos* points, const int* values, int count, double max,
                         double min, const ColorProperty& linePen, const ChartLegendEntry& legend) {
    CDC* dc = GetDC();
    if (dc == nullptr || points == nullptr || values == nullptr || count <= 0)
        return;
    const CRect plot = GetChartRect();
    platform::ScopedSelect selectPen(*dc, static_cast<HPEN>(*PenFor(linePen.penStyle, linePen.width, linePen.colour)));
    const bool average = linePen.name == kAverageLine;
    // Distance above the plot's bottom edge, cut to whole pixels: height 100, range 0 to 1000 and
    // value 259 give 25.9, so 25. It divides by max - min, so it may only be called once equal
    // bounds are ruled out.
    const auto offset = [&](int v) {
        return static_cast<double>(static_cast<long long>(static_cast<long double>(plot.Height()) * (v - min) /
                                                          (max - min)));
    };
    bool havePrevious = false;
    POINT previous{};
    for (int i = 0; i < count; ++i) {
        const int v = values[i];
        if (v == kIntGap) {
            havePrevious = false;
            continue;
        }
        // Leaves the loop and not the method, so the legend entry is still drawn when the range is
        // flat.
        if (max == min)
            break;
        if (!IsDrawable(v) || v == 0 || !HasPosition(points[i].x))
            continue;
        const double y = offset(v);
        // A value on the bottom row ends the run, unless the pen bears the name in kAverageLine.
        // With height 100 and range 0 to 1000 the values 1 to 9 all come out as 0 here.
        if (!average && y == 0) {
            havePrevious = false;
            continue;
        }
        const POINT at = DataToPointF(points[i].x - plot.left, y);
        // The sample right after a gap only starts the next run.
        if (havePrevious && (i == 0 || values[i - 1] != kIntGap)) {
            dc->MoveTo(previous.x, previous.y);
            dc->LineTo(at.x, at.y);
        }
        previous = at;
        havePrevious = true;
    }
    // The level runs on from the last plotted point, so zeros at the end of the series do not
    // matter; after a gap at the end there is no point to run on from.
    if ((style & kExtendLevel) && havePrevious) {
        dc->MoveTo(previous.x, previous.y);
        dc->LineTo(plot.right, previous.y);
    }
    DrawLegendEntry(legend);
}

// The colour follows prices and not values: a price below the one before takes the down pen, an
// equal or higher one the up pen. The first sample, and the whole series when prices is null, use
// the up pen.
void CUOLinear::DrawValueBars(DWORD, const SlotPos* points, const int* prices, const int* values, int count,
                              double max, double min, COLORREF up, COLORREF down) {
    CDC* dc = GetDC();
    if (dc == nullptr || min >= max || points == nullptr || values == nullptr || count <= 0)
        return;
    const CRect plot = GetChartRect();
    CPen* upPen = PenFor(PS_SOLID, 1, up);
    CPen* downPen = PenFor(PS_SOLID, 1, down);
    platform::ScopedSelect selectPen(*dc, static_cast<HPEN>(*upPen));
    bool falling = false;
    for (int i = 0; i < count; ++i) {
        if (!HasPosition(points[i].x))
            continue;
        // The comparison takes the neighbour in the array, not the last bar drawn, so a sample
        // skipped for want of a position does not upset the colour of the next.
        if (prices != nullptr && i > 0 && (prices[i] < prices[i - 1]) != falling) {
            falling = !falling;
            dc->SelectObject(falling ? downPen : upPen);
        }
        if (values[i] == min)
            continue;
        // Height 100, range 0 to 200 and value 51 give 25.5 + 0.5 = 26, less 1 = 25 as the top.
        const int h = static_cast<int>(plot.Height() * (values[i] - min) / (max - min) + 0.5) - 1;
        const POINT base = DataToPointF(points[i].x - plot.left, 1);
        const POINT top = DataToPointF(points[i].x - plot.left, h);
        dc->MoveTo(base.x, base.y);
        dc->LineTo(top.x, top.y);
    }
}

// With a positive divisor, a value equal to it makes a bar as long as the whole plot is high, so
// from a centred middle half the divisor already reaches the edge. The bars are placed in device
// pixels directly, without the limits DataToPointF sets.
void CUOLinear::DrawSignedBars(DWORD, const SlotPos* points, const int* values, int count, int divisor, int* middle,
                               COLORREF up, COLORREF down) {
    CDC* dc = GetDC();
    if (dc == nullptr || points == nullptr || values == nullptr || count <= 0)
        return;
    const CRect plot = GetChartRect();
    // The middle sits on a grid row: 4 rows over 100 pixels give 2 * 100 / 4 = 50, but 5 rows give
    // 2 * 100 / 5 = 40.
    const int rows = GetYDivisions();
    const int mid = rows > 0 ? plot.top + static_cast<int>(static_cast<long long>(rows / 2) * plot.Height() / rows)
                             : plot.top;
    // Set before any bar is looked at, so the caller gets it even when divisor is 0; the early
    // return above leaves it untouched.
    if (middle != nullptr)
        *middle = mid;
    CPen* upPen = PenFor(PS_SOLID, 1, up);
    CPen* downPen = PenFor(PS_SOLID, 1, down);
    platform::ScopedSelect selectPen(*dc, static_cast<HPEN>(*upPen));
    for (int i = 0; i < count; ++i) {
        const int v = values[i];
        if (v == kIntGap)
            continue;
        if (divisor == 0)
            break;
        if (!HasPosition(points[i].x) || v == 0)
            continue;
        const int x = static_cast<int>(points[i].x);
        // With height and divisor 100, the value 50 gives 50 and -50 gives -49, as the cast cuts
        // toward zero. LineTo leaves out its end pixel, hence the extra pixel below, which also
        // lets a tiny value show as one pixel.
        const int end = mid - static_cast<int>(plot.Height() * static_cast<double>(v) / divisor + 0.5);
        dc->SelectObject(v >= 1 ? upPen : downPen);
        dc->MoveTo(x, mid);
        dc->LineTo(x, v >= 1 ? end - 1 : end + 1);
    }
}

// Returns the sign of the change. Without a previous close the current one is its own reference,
// which gives 0. Widening before the subtraction keeps the difference and the factor 100 from
// overflowing.
int CUOLinear::CompareClose(const StockDay* previous, const StockDay* current) {
    if (current == nullptr || current->close == 0)
        return 0;
    const LONG reference = previous != nullptr && previous->close != 0 ? previous->close : current->close;
    const long long change = (static_cast<long long>(current->close) - reference) * 100;
    return change > 0 ? 1 : (change < 0 ? -1 : 0);
}

// points starts at the first visible bar and bars at the start of the series, so points[0] belongs
// to bars[first]. The result is an index into bars.
int CUOLinear::HitTestCandles(DWORD style, POINT point, const SlotPos* points, const StockDay* bars, int first,
                              int end, int barWidth) {
    if (points == nullptr || bars == nullptr || first < 0)
        return -1;
    const CRect plot = GetChartRect();
    int lastLeft = kIntNoValue;
    for (int i = first; i < end; ++i) {
        const float sx = points[i - first].x;
        if (!HasPosition(sx))
            continue;
        const int left = static_cast<int>(sx - plot.left - barWidth / 2.0);
        // Crowded bars can share a left pixel; only the first of such neighbours is tested.
        if (left == lastLeft)
            continue;
        lastLeft = left;
        CRect box(left, ValueToPixel(bars[i].high), left + barWidth, ValueToPixel(bars[i].low));
        const int hit = HitTest(0x4, &point, &box, i);
        if (hit == kStop)
            return -1;
        if (hit == kHit) {
            if (!(style & kKeepSelection))
                m_selectedId = kCandleSelection;
            return i;
        }
    }
    return -1;
}

// The first sample whose shape is hit wins, and a hit on a joining segment counts for the later of
// its two samples. A hit also makes lineId the selected one, unless kKeepSelection is set.
int CUOLinear::HitTestFormulaLine(DWORD style, POINT point, const SlotPos* points, const FormulaValue* values,
                                  int count, const StockDay* bars, float barWidth, SHORT lineId) {
    if ((style & kFormulaLineOff) || points == nullptr || values == nullptr || count <= 0)
        return -1;
    const CRect plot = GetChartRect();
    bool havePrevious = false;
    double previousX = 0;
    double previousY = 0;
    int lastLeft = kIntNoValue;
    for (int i = 0; i < count; ++i) {
        const double v = values[i].value;
        if (v == kIntGap) {
            havePrevious = false;
            continue;
        }
        if (!HasPosition(points[i].x))
            continue;
        const double x = points[i].x - plot.left;
        const double y = ValueToPixel(v);
        const int left = static_cast<int>(x - barWidth / 2);
        if (left == lastLeft)
            continue;
        lastLeft = left;
        int hit = 0;
        if (style & kBarSpanStyle) {
            if (bars == nullptr || bars[i].high == 0 || bars[i].low == 0)
                continue;
            CRect span(left, ValueToPixel(bars[i].high), static_cast<int>(left + barWidth),
                       ValueToPixel(bars[i].low));
            hit = HitTest(0x4, &point, &span, i);
        } else if (style & (kVolumeStickStyle | kBoxStyle)) {
            // The box reaches from the value to the zero level, but no lower than offset 0, the
            // bottom of the plot.
            CRect box(left, static_cast<int>(y), static_cast<int>(left + barWidth), std::max(ValueToPixel(0), 0));
            hit = HitTest(0x4, &point, &box, i);
        } else if (style & 0xB) {
            CRect stick(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), ValueToPixel(0));
            hit = HitTest(0, &point, &stick, i);
        }
        // Styles 0x1, 0x2 and 0x4 and bar spans have no joining segments to test. Style 0x8 is not
        // in the mask, so it tests its stick first and then the segment from the sample before.
        if (hit == 0 && havePrevious && !(style & (0x7 | kBarSpanStyle))) {
            CRect segment(static_cast<int>(previousX), static_cast<int>(previousY), static_cast<int>(x),
                          static_cast<int>(y));
            hit = HitTest(style & kDotStyles, &point, &segment, i);
        }
        if (hit == kStop)
            return -1;
        if (hit == kHit) {
            if (!(style & kKeepSelection))
                m_selectedId = lineId;
            return i;
        }
        previousX = x;
        previousY = y;
        havePrevious = true;
    }
    return -1;
}
