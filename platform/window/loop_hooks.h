#pragma once
// What the socket layer needs of a thread's message loop: file descriptors watched by the same wait
// that serves messages and timers, and a way to keep messages flowing while a call blocks.
#include <functional>

#include "platform/base/win_types.h"

namespace platform {

enum FdEvent : int { FdRead = 1, FdWrite = 2 };

// Watches fd on the calling thread's loop. The callback runs on that thread, from inside whatever
// is pumping its messages (GetMessage, PeekMessage, a modal loop, PumpUntil), with the events that
// are ready (FdRead/FdWrite; errors and hang-ups are reported as ready for both). Returns a watch
// id > 0.
int WatchFd(int fd, int events, std::function<void(int fd, int ready)> callback);
// Changes the events a watch waits for (0 pauses it).
void SetFdEvents(int watchId, int events);
// Stops a watch; safe from inside its own callback.
void UnwatchFd(int watchId);

// Serves the calling thread's sent and posted messages, timers and watched descriptors until done()
// is true or the timeout (milliseconds, on the clock seam) passes. Returns done(). A WM_QUIT met
// meanwhile is put back for the outer loop and ends the wait.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 0xFFFFFFFFu);

} // namespace platform
