/*
 * Centres a window on a reference rectangle without changing its size, stacking order or
 * activation. A child uses its parent's client area and client coordinates; other windows use the
 * screen rectangle of a visible, unminimised owner, or else the work area, and are then kept on
 * the work area.
 */
#include <algorithm>

#include "platform/gdi/sys_metrics.h"
#include "platform/window/window_api.h"
#include "platform/window/window_placement.h"
#include "platform/window/wnd.h"

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    platform::CenterWindow(m_hWnd, pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr);
}

void platform::CenterWindow(HWND hwnd, HWND alternateOwner) {
    DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
    HWND center = nullptr;
    RECT area{};
    if (style & WS_CHILD) {
        center = ::GetParent(hwnd);
        ::GetClientRect(center, &area);
    } else {
        center = alternateOwner ? alternateOwner : ::GetWindow(hwnd, GW_OWNER);
        if (center && (!::IsWindowVisible(center) || ::IsIconic(center)))
            center = nullptr;
        if (center)
            ::GetWindowRect(center, &area);
    }
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (!center && !(style & WS_CHILD))
        area = work;

    RECT window;
    ::GetWindowRect(hwnd, &window);
    int width = window.right - window.left, height = window.bottom - window.top;
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    if (!(style & WS_CHILD)) {
        // The left and top limits are applied last, so an oversized window keeps its top-left
        // corner in view: width 1200 on a work area 0..1000 gives -200, then 0.
        x = std::max<int>(work.left, std::min<int>(x, work.right - width));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    }
    ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
