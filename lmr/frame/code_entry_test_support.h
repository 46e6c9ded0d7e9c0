#pragma once
// Test support for the formula library's code entry, the top-level window it shows for typing a
// code or a name.
#include "platform/window/window_api.h"

namespace frame_testing {

// The code entry's typing field, as the library numbers it.
constexpr int kCodeEntryEditId = 102;

// The code entry the library shows: a visible top-level window with its typing field; null when none
// shows.
inline HWND OpenCodeEntry() {
    for (HWND window = ::GetWindow(::GetDesktopWindow(), GW_CHILD); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT))
        if (::IsWindowVisible(window) && ::GetDlgItem(window, kCodeEntryEditId) != nullptr)
            return window;
    return nullptr;
}

} // namespace frame_testing
