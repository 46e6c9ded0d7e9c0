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
constexpr int kAxisBandDrag = 18;
constexpr int kPanStart = 10;
constexpr int kPanMove = 9;
constexpr int kPanEnd = 6;
constexpr int kBandDrawn = 13;
constexpr int kBandNotDrawn = 12;
constexpr int kTrackCursor = 28563;
// Only a horizontal movement beyond this many pixels counts.
constexpr int kLeastMove = 5;

bool g_rubberBandShown = false;

RECT Normalized(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The strip under the chart area as tall as the time axis, in screen coordinates.
RECT TimeAxisStrip(const CGraphics* coordinates, CUOView* view, HWND window) {
    if (coordinates == nullptr)
        return RECT{};
    const CRect chart = coordinates->GetChartRect();
    RECT strip{chart.left, chart.bottom, chart.right, chart.bottom + coordinates->GetAxisMargins().bottom};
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
    const bool bandMode = (flags & 2) != 0;
    const auto panMode = [view] { return view->TestCutStyle(kPanMode) != 0; };
    POINT start{x0, y0};
    view->LogicalToDevicePoint(&start);
    POINT from = start;
    POINT last = start;
    ::SetCapture(window);
    const HDC dc = ::GetDC(window);
    CPen pen(PS_DOT, 1, RGB(0, 0, 255));
    const HGDIOBJ oldPen = ::SelectObject(dc, static_cast<HPEN>(pen));
    const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    const int oldMix = ::SetROP2(dc, R2_NOTXORPEN);
    const bool drawsBand = bandMode && action != kAxisBandDrag && !panMode();
    g_rubberBandShown = drawsBand;
    bool cancelled = false;
    bool bandDrawn = false;
    MSG msg{};
    bool confined = false;
    while (::GetCapture() == window && ::GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (!confined) {
            // Only across: the pointer may leave the figure upwards and downwards.
            const RECT across{clip.left, 0, clip.right, 65535};
            ::ClipCursor(&across);
            confined = true;
        }
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE) {
                cancelled = true;
                break;
            }
            continue;
        }
        if (msg.message == WM_LBUTTONDOWN)
            continue;
        if (msg.message == WM_LBUTTONUP) {
            ::PostMessage(window, WM_LBUTTONUP, msg.wParam, msg.lParam);
            break;
        }
        if (msg.message == WM_RBUTTONUP)
            break;
        if (msg.message != WM_MOUSEMOVE) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        const POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        if (std::abs(at.x - from.x) <= kLeastMove)
            continue;
        dragged = 1;
        last = at;
        if (flags & 1)
            ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(kTrackCursor)));
        const RECT current = Normalized(from, at);
        const bool left = (msg.wParam & MK_LBUTTON) != 0;
        const bool right = (msg.wParam & MK_RBUTTON) != 0;
        if (bandMode && action != kAxisBandDrag && !panMode()) {
            if (right) {
                // Drawing the previous band again takes it away.
                if (!::IsRectEmpty(&trackRect))
                    ::Rectangle(dc, trackRect.left, trackRect.top, trackRect.right, trackRect.bottom);
                ::Rectangle(dc, current.left, current.top, current.right, current.bottom);
                bandDrawn = true;
                trackRectPrev = trackRect;
                trackRect = current;
            }
        } else if (bandMode && action != kAxisBandDrag && right) {
            if (!view->TestCutStyle(kPanning)) {
                view->AddCutStyle(kPanning, TRUE);
                OnTrackAction(flags, from.x, from.y, at.x, at.y, kPanStart);
            }
            if (!view->TestCutStyle(kPanStep)) {
                OnTrackAction(flags, from.x, from.y, at.x, at.y, kPanMove);
                from = at;
            }
        } else if (bandMode && right) {
            OnTrackAction(flags, from.x, from.y, at.x, at.y, action);
            from = at;
        } else if (!bandMode && action != kAxisDrag && panMode() && left) {
            if (!view->TestCutStyle(kPanning))
                view->AddCutStyle(kPanning, TRUE);
            if (!view->TestCutStyle(kPanStep)) {
                OnTrackAction(flags, from.x, from.y, at.x, at.y, kNoTrackAction);
                from = at;
            }
        } else if (!bandMode && action == kAxisDrag && left) {
            OnTrackAction(flags, from.x, from.y, at.x, at.y, action);
            from = at;
        }
    }
    if (::GetCapture() == window)
        ::ReleaseCapture();
    view->SetDrawState(0);
    ::ClipCursor(nullptr);
    bool handled = false;
    if (view->TestCutStyle(kPanStep))
        OnTrackAction(flags, from.x, from.y, last.x, last.y, kPanEnd);
    if (panMode()) {
        view->RedrawObject(nullptr);
        ::SendMessage(window, WM_RBUTTONUP, 0, MAKELPARAM(last.x, last.y));
        handled = true;
    } else if (!cancelled && (last.x != start.x || last.y != start.y)) {
        if (bandMode) {
            POINT a{std::min(start.x, last.x), start.x <= last.x ? start.y : last.y};
            POINT b{std::max(start.x, last.x), start.x <= last.x ? last.y : start.y};
            view->DeviceToLogicalPoint(&a);
            view->DeviceToLogicalPoint(&b);
            handled = OnTrackedRect(a.x, a.y, b.x, b.y, bandDrawn ? kBandDrawn : kBandNotDrawn) != 0;
            if (handled && bandDrawn && !::IsRectEmpty(&trackRect)) {
                RECT marked{};
                view->GetDrawRect(&marked);
                marked.left = trackRect.left;
                marked.right = trackRect.right;
                view->SetSelectionRect(marked);
            }
        } else {
            OnTrackAction(0, from.x, from.y, last.x, last.y, kNoTrackAction);
        }
    }
    ::SetROP2(dc, oldMix);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::ReleaseDC(window, dc);
    g_rubberBandShown = false;
    view->RedrawObject(nullptr);
    return handled ? 4 : 0;
}
