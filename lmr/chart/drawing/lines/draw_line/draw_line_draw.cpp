// The drawing frame every tool shares: period filter, clip to the chart, pen, handles and axis
// labels, and the pieces of a line clipped and extended to the chart.
#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHandleRadius = 6;
constexpr int kPolylineTool = 30172;
constexpr int kTriangleWaveHandles = 30169;
constexpr int kXabcdHandles = 30167;
constexpr const char* kWhiteScheme = "白色经典";
constexpr const char* kChartFont = "图形坐标刻度";
// The pane's label kinds of an anchor's time and price.
constexpr int kTimeAnchorLabel = 5;
constexpr int kPriceAnchorLabel = 6;
constexpr COLORREF kDarkSchemeHandle = RGB(255, 255, 255);
constexpr COLORREF kWhiteSchemeHandle = RGB(0, 0, 0);
constexpr COLORREF kWhiteSchemeHandleState3 = 0x968675;

CString ColourSchemeName() {
    CString colour, font, key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    return colour;
}

// The span end that lies on the side of 'from' away from 'to'.
POINT SpanEndBeyond(const RECT& span, POINT from, POINT to) {
    // Both span ends are projected on the direction from 'to' to 'from', and the larger projection
    // wins. With from (10, 0), to (20, 0) and a span from 0 to 100, x = 0 gives 200 and x = 100
    // gives -800, so 0 is taken. The products are formed in double, so large pixel values do not
    // overflow.
    const POINT a{span.left, span.top}, b{span.right, span.bottom};
    const auto along = [&](POINT p) {
        return static_cast<double>(p.x - to.x) * (from.x - to.x) + static_cast<double>(p.y - to.y) * (from.y - to.y);
    };
    return along(a) >= along(b) ? a : b;
}

} // namespace

// Flag 0 is the buffered pass, any other value the screen pass. A line being dragged (drawState
// below 0) is left out of the buffer, so that RedrawNow can restore the picture without finding an
// old position of the line in it.
void CDrawLine::DrawLine(CDC* dc, const RECT& rect, int flag) {
    selectedPass = flag;
    if (host == nullptr || !IsShownInPeriod() || (!flag && drawState < 0))
        return;
    const RECT pixels = AnchorsToScreen(anchors);
    // One coordinate without a pixel is enough to skip the line; m_rect then keeps its last value.
    // These returns must stay ahead of SaveDC, or the saved state would not be restored.
    if (pixels.left == kNoPixel || pixels.right == kNoPixel || pixels.top == kNoPixel || pixels.bottom == kNoPixel)
        return;
    m_rect = pixels;
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    dc->IntersectClipRect(host->GetChartRect());
    {
        ScopedFont font(dc->m_hDC, FindChartFont(kChartFont));
        // While an anchor is snapping, the screen pass draws the shape twice, first with kPreview
        // set. The flag is cleared at once, so that the normal drawing below may update the line's
        // state.
        if (flag && snapAnchor != 0) {
            AddFlag(kPreview);
            DrawPlain(dc);
            m_stateFlags &= static_cast<WORD>(~kPreview);
        }
        {
            ScopedPen scopedPen(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, pen.lopnColor);
            DrawShape(dc);
        }
        if (host->IsCurrentLine(this)) {
            // Handles are left out of the buffered pass, so they do not stay in the picture when
            // another line becomes current.
            if (flag)
                DrawHandles(dc, 1, &rect);
        } else {
            tracking = 0;
        }
    }
    // The axis labels come after the restore, because the clip to the chart would cut off what
    // lies outside it.
    dc->RestoreDC(saved);
    if (host->IsCurrentLine(this) && drawState > 0)
        DrawAxisLabels(dc, 0);
}

void CDrawLine::DrawPlain(CDC* dc) {
    ScopedPen scopedPen(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, pen.lopnColor);
    DrawShape(dc);
}

void CDrawLine::DrawHandles(CDC* dc, int state, const RECT* clip) {
    // A null clip is allowed: Intersects then returns TRUE unless the line has the no-intersect
    // style.
    if (host == nullptr || !Intersects(clip) || !HasStyle(kHandlesStyle))
        return;
    if (state <= 0 || state > 3)
        return;
    // Handles are numbered from 1 to this count, which three tools correct by their id.
    int count = GetHandleCount();
    if (toolId == kTriangleWaveHandles || toolId == kPolylineTool)
        ++count;
    else if (toolId == kXabcdHandles)
        count -= 3;
    COLORREF colour = kDarkSchemeHandle;
    if (ColourSchemeName() == kWhiteScheme)
        colour = state == 3 ? kWhiteSchemeHandleState3 : kWhiteSchemeHandle;
    const CRect data = host->GetDataRect();
    ScopedPen scopedPen(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, colour);
    CBrush brush(ChartColor("背景"));
    // Filled with the background colour, a handle covers the line under it. The brush is declared
    // before the selection and so outlives it.
    platform::ScopedSelect brushScope(dc->m_hDC, static_cast<HBRUSH>(brush));
    for (int i = 1; i <= count; ++i) {
        POINT p{0, 0};
        GetHandlePoint(&p, i);
        // The centre is tested, not the whole circle. PtInRect leaves out the right and bottom
        // edges.
        if (!data.PtInRect(p))
            continue;
        dc->Ellipse(p.x - kHandleRadius, p.y - kHandleRadius, p.x + kHandleRadius, p.y + kHandleRadius);
    }
}

void CDrawLine::DrawAxisLabels(CDC* dc, int which) {
    const DrawLineAnchors& shown = GetDrawAnchors();
    DrawPointLabels(dc, which, {shown.first, shown.second});
}

// A 'which' of 1 draws the times, 2 the prices, and any other value, such as the 0 from DrawLine,
// both.
void CDrawLine::DrawPointLabels(CDC* dc, int which, const std::vector<CDoublePoint>& points) {
    if (host == nullptr)
        return;
    // The pane draws them on its axes, as it draws the cursor's.
    for (const CDoublePoint& anchor : points) {
        const POINT at = host->DataToPixel(anchor);
        if (at.x == kNoPixel)
            continue;
        if (which != 2)
            host->DrawAnchorLabel(dc, at, host->FormatAnchorTime(anchor.x), kTimeAnchorLabel);
        if (which != 1)
            host->DrawAnchorLabel(dc, at, host->FormatPrice(anchor.y), kPriceAnchorLabel);
    }
}

// Like ExtendOnChart this also sets inView, so an empty piece goes together with inView 0.
CMathBreakLine CDrawLine::ClipSegmentToChart(const CDoublePoint& p1, const CDoublePoint& p2, DWORD style) {
    const POINT a = DataToScreen(p1), b = DataToScreen(p2);
    if (host == nullptr || a.x == kNoPixel || b.x == kNoPixel || a.y == kNoPixel || b.y == kNoPixel) {
        inView = 0;
        return CMathBreakLine();
    }
    return ExtendOnChart(a, b, style);
}

CMathBreakLine CDrawLine::ClipAnchorBoxSide(int side) {
    if (side < 0 || side > 3)
        return CMathBreakLine();
    const DrawLineAnchors& shown = GetDrawAnchors();
    const CDoublePoint& a = shown.first;
    const CDoublePoint& b = shown.second;
    // The corners go round the box, and the modulo closes it. With a = (1, 10) and b = (5, 20),
    // side 0 runs from (1, 10) to (5, 10) and side 3 from (1, 20) back to (1, 10).
    const CDoublePoint corners[] = {a, CDoublePoint{b.x, a.y}, b, CDoublePoint{a.x, b.y}};
    return ClipSegmentToChart(corners[side], corners[(side + 1) % 4], 0);
}

// The endless line through both points must meet the chart twice, otherwise the piece is empty. A
// closed end keeps its own point even outside the chart; the clip region set in DrawLine trims it.
CMathBreakLine CDrawLine::ExtendOnChart(POINT a, POINT b, DWORD style) {
    CMathBreakLine span;
    if (host == nullptr || CMathLine(a.x, a.y, b.x, b.y).ExtendToRect(host->GetChartRect(), &span) < 2) {
        inView = 0;
        return CMathBreakLine();
    }
    inView = 1;
    POINT first = a, second = b;
    // Two equal points have no direction: in SpanEndBeyond all products would be 0 and both ends
    // would get the same point.
    if (a.x != b.x || a.y != b.y) {
        if (style & kLeftOpen)
            first = SpanEndBeyond(span.ends, a, b);
        if (style & kRightOpen)
            second = SpanEndBeyond(span.ends, b, a);
    } else {
        // One point makes an upright line: its open ends reach the chart's top and bottom.
        if (style & kLeftOpen)
            first = POINT{span.ends.left, span.ends.top};
        if (style & kRightOpen)
            second = POINT{span.ends.right, span.ends.bottom};
    }
    return CMathBreakLine(first.x, first.y, second.x, second.y);
}

// An open end is pushed to the data edge on its own side. With the first point at 300 and the
// second at 100, a left-open line reaches the right edge. The result may therefore be reversed,
// and Intersects normalizes it before use.
RECT CDrawLine::GetBoundRect() {
    RECT r = m_rect;
    if (host == nullptr)
        return r;
    const CRect d = host->GetDataRect();
    if (HasStyle(kLeftOpen)) {
        r.left = r.left > r.right ? d.right : d.left;
        r.top = r.top > r.bottom ? d.bottom : d.top;
    }
    if (HasStyle(kRightOpen)) {
        r.right = r.left > r.right ? d.left : d.right;
        r.bottom = r.top > r.bottom ? d.top : d.bottom;
    }
    return r;
}

BOOL CDrawLine::Intersects(const RECT* rect) {
    if (HasStyle(CUOBase::kStyleNoIntersect))
        return FALSE;
    CRect bound = GetBoundRect();
    bound.NormalizeRect();
    // A level or upright line has no height or width and would count as empty; one pixel on each
    // side gives it an area.
    bound.InflateRect(1, 1);
    if (bound.IsRectEmpty() || rect == nullptr)
        return TRUE;
    CRect other = *rect;
    other.NormalizeRect();
    CRect meet;
    return meet.IntersectRect(&bound, &other);
}

void CDrawLine::RedrawNow(CUOView* view) {
    if (view == nullptr || view->GetWnd() == nullptr || host == nullptr)
        return;
    CClientDC dc(view->GetWnd());
    view->PrepareDC(&dc, nullptr);
    // The stored picture wipes the last position before the line is drawn at the new one. Flag 1
    // is needed, as DrawLine skips a dragged line with flag 0.
    view->RepaintFromPicture(host->GetChartRect());
    RECT draw{};
    view->GetDrawRect(&draw);
    DrawLine(&dc, draw, 1);
}
