/*
 * Draws two decorated trend lines on top of the two-point behaviour they inherit. Both fetch their
 * single clipped piece, stop if it is empty, draw it, and then add the decoration in screen pixels
 * computed from the piece's ends. Outside preview they store those ends in m_rect, which the angle
 * line later hands back to EndTrack when its fixed start handle is used.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_angle.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <cmath>

namespace {

constexpr int kAngleRadius = 50;
constexpr int kAngleLabelGap = 55;
// The arc's step in radians, 0.00762, which is about 0.38 pixel along a radius of 50.
constexpr double kAngleStep = 0.015 * 25.4 / kAngleRadius;
constexpr double kAnglePi = 3.1415927;
constexpr double kHeadAngle = 0.5235987901687622;
constexpr double kHeadLength = 14.0;

// Screen angle of the segment (y grows downwards) and whether it counts as running down.
double ScreenAngle(POINT start, POINT end, bool* down) {
    // With y growing downwards a positive angle points down: from (0, 0), the end (10, 10) gives
    // 45 degrees down and (10, -10) gives 45 degrees up. A level line counts as down.
    const double theta =
        std::atan2(static_cast<double>(end.y - start.y), static_cast<double>(end.x - start.x));
    *down = theta >= 0;
    return std::fabs(theta);
}

} // namespace

CDrawLTrendAngleLine::CDrawLTrendAngleLine(const RECT& rect, DrawLineHost* host)
    : CDrawLTrendLine(rect, host, "trendangleline", 0, TRUE) {}

BOOL CDrawLTrendAngleLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    if (handle != 1) {
        // The state is set before the drag is passed on, so DragTwoPoints already runs with it.
        if (handle == 2 && !IsButtonRelease(view))
            drawState = kLastPlacementClick;
        return DragTwoPoints(handle, x, y, view);
    }
    if (IsButtonRelease(view) && drawState == kLastPlacementClick)
        drawState = kNormal;
    // Handle 1 ignores the mouse position and ends the track with the rectangle from the last
    // drawing, so the start stays put.
    return EndTrack(m_rect, view);
}

void CDrawLTrendAngleLine::EditProperties(int /*handle*/, CUOView* view) {
    EditStyleLineProperties(view, "trendangleline");
}

CString CDrawLTrendAngleLine::AngleLabel(POINT start, POINT end) {
    bool down = false;
    const double angle = ScreenAngle(start, end, &down);
    // Part degrees round up, so 44.2 reads 45. The constant lies slightly above pi, which keeps an
    // exact 45 at 44.9999993 before rounding; a value below pi would turn it into 46.
    const int degrees = static_cast<int>(std::ceil(angle * 180.0 / kAnglePi));
    CString text;
    text.Format(down ? "- %d°" : "%d°", degrees);
    return text;
}

void CDrawLTrendAngleLine::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty())
        return;
    DrawSegment(dc, piece);
    const POINT p1{piece.ends.left, piece.ends.top}, p2{piece.ends.right, piece.ends.bottom};
    bool down = false;
    const double end = ScreenAngle(p1, p2, &down);
    {
        ScopedPen dotted(dc->m_hDC, PS_DOT, 1, pen.lopnColor);
        dc->MoveTo(p1.x, p1.y);
        dc->LineTo(p1.x + kAngleRadius, p1.y);
        dc->MoveTo(p1.x + kAngleRadius, p1.y);
        // Rounded to the nearest whole step: 45 degrees is 0.7854 / 0.00762 = 103.07, so 103 short
        // lines make the arc.
        const int steps = static_cast<int>(end / kAngleStep + 0.5);
        double a = 0;
        for (int i = 1; i <= steps; ++i) {
            // Adding to the angle turns the arc downwards on screen, subtracting turns it upwards.
            a += down ? kAngleStep : -kAngleStep;
            dc->LineTo(static_cast<int>(kAngleRadius * std::cos(a) + p1.x),
                       static_cast<int>(kAngleRadius * std::sin(a) + p1.y));
        }
    }
    const CString label = AngleLabel(p1, p2);
    RECT box{0, 0, 0, 0};
    ::DrawText(dc->m_hDC, label, -1, &box, DT_CALCRECT | DT_SINGLELINE);
    const int height = box.bottom - box.top;
    // The measured box moves to 55 pixels right of the start, 5 beyond the arc, and is centred on
    // the start's height: 16 pixels high at y 200 covers 192 to 208.
    OffsetRect(&box, p1.x + kAngleLabelGap - box.left, p1.y - height / 2 - box.top);
    ScopedTextColor colour(dc->m_hDC, pen.lopnColor);
    ::DrawText(dc->m_hDC, label, -1, &box, DT_SINGLELINE);
    if (!HasFlag(kPreview))
        m_rect = piece.ends;
}

CDrawLArrowLine::CDrawLArrowLine(const RECT& rect, DrawLineHost* host)
    : CDrawLTrendLine(rect, host, "arrowline", 0, TRUE) {}

void CDrawLArrowLine::EditProperties(int /*handle*/, CUOView* view) {
    EditStyleLineProperties(view, "arrowline");
}

void CDrawLArrowLine::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty())
        return;
    const POINT s{piece.ends.left, piece.ends.top}, e{piece.ends.right, piece.ends.bottom};
    // This vector points from the tip back to the start. Turned 30 degrees either way and scaled
    // to 14 pixels it gives the two strokes: for (0, 0) to (100, 0) they end at (87, -7) and (87,
    // 7).
    const double dx = s.x - e.x, dy = s.y - e.y;
    const double length = std::hypot(dx, dy);
    DrawSegment(dc, piece);
    for (const double phi : {kHeadAngle, -kHeadAngle}) {
        double vx = std::cos(phi) * dx - std::sin(phi) * dy;
        double vy = std::sin(phi) * dx + std::cos(phi) * dy;
        // A line of no length skips the division; its vector is zero, so both strokes stay on the
        // tip.
        if (length > 0) {
            vx *= kHeadLength / length;
            vy *= kHeadLength / length;
        }
        dc->MoveTo(e.x, e.y);
        dc->LineTo(static_cast<int>(e.x + vx), static_cast<int>(e.y + vy));
    }
    if (!HasFlag(kPreview))
        m_rect = piece.ends;
}
