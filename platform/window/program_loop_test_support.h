#pragma once
// The program's message loop for tests: every waiting message is offered to the windows'
// PreTranslateMessage first, then translated and dispatched unless a window took it.
#include "platform/window/message_api.h"
#include "platform/window/wnd.h"

namespace platform::testing {

inline void PumpAsTheProgram() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
}

} // namespace platform::testing
