// The figure's mouse tracking: a loop of its own that follows the mouse while a button is held and
// turns the movement into a rubber band, a pan of the pane or a drag on the time axis, handed to
// the derived figure's hooks. It works in the view window's device coordinates.
#include "lmr/chart/drawing/figures/uo_minute_figure.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/win_geometry.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Pane styles of panning: the mode, a pan in progress, and panning by steps.
constexpr DWORD kPanMode = 0x8000;
constexpr DWORD kPanning = 0x10000;
constexpr DWORD kPanStep = 0x20000;
// Actions the hooks receive.
constexpr int kAxisDrag = 17;
// Takes effect only in band mode with the right button held, as the plain axis drag does only
// outside band mode with the left.
constexpr int kAxisBandDrag = 18;
constexpr int kPanStart = 10;
constexpr int kPanMove = 9;
constexpr int kPanEnd = 6;
constexpr int kBandDrawn = 13;
constexpr int kBandNotDrawn = 12;
constexpr int kTrackCursor = 28563;
// Only a horizontal movement beyond this many pixels counts.
constexpr int kLeastMove = 5;

// One flag for all figures, set for the length of a track. Handlers that run from the tracking
// loop can ask for it meanwhile.
bool g_rubberBandShown = false;

bool IsPanMode(CUOView* view) {
    return view->TestCutStyle(kPanMode) != 0;
}

RECT Normalized(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The strip under the chart area as tall as the time axis, in screen coordinates.
RECT TimeAxisStrip(const CGraphics* coordinates, CUOView* view, HWND window) {
    if (coordinates == nullptr)
        return RECT{};
    const CRect chart = coordinates->GetChartRect();
    RECT strip{chart.left, chart.bottom, chart.right, chart.bottom + coordinates->GetAxisMargins().bottom};
    // The strip goes from logical to device to screen coordinates, because ClipCursor expects the
    // last.
    view->LogicalToDeviceRect(&strip);
    POINT corners[2] = {{strip.left, strip.top}, {strip.right, strip.bottom}};
    for (POINT& corner : corners)
        ::ClientToScreen(window, &corner);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

BOOL IsRubberBandShown() {
    return g_rubberBandShown ? TRUE : FALSE;
}

// Runs a whole track within one call: it sets up the drawing, lets FollowHeldMouse loop until the
// track ends, and has EndTrack settle the outcome. It returns 4 when EndTrack reports the track as
// handled, else 0. Without a window or a clip rectangle it returns 0 before the mouse is captured.
// The start point comes in logical coordinates and is converted here.
int CUOMinuteFigure::TrackMouse(int flags, int x0, int y0, int action) {
    trackRectPrev = RECT{};
    trackRect = RECT{};
    CUOView* view = m_view;
    const HWND window = view != nullptr ? view->GetSafeHwnd() : nullptr;
    RECT clip{};
    if (window == nullptr)
        return 0;
    if (action == kAxisDrag || action == kAxisBandDrag)
        clip = TimeAxisStrip(graphics.get(), view, window);
    else if (!GetDragClipRect(&clip, x0, y0))
        return 0;
    TrackSession track{view, window, nullptr, flags, action, (flags & 2) != 0};
    track.start = POINT{x0, y0};
    view->LogicalToDevicePoint(&track.start);
    track.from = track.last = track.start;
    ::SetCapture(window);
    track.dc = ::GetDC(window);
    CPen pen(PS_DOT, 1, RGB(0, 0, 255));
    // The former objects are kept to be selected back at the end, since a pen must not be deleted
    // while a device context still holds it.
    const HGDIOBJ oldPen = ::SelectObject(track.dc, static_cast<HPEN>(pen));
    const HGDIOBJ oldBrush = ::SelectObject(track.dc, ::GetStockObject(NULL_BRUSH));
    // In this mode a second drawing of the same rectangle restores the pixels, so a moving band
    // needs no repaint of the chart beneath.
    const int oldMix = ::SetROP2(track.dc, R2_NOTXORPEN);
    g_rubberBandShown = track.bandMode && action != kAxisBandDrag && !IsPanMode(view);
    const bool cancelled = !FollowHeldMouse(track, clip);
    // Another window may have taken the capture, which also ends the loop; that window's capture
    // must not be released.
    if (::GetCapture() == window)
        ::ReleaseCapture();
    view->SetDrawState(0);
    ::ClipCursor(nullptr);
    // Capture and pointer clip are given up before this, because the hooks and the message sent
    // from here run other code.
    const bool handled = EndTrack(track, cancelled);
    ::SetROP2(track.dc, oldMix);
    ::SelectObject(track.dc, oldBrush);
    ::SelectObject(track.dc, oldPen);
    ::ReleaseDC(window, track.dc);
    g_rubberBandShown = false;
    view->RedrawObject(nullptr);
    return handled ? 4 : 0;
}

// False only for Escape. A released button or a lost capture gives true, and EndTrack then
// completes the gesture.
bool CUOMinuteFigure::FollowHeldMouse(TrackSession& track, const RECT& clip) {
    MSG msg{};
    bool confined = false;
    while (::GetCapture() == track.window && ::GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (!confined) {
            // Only across: the pointer may leave the figure upwards and downwards.
            const RECT across{clip.left, 0, clip.right, 65535};
            ::ClipCursor(&across);
            confined = true;
        }
        // Other WM_KEYDOWN messages are swallowed while the track lasts.
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                return false;
            continue;
        }
        if (msg.message == WM_LBUTTONDOWN)
            continue;
        // The loop has taken the release out of the queue, so it is posted again for the window's
        // own handling. A right release is not; in pan mode EndTrack sends one.
        if (msg.message == WM_LBUTTONUP) {
            ::PostMessage(track.window, WM_LBUTTONUP, msg.wParam, msg.lParam);
            break;
        }
        if (msg.message == WM_RBUTTONUP)
            break;
        // Painting, timers and the like go on during the track, so their handlers can run between
        // two moves.
        if (msg.message != WM_MOUSEMOVE) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        TrackMove(track, msg.wParam, msg.lParam);
    }
    return true;
}

void CUOMinuteFigure::TrackMove(TrackSession& track, WPARAM buttons, LPARAM position) {
    // The casts keep the sign: under capture the pointer may be left of or above the window, and
    // 0xFFFB must read as -5, not 65531.
    const POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    POINT& from = track.from;
    // The distance counts from the last reported point, or from the start for a band. From x 100,
    // 105 is ignored and 106 counts. A band drawn back to within 5 pixels of its start keeps its
    // last shape.
    if (std::abs(at.x - from.x) <= kLeastMove)
        return;
    dragged = 1;
    track.last = at;
    if (track.flags & 1)
        ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(kTrackCursor)));
    const RECT current = Normalized(from, at);
    const bool left = (buttons & MK_LBUTTON) != 0;
    const bool right = (buttons & MK_RBUTTON) != 0;
    CUOView* view = track.view;
    const int flags = track.flags;
    const int action = track.action;
    const bool bandMode = track.bandMode;
    // Band mode, action and pan mode choose the case; band mode answers to the right button, the
    // rest to the left. A move that fits no case draws nothing and calls no hook, yet still counts
    // as the last point.
    if (bandMode && action != kAxisBandDrag && !IsPanMode(view)) {
        if (right) {
            // Drawing the previous band again takes it away.
            if (!::IsRectEmpty(&trackRect))
                ::Rectangle(track.dc, trackRect.left, trackRect.top, trackRect.right, trackRect.bottom);
            ::Rectangle(track.dc, current.left, current.top, current.right, current.bottom);
            track.bandDrawn = true;
            trackRectPrev = trackRect;
            trackRect = current;
        }
    } else if (bandMode && action != kAxisBandDrag && right) {
        // The style on the view remembers that the pan has begun, so the start is reported only by
        // a move that finds it not yet set.
        if (!view->TestCutStyle(kPanning)) {
            view->AddCutStyle(kPanning, TRUE);
            OnTrackAction(flags, from.x, from.y, at.x, at.y, kPanStart);
        }
        // When panning by steps no movement is reported here and the from point stays put;
        // EndTrack then hands over the whole way at once.
        if (!view->TestCutStyle(kPanStep)) {
            OnTrackAction(flags, from.x, from.y, at.x, at.y, kPanMove);
            from = at;
        }
    } else if (bandMode && right) {
        // Each call carries only the movement since the last one: 100 to 110, then 110 to 125.
        OnTrackAction(flags, from.x, from.y, at.x, at.y, action);
        from = at;
    } else if (!bandMode && action != kAxisDrag && IsPanMode(view) && left) {
        if (!view->TestCutStyle(kPanning))
            view->AddCutStyle(kPanning, TRUE);
        if (!view->TestCutStyle(kPanStep)) {
            // Unlike the right-button pan, this one announces no start and passes no action.
            OnTrackAction(flags, from.x, from.y, at.x, at.y, kNoTrackAction);
            from = at;
        }
    } else if (!bandMode && action == kAxisDrag && left) {
        OnTrackAction(flags, from.x, from.y, at.x, at.y, action);
        from = at;
    }
}

// The order of the tests matters: pan mode is settled before the cancel test, so Escape does not
// undo a pan and the track still counts as handled.
bool CUOMinuteFigure::EndTrack(const TrackSession& track, bool cancelled) {
    CUOView* view = track.view;
    const POINT& start = track.start;
    const POINT& from = track.from;
    const POINT& last = track.last;
    // The hook also hears of a track that was escaped or never moved; in the latter case both
    // points are the start.
    if (view->TestCutStyle(kPanStep))
        OnTrackAction(track.flags, from.x, from.y, last.x, last.y, kPanEnd);
    if (IsPanMode(view)) {
        view->RedrawObject(nullptr);
        ::SendMessage(track.window, WM_RBUTTONUP, 0, MAKELPARAM(last.x, last.y));
        return true;
    }
    // Moves within the threshold never reach the last point, so a mere click ends here.
    if (cancelled || (last.x == start.x && last.y == start.y))
        return false;
    if (!track.bandMode) {
        // The hook runs, but the track still counts as not handled. After an axis drag both points
        // are equal, as the from point has caught up.
        OnTrackAction(0, from.x, from.y, last.x, last.y, kNoTrackAction);
        return false;
    }
    // The ends are ordered by x and each keeps its own y: a drag from (50, 20) to (10, 80) gives a
    // = (10, 80) and b = (50, 20). So a is the left end, not always the upper one.
    POINT a{std::min(start.x, last.x), start.x <= last.x ? start.y : last.y};
    POINT b{std::max(start.x, last.x), start.x <= last.x ? last.y : start.y};
    view->DeviceToLogicalPoint(&a);
    view->DeviceToLogicalPoint(&b);
    const bool handled = OnTrackedRect(a.x, a.y, b.x, b.y, track.bandDrawn ? kBandDrawn : kBandNotDrawn) != 0;
    if (handled && track.bandDrawn && !::IsRectEmpty(&trackRect)) {
        RECT marked{};
        view->GetDrawRect(&marked);
        // Only the band's left and right are taken; the selection keeps the height of the draw
        // rectangle.
        marked.left = trackRect.left;
        marked.right = trackRect.right;
        view->SetSelectionRect(marked);
    }
    return handled;
}
