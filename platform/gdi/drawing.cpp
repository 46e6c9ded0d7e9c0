// Lines, figures and pixels with GDI's rules: one-pixel pens on pixel centres, the end point of a
// line left out, right and bottom edges of filled figures left out, dash patterns that carry on
// from one LineTo to the next, and every pixel combined once with the DC's ROP2 mode.
#include <algorithm>
#include <cmath>

#include "platform/base/last_error.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_recorder.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/path.h"
#include "platform/gdi/pixel_runs.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/sys_colors.h"

using namespace platform;

namespace {

// On and off runs of the cosmetic dash styles, in pixels.
const std::vector<int>& DashPattern(int style) {
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH:
        return dash;
    case PS_DOT:
        return dot;
    case PS_DASHDOT:
        return dashDot;
    case PS_DASHDOTDOT:
        return dashDotDot;
    default:
        return solid;
    }
}

bool DashOn(const std::vector<int>& pattern, int position) {
    int period = 0;
    for (int run : pattern)
        period += run;
    int p = position % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (p < pattern[i])
            return i % 2 == 0;
        p -= pattern[i];
    }
    return true;
}

Region PixelsRegion(std::vector<POINT> pixels) {
    if (pixels.empty())
        return Region();
    const auto rowMajor = [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    // A grid line drawn rightwards or downwards comes in order already.
    if (!std::is_sorted(pixels.begin(), pixels.end(), rowMajor))
        std::sort(pixels.begin(), pixels.end(), rowMajor);
    const int top = pixels.front().y;
    std::vector<Region::Row> rows(static_cast<size_t>(pixels.back().y - top + 1));
    for (const POINT& p : pixels) {
        auto& row = rows[static_cast<size_t>(p.y - top)];
        if (!row.empty() && row.back().right >= p.x)
            row.back().right = std::max<int>(row.back().right, p.x + 1);
        else
            row.push_back({p.x, p.x + 1});
    }
    return Region::FromRows(top, rows);
}

int PenWidth(const DeviceContext& d) {
    return std::max(1, d.WidthToDevice(d.state.pen->log.lopnWidth.x));
}

bool NullPen(const DeviceContext& d) {
    return d.state.pen->Style() == PS_NULL;
}

// The pen's pixels along a path of device points: dashes, and the gaps between them (which an
// opaque background fills with the background colour). Wide pens draw solid with round ends.
struct Stroke {
    Region dashes;
    Region gaps;
};

// The pixels of horizontal and vertical segments, end points left out, as rectangles; false when a
// segment is slanted.
bool AxisAlignedCells(const std::vector<POINT>& path, size_t segments, std::vector<RECT>& out, int& length) {
    for (size_t i = 0; i < segments; ++i) {
        const POINT a = path[i];
        const POINT b = path[(i + 1) % path.size()];
        if (a.x != b.x && a.y != b.y)
            return false;
    }
    for (size_t i = 0; i < segments; ++i) {
        const POINT a = path[i];
        const POINT b = path[(i + 1) % path.size()];
        if (a.x == b.x && a.y == b.y)
            continue;
        RECT cells{};
        if (a.y == b.y)
            cells = a.x < b.x ? RECT{a.x, a.y, b.x, a.y + 1} : RECT{b.x + 1, a.y, a.x + 1, a.y + 1};
        else
            cells = a.y < b.y ? RECT{a.x, a.y, a.x + 1, b.y} : RECT{a.x, b.y + 1, a.x + 1, a.y + 1};
        length += (cells.right - cells.left) * (cells.bottom - cells.top);
        out.push_back(cells);
    }
    return true;
}

bool SolidThinPen(const DeviceContext& d) {
    return !NullPen(d) && PenWidth(d) <= 1 && DashPattern(d.state.pen->Style()).empty();
}

// `withGaps`: the gaps are made too; a line on a transparent background needs none.
Stroke StrokePath(DeviceContext& d, const std::vector<POINT>& path, bool closed, bool withGaps = true) {
    Stroke out;
    if (NullPen(d) || path.empty())
        return out;
    const int width = PenWidth(d);
    std::vector<POINT> on, off;
    const size_t segments = closed ? path.size() : path.size() - 1;
    if (width <= 1 && DashPattern(d.state.pen->Style()).empty()) {
        // Grid, axis, wick and body lines: whole rectangles rather than pixel by pixel.
        int length = 0;
        std::vector<RECT> cells;
        if (AxisAlignedCells(path, segments, cells, length)) {
            for (const RECT& r : cells)
                out.dashes = Region::Combine(out.dashes, Region(r), RGN_OR);
            d.stylePosition += length;
            return out;
        }
    }
    if (width <= 1) {
        const auto& pattern = DashPattern(d.state.pen->Style());
        if (pattern.empty()) {
            // A solid pen: every pixel is on.
            for (size_t i = 0; i < segments; ++i)
                AppendLinePixels(path[i], path[(i + 1) % path.size()], on);
            d.stylePosition += static_cast<int>(on.size());
        } else {
            for (size_t i = 0; i < segments; ++i)
                for (const POINT& p : LinePixels(path[i], path[(i + 1) % path.size()])) {
                    const bool dash = DashOn(pattern, d.stylePosition);
                    ++d.stylePosition;
                    if (dash)
                        on.push_back(p);
                    else if (withGaps)
                        off.push_back(p);
                }
        }
    } else {
        // A disc of the pen's width stamped on every pixel of the path, ends included.
        std::vector<POINT> disc;
        const double radius = width / 2.0, shift = width % 2 ? 0.0 : 0.5;
        for (int dy = -width / 2; dy <= (width - 1) / 2; ++dy)
            for (int dx = -width / 2; dx <= (width - 1) / 2; ++dx)
                if ((dx + shift) * (dx + shift) + (dy + shift) * (dy + shift) <= radius * radius + 0.25)
                    disc.push_back(POINT{dx, dy});
        std::vector<POINT> centres;
        for (size_t i = 0; i < segments; ++i)
            AppendLinePixels(path[i], path[(i + 1) % path.size()], centres);
        centres.push_back(closed ? path.front() : path.back());
        // A geometric dashed pen stretches its pattern with its width (a third of it per pixel step).
        const auto& pattern =
            d.state.pen->Geometric() ? DashPattern(d.state.pen->Style()) : DashPattern(PS_SOLID);
        for (const POINT& c : centres) {
            const bool dash = pattern.empty() || DashOn(pattern, d.stylePosition * 3 / width);
            ++d.stylePosition;
            if (!dash)
                continue;
            for (const POINT& o : disc)
                on.push_back(POINT{c.x + o.x, c.y + o.y});
        }
    }
    out.dashes = PixelsRegion(std::move(on));
    if (!off.empty())
        out.gaps = Region::Combine(PixelsRegion(std::move(off)), out.dashes, RGN_DIFF);
    return out;
}

void PaintStroke(DeviceContext& d, const Stroke& stroke) {
    d.PaintSolid(stroke.dashes, d.state.pen->log.lopnColor, d.state.rop2);
    if (d.state.bkMode == OPAQUE)
        d.PaintSolid(stroke.gaps, d.state.bkColor, d.state.rop2);
}

// A solid one-pixel pen's path written straight to the surface, its pixels or rectangles with no
// region made of them; false, with nothing drawn, when the path needs the region way.
bool PaintThinPath(DeviceContext& d, const std::vector<POINT>& path, bool closed) {
    if (!SolidThinPen(d) || path.empty())
        return false;
    const size_t segments = closed ? path.size() : path.size() - 1;
    const COLORREF colour = d.state.pen->log.lopnColor;
    int length = 0;
    std::vector<RECT> cells;
    if (AxisAlignedCells(path, segments, cells, length)) {
        if (!d.PaintRectsSolid(cells, colour, d.state.rop2))
            return false;
        d.stylePosition += length;
        return true;
    }
    std::vector<POINT> pixels;
    for (size_t i = 0; i < segments; ++i)
        AppendLinePixels(path[i], path[(i + 1) % path.size()], pixels);
    if (!d.PaintPixelsSolid(pixels, colour, d.state.rop2))
        return false;
    d.stylePosition += static_cast<int>(pixels.size());
    return true;
}

// A pen's path, by the quickest way that gives its pixels.
void DrawPath(DeviceContext& d, const std::vector<POINT>& path, bool closed) {
    if (!PaintThinPath(d, path, closed))
        PaintStroke(d, StrokePath(d, path, closed, d.state.bkMode == OPAQUE));
}

// Figures of a solid brush (or none) with a solid one-pixel pen (or none), written straight to the
// surface from their spans and outlines, with no region made of them: the arrows beside a report's
// changed prices are drawn so on every push. Copied over the whole fill, the outline leaves the
// pixels the region way leaves (the fill without the outline, then the outline). False, with
// nothing drawn, where only the region way paints them.
bool PaintSolidFigures(DeviceContext& d, const std::vector<std::vector<POINT>>& figures) {
    const LOGBRUSH& brush = d.state.brush->log;
    const bool filled = brush.lbStyle == BS_SOLID;
    const bool outlined = !NullPen(d);
    if ((!filled && brush.lbStyle != BS_NULL) || (outlined && !SolidThinPen(d)))
        return false;
    if (filled) {
        int top = 0;
        const std::vector<Region::Row> rows = PolyPolygonRows(figures, d.state.polyFillMode, top);
        std::vector<RECT> spans;
        for (size_t i = 0; i < rows.size(); ++i) {
            const int y = top + static_cast<int>(i);
            for (const Region::Span& s : rows[i])
                spans.push_back(RECT{s.left, y, s.right, y + 1});
        }
        if (!d.PaintRectsSolid(spans, brush.lbColor, d.state.rop2))
            return false;
    }
    // Every figure meets the same surface, mode and clip, so one that paints means all of them do.
    for (const auto& f : figures)
        if (outlined && !PaintThinPath(d, f, true))
            return false;
    return true;
}

std::vector<POINT> ToDevice(const DeviceContext& d, const POINT* points, int count) {
    std::vector<POINT> out;
    for (int i = 0; i < count; ++i)
        out.push_back(d.ToDevice(points[i]));
    return out;
}

// Fills the area with the selected brush (pen pixels taken out), then draws the pen.
void PaintFigure(DeviceContext& d, const Region& fill, const Region& pen) {
    d.PaintBrush(Region::Combine(fill, pen, RGN_DIFF), *d.state.brush, d.state.rop2);
    d.PaintSolid(pen, d.state.pen->log.lopnColor, d.state.rop2);
}

// Rectangles, ellipses and rounded rectangles: the pen is the band between the figure grown and
// shrunk by half the pen's width around the path through the pixel centres l..r-1, t..b-1.
template <typename MakeArea> BOOL BoxFigure(HDC dc, int left, int top, int right, int bottom, MakeArea area) {
    auto d = FindDC(dc);
    if (!d)
        return FALSE;
    RECT r = d->ToDeviceOrdered(RECT{left, top, right, bottom});
    double l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    if (NullPen(*d)) {
        PaintFigure(*d, area(l, t, rr, b, 0.0), Region());
        return TRUE;
    }
    const double w = PenWidth(*d);
    if (d->state.pen->Style() == PS_INSIDEFRAME) {
        const double in = (w - 1) / 2;
        l += in, t += in, rr -= in, b -= in;
    }
    const Region inner = area(l + w / 2, t + w / 2, rr - w / 2, b - w / 2, -w);
    const Region outer = area(l - w / 2, t - w / 2, rr + w / 2, b + w / 2, w);
    PaintFigure(*d, inner, Region::Combine(outer, inner, RGN_DIFF));
    return TRUE;
}

} // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old) {
    auto d = FindDC(dc);
    if (!d)
        return FALSE;
    if (old)
        *old = d->state.position;
    d->state.position = POINT{x, y};
    d->stylePosition = 0;
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT out) {
    auto d = FindDC(dc);
    if (!d || !out)
        return FALSE;
    *out = d->state.position;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    auto d = FindDC(dc);
    if (!d)
        return FALSE;
    RecordDrawCall(dc, "LineTo", {d->state.position, POINT{x, y}});
    if (!AddPathLine(dc, d->state.position, POINT{x, y})) {
        const std::vector<POINT> path{d->ToDevice(d->state.position), d->ToDevice(POINT{x, y})};
        DrawPath(*d, path, false);
    }
    d->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    auto d = FindDC(dc);
    if (!d || !points || count < 2)
        return FALSE;
    RecordDrawCall(dc, "Polyline", points, count);
    if (AddPathFigure(dc, std::vector<POINT>(points, points + count), false))
        return TRUE;
    d->stylePosition = 0;
    DrawPath(*d, ToDevice(*d, points, count), false);
    return TRUE;
}

BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
    auto d = FindDC(dc);
    if (!d || !points || !counts || polygons < 1)
        return FALSE;
    std::vector<std::vector<POINT>> figures;
    for (int i = 0, at = 0; i < polygons; at += counts[i], ++i) {
        if (counts[i] < 2)
            return FALSE;
        figures.push_back(ToDevice(*d, points + at, counts[i]));
    }
    for (int i = 0, at = 0; i < polygons; at += counts[i], ++i)
        RecordDrawCall(dc, "Polygon", points + at, counts[i]);
    if (PathCollecting(dc)) {
        for (int i = 0, at = 0; i < polygons; at += counts[i], ++i)
            AddPathFigure(dc, std::vector<POINT>(points + at, points + at + counts[i]), true);
        return TRUE;
    }
    d->stylePosition = 0;
    if (PaintSolidFigures(*d, figures))
        return TRUE;
    d->stylePosition = 0;
    Region pen, gaps;
    for (const auto& f : figures) {
        Stroke s = StrokePath(*d, f, true);
        pen = Region::Combine(pen, s.dashes, RGN_OR);
        gaps = Region::Combine(gaps, s.gaps, RGN_OR);
    }
    const Region fill = PolyPolygonRegion(figures, d->state.polyFillMode);
    if (auto source = d->BrushSource(*d->state.brush))
        d->Paint(Region::Combine(fill, Region::Combine(pen, gaps, RGN_OR), RGN_DIFF), source, d->state.rop2);
    PaintStroke(*d, Stroke{pen, gaps});
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    const INT counts[] = {count};
    return PolyPolygon(dc, points, counts, 1);
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    RecordDrawCall(dc, "Rectangle", {POINT{left, top}, POINT{right, bottom}});
    if (AddPathFigure(dc, {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}}, true))
        return TRUE;
    auto d = FindDC(dc);
    // A dashed one-pixel pen follows its pattern around the frame, as a closed polyline does.
    if (d && !NullPen(*d) && PenWidth(*d) <= 1 && !DashPattern(d->state.pen->Style()).empty()) {
        const POINT frame[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        return Polygon(dc, frame, 4);
    }
    return BoxFigure(dc, left, top, right, bottom,
                     [](double l, double t, double r, double b, double) { return RectArea(l, t, r, b); });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    RecordDrawCall(dc, "Ellipse", {POINT{left, top}, POINT{right, bottom}});
    if (AddPathEllipse(dc, left, top, right, bottom))
        return TRUE;
    return BoxFigure(dc, left, top, right, bottom,
                     [](double l, double t, double r, double b, double) { return EllipseArea(l, t, r, b); });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    RecordDrawCall(dc, "RoundRect", {POINT{left, top}, POINT{right, bottom}, POINT{width, height}});
    auto d = FindDC(dc);
    if (!d)
        return FALSE;
    const double ew = d->WidthToDevice(width), eh = d->WidthToDevice(height);
    return BoxFigure(dc, left, top, right, bottom, [=](double l, double t, double r, double b, double grow) {
        return RoundRectArea(l, t, r, b, std::max(0.0, ew + grow), std::max(0.0, eh + grow));
    });
}

namespace {

enum class ArcKind { Arc, Chord, Pie };

// The pixels of `area` for which `keep` holds.
template <typename Keep> Region Filter(const Region& area, Keep keep) {
    std::vector<POINT> pixels;
    for (const RECT& r : area.Rects())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (keep(x, y))
                    pixels.push_back(POINT{x, y});
    return PixelsRegion(std::move(pixels));
}

// Arcs run counterclockwise as seen on the screen from the radial through the start point to the
// radial through the end point; equal radials make the whole ellipse.
BOOL ArcFigure(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd,
               ArcKind kind) {
    auto d = FindDC(dc);
    if (!d)
        return FALSE;
    RecordDrawCall(dc,
                   kind == ArcKind::Arc   ? "Arc"
                   : kind == ArcKind::Pie ? "Pie"
                                          : "Chord",
                   {POINT{left, top}, POINT{right, bottom}, POINT{xStart, yStart}, POINT{xEnd, yEnd}});
    RECT r = d->ToDeviceOrdered(RECT{left, top, right, bottom});
    const double l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    const double cx = (l + rr) / 2, cy = (t + b) / 2, rx = (rr - l) / 2, ry = (b - t) / 2;
    constexpr double kTurn = 2 * M_PI;
    const auto angle = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
    const auto turn = [&](double a) { return std::fmod(std::fmod(a, kTurn) + kTurn, kTurn); };
    const POINT s = d->ToDevice(POINT{xStart, yStart}), e = d->ToDevice(POINT{xEnd, yEnd});
    const double a0 = angle(s.x, s.y);
    double sweep = turn(angle(e.x, e.y) - a0);
    if (sweep == 0)
        sweep = kTurn;
    const auto inSweep = [&](int x, int y) {
        return (x == cx && y == cy) || turn(angle(x, y) - a0) <= sweep + 1e-9;
    };
    // Where a radial meets the ellipse, rounded to a pixel.
    const auto onEllipse = [&](double a) {
        const double c = std::cos(a), sn = std::sin(a);
        const double k = rx == 0 || ry == 0 ? 0 : 1 / std::sqrt(c * c / (rx * rx) + sn * sn / (ry * ry));
        return POINT{static_cast<LONG>(std::lround(cx + k * c)), static_cast<LONG>(std::lround(cy - k * sn))};
    };
    const POINT p0 = onEllipse(a0), p1 = onEllipse(a0 + sweep);
    const POINT centre{static_cast<LONG>(std::lround(cx)), static_cast<LONG>(std::lround(cy))};
    // A chord keeps the side of the line p0-p1 on which the arc's middle lies.
    const POINT middle = onEllipse(a0 + sweep / 2);
    const auto side = [&](double x, double y) {
        return static_cast<double>(p1.x - p0.x) * (y - p0.y) - static_cast<double>(p1.y - p0.y) * (x - p0.x);
    };
    const double arcSide = side(middle.x, middle.y);
    const auto inChord = [&](int x, int y) { return sweep >= kTurn || side(x, y) * arcSide >= 0; };

    const double w = NullPen(*d) ? 0 : PenWidth(*d);
    const Region inner = EllipseArea(l + w / 2, t + w / 2, rr - w / 2, b - w / 2);
    Region pen;
    if (!NullPen(*d)) {
        const Region outer = EllipseArea(l - w / 2, t - w / 2, rr + w / 2, b + w / 2);
        pen = Filter(Region::Combine(outer, inner, RGN_DIFF), inSweep);
        if (kind != ArcKind::Arc && sweep < kTurn) {
            const std::vector<POINT> edge =
                kind == ArcKind::Pie ? std::vector<POINT>{p1, centre, p0} : std::vector<POINT>{p1, p0};
            const int saved = d->stylePosition;
            pen = Region::Combine(pen, StrokePath(*d, edge, false).dashes, RGN_OR);
            pen = Region::Combine(pen, PixelsRegion({p0}), RGN_OR);
            d->stylePosition = saved;
        }
    }
    if (kind == ArcKind::Arc) {
        d->PaintSolid(pen, d->state.pen->log.lopnColor, d->state.rop2);
        return TRUE;
    }
    const Region fill = kind == ArcKind::Pie ? Filter(inner, inSweep) : Filter(inner, inChord);
    PaintFigure(*d, fill, pen);
    return TRUE;
}

} // namespace

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return ArcFigure(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Arc);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return ArcFigure(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Pie);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return ArcFigure(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Chord);
}

// FillRect and FrameRect also take a system colour index + 1 in place of a brush.
static std::shared_ptr<BrushObject> BrushOrSysColor(HBRUSH brush) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value >= 1 && value <= COLOR_MENUBAR + 1)
        return FindGdi<BrushObject>(GetSysColorBrush(static_cast<int>(value - 1)));
    return FindGdi<BrushObject>(brush);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    auto d = FindDC(dc);
    auto b = BrushOrSysColor(brush);
    if (!d || !b || !rect)
        return FALSE;
    RecordDrawCall(dc, "FillRect", {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}});
    d->PaintBrush(Region(d->ToDevice(*rect)), *b, R2_COPYPEN);
    return TRUE;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    auto d = FindDC(dc);
    auto b = BrushOrSysColor(brush);
    if (!d || !b || !rect)
        return FALSE;
    const RECT outer = d->ToDevice(*rect);
    const Region frame = Region::Combine(
        Region(outer), Region(RECT{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}),
        RGN_DIFF);
    d->PaintBrush(frame, *b, R2_COPYPEN);
    return TRUE;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    auto d = FindDC(dc);
    if (!d || !rect)
        return FALSE;
    d->PaintSolid(Region(d->ToDevice(*rect)), 0, R2_NOT);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    auto d = FindDC(dc);
    if (!d || !rect)
        return FALSE;
    const RECT outer = d->ToDevice(*rect);
    const Region frame = Region::Combine(
        Region(outer), Region(RECT{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}),
        RGN_DIFF);
    // Every other pixel inverted, so a second call takes the frame away again.
    d->Paint(
        frame,
        [](int x, int y, uint32_t* p) {
            *p = 0xFFFFFF;
            return ((x + y) & 1) == 0;
        },
        R2_XORPEN);
    return TRUE;
}

namespace {

// Paints one pixel of the surface at a device point; false outside it.
bool PaintDevicePixel(DeviceContext& d, POINT device, COLORREF color) {
    uint32_t before;
    if (!d.ReadPixel(device.x, device.y, &before))
        return false;
    d.PaintSolid(Region(RECT{device.x, device.y, device.x + 1, device.y + 1}), color, R2_COPYPEN);
    return true;
}

// The same at a logical point, which lands in *device.
bool PaintPixel(DeviceContext& d, int x, int y, COLORREF color, POINT* device) {
    *device = d.ToDevice(POINT{x, y});
    return PaintDevicePixel(d, *device, color);
}

} // namespace

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    auto d = FindDC(dc);
    POINT p{};
    if (!d || !PaintPixel(*d, x, y, color, &p))
        return CLR_INVALID;
    uint32_t after = 0;
    d->ReadPixel(p.x, p.y, &after);
    return PixelToColor(after);
}

// Without reading back the colour the pixel got: the dotted rows of charts set thousands.
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    auto d = FindDC(dc);
    POINT p{};
    return d && PaintPixel(*d, x, y, color, &p);
}

BOOL platform::SetPixelsV(HDC dc, const std::vector<POINT>& points, COLORREF color) {
    auto d = FindDC(dc);
    if (!d)
        return FALSE;
    std::vector<POINT> device;
    device.reserve(points.size());
    for (const POINT& p : points)
        device.push_back(d->ToDevice(p));
    if (!d->PaintPixelsSolid(device, color, R2_COPYPEN))
        for (const POINT& p : device)
            PaintDevicePixel(*d, p, color);
    return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    auto d = FindDC(dc);
    if (!d)
        return CLR_INVALID;
    const POINT p = d->ToDevice(POINT{x, y});
    uint32_t pixel;
    return d->ReadPixel(p.x, p.y, &pixel) ? PixelToColor(pixel) : CLR_INVALID;
}
