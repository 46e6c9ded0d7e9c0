/*
 * Handles the dragging, clipping and painting of a rectangle and a triangle. The triangle leaves
 * its first two points to the rectangle's two-corner code and handles the third point, moves of
 * the whole shape and the arrow keys itself. While its third point or the whole shape is dragged,
 * only drag copies such as trackThird change. The release or the arrow key then goes through
 * CommitShape, which converts everything to data points before it stores and saves them.
 * BeginTrack has to come before a drag, since it loads the third point's copy.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_shapes.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <cmath>

namespace {

constexpr int kPenBlock = 16;
constexpr int kLargestKeyStep = 30;
constexpr int kSmallestKeyStep = 4;

} // namespace

CDrawLRect::CDrawLRect(const RECT& rect, DrawLineHost* host) : CDrawLine(rect, host) {
    LoadToolDefaults("dwrect");
    InitShownInPeriods();
    fill = ReadFillFlag("矩形", 1);
}

// Corners are read from m_rect as it stands, without normalizing, so handle 1 stays on the first
// corner and handle 2 on the second even when the shape was drawn from right to left. Any other
// number yields (-1, -1).
POINT* CDrawLRect::GetHandlePoint(POINT* out, int handle) {
    const RECT& r = m_rect;
    switch (handle) {
    case 1: *out = POINT{r.left, r.top}; break;
    case 2: *out = POINT{r.right, r.bottom}; break;
    case 3: *out = POINT{r.right, r.top}; break;
    case 4: *out = POINT{r.left, r.bottom}; break;
    default: *out = POINT{-1, -1}; break;
    }
    return out;
}

// A negative handle stands for the shape as a whole.
HCURSOR CDrawLRect::GetHandleCursor(int handle) {
    if (handle < 0)
        return ::LoadCursor(nullptr, IDC_SIZEALL);
    return handle >= 1 && handle <= 8 ? ::LoadCursor(nullptr, IDC_SIZENWSE) : nullptr;
}

BOOL CDrawLRect::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    // The other two corners take hold only once the shape is placed; the release that ends the
    // placement commits whatever handle it comes with.
    const BOOL release = view != nullptr && view->IsLastMouseMessage(WM_LBUTTONUP);
    if ((handle == 3 || handle == 4) && drawState < kNormal && !(release && drawState == kLastPlacementClick))
        return 1;
    return DragTwoPoints(handle, x, y, view);
}

// The sheet receives pointers to the live pen, fill flag and period flags, so whatever it writes
// lands in the shape directly. The save command follows whatever the sheet answers. The triangle
// shares this with a key of its own.
void CDrawLRect::EditShape(CUOView* view, const char* key) {
    if (host == nullptr || view == nullptr)
        return;
    view->EditLineProperties({{LinePropertyTag::kLine, this, 0},
                              {LinePropertyTag::kFigure, host->GetFigure(), 0},
                              {LinePropertyTag::kPen, &pen, kPenBlock},
                              {LinePropertyTag::kTypeKey, const_cast<char*>(key), 0},
                              {LinePropertyTag::kFill, &fill, sizeof(fill)},
                              {LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)}});
    SendSaveCommand(view);
}

void CDrawLRect::EditProperties(int /*handle*/, CUOView* view) {
    EditShape(view, "dwrect");
}

// Index 0 is the diagonal, which DrawShape uses as the box; 1 to 4 are the edges in order around
// the shape. With a = (1, 10) and b = (5, 4) the other corners are ab = (5, 10) and ba = (1, 4).
CMathBreakLine CDrawLRect::GetSegment(int index) {
    const DrawLineAnchors& s = GetDrawAnchors();
    const CDoublePoint a = s.first, b = s.second;
    const CDoublePoint ab{b.x, a.y}, ba{a.x, b.y};
    switch (index) {
    case 0: return ClipSegmentToChart(a, b, GetStyle());
    case 1: return ClipSegmentToChart(a, ab, GetStyle());
    case 2: return ClipSegmentToChart(ab, b, GetStyle());
    case 3: return ClipSegmentToChart(b, ba, GetStyle());
    case 4: return ClipSegmentToChart(ba, a, GetStyle());
    default: return CMathBreakLine();
    }
}

void CDrawLRect::DrawShape(CDC* dc) {
    const CMathBreakLine diagonal = GetSegment(0);
    if (diagonal.IsEmpty())
        return;
    const POINT p{diagonal.ends.left, diagonal.ends.top}, q{diagonal.ends.right, diagonal.ends.bottom};
    const DrawLineAnchors& s = GetDrawAnchors();
    // The fill needs some width in time: with both corners on the same time, as during a drag,
    // only the outline is drawn.
    if (!IsDragging() && fill && s.first.x != s.second.x) {
        // A translucent fill painted in both passes would blend twice and come out darker.
        if (selectedPass)
            return;
        // m_rect keeps the order of the two anchors, on which the handle numbers depend, while the
        // polygon below uses sorted corners that go around the box without crossing.
        m_rect = RECT{p.x, p.y, q.x, q.y};
        const POINT corners[] = {{std::min(p.x, q.x), std::min(p.y, q.y)},
                                 {std::max(p.x, q.x), std::min(p.y, q.y)},
                                 {std::max(p.x, q.x), std::max(p.y, q.y)},
                                 {std::min(p.x, q.x), std::max(p.y, q.y)}};
        FillTranslucent(dc, corners, 4, pen.lopnColor);
        return;
    }
    const POINT outline[] = {{p.x, p.y}, {q.x, p.y}, {q.x, q.y}, {p.x, q.y}, {p.x, p.y}};
    dc->MoveTo(outline[0]);
    for (int i = 1; i < 5; ++i)
        dc->LineTo(outline[i]);
}

CDrawLTriangle::CDrawLTriangle(const RECT& rect, DrawLineHost* host) : CDrawLRect(rect, host) {
    // The base constructor has already loaded the rectangle's defaults, so pen and fill are set
    // again here.
    pen = allLinesPen;
    fill = ReadFillFlag("三角形", 1);
    if (host != nullptr) {
        const CDoublePoint c = ScreenToData(rect.left, rect.top);
        // Until it is placed, the third point sits on the rectangle's first corner. If that pixel
        // has no data point, the member keeps its initial value.
        if (c.x != kNoPixel)
            thirdPoint = c;
    }
    trackThird = thirdPoint;
    dragThirdPixel = POINT{rect.left, rect.top};
}

// The third handle follows the drag copy. Handle 4, which the rectangle would answer, is turned
// away here because a triangle has no fourth corner.
POINT* CDrawLTriangle::GetHandlePoint(POINT* out, int handle) {
    if (handle == 3) {
        *out = DataToScreen(ShownThird());
        return out;
    }
    return handle == 1 || handle == 2 ? CDrawLRect::GetHandlePoint(out, handle) : (*out = POINT{-1, -1}, out);
}

void CDrawLTriangle::BeginTrack(int x, int y, CUOView* view) {
    CDrawLRect::BeginTrack(x, y, view);
    trackThird = thirdPoint;
    dragThirdPixel = DataToScreen(thirdPoint);
}

// Both conversions are done before any member changes, so a failure returns 0 and leaves the shape
// as it was.
int CDrawLTriangle::CommitShape(const RECT& rect, POINT third, CUOView* view) {
    DrawLineAnchors converted;
    const CDoublePoint c = ScreenToData(third.x, third.y);
    if (c.x == kNoPixel || !ScreenToAnchors(rect, &converted))
        return 0;
    anchors = trackAnchors = converted;
    thirdPoint = trackThird = c;
    // The pixels are worked out again from the new anchors, so m_rect shows where the stored
    // points lie and not where the mouse was.
    m_rect = AnchorsToScreen(anchors);
    trackRect = m_rect;
    dragThirdPixel = third;
    tracking = 0;
    committed = 1;
    if (view != nullptr)
        view->RedrawObject(host->GetFigure());
    SaveLines();
    return 1;
}

// Handle 3 moves the third point, a negative handle the whole triangle, and the rest goes to the
// rectangle. Moves touch only the drag copies; the release commits.
BOOL CDrawLTriangle::MoveHandle(int handle, int x, int y, CUOView* view, int flags) {
    if (handle != 3 && handle >= 0)
        return CDrawLRect::MoveHandle(handle, x, y, view, flags);
    const BOOL release = view != nullptr && view->IsLastMouseMessage(WM_LBUTTONUP);
    if (handle == 3) {
        if (release) {
            if (drawState == kLastPlacementClick)
                drawState = kNormal;
            // A nonzero snapAnchor means that a drag step has taken place, so the dragged
            // rectangle is the one to commit. The third point comes from trackThird, not from the
            // position of the release.
            if (snapAnchor != 0)
                m_rect = trackRect;
            return CommitShape(m_rect, DataToScreen(trackThird), view);
        }
        POINT point{x, y};
        if (host != nullptr)
            host->ClampToBars(&point);
        const CDoublePoint c = ScreenToData(point.x, point.y);
        // A position without a data point is ignored, and trackThird keeps its last good value.
        if (c.x == kNoPixel)
            return 0;
        trackThird = c;
        snapAnchor = 2;
        RedrawNow(view);
        return 1;
    }
    const POINT third = DataToScreen(thirdPoint);
    if (release) {
        RECT rect = m_rect;
        // The release measures the whole way from startPoint and applies it to the committed
        // rectangle, whereas the steps below measure from the previous step and add to trackRect.
        // From x = 100 over 105 to 112 the steps are 5 and 7, and the release applies 12 at once.
        const int dx = x - startPoint.x, dy = y - startPoint.y;
        OffsetRect(&rect, dx, dy);
        startPoint = POINT{x, y};
        return CommitShape(rect, POINT{third.x + dx, third.y + dy}, view);
    }
    RECT rect = trackRect;
    const int dx = x - trackStart.x, dy = y - trackStart.y;
    OffsetRect(&rect, dx, dy);
    const POINT thirdNow = DataToScreen(trackThird);
    const CDoublePoint c = ScreenToData(thirdNow.x + dx, thirdNow.y + dy);
    trackStart = POINT{x, y};
    if (c.x == kNoPixel)
        return 0;
    trackThird = c;
    snapAnchor = -1;
    return TrackTo(rect, view);
}

void CDrawLTriangle::EditProperties(int /*handle*/, CUOView* view) {
    EditShape(view, "dwtrangle");
}

BOOL CDrawLTriangle::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/, CUOView* view) {
    if (HasFlag(kLocked) || host == nullptr)
        return 0;
    // An arrow key moves by one bar width, rounded and at least one pixel: 6.4 gives 6, and 0.3
    // rounds to 0 and becomes 1.
    const int step = std::max(1, static_cast<int>(std::round(host->GetBarWidth())));
    moveStep = step;
    if (key == VK_ADD || key == VK_OEM_PLUS || key == VK_SUBTRACT || key == VK_OEM_MINUS) {
        const bool plus = key == VK_ADD || key == VK_OEM_PLUS;
        if (plus && moveStep < kLargestKeyStep)
            ++moveStep;
        else if (!plus && moveStep > kSmallestKeyStep)
            --moveStep;
        return 1;
    }
    int dx = 0, dy = 0;
    switch (key) {
    case VK_LEFT: dx = -step; break;
    case VK_RIGHT: dx = step; break;
    case VK_UP: dy = -step; break;
    case VK_DOWN: dy = step; break;
    default: return 0;
    }
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    RECT rect = m_rect;
    // With Ctrl held the first point stays put, so the second and third points move and the
    // triangle changes its shape.
    if (!ctrl) {
        rect.left += dx;
        rect.top += dy;
    }
    rect.right += dx;
    rect.bottom += dy;
    const POINT third = DataToScreen(thirdPoint);
    host->ClampRectToTimeAxis(&rect);
    DrawLineAnchors converted;
    // A move that would bring the first two points onto the same time is refused, and nothing
    // changes.
    if (!ScreenToAnchors(rect, &converted) || converted.first.x == converted.second.x)
        return 0;
    return CommitShape(rect, POINT{third.x + dx, third.y + dy}, view);
}

// The edges run from A to B, from B to the third point and back to A. There is no diagonal at
// index 0 as in the rectangle.
CMathBreakLine CDrawLTriangle::GetSegment(int index) {
    const DrawLineAnchors& s = GetDrawAnchors();
    const CDoublePoint& c = ShownThird();
    switch (index) {
    case 1: return ClipSegmentToChart(s.first, s.second, GetStyle());
    case 2: return ClipSegmentToChart(s.second, c, GetStyle());
    case 3: return ClipSegmentToChart(c, s.first, GetStyle());
    default: return CMathBreakLine();
    }
}

void CDrawLTriangle::DrawShape(CDC* dc) {
    if (!IsDragging() && fill && clickPlacement == 0) {
        if (selectedPass)
            return;
        const DrawLineAnchors& s = GetDrawAnchors();
        const POINT corners[] = {DataToScreen(s.first), DataToScreen(s.second), DataToScreen(thirdPoint)};
        // The fill takes its corners straight from the data points, without GetSegment, so a
        // single corner without a pixel drops the whole fill.
        for (const POINT& p : corners)
            if (p.x == kNoPixel || p.y == kNoPixel)
                return;
        FillTranslucent(dc, corners, 3, pen.lopnColor);
        return;
    }
    for (int i = 1; i <= 3; ++i)
        DrawSegment(dc, GetSegment(i));
}

void CDrawLTriangle::OnPeriodChanged(int period, WORD market) {
    // The third point's time has to be converted together with the anchors, or it would still be
    // in the old period's encoding. The drag copies are then refreshed for the same reason.
    ReencodeTimes(period, market, {&anchors.first.x, &anchors.second.x, &thirdPoint.x});
    trackAnchors = anchors;
    trackThird = thirdPoint;
}

void CDrawLTriangle::DrawAxisLabels(CDC* dc, int which) {
    const DrawLineAnchors& s = GetDrawAnchors();
    // Uses the shown points, so the labels move along with a drag.
    DrawPointLabels(dc, which, {s.first, s.second, ShownThird()});
}
