#pragma once
// Test support of the chart objects that post to themselves or wait on the request dispatcher's timer.
#include "platform/window/message_api.h"

// Hands every message queued on the test's thread to its window, as the program's loop does, keys
// untranslated; a fake clock moved on first makes the due timers' messages come too.
inline void DispatchQueuedMessages() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}
