#pragma once
// The end of a probe program's start: its windows up, it tells the test on its output that it is
// ready, then serves its windows until it quits.
#include <cstdio>

#include "platform/window/message_api.h"

inline int ServeProbeWindows() {
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
