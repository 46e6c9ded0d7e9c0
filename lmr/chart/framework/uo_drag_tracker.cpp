/*
 * Runs a modal drag: TrackUODrag confines the cursor, takes the capture and lets RunCaptureDrag
 * pump messages, moving an inverted rectangle at each mouse move. Inverting the same pixels twice
 * restores them, so each inversion is paired with a second one before the rectangle changes or the
 * drag returns.
 */
#include "lmr/chart/framework/uo_drag_tracker.h"

#include "platform/base/win_geometry.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"

namespace {

RECT MovedDragRect(RECT start, POINT from, LPARAM position, BYTE dragMode) {
    // Under capture the mouse can be left of or above the window, so the halves are read as
    // signed: 0xFFFB is -5, not 65531.
    const int dx = static_cast<short>(LOWORD(position)) - from.x;
    const int dy = static_cast<short>(HIWORD(position)) - from.y;
    ::OffsetRect(&start, dragMode == 1 ? 0 : dx, dragMode == 0 ? 0 : dy);
    return start;
}

} // namespace

void RunCaptureDrag(HWND window, const std::function<void(LPARAM position)>& onMove) {
    MSG msg{};
    // GetMessage answers 0 for WM_QUIT and -1 on failure; both end the drag.
    while (::GetCapture() == window && ::GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message == WM_KEYDOWN)
            continue;
        if (msg.message == WM_MOUSEMOVE) {
            onMove(msg.lParam);
            continue;
        }
        ::DispatchMessage(&msg);
    }
}

RECT TrackUODrag(HWND window, RECT start, POINT from, BYTE dragMode, const RECT& clip) {
    ::ClipCursor(&clip);
    ::SetCapture(window);
    const HDC dc = ::GetDC(window);
    // A border as wide as the rectangle inverts all of it.
    RECT tracked = start;
    ::InvertRect(dc, &tracked);
    RunCaptureDrag(window, [&](LPARAM position) {
        ::InvertRect(dc, &tracked);
        // Measured from the start each time, so no error adds up.
        tracked = MovedDragRect(start, from, position, dragMode);
        ::InvertRect(dc, &tracked);
    });
    ::InvertRect(dc, &tracked);
    ::ReleaseDC(window, dc);
    // Another window may hold the capture by now and must keep it.
    if (::GetCapture() == window)
        ::ReleaseCapture();
    ::ClipCursor(nullptr);
    return tracked;
}
