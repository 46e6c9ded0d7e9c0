#pragma once
// Test support for finding the windows of one class, at the top level or under a window, the way
// the window tree holds them.
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <vector>

namespace controls_testing {

// A window walk's step: the window joins the list (a std::vector<Window*>) when it is of the class.
template <class Window> BOOL CALLBACK AddWindowOfClass(HWND window, LPARAM list) {
    if (auto* typed = dynamic_cast<Window*>(CWnd::FromHandlePermanent(window)))
        reinterpret_cast<std::vector<Window*>*>(list)->push_back(typed);
    return TRUE;
}

// The top-level windows of the class that are open now.
template <class Window> std::vector<Window*> TopWindowsOf() {
    std::vector<Window*> found;
    ::EnumWindows(&AddWindowOfClass<Window>, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Every window of the class under the top window, in the order the window tree holds them.
template <class Window> std::vector<Window*> WindowsUnder(CWnd* top) {
    std::vector<Window*> found;
    ::EnumChildWindows(top->m_hWnd, &AddWindowOfClass<Window>, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace controls_testing
