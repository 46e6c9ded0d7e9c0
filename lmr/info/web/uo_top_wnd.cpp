/*
 * Picks colours from a still picture of the screen. A start captures the screen into a bitmap in
 * the one shared ScreenPick and then lays a full-screen window over it; clicks read the bitmap and
 * call the handler, and a key ends the pick. Ending destroys only the window: its object, the
 * picture and the handler stay until the next start or until the states are brought to rest.
 */
#include "lmr/info/web/uo_top_wnd.h"

#include "platform/backend/screen_capture.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <memory>

BEGIN_MESSAGE_MAP(CUOTopWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_PAINT()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {
// The picture of the screen the pick reads from, taken anew at each start.
struct ScreenPick {
    std::unique_ptr<CUOTopWnd> window;
    CDC screen;
    HBITMAP picture = nullptr;
    // The bitmap the DC was created with, put back before the DC is deleted so that the picture is
    // free to be deleted too.
    HGDIOBJ former = nullptr;
    CUOTopWnd::PickHandler picked;
    bool active = false;
};

ScreenPick& Pick() {
    static ScreenPick pick;
    return pick;
}

void ForgetScreen() {
    ScreenPick& pick = Pick();
    if (pick.screen.m_hDC != nullptr) {
        ::SelectObject(pick.screen.m_hDC, pick.former);
        pick.screen.DeleteDC();
    }
    if (pick.picture != nullptr)
        ::DeleteObject(pick.picture);
    pick.picture = nullptr;
}

// Runs inside the window's own message handlers, and also inside the pick handler when that ends
// the pick. So the window object and the handler must stay alive here; only the window itself
// goes.
void EndPick() {
    ScreenPick& pick = Pick();
    pick.active = false;
    if (pick.window != nullptr && pick.window->m_hWnd != nullptr)
        pick.window->DestroyWindow();
}

const platform::RestingState kScreenPickState(
    "screen colour picker",
    [] {
        const ScreenPick& pick = Pick();
        // A finished pick still counts as not at rest, because its window object and picture are
        // kept.
        return pick.active || pick.window != nullptr || pick.picture != nullptr ? std::string("picking")
                                                                                : std::string();
    },
    [] {
        EndPick();
        ForgetScreen();
        Pick().window.reset();
        Pick().picked = nullptr;
    });
} // namespace

void StartScreenColourPick(CWnd* owner, CUOTopWnd::PickHandler picked) {
    ScreenPick& pick = Pick();
    ForgetScreen();
    // Captured before the picker window is created, on a first start.
    pick.picture = platform::CaptureScreen();
    pick.screen.CreateCompatibleDC(nullptr);
    pick.former = ::SelectObject(pick.screen.m_hDC, pick.picture);
    pick.picked = std::move(picked);
    pick.active = true;
    if (pick.window == nullptr)
        pick.window = std::make_unique<CUOTopWnd>();
    // A start during a running pick keeps the window and renews only the picture and the handler.
    if (pick.window->m_hWnd == nullptr) {
        const CString windowClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
        pick.window->CreateEx(0, windowClass, "", WS_POPUP | WS_VISIBLE,
                              CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
                              owner, 0);
    }
    pick.window->ShowWindow(SW_SHOW);
    pick.window->UpdateWindow();
    // Set at once, as WM_SETCURSOR comes only when the mouse moves.
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
}

void EndScreenColourPick() {
    EndPick();
}

bool IsScreenColourPickActive() {
    return Pick().active;
}

void CUOTopWnd::OnLButtonDown(UINT, CPoint point) {
    ScreenPick& pick = Pick();
    if (pick.screen.m_hDC == nullptr || !pick.picked)
        return;
    // The window is a frameless popup at 0,0, so its client point is also the pixel's place in the
    // picture. The pick goes on after a click unless the handler ends it.
    pick.picked(::GetPixel(pick.screen.m_hDC, point.x, point.y));
}

void CUOTopWnd::OnKeyDown(UINT, UINT, UINT) {
    EndPick();
}

// The paint DC is needed all the same: it validates the window, and without it WM_PAINT would keep
// coming.
void CUOTopWnd::OnPaint() {
    // The screen shows through: nothing is drawn.
    CPaintDC dc(this);
}

// TRUE stops the default handling, which would set another cursor.
BOOL CUOTopWnd::OnSetCursor(CWnd*, UINT, UINT) {
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    return TRUE;
}
