/*
 * Gives windows without a system frame their sizing, moving and skin drawing. SkinnedBorderHit
 * classifies a screen point, StartSkinnedBorderSizing turns that code into the system's sizing
 * command, and ClampSizingRect holds a rectangle being sized to its limits. The functions keep no
 * state of their own between calls.
 */
#include "lmr/ui/skinned_window_frame.h"

#include "lmr/frame/skin_bitmaps.h"

#include "platform/window/input_api.h"
#include "platform/window/non_client.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <algorithm>

namespace {

constexpr int kEdgeReach = 3;
constexpr int kCornerReach = 10;

} // namespace

// The edge strips are tested before the corners, so a corner code needs a point more than 3 pixels
// in from every edge. In a window of 0, 0, 100, 100 the point (2, 2) gives HTLEFT and (5, 5) gives
// HTTOPLEFT.
UINT SkinnedBorderHit(const CPoint& point, const CRect& window, int topRightReach) {
    const int x = point.x;
    const int y = point.y;
    if (x <= window.left + kEdgeReach)
        return HTLEFT;
    if (x >= window.right - kEdgeReach)
        return HTRIGHT;
    if (y <= window.top + kEdgeReach)
        return HTTOP;
    if (y >= window.bottom - kEdgeReach)
        return HTBOTTOM;
    if (x <= window.left + kCornerReach && y <= window.top + kCornerReach)
        return HTTOPLEFT;
    if (x >= window.right - topRightReach && y <= window.top + topRightReach)
        return HTTOPRIGHT;
    if (x <= window.left + kCornerReach && y >= window.bottom - kCornerReach)
        return HTBOTTOMLEFT;
    if (x >= window.right - kCornerReach && y >= window.bottom - kCornerReach)
        return HTBOTTOMRIGHT;
    return 0;
}

bool StartSkinnedBorderSizing(CWnd* window, UINT hit, const CPoint& screen) {
    if (hit < HTLEFT || hit > HTBOTTOMRIGHT)
        return false;
    // The sizing commands follow the hit codes' order: left, right, top, top-left, top-right,
    // bottom, bottom-left, bottom-right.
    window->SendMessage(WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), MAKELPARAM(screen.x, screen.y));
    return true;
}

// The minimum must not exceed the maximum on either axis, as std::clamp requires. Dragging the
// left edge of a rectangle that spans 0 to 50 with a minimum width of 100 sets left to 50 - 100 =
// -50, and right stays at 50.
void ClampSizingRect(UINT edge, RECT* rect, SIZE minimum, SIZE maximum) {
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const int width = std::clamp<int>(rect->right - rect->left, minimum.cx, maximum.cx);
    const int height = std::clamp<int>(rect->bottom - rect->top, minimum.cy, maximum.cy);
    if (left)
        rect->left = rect->right - width;
    else
        rect->right = rect->left + width;
    if (top)
        rect->top = rect->bottom - height;
    else
        rect->bottom = rect->top + height;
}

void StartCaptionDrag(CWnd* window, const CPoint& client) {
    // The high bit is the button's state at this moment, whatever mouse messages are still queued.
    if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0)
        return;
    CPoint screen = client;
    window->ClientToScreen(&screen);
    // Posted, not sent, so the caller's handler returns before the system's move loop begins.
    window->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

int SkinnedWindowFace() {
    return StripFace();
}

bool DrawSkinnedPicture(CDC* dc, const CRect& box, const CString& file) {
    return DrawSkinBitmapStretched(dc, box.left, box.top, box.Width(), box.Height(), file,
                                   SkinnedWindowFace());
}

void BringMainWindowBack() {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || !::IsWindow(main->m_hWnd))
        return;
    main->ShowWindow(main->IsIconic() ? SW_RESTORE : SW_SHOWNA);
}
