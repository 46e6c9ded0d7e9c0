// The series renderers of the linear coordinate system: candles through the bar dispatch, the
// output lines of indicators in their drawing styles, and the intraday price line. Renderers work in
// offsets inside the plot (x from its left, y above its bottom) and map them with DataToPointF.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics_owner.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/formula_value.h"
#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gradient.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kGap = 2147483647.0;
constexpr double kNoValue = -2147483648.0;
// Drawing styles of an output line.
constexpr DWORD kStick = 0x1;
constexpr DWORD kColourStick = 0x2;
constexpr DWORD kVolumeStick = 0x4;
constexpr DWORD kLineStick = 0x8;
constexpr DWORD kCrossDot = 0x10;
constexpr DWORD kCircleDot = 0x20;
constexpr DWORD kPointDot = 0x40;
constexpr DWORD kDrawFunctions = 0x100;
constexpr DWORD kBarBox = 0x200;
constexpr DWORD kZeroLevel = 0x1000;
constexpr DWORD kStepBox = 0x8000;
constexpr DWORD kNotDrawn = 0x10000;
constexpr DWORD kExtendRight = 0x20000000;
// A line pen of this style draws colour sticks as boxes as wide as the bar.
constexpr int kBoxPenStyle = -100;
constexpr int kCrossMarker = 1;
constexpr int kCircleMarker = 8;
constexpr int kPointMarker = 128;
constexpr int kSelectionMarker = 2048;
constexpr int kSelectionMarkerSize = 6;
// A selected series shows a mark about every tenth of the plot's width.
constexpr int kSelectionMarksAcross = 10;
// The price line keeps this many fill points; samples beyond stay out of the fill.
constexpr int kPriceFillPoints = 20000;
constexpr BYTE kFillAlpha = 50;

bool IsSampleValue(double v) {
    return v != kGap && v != kNoValue;
}

// A box too narrow or too flat to fill still shows as its closed outline.
void DrawClosedOutline(CDC& dc, const CRect& box) {
    const POINT outline[] = {{box.left, box.top},
                             {box.right, box.top},
                             {box.right, box.bottom},
                             {box.left, box.bottom},
                             {box.left, box.top}};
    dc.Polyline(outline, 5);
}

} // namespace

BOOL CGraphics::IsUpBar(int index) const {
    return m_ownerFigure != nullptr && m_ownerFigure->IsUpBar(index);
}

POINT CUOLinear::DataToPointF(double x, double y) const {
    POINT out{};
    DataToPoint(&out, x, y);
    return out;
}

int CUOLinear::DrawSpacedMarker(int x, int y, int* lastX, int spacing) {
    if (spacing >= x - *lastX)
        return 0;
    DrawMarker(x, y, kSelectionMarker, kSelectionMarkerSize, CString());
    *lastX = x;
    return 1;
}

void CUOLinear::DrawLegendEntry(const ChartLegendEntry& legend) {
    if (IsLayoutLocked() && legend.row > 0 && legend.text != nullptr)
        DrawLegendLine(legend.colour, legend.row, legend.text);
}

void CUOLinear::DrawCandles(BarState& state, CDragObjManager* group, const SlotPos* points,
                            const StockDay* bars, int first, int count, int bodyWidth, const BarPens& pens,
                            const CDispMaxMinValue* lowMarks, int lowCount, const CDispMaxMinValue* highMarks,
                            int highCount) {
    CDC* dc = GetDC();
    if (dc == nullptr || points == nullptr || bars == nullptr || count <= 0 || first < 0)
        return;
    const CRect plot = GetChartRect();
    const bool selected = IsSelectedId(kCandleSelection);
    int lastMark = 0;
    CRect previous;
    // The close line and the tower line start afresh at the first visible bar, whatever an earlier
    // walk with the same record left.
    state.lastPoint = POINT{-1, -1};
    state.direction = -1;
    for (int i = 0; i < count; ++i) {
        const StockDay& bar = bars[first + i];
        const double sx = points[i].x;
        if (!IsSampleValue(sx) || !IsSampleValue(bar.close))
            continue;
        const double xo = sx - plot.left;
        BarGeometry geometry;
        const POINT high = DataToPointF(xo, ValueToPixel(bar.high));
        const POINT low = DataToPointF(xo, ValueToPixel(bar.low));
        const POINT open = DataToPointF(xo - bodyWidth / 2, ValueToPixel(bar.open));
        const POINT close = DataToPointF(xo + bodyWidth / 2, ValueToPixel(bar.close));
        geometry.x = DataToPointF(xo, 0).x;
        if (selected)
            DrawSpacedMarker(geometry.x, high.y, &lastMark, plot.Width() / kSelectionMarksAcross);
        geometry.yHigh = high.y;
        geometry.yLow = low.y;
        geometry.rising = IsUpBar(first + i);
        geometry.body = CRect(open.x, open.y, close.x, close.y);
        geometry.body.NormalizeRect();
        if (geometry.body == previous && i > 0)
            continue;
        previous = geometry.body;
        if (state.styleId == kPointAndFigureChartCommand)
            SnapToFigureCells(geometry, xo, first + i > 0 ? &bars[first + i - 1] : nullptr, bar);
        DrawKLineBar(&state, &bar, group, geometry.rising, first + i, geometry, pens);
        const CDispMaxMinValue* lowMark = nullptr;
        const CDispMaxMinValue* highMark = nullptr;
        for (int k = 0; k < lowCount; ++k)
            if (lowMarks[k].index == first + i)
                lowMark = &lowMarks[k];
        for (int k = 0; k < highCount; ++k)
            if (highMarks[k].index == first + i)
                highMark = &highMarks[k];
        if (lowMark != nullptr || highMark != nullptr) {
            state.stylePen = pens.PenOf(geometry.rising);
            DrawMaxMinMarks(state, geometry.x, geometry.yHigh, geometry.yLow, lowMark, highMark);
        }
    }
}

// The cells of a point-and-figure column lie on one grid for the whole chart, a body width apart from
// the top of the value range, so that the columns' crosses and circles line up; a column rises when
// its close is above the previous one's.
void CUOLinear::SnapToFigureCells(BarGeometry& geometry, double xOffset, const StockDay* previous,
                                  const StockDay& bar) {
    const int w = geometry.body.Width();
    geometry.rising = CompareClose(previous, &bar) > 0;
    if (w <= 0)
        return;
    // The first grid line at or below the column's top.
    int step = DataToPointF(xOffset, ValueToPixel(GetRangeMax())).y;
    if (step < geometry.yHigh)
        step += (geometry.yHigh - step + w - 1) / w * w;
    const int cells = (geometry.yLow - step) / w + 1;
    geometry.yHigh = step - w / 2;
    geometry.yLow = geometry.yHigh + cells * w;
}

// One formula line being drawn: its style and pens, and what the samples before leave the next.
struct CUOLinear::FormulaLineDraw {
    CDC* dc;
    DWORD style;
    const ColorProperty& linePen;
    float barWidth;
    int barOffset;
    COLORREF up;
    COLORREF down;
    CPen* upPen;
    CPen* downPen;
    CBrush* upBrush;
    CBrush* downBrush;
    // -1 until a stick chose its colour, then whether the selected pen is the up one.
    int upState = -1;
    bool havePrevious = false;
    POINT previous{};
    // The colour a value carries of its own (DRAWCOLORLINE): the line leaves it in that colour.
    LONG previousColour = MissingValue;
    COLORREF drawnColour = 0;
    // Plain segments of a run go out as one polyline.
    std::vector<POINT> run{};

    void FlushRun() {
        if (run.size() >= 2)
            dc->Polyline(run.data(), static_cast<int>(run.size()));
        run.clear();
    }
};

void CUOLinear::DrawFormulaLine(DWORD style, const SlotPos* points, const FormulaValue* values, int count,
                                int barOffset, float barWidth, const ColorProperty& linePen, COLORREF up,
                                COLORREF down, SHORT lineId) {
    CDC* dc = GetDC();
    if (dc == nullptr || (style & kNotDrawn) || points == nullptr || values == nullptr || count <= 0)
        return;
    const CRect plot = GetChartRect();
    CPen* line = PenFor(linePen.penStyle, linePen.width, linePen.colour);
    FormulaLineDraw draw{dc,
                         style,
                         linePen,
                         barWidth,
                         barOffset,
                         up,
                         down,
                         PenFor(PS_SOLID, 1, up),
                         PenFor(PS_SOLID, 1, down),
                         BrushFor(up),
                         BrushFor(down)};
    draw.drawnColour = linePen.colour;
    const bool sticks = (style & (kVolumeStick | kColourStick)) != 0;
    platform::ScopedSelect selectPen(*dc, static_cast<HPEN>(*(sticks ? draw.upPen : line)));
    platform::ScopedSelect selectBrush(*dc, static_cast<HBRUSH>(*draw.upBrush));
    const double low = GetRangeMin();
    const double high = GetRangeMax();
    const bool selected = lineId >= 0 && IsSelectedId(lineId);
    int lastMark = 0;
    bool firstPolyline = true;
    for (int i = 0; i < count; ++i) {
        const double v = values[i].value;
        if (v == kGap) {
            draw.FlushRun();
            draw.havePrevious = false;
            continue;
        }
        if (!IsSampleValue(v) || v < std::min(low, high) || v > std::max(low, high) ||
            !IsSampleValue(points[i].x))
            continue;
        const double xo = points[i].x - plot.left;
        const int left = static_cast<int>(xo - barWidth / 2);
        const POINT at = DataToPointF(xo, ValueToPixel(v));
        const POINT zero = DataToPointF(xo, ValueToPixel(0));
        const POINT corner = DataToPointF(left, ValueToPixel(v));
        const POINT base = DataToPointF(left + barWidth, ValueToPixel(0) + 1);
        CRect band(corner.x, corner.y, base.x, base.y);
        band.NormalizeRect();
        const bool record = (style & kDrawFunctions) && values[i].attachment != nullptr;
        if (record) {
            if (DrawRecordOfSample(style, points, const_cast<FormulaValue*>(values), count, i,
                                   draw.havePrevious ? draw.previous : at, barWidth, linePen, band,
                                   firstPolyline))
                break;
        } else {
            DrawFormulaSample(draw, i, v, at, zero, band);
            if (selected)
                DrawSpacedMarker(DataToPointF(left, 0).x, at.y, &lastMark,
                                 plot.Width() / kSelectionMarksAcross);
        }
        draw.previous = at;
        draw.previousColour = values[i].flags;
        draw.havePrevious = true;
    }
    draw.FlushRun();
    DrawFormulaLineEnds(draw, line, plot);
}

void CUOLinear::DrawFormulaLineEnds(const FormulaLineDraw& draw, CPen* line, const CRect& plot) {
    CDC* dc = draw.dc;
    if (draw.style & kZeroLevel) {
        dc->SelectObject(line);
        const POINT from = DataToPointF(0, ValueToPixel(0));
        dc->MoveTo(from.x, from.y);
        dc->LineTo(plot.right, from.y);
    }
    if ((draw.style & kExtendRight) && draw.havePrevious) {
        dc->SelectObject(line);
        dc->MoveTo(draw.previous.x, draw.previous.y);
        dc->LineTo(plot.right, draw.previous.y);
    }
}

void CUOLinear::DrawFormulaSample(FormulaLineDraw& draw, int i, double v, POINT at, POINT zero,
                                  const CRect& band) {
    CDC* dc = draw.dc;
    const DWORD style = draw.style;
    if (style & (kVolumeStick | kColourStick)) {
        DrawColouredStick(draw, i, v, at, zero, band);
    } else if (style & kBarBox) {
        if (band.IsRectEmpty())
            DrawClosedOutline(*dc, band);
        DrawBarBox(band, draw.drawnColour);
    } else if (style & (kStick | kLineStick)) {
        dc->MoveTo(at.x, zero.y);
        dc->LineTo(at.x, at.y);
        if ((style & kLineStick) && draw.havePrevious) {
            dc->MoveTo(draw.previous.x, draw.previous.y);
            dc->LineTo(at.x, at.y);
        }
    } else if (draw.havePrevious) {
        DrawSegmentFromPrevious(draw, at);
    }
}

// Volume sticks follow their bar's rise, colour sticks their value's sign.
void CUOLinear::DrawColouredStick(FormulaLineDraw& draw, int i, double v, POINT at, POINT zero,
                                  const CRect& band) {
    CDC* dc = draw.dc;
    const DWORD style = draw.style;
    const bool rising = (style & kVolumeStick) ? IsUpBar(draw.barOffset + i) : v >= 0;
    if (static_cast<int>(rising) != draw.upState) {
        draw.upState = rising;
        dc->SelectObject(rising ? draw.upPen : draw.downPen);
        dc->SelectObject(rising ? draw.upBrush : draw.downBrush);
    }
    if ((style & (kVolumeStick | kBarBox)) || draw.linePen.penStyle == kBoxPenStyle) {
        DrawStickBox(band, (style & kBarBox) != 0, rising ? draw.up : draw.down);
    } else {
        dc->MoveTo(at.x, zero.y);
        dc->LineTo(at.x, at.y);
    }
}

// From the sample before to this one: a dot at the one before, a step box, or a segment of the run.
void CUOLinear::DrawSegmentFromPrevious(FormulaLineDraw& draw, POINT at) {
    CDC* dc = draw.dc;
    const DWORD style = draw.style;
    const POINT previous = draw.previous;
    if (draw.previousColour != MissingValue &&
        static_cast<COLORREF>(draw.previousColour) != draw.drawnColour) {
        draw.FlushRun();
        draw.drawnColour = static_cast<COLORREF>(draw.previousColour);
        dc->SelectObject(PenFor(draw.linePen.penStyle, draw.linePen.width, draw.drawnColour));
    }
    if (style & kCrossDot) {
        DrawMarker(previous.x, previous.y, kCrossMarker, 4, CString());
    } else if (style & kCircleDot) {
        DrawMarker(previous.x, previous.y, kCircleMarker, static_cast<int>(draw.barWidth), CString());
    } else if (style & kPointDot) {
        DrawMarker(previous.x, previous.y, kPointMarker, 1, CString());
    } else if (style & kStepBox) {
        CRect box(previous.x, previous.y, at.x, at.y);
        box.NormalizeRect();
        if (box.Height() == 0) {
            dc->MoveTo(previous.x, previous.y);
            dc->LineTo(at.x, at.y);
        } else {
            DrawBarBox(box, draw.drawnColour);
        }
    } else {
        if (draw.run.empty())
            draw.run.push_back(previous);
        draw.run.push_back(at);
    }
}

// A stick as wide as its bar: narrower than a pixel it keeps its closed outline, flat it is a line
// one pixel above its top; otherwise a box in the selected pen and brush, or the coordinate system's
// bar box.
void CUOLinear::DrawStickBox(const CRect& band, bool barBox, COLORREF colour) {
    CDC* dc = GetDC();
    if (band.Height() == 0) {
        dc->MoveTo(band.left, band.top - 1);
        dc->LineTo(band.right, band.top - 1);
    } else if (band.IsRectEmpty()) {
        DrawClosedOutline(*dc, band);
    } else if (barBox) {
        DrawBarBox(band, colour);
    } else {
        dc->Rectangle(&band);
    }
}

void CUOLinear::DrawPriceLine(DWORD style, const SlotPos* points, const int* prices, int count, double max,
                              double min, const ColorProperty& linePen, BOOL fill, COLORREF paper,
                              const ChartLegendEntry& legend) {
    CDC* dc = GetDC();
    if (dc == nullptr || points == nullptr || prices == nullptr || count <= 0)
        return;
    const CRect plot = GetChartRect();
    platform::ScopedSelect selectPen(
        *dc, static_cast<HPEN>(*PenFor(linePen.penStyle, linePen.width, linePen.colour)));
    const auto offset = [&](int v) {
        return static_cast<double>(
            static_cast<long long>(static_cast<long double>(plot.Height()) * (v - min) / (max - min)));
    };
    std::vector<POINT> outline;
    outline.reserve(static_cast<size_t>(std::min(count, kPriceFillPoints)) + 2);
    int highest = plot.bottom;
    bool started = false;
    POINT last{};
    int lastMark = 0;
    for (int i = 0; i < count; ++i) {
        const int v = prices[i];
        if (v == static_cast<int>(kGap)) {
            started = false;
            continue;
        }
        if (max == min)
            break;
        if (v == 0 || !IsSampleValue(v) || !IsSampleValue(points[i].x))
            continue;
        const POINT at = DataToPointF(points[i].x - plot.left, offset(v));
        if (started) {
            dc->LineTo(at.x, at.y);
        } else {
            dc->MoveTo(at.x, at.y);
            started = true;
        }
        last = at;
        if (legend.colour != 0)
            DrawSpacedMarker(at.x, at.y, &lastMark, plot.Width() / kSelectionMarksAcross);
        highest = std::min<int>(highest, at.y);
        // The fill keeps a bounded number of points; later samples still draw the line.
        if (static_cast<int>(outline.size()) < kPriceFillPoints)
            outline.push_back(at);
    }
    if ((style & kExtendRight) && started)
        dc->LineTo(plot.right, last.y);
    DrawLegendEntry(legend);
    if (!fill || outline.size() < 2)
        return;
    outline.insert(outline.begin(), POINT{outline.front().x, plot.bottom});
    outline.push_back(POINT{outline.back().x, plot.bottom});
    platform::FillPolygonGradient(*dc, outline.data(), static_cast<int>(outline.size()), highest, plot.bottom,
                                  linePen.colour, paper, kFillAlpha);
}
