// Layered windows: a top-level window the display blends over what lies behind it, such as a
// translucent tool window that leaves the chart under it readable.
#include "platform/window/backend.h"
#include "platform/window/layered_window.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_table.h"

using namespace platform;

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    bool topLevel = false;
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w || (w->exStyle & WS_EX_LAYERED) == 0)
            return FALSE;
        w->layeredKey = key;
        w->layeredAlpha = alpha;
        w->layeredFlags = flags;
        topLevel = w->parent == DesktopHandle();
    }
    if (topLevel)
        CurrentBackend().WindowOpacity(hwnd, (flags & LWA_ALPHA) != 0 ? alpha : 255);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    if (!w || (w->exStyle & WS_EX_LAYERED) == 0)
        return FALSE;
    if (key)
        *key = w->layeredKey;
    if (alpha)
        *alpha = w->layeredAlpha;
    if (flags)
        *flags = w->layeredFlags;
    return TRUE;
}
