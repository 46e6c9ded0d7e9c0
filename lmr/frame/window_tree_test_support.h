#pragma once
// Test support for finding the program's windows the way the window tree holds them.
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <vector>

namespace frame_testing {

// Every window of the class under the top window, in the order the window tree holds them.
template <class Window> std::vector<Window*> WindowsUnder(CWnd* top) {
    std::vector<Window*> found;
    ::EnumChildWindows(
        top->m_hWnd,
        [](HWND window, LPARAM list) -> BOOL {
            if (auto* typed = dynamic_cast<Window*>(CWnd::FromHandlePermanent(window)))
                reinterpret_cast<std::vector<Window*>*>(list)->push_back(typed);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace frame_testing
