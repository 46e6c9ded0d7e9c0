// The drag protocol, the hit test, arrow-key moves and the magnet.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/stock/bar_records.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Tools whose hit test always runs (their pieces are worked out apart from the clipping).
constexpr int kXabcdTool = 30167;
constexpr int kAbcdTool = 30168;
constexpr int kTriangleWaveTool = 30169;
// Tools whose pieces are hit anywhere along their line.
constexpr int kVerticalTool = 30158;
constexpr int kCrossTool = 30164;
// The reach in pixels on each side of a handle, so a handle is caught within a square of 7 by 7.
constexpr int kHandleBox = 3;
constexpr int kLargestStep = 30;
constexpr int kSmallestStep = 4;

bool IsKeyHeld(int key) {
    // The high bit says the key is down; the low bit is only its toggle state and is masked off.
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The nearer of two prices to the value; the first on a tie.
LONG Nearer(double value, LONG first, LONG second) {
    return std::fabs(value - second) < std::fabs(value - first) ? second : first;
}

} // namespace

// Answers with a handle's number above 0, a piece's number negated, or 0 for a miss. A line out of
// view returns 0 before HitTestStart runs, so a press on it starts no drag.
int CDrawLine::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    if (toolId == kXabcdTool || toolId == kAbcdTool || toolId == kTriangleWaveTool)
        inView = 1;
    if (int result = 0; !inView || HitTestStart(x, y, view, GetAnchorCount(), &result))
        return result;
    return HitPart(x, y, GetPartCount(), toolId == kVerticalTool || toolId == kCrossTool);
}

// True means the result is final. Handles are tried before the body, so a handle lying on its own
// line wins. A button message that misses them records the drag's start here, before the pieces
// are tested.
bool CDrawLine::HitTestStart(int x, int y, CUOView* view, int handles, int* result) {
    *result = 0;
    if (!IsShownInPeriod())
        return true;
    if ((*result = HitHandle(x, y, view, handles)) != 0)
        return true;
    if (IsButtonMessage(view))
        BeginTrack(x, y, view);
    return false;
}

// Places the line in one step, without a drag. The conversion goes into locals, so a refused
// rectangle leaves the anchors as they were. With refuseOneTime set, two ends at the same time are
// refused. Success ends the preview; saving is left to the caller.
int CDrawLine::StoreMovedRect(const RECT& rect, CUOView* view, bool refuseOneTime) {
    if (EqualRect(&rect, &m_rect) || view == nullptr || host == nullptr)
        return 0;
    view->RedrawObject(host->GetFigure());
    RECT placed = rect;
    host->ClampRectToTimeAxis(&placed);
    DrawLineAnchors converted;
    if (!ScreenToAnchors(placed, &converted) || (refuseOneTime && converted.first.x == converted.second.x))
        return 0;
    anchors = trackAnchors = converted;
    m_rect = trackRect = placed;
    trackStart = startPoint;
    m_stateFlags &= static_cast<WORD>(~kPreview);
    tracking = 0;
    committed = 1;
    view->RedrawObject(host->GetFigure());
    return 1;
}

int CDrawLine::HitHandle(int x, int y, CUOView* view, int count) {
    for (int i = 1; i <= count; ++i) {
        POINT handle{0, 0};
        GetHandlePoint(&handle, i);
        // Handle points are logical while the mouse position is in device pixels, so they are
        // converted before the comparison. Where handles overlap, the lower number wins.
        if (view != nullptr)
            view->LogicalToDevicePoint(&handle);
        if (std::abs(x - handle.x) <= kHandleBox && std::abs(y - handle.y) <= kHandleBox)
            return i;
    }
    return 0;
}

int CDrawLine::HitPart(int x, int y, int count, bool anywhere) {
    for (int i = 1; i <= count; ++i) {
        const CMathBreakLine piece = GetSegment(i);
        const RECT& e = piece.ends;
        // The pointer's column must lie within the piece's span unless anywhere is set. An upright
        // piece on column 200 spans just that column, so a pointer at 202 would be turned away
        // before the piece was asked.
        if (piece.IsEmpty() ||
            (!anywhere && (x < std::min(e.left, e.right) || x > std::max(e.left, e.right))))
            continue;
        if (piece.HitTest(POINT{x, y}))
            return -i;
    }
    return 0;
}

// Two pairs are recorded: startPoint goes with m_rect and serves the release, trackStart goes with
// trackRect and serves the moves in between.
void CDrawLine::BeginTrack(int x, int y, CUOView* /*view*/) {
    startPoint = trackStart = POINT{x, y};
    trackAnchors = anchors;
    trackRect = m_rect;
    tracking = 1;
}

int CDrawLine::EndWholeDrag(int x, int y, CUOView* view) {
    m_rect = MovedSincePress(x, y);
    return EndTrack(m_rect, view);
}

int CDrawLine::DragWhole(int x, int y, CUOView* view) {
    if (IsButtonRelease(view))
        return EndWholeDrag(x, y, view);
    return TrackTo(MovedSinceLastMove(x, y), view);
}

void CDrawLine::SettleReleasedHandle(int awaitedState) {
    if (drawState == awaitedState)
        drawState = kNormal;
    // This reads snapAnchor, which FinishDrag sets back to 0; after that the tracked rectangle
    // would no longer be taken over.
    if (snapAnchor != 0)
        m_rect = trackRect;
}

// Measures the whole way from the press: pressed at (100, 100) and released at (130, 90), the
// rectangle shifts by 30 and -10 whatever happened between. The start point is then used up, so a
// second call with the same position shifts nothing.
RECT CDrawLine::MovedSincePress(int x, int y) {
    RECT rect = m_rect;
    OffsetRect(&rect, x - startPoint.x, y - startPoint.y);
    startPoint = POINT{x, y};
    return rect;
}

// Measures one step only, from the last position: moves from 100 to 110 to 130 shift the tracked
// rectangle by 10 and then by 20.
RECT CDrawLine::MovedSinceLastMove(int x, int y) {
    RECT rect = trackRect;
    OffsetRect(&rect, x - trackStart.x, y - trackStart.y);
    trackStart = POINT{x, y};
    return rect;
}

// Changes just the tracked copies; anchors and m_rect keep their values until EndTrack. A
// rectangle that has not moved also clears snapAnchor, so a release straight after it does not
// snap.
int CDrawLine::TrackTo(const RECT& rect, CUOView* view) {
    if (EqualRect(&rect, &trackRect)) {
        snapAnchor = 0;
        return 0;
    }
    RECT clamped{};
    DrawLineAnchors converted;
    if (!PlaceOnTimeAxis(rect, view, &clamped, &converted))
        return 0;
    trackAnchors = converted;
    trackRect = clamped;
    RedrawNow(view);
    return 1;
}

// The rectangle is clamped first and the clamped one converted, so pixels and anchors describe the
// same place. A missing view or host is refused here, which lets the callers use both afterwards
// without asking.
bool CDrawLine::PlaceOnTimeAxis(const RECT& rect, CUOView* view, RECT* clamped, DrawLineAnchors* converted) {
    if (view == nullptr || host == nullptr)
        return false;
    *clamped = rect;
    host->ClampRectToTimeAxis(clamped);
    return ScreenToAnchors(*clamped, converted) != 0;
}

int CDrawLine::EndTrack(const RECT& rect, CUOView* view) {
    RECT clamped{};
    DrawLineAnchors converted;
    if (!PlaceOnTimeAxis(rect, view, &clamped, &converted))
        return 0;
    anchors = converted;
    m_rect = clamped;
    FinishDrag(view);
    return 1;
}

// The order matters: snapping comes first so that the tracked copies take the snapped values, and
// snapAnchor is cleared only after it has been read. Saving comes last, when the line is complete.
void CDrawLine::FinishDrag(CUOView* view) {
    SnapEndedAnchor();
    trackStart = startPoint;
    trackAnchors = anchors;
    trackRect = m_rect;
    tracking = 0;
    committed = 1;
    RedrawNow(view);
    view->RedrawObject(host->GetFigure());
    snapAnchor = 0;
    SaveLines();
}

// Anchor 1 is the left and top of the rectangle, anchor 2 the right and bottom. Only the row is
// written back, as snapping leaves the time alone.
void CDrawLine::SnapEndedAnchor() {
    if (snapAnchor != 1 && snapAnchor != 2)
        return;
    POINT pixel = snapAnchor == 1 ? POINT{m_rect.left, m_rect.top} : POINT{m_rect.right, m_rect.bottom};
    SnapToBar(snapAnchor == 1 ? &anchors.first : &anchors.second, &pixel);
    (snapAnchor == 1 ? m_rect.top : m_rect.bottom) = pixel.y;
}

void CDrawLine::SnapToBar(CDoublePoint* point, POINT* pixel) {
    if (host == nullptr || host->IsTrendFigure() || !host->HasBars())
        return;
    if (!host->IsSnapOn() && !IsKeyHeld(VK_CONTROL))
        return;
    // The magnet reaches an eighth of the chart's height: 50 pixels in a chart 400 high.
    const int tolerance = host->GetChartRect().Height() / 8;
    StockDay bar{};
    // The bar under the pixel must be the anchor's own. An anchor may carry a fraction, so its
    // whole part is compared; on a blank slot no bar's date matches and the price stays.
    if (!host->GetBarAtPoint(*pixel, &bar) || static_cast<double>(bar.date) != std::floor(point->x))
        return;
    // The nearest of four prices is found in pairs. With high 1100, low 1000, open 1020 and close
    // 1080, a value of 1070 gives 1100 and then 1080, and 1080 wins.
    const LONG extreme = Nearer(point->y, bar.high, bar.low);
    const LONG body = Nearer(point->y, bar.close, bar.open);
    const LONG price = Nearer(point->y, extreme, body);
    const POINT at = host->DataToPixel(CDoublePoint{point->x, static_cast<double>(price)});
    if (std::abs(at.y - pixel->y) > tolerance)
        return;
    point->y = price;
    pixel->y = at.y;
}

// Returns 1 with the moved rectangle, 0 when only the step size changed, and -1 when the key is
// not handled, the line is locked or there is no bar width to move by.
int CDrawLine::KeyMoveRect(UINT key, RECT* rect) {
    if (HasFlag(kLocked) || host == nullptr)
        return -1;
    const double barWidth = host->GetBarWidth();
    if (std::fabs(barWidth) < 0.00001)
        return -1;
    const bool ctrl = IsKeyHeld(VK_CONTROL);
    // One press moves by about one bar, vertically as well: a width of 7.6 gives 8 pixels. Bars
    // narrower than a pixel still move by 1, since rounding 0.4 would give no movement.
    const int step = barWidth < 1 ? 1 : static_cast<int>(std::round(barWidth));
    *rect = m_rect;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
        const int dx = key == VK_LEFT ? -step : step;
        // With Ctrl held only the second point moves, which stretches or turns the line; without
        // it both points move together.
        if (ctrl)
            rect->right += dx;
        else
            OffsetRect(rect, dx, 0);
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        const int dy = key == VK_UP ? -step : step;
        if (ctrl)
            rect->bottom += dy;
        else
            OffsetRect(rect, 0, dy);
        break;
    }
    case VK_ADD:
    case VK_OEM_PLUS:
        // Plus and minus change only the stored step, by 1 and within 4 to 30. The next arrow move
        // replaces it with the bar's width.
        moveStep = std::min(moveStep + 1, kLargestStep);
        return 0;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        moveStep = std::max(moveStep - 1, kSmallestStep);
        return 0;
    default:
        return -1;
    }
    moveStep = step;
    return 1;
}

// Commits a key move without FinishDrag, so the magnet plays no part, and saves at once. The
// tracked copies are brought level so that the next drag starts from here.
void CDrawLine::StoreKeyMove(const RECT& rect, const DrawLineAnchors& moved, CUOView* view) {
    anchors = moved;
    m_rect = rect;
    trackStart = startPoint;
    trackAnchors = anchors;
    trackRect = rect;
    committed = 1;
    if (view != nullptr)
        view->RedrawObject(nullptr);
    SaveLines();
}

BOOL CDrawLine::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/, CUOView* view) {
    RECT rect{};
    // A changed step size (0) counts as a handled key, while -1 reports the key as not handled.
    if (const int moved = KeyMoveRect(key, &rect); moved <= 0)
        return moved == 0;
    DrawLineAnchors converted;
    if (!PlaceKeyMove(&rect, view, &converted))
        return 0;
    StoreKeyMove(rect, converted, view);
    return 1;
}

bool CDrawLine::PlaceKeyMove(RECT* rect, CUOView* view, DrawLineAnchors* converted) {
    if (view != nullptr)
        view->RedrawObject(nullptr);
    AdjustMoveRect(rect);
    host->ClampRectToTimeAxis(rect);
    // Two ends at the same time are refused, so stretching with Ctrl cannot fold the line into one
    // column. The host needs no check here because KeyMoveRect has already turned a missing one
    // away.
    return ScreenToAnchors(*rect, converted) && converted->first.x != converted->second.x;
}

// The result says only whether there was a host to ask; what the host's call returned is not
// passed on.
int CDrawLine::SaveLines() {
    if (host == nullptr)
        return 0;
    host->GetDrawLineFileName(nullptr, 1);
    return 1;
}
