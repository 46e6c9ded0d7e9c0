// Tips over a window's child controls (CWnd::EnableToolTips): one tooltip owned by the window, each
// child a tool that asks the window for its text, the children watched so nobody relays by hand.
#include "platform/window/window_tips.h"

#include "platform/controls/commctrl.h"
#include "platform/controls/control_support.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace platform {
namespace {

const char kWindowTipsProp[] = "LmrWindowTips";
const char kWindowTipsProcProp[] = "LmrWindowTipsProc";

// Watches the window so its tip goes with it: a tip of a child window is owned by the top-level
// window, which may live on long after the child.
LRESULT CALLBACK windowTipsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<WNDPROC>(GetProp(hwnd, kWindowTipsProcProp));
    if (message == WM_NCDESTROY) {
        if (auto tip = reinterpret_cast<HWND>(GetProp(hwnd, kWindowTipsProp)); tip && IsWindow(tip))
            DestroyWindow(tip);
        RemoveProp(hwnd, kWindowTipsProp);
    }
    return CallReplacedProc(proc, kWindowTipsProcProp, hwnd, message, wParam, lParam);
}

// The window's tooltip; made on first need when make is set.
HWND windowTipsOf(HWND hwnd, bool make) {
    auto tip = reinterpret_cast<HWND>(GetProp(hwnd, kWindowTipsProp));
    if (tip && IsWindow(tip))
        return tip;
    if (!make)
        return nullptr;
    tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, nullptr, nullptr);
    if (!tip)
        return nullptr;
    const bool watched = GetProp(hwnd, kWindowTipsProcProp) != nullptr;
    SetProp(hwnd, kWindowTipsProp, reinterpret_cast<HANDLE>(tip));
    if (watched)
        return tip;
    const LONG_PTR old = SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowTipsProc));
    SetProp(hwnd, kWindowTipsProcProp, reinterpret_cast<HANDLE>(old));
    return tip;
}

TOOLINFO childTool(HWND hwnd, HWND child) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(child);
    ti.lpszText = LPSTR_TEXTCALLBACK;
    return ti;
}

BOOL enableWindowTips(HWND hwnd, BOOL enable) {
    HWND tip = windowTipsOf(hwnd, enable != FALSE);
    if (!tip)
        return !enable;
    if (enable) {
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            TOOLINFO ti = childTool(hwnd, child);
            if (!SendMessage(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) {
                ti = childTool(hwnd, child);
                SendMessage(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
            }
        }
    }
    SendMessage(tip, TTM_ACTIVATE, enable, 0);
    return TRUE;
}

struct WindowTipsInstaller {
    WindowTipsInstaller() { SetWindowTipsEnabler(&enableWindowTips); }
} const windowTipsInstaller;

} // namespace
} // namespace platform
