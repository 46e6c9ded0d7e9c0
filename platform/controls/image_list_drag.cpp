/*
 * Shows a dragged image in a small topmost popup that follows the points it is given. BeginDrag
 * only records what to drag; the first DragEnter creates the window, DragMove places it again,
 * DragLeave hides it and EndDrag destroys it. All of them share the single drag record, in which a
 * non-null list means that a drag is on.
 */
#include "platform/controls/image_list_drag.h"

#include "platform/controls/control_support.h"
#include "platform/window/paint_api.h"
#include "platform/window/system_classes.h"
#include "platform/window/window_api.h"

namespace {

// One drag at a time, on the thread that started it.
struct DragState {
    // Borrowed from the caller: it is drawn from on each WM_PAINT and not destroyed here, so it
    // has to outlive the drag.
    HIMAGELIST list = nullptr;
    int index = 0;
    POINT hotspot{};
    HWND lock = nullptr;
    POINT point{};
    HWND window = nullptr;
};

DragState drag;

LRESULT CALLBACK DragImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (drag.list != nullptr)
            ImageList_Draw(drag.list, drag.index, dc, 0, 0, ILD_NORMAL);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCHITTEST:
        // Hands the hit test on to the window of the same thread that lies beneath.
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

const platform::SystemClass dragImageClass(platform::ControlClass(kDragImageWindowClass, DragImageProc));

// With no lock window the origin is (0, 0), so points count as screen coordinates.
POINT LockOrigin(HWND lock) {
    RECT r{};
    if (lock != nullptr)
        GetWindowRect(lock, &r);
    return POINT{r.left, r.top};
}

void PlaceWindow() {
    if (drag.window == nullptr)
        return;
    const POINT origin = LockOrigin(drag.lock);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(drag.list, &cx, &cy);
    // With the lock window at (100, 50), the point (30, 20) and the hot spot (8, 8), the window
    // goes to (122, 62). SWP_NOACTIVATE leaves the active window as it is during the drag.
    SetWindowPos(drag.window, HWND_TOPMOST, origin.x + drag.point.x - drag.hotspot.x,
                 origin.y + drag.point.y - drag.hotspot.y, cx, cy, SWP_NOACTIVATE);
}

} // namespace

BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot) {
    if (list == nullptr || index < 0 || index >= ImageList_GetImageCount(list))
        return FALSE;
    // Must come before the assignments, since it resets the whole record. It comes after the
    // argument check, so a refused call leaves a running drag untouched.
    ImageList_EndDrag();
    drag.list = list;
    drag.index = index;
    drag.hotspot = POINT{dxHotspot, dyHotspot};
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
    if (drag.list == nullptr)
        return FALSE;
    drag.lock = lock;
    drag.point = POINT{x, y};
    if (drag.window == nullptr) {
        // Layered and transparent: the windows under the picture still get the mouse and are found
        // under the cursor, as if the picture were not there.
        drag.window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TRANSPARENT,
                                     kDragImageWindowClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                     nullptr);
        if (drag.window == nullptr)
            return FALSE;
    }
    // The window is created hidden and one pixel large, so it gets its place and size before it is
    // shown.
    PlaceWindow();
    ShowWindow(drag.window, SW_SHOWNOACTIVATE);
    UpdateWindow(drag.window);
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
    if (drag.list == nullptr)
        return FALSE;
    // The point is kept even before DragEnter has made a window; PlaceWindow then has nothing to
    // move.
    drag.point = POINT{x, y};
    PlaceWindow();
    return TRUE;
}

// Changes visibility only: a hidden picture still follows DragMove and reappears at the latest
// point. Fails until DragEnter has created the window.
BOOL ImageList_DragShowNolock(BOOL show) {
    if (drag.window == nullptr)
        return FALSE;
    ShowWindow(drag.window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    return TRUE;
}

// The window is kept for the next DragEnter to use again.
BOOL ImageList_DragLeave(HWND) {
    return ImageList_DragShowNolock(FALSE);
}

void ImageList_EndDrag() {
    if (drag.window != nullptr)
        DestroyWindow(drag.window);
    drag = DragState{};
}

// Either pointer may be null. Without a drag neither output is written.
HIMAGELIST ImageList_GetDragImage(POINT* point, POINT* hotspot) {
    if (drag.list == nullptr)
        return nullptr;
    if (point != nullptr)
        *point = drag.point;
    if (hotspot != nullptr)
        *hotspot = drag.hotspot;
    return drag.list;
}
