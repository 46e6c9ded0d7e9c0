#pragma once
// A thread that waits for a worker which may be waiting for this thread (a message sent to one of
// its windows) serves the sent messages while it waits. Header-only: the chat library uses it too.
#include "platform/window/message_api.h"

#include <chrono>
#include <thread>

inline void ServeSentMessages() {
    MSG msg;
    ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
