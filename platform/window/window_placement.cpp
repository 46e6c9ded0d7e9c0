#include "platform/window/window_placement.h"

#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

namespace {
// The window rectangle in the coordinates its position is given in.
RECT placedRect(HWND hWnd) {
    RECT r{};
    ::GetWindowRect(hWnd, &r);
    HWND parent = (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : nullptr;
    if (parent) {
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ::ScreenToClient(parent, &corners[0]);
        ::ScreenToClient(parent, &corners[1]);
        r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return r;
}
} // namespace

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
    if (!lpwndpl || !::IsWindow(hWnd))
        return FALSE;
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = 0;
    lpwndpl->showCmd = ::IsZoomed(hWnd)   ? SW_SHOWMAXIMIZED
                       : ::IsIconic(hWnd) ? SW_SHOWMINIMIZED
                                          : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = {-1, -1};
    lpwndpl->ptMaxPosition = {-1, -1};
    lpwndpl->rcNormalPosition = placedRect(hWnd);
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
    if (!lpwndpl || !::IsWindow(hWnd))
        return FALSE;
    const RECT& r = lpwndpl->rcNormalPosition;
    if (::IsZoomed(hWnd) || ::IsIconic(hWnd))
        ::ShowWindow(hWnd, SW_RESTORE);
    ::SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
    return ::SetWindowPlacement(m_hWnd, lpwndpl);
}
