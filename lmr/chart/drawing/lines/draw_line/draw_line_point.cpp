/*
 * Gives the one-point tools a shared way to drag, move by key, snap and label, which each tool
 * tunes through protected settings in its constructor. MoveHandle turns the mouse position into a
 * pixel rectangle and hands it to TrackTo while the button is down and to EndTrack on release. On
 * the way it sets snapAnchor, which SnapToPoint later reads to decide whether the magnet applies.
 * For drawing, DrawShape asks GetSegment for pieces computed from the anchors, and a piece that
 * cannot be shown comes back empty.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_point.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"

namespace {

// The vertical pieces reach past the chart's bottom into the time axis.
constexpr int kBelowEnd = 50;

void DrawPastEnd(CDC* dc, const CMathBreakLine& piece) {
    // Without this test an empty piece would still leave a 50-pixel stroke. Only the second end is
    // lengthened: a piece ending at y 400 is drawn to 450.
    if (piece.IsEmpty())
        return;
    dc->MoveTo(piece.ends.left, piece.ends.top);
    dc->LineTo(piece.ends.right, piece.ends.bottom + kBelowEnd);
}

} // namespace

CDrawLPointLine::CDrawLPointLine(const RECT& rect, DrawLineHost* host, const char* defaultsKey,
                                 DWORD openEnds, BOOL takePeriodDefaults, int handles)
    : CDrawLTrendLine(rect, host, defaultsKey, openEnds, takePeriodDefaults), draggedHandles(handles) {}

HCURSOR CDrawLPointLine::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

BOOL CDrawLPointLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    const BOOL release = IsButtonRelease(view);
    // The state is settled before the handle is checked, so a release on a handle the tool does
    // not drag still ends the placing state.
    if (handle > 0 && release)
        SettleReleasedHandle(releasedState);
    if (handle == 0 || handle > draggedHandles)
        return 0;
    RECT rect = m_rect;
    if (handle > 0) {
        if (release)
            return EndTrack(rect, view);
        POINT point{x, y};
        if (clampToBars && host != nullptr)
            host->ClampToBars(&point);
        // Both corners take the same point, so a mouse at (120, 80) gives {120, 80, 120, 80} and
        // the two anchors coincide.
        rect = RECT{point.x, point.y, point.x, point.y};
        snapAnchor = handle;
        return TrackTo(rect, view);
    }
    if (release) {
        if (clearSnapOnMove)
            snapAnchor = 0;
        return EndTrack(MovedSincePress(x, y), view);
    }
    // SnapToPoint acts on 1 alone, so -1 keeps the magnet off while the whole line moves.
    snapAnchor = -1;
    return TrackTo(MovedSinceLastMove(x, y), view);
}

BOOL CDrawLPointLine::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/, CUOView* view) {
    RECT rect{};
    // The keys are reported as handled only for an unlocked line with a host.
    if (ignoreUpDown && (key == VK_UP || key == VK_DOWN))
        return !HasFlag(kLocked) && host != nullptr;
    // Zero from KeyMoveRect counts as a handled key with nothing to move, a negative value as not
    // handled; only a positive one goes on to store the rectangle.
    if (const int moved = KeyMoveRect(key, &rect); moved <= 0)
        return moved == 0;
    DrawLineAnchors converted;
    if (!ScreenToAnchors(rect, &converted))
        return 0;
    StoreKeyMove(rect, converted, view);
    return 1;
}

void CDrawLPointLine::SnapToPoint(DrawLineAnchors* points, RECT* pixels) {
    if (snapAnchor == 1) {
        POINT pixel{pixels->left, pixels->top};
        SnapToBar(&points->first, &pixel);
        // The pixel rectangle collapses onto the snapped point as well, so it stays in step with
        // the two equal anchors.
        points->second = points->first;
        *pixels = RECT{pixel.x, pixel.y, pixel.x, pixel.y};
    }
    snapAnchor = 0;
}

void CDrawLPointLine::DrawWithLabels(CDC* dc, const RECT& rect, int flag, bool timeLabelFirst) {
    if (timeLabelFirst && flag == 0 && host != nullptr && IsShownInPeriod())
        DrawAxisLabels(dc, 1);
    // The qualified call is needed: the tools' own DrawLine overrides lead back here, and a
    // virtual call would recurse without end.
    CDrawLine::DrawLine(dc, rect, flag);
    // The base draws them for a settled line only; these tools show them while dragged too.
    if (host != nullptr && host->IsCurrentLine(this) && drawState <= 0 && IsShownInPeriod())
        DrawAxisLabels(dc, 0);
}

void CDrawLPointLine::EditWithRedraw(CUOView* view, const char* key) {
    if (EditStyleLineProperties(view, key))
        view->RedrawObject(host->GetFigure());
}

CDrawLCrossLine::CDrawLCrossLine(const RECT& rect, DrawLineHost* host)
    : CDrawLPointLine(rect, host, "crossline", kLeftOpen | kRightOpen, TRUE, 2) {}

CMathBreakLine CDrawLCrossLine::GetSegment(int index) {
    if (host == nullptr)
        return CMathBreakLine();
    const DrawLineAnchors& shown = GetDrawAnchors();
    if (index == 2)
        return ClipSegmentToChart(shown.first, shown.second, GetStyle());
    if (index != 1)
        return CMathBreakLine();
    const POINT a = DataToScreen(shown.first);
    const CRect data = host->GetDataRect();
    // Both edges belong to the data area: with top 20 and bottom 300, y 20 and 300 are drawn and
    // 19 is not. The x is not tested because the line spans the full width anyway.
    if (a.y == kNoPixel || a.y < data.top || a.y > data.bottom)
        return CMathBreakLine();
    return CMathBreakLine(data.left, a.y, data.right, a.y);
}

void CDrawLCrossLine::DrawShape(CDC* dc) {
    DrawSegment(dc, GetSegment(1));
    DrawPastEnd(dc, GetSegment(2));
}

CDrawLLevelHalfLine::CDrawLLevelHalfLine(const RECT& rect, DrawLineHost* host)
    : CDrawLPointLine(rect, host, "levelhalfline", kRightOpen, FALSE, 1) {
    releasedState = kLastPlacementClick;
    clampToBars = true;
    clearSnapOnMove = true;
}

void CDrawLLevelHalfLine::EditProperties(int /*handle*/, CUOView* view) {
    EditStyleLineProperties(view, "LevelHalfLine");
}

CMathBreakLine CDrawLLevelHalfLine::GetSegment(int /*index*/) {
    if (host == nullptr)
        return CMathBreakLine();
    const POINT a = DataToScreen(GetDrawAnchors().first);
    const CRect data = host->GetDataRect();
    // A point left of the data area is still accepted, but one past the right edge has no ray left
    // to draw.
    if (a.x == kNoPixel || a.y == kNoPixel || a.y < data.top || a.y > data.bottom || a.x > data.right)
        return CMathBreakLine();
    return CMathBreakLine(a.x, a.y, data.right, a.y);
}

CDrawLVertical::CDrawLVertical(const RECT& rect, DrawLineHost* host)
    : CDrawLPointLine(rect, host, "verticalline", kLeftOpen | kRightOpen, TRUE, 2) {
    ignoreUpDown = true;
}

void CDrawLVertical::DrawShape(CDC* dc) {
    // The segment comes from the inherited GetSegment; only the stretch below the chart is added
    // here.
    DrawPastEnd(dc, GetSegment(1));
}
