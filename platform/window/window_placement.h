#pragma once
// A window's show state and normal rectangle, as programs save and restore them.
#include "platform/base/win_geometry.h"

#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
typedef WINDOWPLACEMENT* LPWINDOWPLACEMENT;

// The rectangle is the window's (screen coordinates for a top-level window, the parent's client
// coordinates for a child); showCmd SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED or SW_SHOWNORMAL.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
// Moves the window to the normal rectangle, then shows it as showCmd says.
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);

namespace platform {
// Centres a window: a child in its parent's client area, a top-level window over its owner (or the
// alternate owner), or the work area when it has none, and kept inside the work area.
void CenterWindow(HWND hwnd, HWND alternateOwner);
} // namespace platform
