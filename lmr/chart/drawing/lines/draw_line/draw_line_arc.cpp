/*
 * Draws and picks circle and ellipse figures that are defined by two anchors. GetSegment supplies
 * the clipped line between the anchors, and drawing and hit testing both derive centre and radii
 * from its ends, so a change to one geometry must be made in the other as well. Hit tests try the
 * handles first and then the curve, with -1 for a press on the curve, which GetHandleCursor
 * answers with the move cursor. The ellipse and the full circle share their setup, property
 * editing and fill switch, while the circle replaces the geometry.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_arc.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kRadiusLevels[] = {0.666666, 0.611111, 0.5, 0.388888, 0.333333};
const LevelToolKind kRadiusArcKind{"半圆弧", kRadiusLevels, 5, false, LevelToolKind::Fill::None};
// How far from a curve a press still picks it.
constexpr int kRingReach = 5;
// Added to and taken from both semi-axes to form the ring that counts as a hit.
constexpr int kRingBand = 3;
// The half circles whose rings are picked, whatever their state.
constexpr int kPickedRings = 5;
// Corners of the fill polygon, one every 5 degrees.
constexpr int kWashSteps = 72;

// Converting before the subtraction keeps large coordinates from overflowing an int.
double Distance(POINT a, POINT b) {
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Between the ellipses of semi-axes a - 3, b - 3 and a + 3, b + 3 around the centre. An inner axis
// of no length has no inner ring: everything inside the outer one counts.
bool IsOnEllipseRing(double x, double y, double a, double b) {
    const auto inside = [x, y](double ra, double rb) { return x * x / (ra * ra) + y * y / (rb * rb) < 1; };
    // The size checks must come first: a semi-axis of 3 would divide by zero, and a smaller one
    // would be squared into a false inner ellipse. For semi-axes 50 and 30, a press level with the
    // centre hits at 48 pixels, but misses at 46 and at 53.
    const bool beyondInner = a <= kRingBand || b <= kRingBand || !inside(a - kRingBand, b - kRingBand);
    return beyondInner && inside(a + kRingBand, b + kRingBand);
}

// The ellipse in the box as a polygon, for the translucent wash.
std::vector<POINT> EllipsePolygon(double cx, double cy, double rx, double ry) {
    std::vector<POINT> points;
    for (int i = 0; i < kWashSteps; ++i) {
        // The angle stops at 355 degrees, so the first corner is not repeated at the end.
        const double angle = 2 * M_PI * i / kWashSteps;
        points.push_back(POINT{static_cast<int>(std::lround(cx + rx * std::cos(angle))),
                               static_cast<int>(std::lround(cy + ry * std::sin(angle)))});
    }
    return points;
}

void OutlineEllipse(CDC* dc, int left, int top, int right, int bottom) {
    // Ellipse fills its inside with the selected brush, so a hollow one is needed to leave the
    // chart visible. The previous brush returns at the end of the scope.
    platform::ScopedSelect hollow(dc->m_hDC, GetStockObject(NULL_BRUSH));
    dc->Ellipse(left, top, right, bottom);
}

POINT StartOf(const CMathBreakLine& piece) {
    return POINT{piece.ends.left, piece.ends.top};
}

POINT EndOf(const CMathBreakLine& piece) {
    return POINT{piece.ends.right, piece.ends.bottom};
}

} // namespace

CDrawLRadiusArc::CDrawLRadiusArc(const RECT& rect, DrawLineHost* host)
    : CDrawLLevelTool(rect, host, kRadiusArcKind, "ArcLine2") {
    // The base receives the address of this object's own radius, which EndTrack updates.
    extraRecordDouble = &radius;
    LoadToolDefaults("ArcLine2");
}

POINT* CDrawLRadiusArc::GetHandlePoint(POINT* out, int handle) {
    return AnchorHandlePoint(out, handle);
}

HCURSOR CDrawLRadiusArc::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

CMathBreakLine CDrawLRadiusArc::GetSegment(int index) {
    // Both indexes give the same piece, the line from the centre to the second anchor.
    if (index != 1 && index != 2)
        return CMathBreakLine();
    const DrawLineAnchors& s = GetDrawAnchors();
    return ClipSegmentToChart(s.first, s.second, GetStyle());
}

int CDrawLRadiusArc::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    if (int result = 0; HitTestStart(x, y, view, GetHandleCount(), &result))
        return result;
    // The straight line is tried before the rings, so its part number wins where the two overlap.
    if (const int part = HitPart(x, y, 2, false); part != 0)
        return part;
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty())
        return 0;
    const POINT a = StartOf(piece), b = EndOf(piece);
    // The half circles lie on the side of the second anchor, and a press on the other side of the
    // centre's level is no hit. Anchors at equal height count as the lower half.
    const bool upper = b.y < a.y;
    if (upper ? y > a.y : y < a.y)
        return 0;
    const double length = Distance(a, b);
    const double d = std::trunc(Distance(a, POINT{x, y}));
    for (int k = 0; k < kPickedRings; ++k) {
        const double ring = length * levels.ratios[k];
        // The limits are strict and the distance is already cut to a whole number: a ring of 45 is
        // hit from 41 to 49.
        if (std::isfinite(ring) && ring - kRingReach < d && d < ring + kRingReach)
            return -1;
    }
    return 0;
}

BOOL CDrawLRadiusArc::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    return DragAnchorHandles(handle, x, y, view);
}

int CDrawLRadiusArc::EndTrack(const RECT& rect, CUOView* view) {
    // Stored before the base runs, so that its EndTrack already finds the new radius. It is
    // measured between the rectangle's corners as given.
    radius = Distance(POINT{rect.left, rect.top}, POINT{rect.right, rect.bottom});
    return CDrawLLevelTool::EndTrack(rect, view);
}

void CDrawLRadiusArc::DrawShape(CDC* dc) {
    CMathBreakLine piece;
    if (!TakeFirstPiece(&piece))
        return;
    DrawSegment(dc, piece);
    const POINT a = StartOf(piece), b = EndOf(piece);
    const double length = Distance(a, b);
    const bool upper = b.y < a.y;
    // The upper limit keeps the index inside the level arrays however many positive ratios there
    // are.
    const int last = std::min(levels.CountPositive() + 3, LevelSettings::kCount - 1);
    for (int i = 0; i <= last; ++i) {
        // The radius is cut, not rounded: a ratio of 0.611111 on a length of 90 gives 54.
        const double ring = std::trunc(length * levels.ratios[i]);
        // A level is drawn if it is switched on and has a usable radius of at least one pixel; the
        // others are passed over without ending the loop.
        if (levels.states[i] != 1 || !IsLevelValueUsable(ring) || ring <= 0)
            continue;
        const int r = static_cast<int>(ring);
        // Every ring has its own colour with the figure's style and width, and the earlier pen
        // returns before the next ring.
        ScopedPen levelPen(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, levels.colours[i]);
        // Arcs run counter-clockwise: right to left over the top, left to right under the bottom.
        if (upper)
            dc->Arc(a.x - r, a.y - r, a.x + r, a.y + r, a.x + r, a.y, a.x - r, a.y);
        else
            dc->Arc(a.x - r, a.y - r, a.x + r, a.y + r, a.x - r, a.y, a.x + r, a.y);
    }
}

CDrawLArc::CDrawLArc(const RECT& rect, DrawLineHost* host) : CDrawLine(rect, host) {
    LoadToolDefaults("ArcLine1");
    InitShownInPeriods();
}

POINT* CDrawLArc::GetHandlePoint(POINT* out, int handle) {
    return AnchorHandlePoint(out, handle);
}

HCURSOR CDrawLArc::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

CMathBreakLine CDrawLArc::GetSegment(int /*index*/) {
    // The index is ignored, since this figure has a single piece.
    const DrawLineAnchors& s = GetDrawAnchors();
    return ClipSegmentToChart(s.first, s.second, GetStyle());
}

int CDrawLArc::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    if (int result = 0; HitTestStart(x, y, view, 2, &result))
        return result;
    const CMathBreakLine piece = GetSegment(1);
    const POINT a = StartOf(piece), b = EndOf(piece);
    const int dx = b.x - a.x, dy = b.y - a.y;
    // The curve lies on B's side of A's level, so presses on the other side are refused before the
    // ring test, which by itself would accept the whole ellipse.
    if (piece.IsEmpty() || dx == 0 || dy == 0 || (dy < 0 ? y > a.y : y < a.y))
        return 0;
    // The ellipse is centred below or above B at A's height. A (10, 100) and B (60, 70) give
    // centre (60, 100) and semi-axes 50 and 30.
    return IsOnEllipseRing(x - b.x, y - a.y, std::abs(dx), std::abs(dy)) ? -1 : 0;
}

BOOL CDrawLArc::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    return DragAnchorHandles(handle, x, y, view);
}

void CDrawLArc::EditProperties(int /*handle*/, CUOView* view) {
    EditStyleLineProperties(view, "ArcLine1");
}

void CDrawLArc::DrawShape(CDC* dc) {
    CMathBreakLine piece;
    if (!TakeFirstPiece(&piece))
        return;
    const POINT a = StartOf(piece), b = EndOf(piece);
    const int dx = b.x - a.x, dy = b.y - a.y;
    // With no width or no height there is no ellipse to cut an arc from, so the straight piece is
    // drawn instead.
    if (dx == 0 || dy == 0) {
        DrawSegment(dc, piece);
        return;
    }
    // Half the ellipse around (B.x, A.y) from A through B to A's mirror, counter-clockwise.
    const POINT mirror{a.x + 2 * dx, a.y};
    // Arc needs the box of the whole ellipse, though half of it is drawn. A (10, 100) and B (60,
    // 70) give the mirror (110, 100) and a box from (10, 70) to (110, 130).
    const RECT box{std::min(a.x, mirror.x), std::min(a.y - dy, b.y), std::max(a.x, mirror.x),
                   std::max(a.y - dy, b.y)};
    // Equal signs start the arc at A, different signs at the mirror. In the example dx is 50 and
    // dy is -30, so it runs from the mirror on the right over the top to A, passing through B; the
    // wrong choice would draw the other half.
    const bool sameSign = (dx > 0) == (dy > 0);
    const POINT start = sameSign ? a : mirror, end = sameSign ? mirror : a;
    dc->Arc(box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
}

CDrawLEllipseArc::CDrawLEllipseArc(const RECT& rect, DrawLineHost* host)
    : CDrawLEllipseArc(rect, host, "椭圆", "EllispeLine") {}

// The two keys let a derived shape have its own fill setting and property sheet while it shares
// the rest.
CDrawLEllipseArc::CDrawLEllipseArc(const RECT& rect, DrawLineHost* host, const char* fillKey, const char* key)
    : CDrawLRect(rect, host), sheetKey(key) {
    pen = allLinesPen;
    InitShownInPeriods();
    fill = ReadFillFlag(fillKey, 1);
}

CMathBreakLine CDrawLEllipseArc::GetSegment(int index) {
    if (index != 1 && index != 2)
        return CMathBreakLine();
    const DrawLineAnchors& s = GetDrawAnchors();
    return ClipSegmentToChart(s.first, s.second, 0);
}

int CDrawLEllipseArc::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    if (int result = 0; HitTestStart(x, y, view, 2, &result))
        return result;
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty())
        return 0;
    const POINT a = StartOf(piece), b = EndOf(piece);
    const int w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    // A flat figure is drawn as a straight line, so it is tested as one; the last argument tells
    // whether that line is vertical.
    if (w == 0 || h == 0)
        return HitPart(x, y, 2, w == 0);
    // Corners (10, 20) and (110, 80) give centre (60, 50) and semi-axes 50 and 30. Halves are cut
    // to whole pixels, a loss smaller than the ring's band.
    const int cx = std::min(a.x, b.x) + w / 2, cy = std::min(a.y, b.y) + h / 2;
    // The inside is no hit even when the figure is filled, unless a semi-axis is 3 pixels or less.
    return IsOnEllipseRing(x - cx, y - cy, w / 2, h / 2) ? -1 : 0;
}

BOOL CDrawLEllipseArc::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    return DragAnchorHandles(handle, x, y, view);
}

void CDrawLEllipseArc::EditClosedShape(CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    LinePropertyTags tags = BaseTags(sheetKey);
    // The tags carry addresses of this object's fields, so the object must stay alive throughout
    // the edit call.
    tags.push_back({LinePropertyTag::kFill, &fill, sizeof(fill)});
    tags.push_back({LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)});
    view->EditLineProperties(tags);
    // The save command follows every edit, because the call above gives no result that is checked
    // here.
    SendSaveCommand(view);
}

void CDrawLEllipseArc::EditProperties(int /*handle*/, CUOView* view) {
    EditClosedShape(view);
}

void CDrawLEllipseArc::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty())
        return;
    const POINT a = StartOf(piece), b = EndOf(piece);
    if (a.x == b.x || a.y == b.y) {
        DrawSegment(dc, piece);
        return;
    }
    // During a drag, or with the fill off, the figure is just an outline in the current pen, and
    // this form also appears in the selected pass.
    if (IsDragging() || !fill) {
        OutlineEllipse(dc, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        return;
    }
    // The filled form adds nothing in the selected pass; a translucent wash laid over itself would
    // come out denser.
    if (selectedPass)
        return;
    m_rect = piece.ends;
    // Dividing by 2.0 keeps half pixels: x from 10 to 111 gives centre 60.5 and semi-axis 50.5, so
    // the polygon reaches both edges exactly.
    const std::vector<POINT> outline = EllipsePolygon((a.x + b.x) / 2.0, (a.y + b.y) / 2.0,
                                                      std::abs(b.x - a.x) / 2.0, std::abs(b.y - a.y) / 2.0);
    FillTranslucent(dc, outline.data(), static_cast<int>(outline.size()), pen.lopnColor);
}

CDrawLRadiusRoundArc::CDrawLRadiusRoundArc(const RECT& rect, DrawLineHost* host)
    : CDrawLEllipseArc(rect, host, "圆", "ArcLine2") {}

int CDrawLRadiusRoundArc::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    if (int result = 0; HitTestStart(x, y, view, 2, &result))
        return result;
    // The radius line can be picked too, and it is tried before the circle.
    if (const int part = HitPart(x, y, 2, false); part != 0)
        return part;
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty())
        return 0;
    // The first anchor is the centre here, not a corner of a box as in the base class. A radius of
    // 80 is hit at whole distances from 76 to 84.
    const double length = Distance(StartOf(piece), EndOf(piece));
    const double d = std::trunc(Distance(StartOf(piece), POINT{x, y}));
    return length - kRingReach < d && d < length + kRingReach ? -1 : 0;
}

void CDrawLRadiusRoundArc::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty())
        return;
    {
        // The dotted pen is limited to this block, so the outline below uses the figure's normal
        // pen. The radius line comes before the pass checks and is therefore drawn in the selected
        // pass as well.
        ScopedPen dotted(dc->m_hDC, PS_DOT, pen.lopnWidth.x, pen.lopnColor);
        DrawSegment(dc, piece);
    }
    const POINT a = StartOf(piece);
    // The radius is cut to whole pixels, so a length of 80.9 draws a circle of 80.
    const int r = static_cast<int>(Distance(a, EndOf(piece)));
    if (IsDragging() || !fill) {
        OutlineEllipse(dc, a.x - r, a.y - r, a.x + r, a.y + r);
        return;
    }
    if (selectedPass)
        return;
    // m_rect takes the line from centre to rim, not the bounds of the disc.
    m_rect = piece.ends;
    const std::vector<POINT> disc = EllipsePolygon(a.x, a.y, r, r);
    FillTranslucent(dc, disc.data(), static_cast<int>(disc.size()), pen.lopnColor);
}
